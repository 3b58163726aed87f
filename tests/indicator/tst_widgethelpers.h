#pragma once
// Fixtures for the display widget's tests.

#include "duvadaliquidindicator_p.h"

#include <QCoreApplication>
#include <QCursor>
#include <QWidget>

#include <memory>

using DUvada::TDUvadaLiquidIndicator;

// A loaded widget on a shown parent, as a window holds it once its form is read.
struct LoadedIndicator {
    std::unique_ptr<QWidget> parent = std::make_unique<QWidget>();
    TDUvadaLiquidIndicator *widget = new TDUvadaLiquidIndicator(parent.get());

    LoadedIndicator()
    {
        parent->resize(400, 400);
        parent->move(QCursor::pos() + QPoint(1, 1)); // not under the pointer
        parent->show();
        QCoreApplication::processEvents();
        widget->Loaded();
        QCoreApplication::processEvents();
    }
    TDUvadaLiquidIndicator *operator->() const { return widget; }
    TDUvadaLiquidIndicator &operator*() const { return *widget; }
};

// Writes a property by name, as a form or a tool does, then runs the posted events.
inline void WriteAndSettle(TDUvadaLiquidIndicator &widget, const char *name, const QVariant &value)
{
    widget.setProperty(name, value);
    QCoreApplication::processEvents();
}
