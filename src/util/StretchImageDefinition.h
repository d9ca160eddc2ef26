// A border or background picture cut into nine slices: corners keep their printed size at
// 300 dpi, edges and centre are repeated in whole tiles to fill any rectangle. Borders leave
// the centre empty. The offsets give the area inside the rectangle that the photo (border) or
// the text (background) takes.
#pragma once

#include "util/ResourceDefinition.h"

#include <QImage>
#include <QPixmap>
#include <QRectF>

#include <functional>

class QDomElement;

class StretchImageDefinition : public ResourceDefinition
{
public:
    // Reads "filename", the slices (pixels) and the offsets (pixels, stored as millimetres) of
    // an element; a missing or bad number reads as 0.
    StretchImageDefinition(ResourceFactory::Type type, const ResourceFactory::Group &group,
                           const QDomElement &element, const QString &folder = QString());

    double offsetTop = 0;    // millimetres
    double offsetBottom = 0; // millimetres
    double offsetRight = 0;  // millimetres
    double offsetLeft = 0;   // millimetres
    double sliceX = 0;       // pixels of the source picture
    double sliceY = 0;       // pixels of the source picture
    bool isBorder = false;

    // The picture rendered for a rectangle (millimetres; its position does not matter) at
    // `scale` device pixels per millimetre: the rectangle's size times the scale, rounded out to
    // whole pixels. Cached; null for a missing picture, an empty rectangle, a scale that is not
    // positive and an output the image allocation limit does not allow. Any thread.
    QImage image(const QRectF &rectangle, double scale) const;
    // The same as a pixmap, kept in the pixmap cache. GUI thread only.
    QPixmap pixmap(const QRectF &rectangle, double scale) const;

    // Test seam: called on the rendering thread with the key text before each render.
    static void setRenderHookForTesting(std::function<void(const QString &)> hook);
};
