// The graphics of an embossed text: an input-validating text that follows the product's embossing
// font and colour and, in the editor, shows a red badge while the text does not lie inside one of
// the cover's embossing areas.
#pragma once

#include "graphics/InputValidatingTextItemGraphics.h"

class EmbossingTextItem;
class OutstandingErrorItem;

class EmbossingTextItemGraphics : public InputValidatingTextItemGraphics
{
    Q_OBJECT

public:
    EmbossingTextItemGraphics(EmbossingTextItem *item, GraphicsScene *scene, QGraphicsItem *parent = nullptr);
    ~EmbossingTextItemGraphics() override;

    // The badge of the editor scene; null in render scenes.
    OutstandingErrorItem *errorBadge() const { return mErrorBadge; }
    // The badge went away by itself (with its scene).
    void forgetErrorBadge(const OutstandingErrorItem *badge);

    // Places the badge and updates its visibility, then the text box hints.
    void paintHints(PaintContext &context) override;
    void updateWarningVisibility() override;
    // Sets the item's outstanding flag: on a material cover, whether the text lies outside every
    // embossing area (never for a text on the spine).
    void checkOutstandingErrors() override;

public slots:
    void onPropertyDidChange(PropertyObserver *property, PropertyKeyType propertyKey,
                             const QVariant &oldValue, const QVariant &newValue) override;

private:
    OutstandingErrorItem *mErrorBadge = nullptr;
};
