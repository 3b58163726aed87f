#pragma once
// The display widgets in Qt Designer's widget box, their properties editable:
// LiquidIndicator, with Qt's names, and TDUvadaLiquidIndicator, with the
// names existing forms use. One plugin, a collection of both.

#include <QObject>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <functional>

// One entry of the widget box.
class DisplayWidgetPlugin : public QObject, public QDesignerCustomWidgetInterface
{
    Q_OBJECT
    Q_INTERFACES(QDesignerCustomWidgetInterface)

public:
    struct Entry {
        QString className; // with its namespace
        QString includeFile;
        QString toolTip;
        std::function<QWidget *(QWidget *parent)> create;
        // The widget as its icon shows it, its indicator of the size given.
        std::function<QWidget *(QSize indicator)> iconWidget;
    };

    DisplayWidgetPlugin(Entry entry, QObject *parent);

    QString name() const override;
    QString group() const override;
    QString toolTip() const override;
    QString whatsThis() const override;
    QString includeFile() const override;
    QIcon icon() const override;
    bool isContainer() const override;
    QWidget *createWidget(QWidget *parent) override;
    bool isInitialized() const override;
    void initialize(QDesignerFormEditorInterface *core) override;
    QString domXml() const override;

private:
    Entry entry_;
    bool initialized_ = false;
};

class DUvadaDisplayWidgets : public QObject, public QDesignerCustomWidgetCollectionInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetCollectionInterface")
    Q_INTERFACES(QDesignerCustomWidgetCollectionInterface)

public:
    explicit DUvadaDisplayWidgets(QObject *parent = nullptr);

    QList<QDesignerCustomWidgetInterface *> customWidgets() const override;

private:
    QList<QDesignerCustomWidgetInterface *> widgets_;
};
