// A primary button with a small arrow picture at its left (orientation 0, a "back" action) or
// right end (1, "next"); orientation 2 has no arrow. The button carries the dynamic property
// "orientation" ("left", "right") and the object name "HighlightArrowButtonLeft" or
// "HighlightArrowButtonRight", by which the style sheet pads its text clear of the arrow.
#pragma once

#include "gui/HighlightButton.h"

class HighlightArrowButton : public HighlightButton
{
    Q_OBJECT

public:
    enum Orientation
    {
        Left = 0,
        Right = 1,
        None = 2,
    };

    HighlightArrowButton(int orientation, const QIcon &icon, const QString &text, QWidget *parent = nullptr);
    HighlightArrowButton(int orientation, const QString &text, QWidget *parent = nullptr);
    explicit HighlightArrowButton(int orientation, QWidget *parent = nullptr);

    int orientation() const { return mOrientation; }
    // The arrow ("HighlightArrowButtonIndicator"); null for orientation 2.
    SvgImageButton *arrow() const { return mArrow; }

private:
    void addArrow();

    int mOrientation;
    SvgImageButton *mArrow = nullptr;
};
