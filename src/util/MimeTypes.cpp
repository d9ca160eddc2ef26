// The clipboard and drag format names.
#include "util/MimeTypes.h"

QString mimeTypeCopySheet()
{
    return QStringLiteral("application/velmora.copy.sheet");
}

QString mimeTypeCopyItem()
{
    return QStringLiteral("application/velmora.copy.item");
}

QString mimeTypeCopyItemScreenshot()
{
    return QStringLiteral("application/velmora.copy.itemScreenshot");
}

QString mimeTypeCopyImageData()
{
    return QStringLiteral("application/velmora.copy.imageData");
}

QString mimeTypeCopyClipData()
{
    return QStringLiteral("application/velmora.copy.clipData");
}

QString mimeTypeCopyApplicationHtml()
{
    return QStringLiteral("application/velmora.copy.applicationHtml");
}

QString mimeTypeDragBackground()
{
    return QStringLiteral("application/velmora.drag.background");
}

QString mimeTypeDragImageData()
{
    return QStringLiteral("application/velmora.drag.imageData");
}

QString mimeTypeDragImageItemContent()
{
    return QStringLiteral("application/velmora.drag.imageItemContent");
}

QString mimeTypeDragItem()
{
    return QStringLiteral("application/velmora.drag.item");
}

QString mimeTypeDragReferenceLine()
{
    return QStringLiteral("application/velmora.drag.referenceLine");
}

QString mimeTypeDragSheet()
{
    return QStringLiteral("application/velmora.drag.sheet");
}

QString mimeTypeDragSticker()
{
    return QStringLiteral("application/velmora.drag.sticker");
}

QString mimeTypeGridSort()
{
    return QStringLiteral("application/velmora.gridSort");
}
