// Material cover: the set-up and reading without spine text, the embossing areas and the spine
// embossings.
#include "model/MaterialCoverSheet.h"

#include "graphics/MaterialCoverSheetGraphics.h"
#include "model/BackgroundImageItem.h"
#include "model/DefaultTextItemStyle.h"
#include "model/EmbossingTextItem.h"
#include "model/Layer.h"
#include "model/SpineBackgroundImageItem.h"
#include "model/SpineTextItem.h"

#include <QTextCharFormat>

namespace {

// Embossing keeps this distance from the cover's trimmed edges.
constexpr double kEmbossingInset = 6.0;

} // namespace

// Adapts the general cover to embossed spine text. Set-up and reading both let the base class do
// its part first and then call hideSpineText, so the spine text item is looked up after the base
// class has finished. The visible spine text is an EmbossingTextItem instead, created by
// setSpineText and put back in place by updateSpineItems.
void MaterialCoverSheet::initializeCover(const QSizeF &sizeWithoutSpine, const QRectF &cropBoxWithoutSpine,
                                         double spineWidth)
{
    CoverSheet::initializeCover(sizeWithoutSpine, cropBoxWithoutSpine, spineWidth);
    if (SpineBackgroundImageItem *background = spineBackgroundItem())
        background->setIsVisible(false);
    hideSpineText();
    setBackgroundModeFor(backgroundImageItem(DataTypes::FullPage));
}

// Also runs after reading, so a spine text found in a stored cover is dropped and its visibility
// overruled. The mode is set even if there is no spine text item.
void MaterialCoverSheet::hideSpineText()
{
    if (SpineTextItem *text = spineTextItem()) {
        text->setIsVisible(false);
        text->clearContent();
    }
    setMode(SingleBackgroundMode);
}

void MaterialCoverSheet::updateSpineItems()
{
    // The base class goes first, so that the embossings are placed after the other spine items are
    // up to date.
    CoverSheet::updateSpineItems();
    const QList<Item *> embossings = itemsOfClass(QStringLiteral("EmbossingTextItem"));
    for (Item *item : embossings) {
        auto *embossing = qobject_cast<EmbossingTextItem *>(item);
        // Embossings that stand on the back or front cover keep their position.
        if (embossing && embossing->isOnSpine())
            embossing->placeOnSpine();
    }
}

void MaterialCoverSheet::setSpineText(const QString &text, const DefaultTextItemStyle *source)
{
    Layer *content = contentLayer();
    if (!content)
        return;
    // Searched before anything is created, so repeated calls do not stack embossings on the spine.
    const QList<Item *> embossings = itemsOfClass(QStringLiteral("EmbossingTextItem"));
    for (Item *item : embossings) {
        auto *embossing = qobject_cast<EmbossingTextItem *>(item);
        if (embossing && embossing->isOnSpine())
            return;
    }
    auto *embossing = new EmbossingTextItem;
    // A starting rectangle; moveToSpine below moves the item to its real place.
    const QRectF start = defaultItemRect();
    embossing->initialize(start.topLeft(), start.size());
    content->addItem(embossing);
    embossing->connectToRoot();
    embossing->moveToSpine(true);
    embossing->assignEmbossingFont(embossing->selectSpineFont());
    DefaultTextItemStyle *style = embossing->textItemStyle();
    if (source && style)
        style->setAlignment(source->alignment());
    // The text goes in last, so that the HTML and the format used here are read after the spine
    // font and the alignment have been set.
    embossing->setHtmlString(replacedText(embossing->htmlString(), text,
                                          style ? style->format() : QTextCharFormat(), std::nullopt));
}

QList<QRectF> MaterialCoverSheet::embossingAreas() const
{
    QList<QRectF> areas;
    const QMap<int, QRectF> pages = pageCropRects();
    // A page of 210 x 297 at (0, 0) gives an area of 198 x 285 at (6, 6). The map is walked in
    // ascending key order, which fixes the order of the list.
    for (const QRectF &page : pages)
        areas.append(page.adjusted(kEmbossingInset, kEmbossingInset, -kEmbossingInset, -kEmbossingInset));
    return areas;
}

bool MaterialCoverSheet::showsItemTools() const
{
    return false;
}

bool MaterialCoverSheet::hidesCornerPageNumbers() const
{
    return false;
}

bool MaterialCoverSheet::acceptsThemePackElementType(int) const
{
    return false;
}

bool MaterialCoverSheet::acceptsContent() const
{
    return false;
}

void MaterialCoverSheet::initFromNode(const QDomElement &element, SaveMode mode)
{
    CoverSheet::initFromNode(element, mode);
    hideSpineText();
}

QGraphicsItem *MaterialCoverSheet::createSheetGraphics(GraphicsScene *scene)
{
    return makeSheetGraphics<MaterialCoverSheetGraphics>(scene);
}
