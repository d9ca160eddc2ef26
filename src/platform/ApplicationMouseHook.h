// The mouse hook of this platform: an event filter on the application object.
//
// The desktop offers no hook into other programs' input, so the filter sees only the mouse
// events that reach this application's windows (a widget that grabs the mouse sees them anywhere
// on the screen). Every platform mouse event enters the application through a window, so the
// filter looks at the events addressed to windows and each event is reported once.
#pragma once

#include "platform/MouseHookBackend.h"

#include <QObject>

class QMouseEvent;

class ApplicationMouseHook : public QObject, public MouseHookBackend
{
public:
    ApplicationMouseHook();

    // False without an application object.
    bool install(Procedure procedure) override;
    void remove() override;

    bool isInstalled() const { return mInstalled; }

    // Moves are reported and passed on. Left and right presses are reported; the procedure's
    // answer decides whether they reach the window (a swallowed press also swallows the double
    // click that follows it). Releases, other buttons and the wheel pass on unreported.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPoint screenPosition(QObject *window, const QMouseEvent *event) const;

    Procedure mProcedure;
    bool mInstalled = false;
    Qt::MouseButtons mSwallowedButtons;
};
