// Spin-box arrow buttons and the shared event decisions.
#include "gui/SpinBoxArrowButtons.h"

#include "gui/SvgImageButton.h"

#include <QAbstractSpinBox>
#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionSpinBox>

namespace {

// The lambda holds its own copy of the step function, so the caller's object may go once the
// button exists. With the spin box as context, the connection ends when the spin box is destroyed.
SvgImageButton *makeButton(QAbstractSpinBox *spinBox, const char *objectName, int direction,
                           const std::function<void(int)> &step)
{
    auto *button = new SvgImageButton(spinBox);
    // A click must not take the keyboard focus away from the text being edited.
    button->setFocusPolicy(Qt::NoFocus);
    button->setObjectName(QLatin1String(objectName));
    QObject::connect(button, &QPushButton::clicked, spinBox, [step, direction] { step(direction); });
    return button;
}

} // namespace

// The buttons belong to the spin box as its children; this object keeps plain pointers and must
// not use them after the spin box is gone.
SpinBoxArrowButtons::SpinBoxArrowButtons(QAbstractSpinBox *spinBox, std::function<void(int)> step)
    : mSpinBox(spinBox), mUpButton(makeButton(spinBox, "SpinBoxUpArrowButton", 1, step)),
      mDownButton(makeButton(spinBox, "SpinBoxDownArrowButton", -1, step))
{
}

// The option has to describe the spin box's current size, as the style computes both rectangles
// from it.
void SpinBoxArrowButtons::place(const QStyleOptionSpinBox &option)
{
    QStyle *style = mSpinBox->style();
    const QRect up = style->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, mSpinBox);
    const QRect down = style->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxDown, mSpinBox);
    if (mUpButton->geometry() != up)
        mUpButton->setGeometry(up);
    if (mDownButton->geometry() != down)
        mDownButton->setGeometry(down);
}

bool SpinBoxArrowButtons::isCommitKeyOverride(QEvent *event)
{
    // The type is checked before the cast, which is valid only for key events.
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    // Key_Return is the main key, Key_Enter the one on the keypad.
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool SpinBoxArrowButtons::isUndoRedoOverride(QEvent *event)
{
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    return key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo);
}
