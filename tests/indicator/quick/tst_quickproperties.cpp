// The Qt Quick item has the property table's rows under the same names,
// types, enumerations and change signals as the widget LiquidIndicator: what
// a QML developer learns of one holds for the other. Only the materials
// differ: urls of pictures in QML, pixmaps in C++.
#include "indicatorproperties.h"
#include "liquidindicator.h"
#include "liquidindicatoritem.h"

#include <QMetaEnum>
#include <QTest>

using namespace DUvada;

class TestQuickProperties : public QObject
{
    Q_OBJECT
private slots:
    void itemAndWidgetShareTheirProperties()
    {
        const QMetaObject &item = LiquidIndicatorItem::staticMetaObject;
        const QMetaObject &widget = LiquidIndicator::staticMetaObject;
        QByteArrayList names;
        for (const PropertyInfo &row : kProperties)
            names << row.qtName;
        names << "hovered";
        for (const QByteArray &name : names) {
            const QMetaProperty a = item.property(item.indexOfProperty(name.constData()));
            const QMetaProperty b = widget.property(widget.indexOfProperty(name.constData()));
            QVERIFY2(a.isValid() && b.isValid(), name.constData());
            QCOMPARE(a.isWritable(), b.isWritable());
            QCOMPARE(a.notifySignal().name(), b.notifySignal().name());
            QCOMPARE(a.isEnumType(), b.isEnumType());
            if (a.isEnumType()) {
                const QMetaEnum x = a.enumerator();
                const QMetaEnum y = b.enumerator();
                QCOMPARE(QByteArray(x.name()), QByteArray(y.name()));
                QCOMPARE(x.keyCount(), y.keyCount());
                for (int k = 0; k < x.keyCount(); ++k) {
                    QCOMPARE(QByteArray(x.key(k)), QByteArray(y.key(k)));
                    QCOMPARE(x.value(k), y.value(k));
                }
            } else if (a.metaType().id() == QMetaType::QUrl) {
                QCOMPARE(b.metaType().id(), int(QMetaType::QPixmap));
            } else {
                QVERIFY2(a.metaType() == b.metaType(), name.constData());
            }
        }
        QCOMPARE(item.propertyCount() - item.propertyOffset(), int(names.size()));
    }
};

QTEST_MAIN(TestQuickProperties)
#include "tst_quickproperties.moc"
