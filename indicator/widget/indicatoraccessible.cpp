#include "indicatoraccessible.h"

#include "duvadaliquidindicator.h"

#include <QAccessibleWidget>

namespace DUvada {
namespace {

// The text as a reader speaks it: the cells' padding left out.
QString ShownText(const TDUvadaLiquidIndicator &widget)
{
    return QString::fromLatin1(widget.Indicatorstring()).trimmed();
}

class IndicatorAccessible : public QAccessibleWidget
{
public:
    explicit IndicatorAccessible(TDUvadaLiquidIndicator *widget)
        : QAccessibleWidget(widget, QAccessible::StaticText)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        const auto &indicator = static_cast<const TDUvadaLiquidIndicator &>(*widget());
        switch (t) {
        case QAccessible::Name: {
            // A name the program gave (such as "Remaining time") wins over the text.
            const QString given = indicator.accessibleName();
            return given.isEmpty() ? ShownText(indicator) : given;
        }
        case QAccessible::Value:
            return ShownText(indicator);
        default:
            return QAccessibleWidget::text(t);
        }
    }
};

QAccessibleInterface *CreateAccessible(const QString &className, QObject *object)
{
    if (className != QLatin1String("DUvada::TDUvadaLiquidIndicator"))
        return nullptr;
    auto *widget = qobject_cast<TDUvadaLiquidIndicator *>(object);
    return widget ? new IndicatorAccessible(widget) : nullptr;
}

// Whether assistive technology listens, as Qt reports its changes. Asking
// Qt on each new text goes through the platform plugin, which costs more than
// the rest of a new text when the caches are cold.
class AccessibilityState : public QAccessible::ActivationObserver
{
public:
    static bool Active()
    {
        // Never freed: Qt may report a change while the application ends.
        static const AccessibilityState *const state = new AccessibilityState;
        return state->active_;
    }

    void accessibilityActiveChanged(bool active) override { active_ = active; }

private:
    AccessibilityState() : active_(QAccessible::isActive()) { QAccessible::installActivationObserver(this); }

    bool active_;
};

} // namespace

void InstallAccessibleFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory(CreateAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

void NotifyAccessibleTextChanged(TDUvadaLiquidIndicator *widget)
{
    // With no assistive technology listening, the events would find no one.
    if (!AccessibilityState::Active())
        return;
    QAccessibleValueChangeEvent valueChanged(widget, ShownText(*widget));
    QAccessible::updateAccessibility(&valueChanged);
    if (widget->accessibleName().isEmpty()) {
        QAccessibleEvent nameChanged(widget, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&nameChanged);
    }
}

} // namespace DUvada
