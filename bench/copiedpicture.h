#pragma once
// The least a widget can do to repaint part of itself: copy that part from
// a picture made once. The benchmarks' floor, what Qt's repaint costs for
// any display.

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

class CopiedPicture : public QWidget
{
public:
    explicit CopiedPicture(const QSize &size, QWidget *parent = nullptr)
        : QWidget(parent), picture_(size, QImage::Format_RGB32)
    {
        picture_.fill(Qt::darkGray);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        painter.drawImage(event->rect(), picture_, event->rect());
    }

private:
    QImage picture_;
};
