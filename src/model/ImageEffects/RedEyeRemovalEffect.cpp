// Red-eye removal: its areas, and the base operations extended by them.
#include "model/ImageEffects/RedEyeRemovalEffect.h"

#include "core/XmlTree.h"

#include <QDataStream>
#include <QDomElement>
#include <QIODevice>
#include <QSize>

#include <algorithm>
#include <cmath>

// Keeps an ordered list of eye areas and recolours the red pixels inside the ellipse that each of
// them spans. Areas made here by addRedEye, clone or initFromNode pass through adoptRedEye, which
// ties them to this effect, while setRedEyes takes a finished list. For a picture, apply turns
// each relative rectangle into pixels with pixelRect, cuts it to the image and hands the pixels of
// its ellipse to corrected.
RedEyeRemovalEffect::RedEyeRemovalEffect() = default;

RedEyeRemovalEffect::~RedEyeRemovalEffect() = default;

QList<RedEye *> RedEyeRemovalEffect::redEyes() const
{
    return mRedEyes;
}

// Only the pointers are exchanged; the areas keep their parent and thread. A null entry is
// allowed, since the loops below skip it or count it as an empty area.
void RedEyeRemovalEffect::setRedEyes(const QList<RedEye *> &redEyes)
{
    mRedEyes = redEyes;
}

RedEye *RedEyeRemovalEffect::addRedEye()
{
    auto *eye = new RedEye;
    // Five percent of each axis around the middle: 0.475 + 0.05 / 2 = 0.5.
    eye->setup(QRectF(0.475, 0.475, 0.05, 0.05), 0.5);
    adoptRedEye(eye);
    return eye;
}

void RedEyeRemovalEffect::adoptRedEye(RedEye *eye)
{
    // An effect initialised or read by background work already lives in the application's thread.
    if (eye->thread() != thread())
        eye->moveToThread(thread());
    // Comes after the move, because Qt does not move an object that has a parent.
    setObserverParent(eye, this);
    mRedEyes.append(eye);
}

void RedEyeRemovalEffect::removeRedEye(RedEye *eye)
{
    // Only an area found in the list is deleted, and the caller's pointer is invalid afterwards.
    if (eye && mRedEyes.removeOne(eye))
        delete eye;
}

ImageEffect *RedEyeRemovalEffect::clone() const
{
    auto *effect = qobject_cast<RedEyeRemovalEffect *>(ImageEffect::clone());
    if (!effect)
        return nullptr;
    // Each area gets a copy of its own, so that neither effect changes or deletes the other's;
    // null entries are dropped.
    for (const RedEye *eye : mRedEyes) {
        if (!eye)
            continue;
        auto *copy = new RedEye;
        copy->setup(eye->eyeRect(), eye->threshold());
        effect->adoptRedEye(copy);
    }
    return effect;
}

QByteArray RedEyeRemovalEffect::valuesData() const
{
    QByteArray data;
    QDataStream stream(&data, QIODevice::WriteOnly);
    // The count goes ahead of the areas, and a null area still writes five zeros, so the count
    // matches what follows.
    stream << ImageEffect::valuesData() << qint64(mRedEyes.size());
    for (const RedEye *eye : mRedEyes) {
        const QRectF rect = eye ? eye->eyeRect() : QRectF();
        stream << rect.x() << rect.y() << rect.width() << rect.height() << (eye ? eye->threshold() : 0.0);
    }
    return data;
}

bool RedEyeRemovalEffect::isEqual(const ImageEffect *other) const
{
    if (!ImageEffect::isEqual(other))
        return false;
    const auto *effect = qobject_cast<const RedEyeRemovalEffect *>(other);
    if (!effect || effect->mRedEyes.size() != mRedEyes.size())
        return false;
    // Areas are compared by position, so the same areas in another order are unequal; two null
    // entries match.
    for (qsizetype i = 0; i < mRedEyes.size(); ++i) {
        const RedEye *a = mRedEyes.at(i);
        const RedEye *b = effect->mRedEyes.at(i);
        if (!a || !b) {
            if (a != b)
                return false;
            continue;
        }
        // Thresholds must match exactly, while QRectF's comparison allows for tiny rounding
        // differences.
        if (a->threshold() != b->threshold() || !(a->eyeRect() == b->eyeRect()))
            return false;
    }
    return true;
}

void RedEyeRemovalEffect::initDefaults()
{
    ImageEffect::initDefaults();
    addRedEye();
}

bool RedEyeRemovalEffect::isScaleDependent() const
{
    return true;
}

void RedEyeRemovalEffect::initFromNode(const QDomElement &element, SaveMode mode)
{
    ImageEffect::initFromNode(element, mode);
    // Each child element makes an area, whatever its tag. Areas are added to those already held,
    // so one set by initDefaults before stays in the list.
    for (QDomElement list = element.firstChildElement(QStringLiteral("redEyes")); !list.isNull();
         list = list.nextSiblingElement(QStringLiteral("redEyes"))) {
        for (QDomElement child = list.firstChildElement(); !child.isNull();
             child = child.nextSiblingElement()) {
            auto *eye = new RedEye;
            eye->initFromNode(child, mode);
            adoptRedEye(eye);
        }
    }
}

void RedEyeRemovalEffect::saveToNode(XmlElement &element, SaveMode mode)
{
    ImageEffect::saveToNode(element, mode);
    if (mRedEyes.isEmpty())
        return;
    const XmlElement list = element.appendChildElement(QStringLiteral("redEyes"));
    for (RedEye *eye : std::as_const(mRedEyes)) {
        if (eye)
            Storable::saveToChildElement(eye, list, mode);
    }
}

QString RedEyeRemovalEffect::description() const
{
    auto number = [](double value) { return QString::number(value, 'g', 6); };
    QString text = className() + QLatin1String("::");
    for (const RedEye *eye : mRedEyes) {
        if (!eye)
            continue;
        const QRectF rect = eye->eyeRect();
        text += QStringLiteral(" RedEye(QRectF(%1, %2, %3, %4), %5)")
                    .arg(number(rect.x()), number(rect.y()), number(rect.width()), number(rect.height()),
                         number(eye->threshold()));
    }
    return text;
}

// Not rounded: (0.25, 0.5, 0.125, 0.25) on 400 x 200 pixels gives (100, 100, 50, 50).
QRectF RedEyeRemovalEffect::pixelRect(const QRectF &eyeRect, const QSize &size)
{
    return QRectF(eyeRect.x() * size.width(), eyeRect.y() * size.height(), eyeRect.width() * size.width(),
                  eyeRect.height() * size.height());
}

namespace {

// The correction of one pixel: a red that stands out against green and blue by the threshold's
// level is brought down to the mean of green and a part of blue.
inline QRgb corrected(QRgb pixel, int level)
{
    const int green = qGreen(pixel);
    const int redPart = int(qRed(pixel) * 0.5133333);
    const int bluePart = int(qBlue(pixel) * 0.1933333);
    // A higher level lets more pixels through to the correction, a negative one demands a stronger
    // red.
    if (redPart < green - level || redPart < bluePart - level)
        return pixel;
    // At level 0 the pixel (200, 60, 60) has a red part of 102 and a blue part of 11, so its red
    // becomes 71 / 1.0266666, cut to 69. Green 255 with blue 255 would give 296, and without the
    // cap that would spill into the alpha bits.
    const double red = (green + bluePart) / 1.0266666;
    const quint32 newRed = red > 255 ? 255u : quint32(red);
    return (pixel & 0xff00ffffu) | (newRed << 16);
}

} // namespace

// Everything is computed in floating point and clipped to the image before it becomes a pixel
// position, so that rectangles and thresholds from files cannot overflow.
void RedEyeRemovalEffect::apply(QImage &image, double) const
{
    // The rows are accessed as QRgb below, which needs four bytes per pixel.
    if (image.isNull() || image.depth() != 32)
        return;
    const double imageWidth = image.width();
    const double imageHeight = image.height();
    for (const RedEye *eye : mRedEyes) {
        if (!eye)
            continue;
        const QRectF exact = pixelRect(eye->eyeRect(), image.size());
        const double left = std::floor(exact.left());
        const double top = std::floor(exact.top());
        const double w = std::ceil(exact.right()) - left;
        const double h = std::ceil(exact.bottom()) - top;
        // An empty area (or one that is not finite) covers no pixel; the next one still counts.
        if (!std::isfinite(left) || !std::isfinite(top) || !std::isfinite(w) || !std::isfinite(h) ||
            !(w > 0) || !(h > 0))
            continue;
        // The part hanging over the left or top edge is remembered, so that the ellipse keeps its
        // middle when it is cut.
        const double cutLeft = left < 0 ? -left : 0;
        const double cutTop = top < 0 ? -top : 0;
        const double firstColumn = std::max(left, 0.0);
        const double firstRow = std::max(top, 0.0);
        const double visibleWidth =
            firstColumn > imageWidth ? 0 : std::min(std::max(w - cutLeft, 0.0), imageWidth - firstColumn);
        const double visibleHeight =
            firstRow > imageHeight ? 0 : std::min(std::max(h - cutTop, 0.0), imageHeight - firstRow);
        if (visibleWidth <= 0 || visibleHeight <= 0)
            continue;
        const double a = w / 2;
        const double b = h / 2;
        const double threshold = std::isnan(eye->threshold()) ? 0.0 : std::clamp(eye->threshold(), 0.0, 1.0);
        // Threshold 0 gives level -100, 0.5 gives 0 and 1 gives 100.
        const int level = 2 * (int(std::trunc(100 * threshold)) - 50);
        // Offsets from the middle of the eye rectangle; q² and r² are whole numbers.
        const double firstQ = std::trunc(cutLeft - a);
        // With left = -4 and w = 10, cutLeft is 4, a is 5 and 6 columns are visible: q runs from
        // -1 up to, but not including, 5.
        const double endQ = std::trunc(visibleWidth + cutLeft - a);
        const double firstR = std::trunc(cutTop - b);
        const double endR = std::trunc(visibleHeight + cutTop - b);
        // The visible size is the upper bound, which keeps the loops inside the image.
        const int columns = int(std::min(endQ - firstQ, visibleWidth));
        const int rows = int(std::min(endR - firstR, visibleHeight));
        const int x0 = int(firstColumn);
        const int y0 = int(firstRow);
        const double a2 = a * a;
        const double b2 = b * b;
        for (int row = 0; row < rows; ++row) {
            const double r = firstR + row;
            const double rPart = r * r / b2;
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y0 + row)) + x0;
            for (int column = 0; column < columns; ++column) {
                const double q = firstQ + column;
                // Inside the ellipse with half axes a and b: for 5 and 3, the offset (3, 2) gives
                // 0.80 and is corrected, (4, 2) gives 1.08 and is not.
                if (q * q / a2 + rPart <= 1.0)
                    line[column] = corrected(line[column], level);
            }
        }
    }
}
