// The base that the application's spin boxes share over the toolkit's (`Base` is QSpinBox or
// QDoubleSpinBox): SVG arrow buttons over the native arrows, the application's Undo and Redo keys
// left alone, Return and Enter kept from window shortcuts, a typed value reported once it is
// confirmed, no wheel and no context menu. It adds no meta-object of its own: the spin boxes
// derive directly from the toolkit's class as far as the style sheet is concerned.
#pragma once

#include "gui/SpinBoxArrowButtons.h"

#include <QContextMenuEvent>
#include <QStyleOptionSpinBox>
#include <QWheelEvent>

template <typename Base> class ArrowSpinBox : public Base
{
public:
    explicit ArrowSpinBox(QWidget *parent)
        : Base(parent), mArrows(this, [this](int direction) {
              // The toolkit's step takes a typed value not yet committed first, as its own arrows do.
              this->stepBy(direction);
          })
    {
        // A typed number counts once it is confirmed (Return, an arrow, the focus leaving), not
        // with each digit: the panels turn every value they receive into a change of the model.
        this->setKeyboardTracking(false);
    }

    SvgImageButton *upButton() const { return mArrows.upButton(); }
    SvgImageButton *downButton() const { return mArrows.downButton(); }

protected:
    bool event(QEvent *event) override
    {
        if (SpinBoxArrowButtons::isUndoRedoOverride(event))
            return true;
        if (SpinBoxArrowButtons::isCommitKeyOverride(event)) {
            event->accept();
            return true;
        }
        return Base::event(event);
    }

    // Neither the value nor the parent's scroll position follows the wheel.
    void wheelEvent(QWheelEvent *event) override { event->accept(); }

    void contextMenuEvent(QContextMenuEvent *event) override { event->accept(); }

    void paintEvent(QPaintEvent *event) override
    {
        Base::paintEvent(event);
        placeArrows();
    }

    void resizeEvent(QResizeEvent *event) override
    {
        Base::resizeEvent(event);
        placeArrows();
    }

private:
    void placeArrows()
    {
        QStyleOptionSpinBox option;
        this->initStyleOption(&option);
        mArrows.place(option);
    }

    SpinBoxArrowButtons mArrows;
};
