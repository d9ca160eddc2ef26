// Mix-in of the graphics that change their look while the pointer rests on them (item graphics,
// selection handles, buttons). The scene's hover tracking decides centrally which of them count as
// hovered and asks the first of them for the cursor to show. Every live object is registered, so
// that the tracking never calls one that was destroyed meanwhile.
#pragma once

class QCursor;

class HoverGraphics
{
public:
    HoverGraphics();
    virtual ~HoverGraphics();

    HoverGraphics(const HoverGraphics &) = delete;
    HoverGraphics &operator=(const HoverGraphics &) = delete;

    // Stores the flag and repaints the item when it changed. An override may set `recalculate`
    // to ask the tracking for a second calculation at once.
    virtual void setHovered(bool hovered, bool &recalculate);
    // The cursor to show while hovered; false (and `cursor` untouched) for none of its own.
    virtual bool hoverCursor(QCursor &cursor);

    bool isHovered() const { return mHovered; }

    // Whether `graphics` is a live hover-aware object.
    static bool isRegistered(const HoverGraphics *graphics);

private:
    bool mHovered = false;
};
