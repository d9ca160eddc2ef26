// What a pop-over asks its owner before it passes a press on or closes, and what it tells it when
// it closes. An owner that is also a QObject is forgotten by the pop-over once it is destroyed.
#pragma once

class PopOverNew;
class QMouseEvent;

class PopoverDelegate
{
public:
    virtual ~PopoverDelegate() = default;

    // Whether the press goes on to the pop-over's mouse-event target (and starts a drag there).
    virtual bool popoverShouldForwardPress(PopOverNew *popover, QMouseEvent *event) = 0;
    // Whether the pop-over may close now.
    virtual bool popoverShouldClose(PopOverNew *popover) = 0;
    // The pop-over is closing.
    virtual void popoverDidClose(PopOverNew *popover) = 0;
};
