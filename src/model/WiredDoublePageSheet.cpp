// Wire-bound spread: which designs it takes and which graphics draw it.
#include "model/WiredDoublePageSheet.h"

#include "graphics/BookletDoublePageSheetGraphics.h"
#include "graphics/WiredDoublePageSheetGraphics.h"
#include "model/Product.h"

bool WiredDoublePageSheet::acceptsThemePackElementType(int) const
{
    return productType() != int(Product::ProductType::CardFolded);
}

QGraphicsItem *WiredDoublePageSheet::createSheetGraphics(GraphicsScene *scene)
{
    if (productType() == int(Product::ProductType::Wired))
        return makeSheetGraphics<WiredDoublePageSheetGraphics>(scene);
    return makeSheetGraphics<BookletDoublePageSheetGraphics>(scene);
}
