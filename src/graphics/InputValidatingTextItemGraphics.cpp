// Input-validating text graphics: the key filter and the shake.
#include "graphics/InputValidatingTextItemGraphics.h"

#include "graphics/TextItemContentGraphics.h"
#include "model/InputValidatingTextItem.h"
#include "util/AnimationTiming.h"

#include <QEasingCurve>
#include <QGraphicsSceneDragDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextOption>
#include <QVariantAnimation>

// Checks text on its way into the box's in-place editor and answers a refusal with a short shake.
// Key presses arrive through sceneEventFilter, which itemChange installs on the content graphics
// once they are in a scene, and drops arrive through handleDrop; both ask validateInput, which
// leaves the decision to the item. A refusal starts an animation whose values are added to the
// model's position, so the graphics swing while the item stays put. The end of the animation sets
// the graphics back to that position.
InputValidatingTextItemGraphics::InputValidatingTextItemGraphics(InputValidatingTextItem *item,
                                                                 GraphicsScene *scene, QGraphicsItem *parent)
    : TextItemGraphics(item, scene, parent)
{
    // One line per paragraph.
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    if (QTextDocument *doc = document()) {
        // setDefaultTextOption replaces the document's whole option, so the tab distance is
        // carried over first.
        option.setTabStopDistance(doc->defaultTextOption().tabStopDistance());
        doc->setDefaultTextOption(option);
    }
    if (mContent)
        mContent->layoutStep();
}

bool InputValidatingTextItemGraphics::validateInput(const QString &text)
{
    const auto *validating = qobject_cast<InputValidatingTextItem *>(item());
    const QTextDocument *doc = document();
    // The item gets the present text and the addition separately; a missing document counts as
    // empty text, and an item of another class refuses.
    if (validating && validating->isInputValid(doc ? doc->toPlainText() : QString(), text))
        return true;
    shake();
    return false;
}

void InputValidatingTextItemGraphics::handleDrop(QGraphicsSceneDragDropEvent *event)
{
    // Dropped text obeys the typing rules, as pasted text does.
    if (event && event->mimeData() && event->mimeData()->hasText() &&
        !validateInput(event->mimeData()->text()))
        return;
    TextItemGraphics::handleDrop(event);
}

void InputValidatingTextItemGraphics::shake()
{
    const Item *model = item();
    if (!model || !model->project())
        return;
    if (QVariantAnimation *running = mShakeAnimation.data()) {
        // Cleared before stop(), so an end reported by the old animation no longer matches in
        // onAnimationFinished and cannot disturb the new shake.
        mShakeAnimation.clear();
        running->stop();
    }
    auto *animation = new QVariantAnimation(this);
    animation->setDuration(animationDuration(700));
    animation->setEasingCurve(QEasingCurve::OutElastic);
    // The elastic curve overshoots its end: at progress 1.2 the offset is -2 + 2 * 1.2 = 0.4, a
    // swing to the right.
    animation->setStartValue(QPointF(-2, 0));
    animation->setEndValue(QPointF(0, 0));
    connect(animation, &QVariantAnimation::valueChanged, this,
            &InputValidatingTextItemGraphics::onAnimationValueChanged);
    connect(animation, &QAbstractAnimation::finished, this,
            &InputValidatingTextItemGraphics::onAnimationFinished);
    mShakeAnimation = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void InputValidatingTextItemGraphics::onAnimationValueChanged(const QVariant &value)
{
    // The offset lies on the graphics only; the item's place is the rest position.
    if (const Item *model = item())
        setPos(model->pos() + value.toPointF());
    update();
}

void InputValidatingTextItemGraphics::onAnimationFinished()
{
    if (sender() && sender() != mShakeAnimation.data())
        return;
    mShakeAnimation.clear();
    if (const Item *model = item())
        setPos(model->pos());
}

QVariant InputValidatingTextItemGraphics::itemChange(GraphicsItemChange change, const QVariant &value)
{
    const QVariant result = TextItemGraphics::itemChange(change, value);
    if (change == QGraphicsItem::ItemSceneHasChanged && mContent && mContent->scene()) {
        // Qt installs event filters just between items that are in the same scene, hence the wait
        // for this change.
        mContent->installSceneEventFilter(this);
        // Placed on its sheet now: where the text lies may matter (embossing).
        checkOutstandingErrors();
    }
    return result;
}

bool InputValidatingTextItemGraphics::sceneEventFilter(QGraphicsItem *watched, QEvent *event)
{
    if (watched != mContent || !event)
        return TextItemGraphics::sceneEventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
        case Qt::Key_Left:
        case Qt::Key_Up:
        case Qt::Key_Right:
        case Qt::Key_Down:
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Meta:
        case Qt::Key_Alt:
            // False hands the key on to the editor: these keys add no text, so the item is not
            // asked.
            return false;
        default:
            break;
        }
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Cut) ||
            key->matches(QKeySequence::SelectAll))
            return false;
        return !validateInput(key->text());
    }
    // Composed text comes in these events and not as key presses; true swallows them before the
    // editor sees them.
    if (event->type() == QEvent::InputMethod)
        return true;
    return TextItemGraphics::sceneEventFilter(watched, event);
}
