// The key of a rendered stretch image.
#include "util/StretchImageKey.h"

#include <QHash>

StretchImageKey::StretchImageKey(const QString &definition, const QRectF &rectangle, double scale)
    : mDefinition(definition), mRectangle(rectangle), mScale(scale)
{
    // Joined rather than filled in, so that no "%" in a file name is taken for a place holder.
    const QLatin1Char bar('|');
    mText = definition + bar + QString::number(rectangle.width(), 'g', 6) + bar +
            QString::number(rectangle.height(), 'g', 6) + bar + QString::number(scale, 'g', 6);
    mHash = qHash(mText, 0);
}
