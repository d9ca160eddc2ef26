// Overlay text paths.
#include "graphics/TextPathPainting.h"

#include <QFont>
#include <QFontMetricsF>
#include <QTransform>

#include <algorithm>
#include <cmath>

QFont overlayTextFont(double pixelSize)
{
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(std::max(1, std::isfinite(pixelSize) ? int(std::min(pixelSize, 1.0e6)) : 1));
    return font;
}

double fittedTextPixelSize(const QString &text, double start, double maxWidth)
{
    double pixels = std::isfinite(start) ? start : 1;
    while (QFontMetricsF(overlayTextFont(pixels)).boundingRect(text).width() > maxWidth && pixels - 1 > 1)
        pixels -= 1;
    return pixels;
}

QPainterPath centredTextPath(const QString &text, double pixelSize, const QRectF &box)
{
    QFont large(QStringLiteral("Verdana"));
    large.setPixelSize(144);
    QPainterPath path;
    path.addText(0, 0, large, text);
    QTransform scale;
    scale.scale(pixelSize / 144, pixelSize / 144);
    path = scale.map(path);
    path.translate(-path.boundingRect().topLeft());
    path.translate(0, -path.boundingRect().height() / 2);
    path.translate(box.topLeft());
    path.translate(box.width() / 2 - path.boundingRect().width() / 2, box.height() / 2);
    return path;
}
