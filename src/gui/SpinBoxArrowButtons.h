// What the application's spin boxes share: their SVG arrow buttons over the native arrows, and the
// events they handle apart from the toolkit (the application's Undo and Redo keys, the wheel, the
// context menu).
#pragma once

#include <functional>

class QAbstractSpinBox;
class QEvent;
class QStyleOptionSpinBox;
class SvgImageButton;

class SpinBoxArrowButtons
{
public:
    // Makes the two buttons as children of `spinBox` (no focus, object names
    // "SpinBoxUpArrowButton" and "SpinBoxDownArrowButton"); a click on one calls `step` with +1 or
    // −1.
    SpinBoxArrowButtons(QAbstractSpinBox *spinBox, std::function<void(int)> step);

    SvgImageButton *upButton() const { return mUpButton; }
    SvgImageButton *downButton() const { return mDownButton; }

    // Moves the buttons onto the style's up and down arrow sub-controls for the spin box's option.
    void place(const QStyleOptionSpinBox &option);

    // True for a shortcut-override event of the standard Undo or Redo keys: the spin box reports
    // it handled without accepting it, so the application's own shortcut fires and the text stays.
    static bool isUndoRedoOverride(QEvent *event);
    // True for a shortcut-override event of Return or Enter: the spin box takes the key (it
    // commits what was typed) before a window shortcut on it can.
    static bool isCommitKeyOverride(QEvent *event);

private:
    QAbstractSpinBox *mSpinBox;
    SvgImageButton *mUpButton;
    SvgImageButton *mDownButton;
};
