// Reports mouse moves and left or right button presses, wherever the mouse hook sees them.
//
// All trackers share one process-wide mouse hook: the first tracker that registers installs it,
// the destruction of the last registered one removes it. While the hook is installed, every move
// is reported to all registered trackers in order of construction and passed on; left and right
// presses are reported the same way and swallowed, so that they reach no window (their releases
// do). A tracker whose hook cannot be installed stays unregistered and silent, and the next
// tracker tries again. Trackers live on the GUI thread.
#pragma once

#include <QObject>
#include <QPoint>

class MouseTracker : public QObject
{
    Q_OBJECT

public:
    explicit MouseTracker(QObject *parent = nullptr);
    ~MouseTracker() override;

    // Whether this tracker got the hook and receives reports.
    bool isRegistered() const;

signals:
    // isMove: true for a move, false for a left or right press; pos in physical screen pixels.
    void didTrackMouse(bool isMove, QPoint pos);

private:
    static bool hookProcedure(bool isMove, const QPoint &pos);
};
