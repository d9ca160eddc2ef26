#include "core/MouseTracker.h"

#include "platform/MouseHookBackend.h"

#include <QDebug>
#include <QList>
#include <QPointer>

namespace {

// The hook's state, touched on the GUI thread only.
MouseHookBackend *gInstalledBackend = nullptr;
QList<MouseTracker *> gTrackers;

} // namespace

MouseTracker::MouseTracker(QObject *parent) : QObject(parent)
{
    if (!gInstalledBackend) {
        MouseHookBackend *backend = MouseHookBackend::current();
        if (!backend || !backend->install(&MouseTracker::hookProcedure)) {
            qDebug() << "failed to create mouse hook !!";
            return;
        }
        gInstalledBackend = backend;
    }
    gTrackers.append(this);
}

MouseTracker::~MouseTracker()
{
    if (!gTrackers.removeOne(this))
        return;
    if (gTrackers.isEmpty() && gInstalledBackend) {
        gInstalledBackend->remove();
        gInstalledBackend = nullptr;
    }
}

bool MouseTracker::isRegistered() const
{
    return gTrackers.contains(const_cast<MouseTracker *>(this));
}

bool MouseTracker::hookProcedure(bool isMove, const QPoint &pos)
{
    // A receiver may destroy trackers (or create new ones) while it is told.
    QList<QPointer<MouseTracker>> snapshot;
    for (MouseTracker *tracker : std::as_const(gTrackers))
        snapshot.append(tracker);
    for (const QPointer<MouseTracker> &tracker : std::as_const(snapshot)) {
        if (tracker)
            emit tracker->didTrackMouse(isMove, pos);
    }
    return !isMove;
}
