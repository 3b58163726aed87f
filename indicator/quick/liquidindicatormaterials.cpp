// The Qt Quick item's materials: read in the background from local files and
// resources, as Image does with `asynchronous: true`.
#include "liquidindicatoritem.h"

#include "materialfile.h"

#include <QFuture>
#include <QFutureWatcher>
#include <QPromise>
#include <QQmlContext>
#include <QQmlInfo>
#include <QThreadPool>

#include <memory>

using namespace DUvada;

bool LiquidIndicatorItem::materialsLoading() const
{
    return materialsReading_ > 0;
}

// A url resolved against the QML file that set it. Every call counts a new
// reading of the slot, so that a reading overtaken by a newer url is dropped
// when it ends.
void LiquidIndicatorItem::LoadMaterial(MaterialSlot slot, const QUrl &url)
{
    const int reading = ++materialReadings_[int(slot)];
    if (url.isEmpty()) {
        SetMaterial(slot, {});
        return;
    }
    const QQmlContext *context = qmlContext(this);
    const QUrl resolved = context ? context->resolvedUrl(url) : url;
    const Quick::MaterialPath path = Quick::PathOfMaterial(resolved);
    if (!path.problem.isEmpty()) {
        MaterialRead(slot, reading, resolved, {{}, path.problem});
        return;
    }
    ++materialsReading_;
    auto promise = std::make_shared<QPromise<Quick::MaterialImage>>();
    QFuture<Quick::MaterialImage> future = promise->future();
    QThreadPool::globalInstance()->start([promise, file = path.path] {
        promise->start();
        promise->addResult(Quick::ReadMaterial(file));
        promise->finish();
    });
    // Back on the item's thread, from its event loop even when the image is
    // read before the setter returns; not at all once the item is gone.
    auto *watcher = new QFutureWatcher<Quick::MaterialImage>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, slot, reading, resolved] {
        --materialsReading_;
        MaterialRead(slot, reading, resolved, watcher->result());
        watcher->deleteLater();
    });
    watcher->setFuture(future);
}

void LiquidIndicatorItem::MaterialRead(MaterialSlot slot, int reading, const QUrl &url,
                                       const Quick::MaterialImage &read)
{
    if (reading != materialReadings_[int(slot)])
        return;
    if (!read.problem.isEmpty())
        qmlWarning(this) << "cannot read the material " << url.toString() << ": " << read.problem
                         << "; none is shown";
    SetMaterial(slot, read.image);
}
