/*
 * Sets up a button with an optional arrow, entirely at construction: each constructor stores the
 * orientation, lets addArrow place the picture and turns the button flat. Nothing moves the arrow
 * afterwards, so the orientation is fixed for the button's life.
 */
#include "gui/HighlightArrowButton.h"

#include <QHBoxLayout>

HighlightArrowButton::HighlightArrowButton(int orientation, const QIcon &icon, const QString &text,
                                           QWidget *parent)
    : HighlightButton(icon, text, parent), mOrientation(orientation)
{
    addArrow();
    setFlat(true);
}

HighlightArrowButton::HighlightArrowButton(int orientation, const QString &text, QWidget *parent)
    : HighlightButton(text, parent), mOrientation(orientation)
{
    addArrow();
    setFlat(true);
}

HighlightArrowButton::HighlightArrowButton(int orientation, QWidget *parent)
    : HighlightButton(parent), mOrientation(orientation)
{
    addArrow();
    setFlat(true);
}

void HighlightArrowButton::addArrow()
{
    // Any value besides Left and Right, not just None, leaves the button without layout, arrow,
    // property and object name.
    if (mOrientation != Left && mOrientation != Right)
        return;
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    mArrow = new SvgImageButton(this);
    mArrow->setFocusPolicy(Qt::NoFocus);
    // Presses pass through the arrow to the button, so the arrow's area stays clickable.
    mArrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    mArrow->setObjectName(QStringLiteral("HighlightArrowButtonIndicator"));
    if (mOrientation == Right) {
        setProperty("orientation", QStringLiteral("right"));
        layout->addStretch(1);
        layout->addWidget(mArrow, 2);
        setObjectName(QStringLiteral("HighlightArrowButtonRight"));
    } else {
        setProperty("orientation", QStringLiteral("left"));
        // Both ends share one picture; the left one is turned by half a circle.
        mArrow->setRotation(180.0);
        layout->addWidget(mArrow, 1);
        layout->addStretch(1);
        setObjectName(QStringLiteral("HighlightArrowButtonLeft"));
    }
}
