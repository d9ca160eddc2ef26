// The graphics of text boxes that take only certain input (spine and embossed texts): they filter
// the keys typed into the in-place editor against the item's rules and answer a refusal with a
// short horizontal shake of the box. The shake moves only these graphics, never the model: the
// item keeps its place in the project (and in a save) while the box shakes, and no undo step or
// suspension is involved.
#pragma once

#include "graphics/TextItemGraphics.h"

#include <QPointer>
#include <QVariantAnimation>

class InputValidatingTextItem;

class InputValidatingTextItemGraphics : public TextItemGraphics
{
    Q_OBJECT

public:
    InputValidatingTextItemGraphics(InputValidatingTextItem *item, GraphicsScene *scene,
                                    QGraphicsItem *parent = nullptr);

    // Whether the item accepts the editor's text followed by `text`; a refusal shakes the box.
    bool validateInput(const QString &text);
    // Refuses dropped text that the item would not take typed, with a shake.
    void handleDrop(QGraphicsSceneDragDropEvent *event) override;
    // The running shake, or null.
    QVariantAnimation *shakeAnimation() const { return mShakeAnimation.data(); }

protected slots:
    void onAnimationValueChanged(const QVariant &value);
    void onAnimationFinished();

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    bool sceneEventFilter(QGraphicsItem *watched, QEvent *event) override;

private:
    // 700 ms, elastic, from 2 mm to the left back to the item's place.
    void shake();

    QPointer<QVariantAnimation> mShakeAnimation;
};
