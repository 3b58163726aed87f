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
    if (className != QLatin1String("TDUvadaLiquidIndicator"))
        return nullptr;
    auto *widget = qobject_cast<TDUvadaLiquidIndicator *>(object);
    return widget ? new IndicatorAccessible(widget) : nullptr;
}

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
    if (!QAccessible::isActive())
        return;
    QAccessibleValueChangeEvent valueChanged(widget, ShownText(*widget));
    QAccessible::updateAccessibility(&valueChanged);
    if (widget->accessibleName().isEmpty()) {
        QAccessibleEvent nameChanged(widget, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&nameChanged);
    }
}

} // namespace DUvada
