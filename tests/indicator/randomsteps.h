#pragma once
// Random sequences of steps for the display widget, from a seed: property
// writes in lcd-render's Name=Value form, generated materials, the mouse
// entering and leaving, resizes. The same seed gives the same steps on any
// platform, so that a run printed by one machine replays on another.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <QtGlobal>

#include <cstdint>
#include <utility>
#include <vector>

namespace RandomSteps {

// The number in the environment variable `name` (a random run's seed or
// size), or `fallback` when it is unset or no number.
inline std::uint64_t EnvironmentNumber(const char *name, std::uint64_t fallback)
{
    bool ok = false;
    const qulonglong value = qEnvironmentVariable(name).toULongLong(&ok);
    return ok ? value : fallback;
}

// One step of a case: a property write in lcd-render's Name=Value form, a
// generated material, the mouse entering or leaving, or a resize of the
// widget by its parent's layout.
struct Step {
    enum Kind { Write, Material, Enter, Leave, Resize };
    Step(Kind k, QByteArray t = {}, QImage m = {}, QSize s = {})
        : kind(k), text(std::move(t)), material(std::move(m)), size(s)
    {
    }

    Kind kind;
    // False: the next step follows before the events this one posted (a
    // deferred rebuild) run; the frame is compared after that next step, both
    // before and after those events run.
    bool settle = true;
    QByteArray text; // Write: Name=Value; Material: the property's name
    QImage material; // Material: the image (null: no material)
    QSize size;      // Resize: the new size
    QString Describe() const;
};

using Steps = std::vector<Step>;

// Case `index` of the run drawn from `seed`: 1 to 10 steps of any kind, often
// followed by a run of new texts.
Steps RandomCase(std::uint64_t seed, std::uint64_t index);

} // namespace RandomSteps
