#include "indicatoraccessible.h"

#include "widgetdisplay.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace DUvada {
namespace {

// The text as a reader speaks it: the cells' padding left out.
QString ShownText(const QString &text)
{
    return text.trimmed();
}

class IndicatorAccessible : public QAccessibleWidget
{
public:
    IndicatorAccessible(QWidget *widget, const WidgetDisplay &display)
        : QAccessibleWidget(widget, QAccessible::StaticText), display_(display)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        const QString shown = ShownText(QString::fromLatin1(display_.fields().Indicatorstring));
        switch (t) {
        case QAccessible::Name: {
            // A name the program gave (such as "Remaining time") wins over the text.
            const QString given = widget()->accessibleName();
            return given.isEmpty() ? shown : given;
        }
        case QAccessible::Value:
            return shown;
        default:
            return QAccessibleWidget::text(t);
        }
    }

private:
    const WidgetDisplay &display_;
};

QAccessibleInterface *CreateAccessible(const QString &className, QObject *object)
{
    if (className != QLatin1String("DUvada::TDUvadaLiquidIndicator") &&
        className != QLatin1String("DUvada::LiquidIndicator"))
        return nullptr;
    const WidgetDisplay *display = WidgetDisplay::Of(object);
    return display ? new IndicatorAccessible(static_cast<QWidget *>(object), *display) : nullptr;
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

void NotifyAccessibleTextChanged(QWidget *widget, const QByteArray &text)
{
    // With no assistive technology listening, the events would find no one.
    if (!AccessibilityState::Active())
        return;
    QAccessibleValueChangeEvent valueChanged(widget, ShownText(QString::fromLatin1(text)));
    QAccessible::updateAccessibility(&valueChanged);
    if (widget->accessibleName().isEmpty()) {
        QAccessibleEvent nameChanged(widget, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&nameChanged);
    }
}

} // namespace DUvada
