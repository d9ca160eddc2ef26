// Spine text: its link to the spine background, set-up and design style.
#include "model/SpineTextItem.h"

#include "graphics/SpineTextItemGraphics.h"
#include "model/DefaultTextItemStyle.h"
#include "model/SpineBackgroundColorStyle.h"
#include "model/SpineBackgroundImageItem.h"

// Fixes a text item in place on the spine: it takes no tabs, cannot be moved, has no document
// margin, and initialize locks its geometry after the base set-up. The linked background item
// gives access to the spine's colour style.
bool SpineTextItem::allowsTabs() const
{
    return false;
}

void SpineTextItem::setSpineBackgroundItem(SpineBackgroundImageItem *item)
{
    mSpineBackgroundItem = item;
}

// Also null when the background item carries a style of another type, so callers must check the
// result.
SpineBackgroundColorStyle *SpineTextItem::spineBackgroundColorStyle() const
{
    return mSpineBackgroundItem ? qobject_cast<SpineBackgroundColorStyle *>(mSpineBackgroundItem->itemStyle())
                                : nullptr;
}

void SpineTextItem::initialize(const QPointF &pos, const QSizeF &size)
{
    TextItem::initialize(pos, size);
    setGeometryLock(true);
    setTypeNumber(SpineText);
}

void SpineTextItem::resetStyleOwnProperties()
{
    DefaultTextItemStyle *style = textItemStyle();
    // Read before the base reset, so that a 14 point text is still 14 points afterwards.
    const double pointSize = style ? style->format().fontPointSize() : 0.0;
    TextItem::resetStyleOwnProperties();
    // Fetched again because the pointer from before the reset may no longer be the current style.
    style = textItemStyle();
    if (!style)
        return;
    QTextCharFormat format = style->format();
    format.setFontPointSize(pointSize);
    style->setFormat(format);
}

bool SpineTextItem::isMovable() const
{
    return false;
}

double SpineTextItem::documentMargin() const
{
    return 0.0;
}

QGraphicsItem *SpineTextItem::createGraphics(GraphicsScene *scene)
{
    return adoptChildGraphics(new SpineTextItemGraphics(this, scene), scene);
}
