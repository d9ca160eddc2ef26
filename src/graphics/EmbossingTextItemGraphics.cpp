// Embossed text graphics: the embossing area check, the badge and the product's font and colour.
#include "graphics/EmbossingTextItemGraphics.h"

#include "core/UserDefault.h"
#include "graphics/GraphicsScene.h"
#include "graphics/OutstandingErrorItem.h"
#include "graphics/SheetGraphics.h"
#include "graphics/TextItemContentGraphics.h"
#include "model/AttributeValue.h"
#include "model/EmbossingTextItem.h"
#include "model/MaterialCoverSheet.h"
#include "model/ProductAttributeKey.h"
#include "model/Project.h"
#include "model/PropertyKeys.h"

#include <QBrush>
#include <QTextCursor>
#include <QTextDocument>

// Keeps an embossed text in the project's embossing colour and the item's embossing font, and
// tests whether it lies within an embossing area of the cover. checkOutstandingErrors stores the
// outcome as the item's outstanding flag; updateWarningVisibility combines that flag with the
// display mode, preview and editing state to show or hide the badge. The badge is created only in
// an editor scene with an item, so its users test for null.
EmbossingTextItemGraphics::EmbossingTextItemGraphics(EmbossingTextItem *item, GraphicsScene *scene,
                                                     QGraphicsItem *parent)
    : InputValidatingTextItemGraphics(item, scene, parent)
{
    // The project's embossing colour.
    hearKeysOfOtherObjects({PropertyKey::attribute});
    setFlag(QGraphicsItem::ItemIsSelectable);
    if (isEditorScene() && item) {
        mErrorBadge = new OutstandingErrorItem(this);
        mErrorBadge->setIsWarning(false);
        mErrorBadge->setToolTip(tr("Embossing Text is too close on cropbox. Click for more information"));
    }
}

EmbossingTextItemGraphics::~EmbossingTextItemGraphics()
{
    // The member is cleared before the delete, so a call to forgetErrorBadge made while the badge
    // is destroyed finds nothing to forget.
    OutstandingErrorItem *badge = mErrorBadge;
    mErrorBadge = nullptr;
    delete badge;
}

void EmbossingTextItemGraphics::forgetErrorBadge(const OutstandingErrorItem *badge)
{
    // Without this the destructor would delete a badge that is already gone. A pointer to some
    // other badge changes nothing.
    if (mErrorBadge == badge)
        mErrorBadge = nullptr;
}

void EmbossingTextItemGraphics::paintHints(PaintContext &context)
{
    if (isEditorScene() && mErrorBadge) {
        mErrorBadge->updatePosition();
        updateWarningVisibility();
    }
    InputValidatingTextItemGraphics::paintHints(context);
}

void EmbossingTextItemGraphics::updateWarningVisibility()
{
    if (!mErrorBadge)
        return;
    const Item *model = item();
    const GraphicsScene *own = graphicsScene();
    const int mode = own ? own->displayMode() : -1;
    // Preview drawing and typing hide the badge without touching the flag, so it can come back
    // afterwards.
    const bool flagged = model && model->isOutstanding() && !UserDefault::instance()->previewDrawingMode() &&
                         !model->isEditing();
    bool visible = false;
    if (mode == GraphicsScene::OverviewMode) {
        visible = flagged;
    } else if (mode == GraphicsScene::SingleSheetMode) {
        // Only on the sheet the single-sheet view shows.
        visible = flagged && model->sheet() && own->currentSheet() == model->sheet();
    }
    if (visible)
        mErrorBadge->updatePosition();
    mErrorBadge->setVisible(visible);
}

void EmbossingTextItemGraphics::checkOutstandingErrors()
{
    auto *embossing = qobject_cast<EmbossingTextItem *>(item());
    SheetGraphics *sheetView = sheetGraphics();
    const auto *cover = sheetView ? qobject_cast<const MaterialCoverSheet *>(sheetView->sheet()) : nullptr;
    // Off a material cover, or without content, the flag keeps the value it had.
    if (!embossing || !cover || !mContent)
        return;
    bool inside = true;
    if (!embossing->isOnSpine()) {
        // The test uses the upright box around the text in sheet coordinates. A 100 × 20 text
        // turned by 45 degrees therefore needs an area of about 85 × 85.
        const QRectF text = sheetView->mapFromItem(mContent, mContent->documentRect()).boundingRect();
        // One area must hold the whole text: lying across two adjoining areas counts as outside,
        // and so does a cover with no areas.
        inside = false;
        const QList<QRectF> areas = cover->embossingAreas();
        for (const QRectF &area : areas) {
            if (area.contains(text)) {
                inside = true;
                break;
            }
        }
    }
    // Writing only on a difference keeps repeated checks with the same outcome from changing the
    // item again.
    if (embossing->isOutstanding() != !inside) {
        embossing->setIsOutstanding(!inside);
        updateWarningVisibility();
    }
}

void EmbossingTextItemGraphics::onPropertyDidChange(PropertyObserver *property, PropertyKeyType key,
                                                    const QVariant &oldValue, const QVariant &newValue)
{
    InputValidatingTextItemGraphics::onPropertyDidChange(property, key, oldValue, newValue);
    auto *embossing = qobject_cast<EmbossingTextItem *>(item());
    QTextDocument *doc = mContent ? mContent->document() : nullptr;
    if (!embossing || !doc)
        return;
    Project *project = embossing->project();
    QTextCharFormat format;
    // One property key serves the project's attributes, so the new value has to tell whether the
    // embossing colour is the one that changed.
    if (project && property == project && key == PropertyKey::attribute &&
        newValue.value<AttributeValue>().attributeKey() == ProductAttribute::embossingColor) {
        format.setForeground(QBrush(project->attribute(ProductAttribute::embossingColor).color()));
    } else if (property == embossing && key == PropertyKey::embossingFont) {
        format.setFont(embossing->embossingFont().embossingFont(), QTextCharFormat::FontPropertiesAll);
    } else {
        return;
    }
    // While the text is typed the document's own history belongs to the typing steps: a merge
    // there would be what the next Undo takes back. Leaving the editing applies the colour and
    // the font with the style formats.
    if (embossing->isEditing())
        return;
    QTextCursor cursor(doc);
    cursor.select(QTextCursor::Document);
    // A merge changes only the properties set in the format: a new colour leaves the font alone,
    // and a new font leaves the colour.
    cursor.mergeCharFormat(format);
    mContent->layoutStep();
}
