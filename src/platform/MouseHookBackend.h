// The process-wide mouse hook beneath the mouse trackers.
//
// A backend reports mouse moves and left or right button presses to one procedure, which decides
// whether a press is swallowed. The backend in use is the application's event filter
// (ApplicationMouseHook) unless a test puts another one in its place.
#pragma once

#include <QPoint>

#include <functional>

class MouseHookBackend
{
public:
    // Called for every mouse move (isMove true) and every left or right button press (isMove
    // false) with the position in physical screen pixels; true swallows the event.
    using Procedure = std::function<bool(bool isMove, const QPoint &pos)>;

    virtual ~MouseHookBackend() = default;

    // Installs the hook with `procedure`; false when it cannot be installed.
    virtual bool install(Procedure procedure) = 0;
    // Removes an installed hook; nothing happens without one.
    virtual void remove() = 0;

    // The backend in use.
    static MouseHookBackend *current();
    // Puts `backend` in place of the application's event filter; null restores the filter.
    static void setCurrentForTesting(MouseHookBackend *backend);
};
