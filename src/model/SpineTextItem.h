// The one-line text on the spine of a book cover, linked to the spine's background item. Its
// style is a SpineTextItemStyle; it is locked and never moved by the user. Its XML is that of a
// text box.
#pragma once

#include "model/InputValidatingTextItem.h"

class SpineBackgroundColorStyle;
class SpineBackgroundImageItem;

class SpineTextItem : public InputValidatingTextItem
{
    Q_OBJECT

public:
    SpineTextItem() = default;

    // No tabs on a spine.
    bool allowsTabs() const override;

    // The spine background of the same cover; not owned, not saved.
    SpineBackgroundImageItem *spineBackgroundItem() const { return mSpineBackgroundItem; }
    // Plain.
    virtual void setSpineBackgroundItem(SpineBackgroundImageItem *item);
    // The colour style of the spine background; null without background or of another style.
    SpineBackgroundColorStyle *spineBackgroundColorStyle() const;

    // The text box set-up, then locked and of the spine kind.
    void initialize(const QPointF &pos, const QSizeF &size) override;
    // The design style reaches the characters, but the style keeps its own point size.
    void resetStyleOwnProperties() override;
    bool isMovable() const override;
    double documentMargin() const override;
    QGraphicsItem *createGraphics(GraphicsScene *scene) override;

protected:
    SpineBackgroundImageItem *mSpineBackgroundItem = nullptr;
};
