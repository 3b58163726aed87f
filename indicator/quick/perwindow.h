#pragma once
// One object of a kind for each Qt Quick window, made at the first call and
// forgotten when the window's scene graph goes (sceneGraphInvalidated, on
// the render thread, where the objects' graphics resources live). The
// displays' nodes, which share the objects, are gone by then. Windows may
// render on threads of their own.

#include <QMutex>
#include <QQuickWindow>

#include <map>
#include <memory>

namespace DUvada::Quick {

template <class T>
class PerWindow
{
public:
    // The window's object, made by `make()` at the first call; `release`,
    // when given, runs on it before it is forgotten.
    template <class Make>
    std::shared_ptr<T> Of(QQuickWindow &window, Make make, void (*release)(T &) = nullptr)
    {
        const QMutexLocker locker(&lock_);
        std::shared_ptr<T> &object = objects_[&window];
        if (!object) {
            object = make();
            // Once: a scene graph made again makes a new object, and connects anew.
            QObject::connect(
                &window, &QQuickWindow::sceneGraphInvalidated, &window,
                [this, window = &window, release] { Forget(*window, release); },
                Qt::ConnectionType(Qt::DirectConnection | Qt::SingleShotConnection));
        }
        return object;
    }

private:
    void Forget(QQuickWindow &window, void (*release)(T &))
    {
        const QMutexLocker locker(&lock_);
        const auto found = objects_.find(&window);
        if (found == objects_.end())
            return;
        if (release)
            release(*found->second);
        objects_.erase(found);
    }

    QMutex lock_;
    std::map<QQuickWindow *, std::shared_ptr<T>> objects_;
};

} // namespace DUvada::Quick
