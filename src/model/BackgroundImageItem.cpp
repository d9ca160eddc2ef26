// Background image item: its page part.
#include "model/BackgroundImageItem.h"

void BackgroundImageItem::setBackgroundPosition(DataTypes::BackgroundPosition position)
{
    mBackgroundPosition = position;
}

void BackgroundImageItem::initialize(DataTypes::BackgroundPosition position, const QPointF &pos,
                                     const QSizeF &size)
{
    ImageItem::initialize(pos, size);
    mBackgroundPosition = position;
}

void BackgroundImageItem::initFromNode(const QDomElement &element, SaveMode mode)
{
    ImageItem::initFromNode(element, mode);
    const int position = element.attribute(QStringLiteral("backgroundPosition"), QStringLiteral("0")).toInt();
    mBackgroundPosition = position >= DataTypes::FullPage && position <= DataTypes::Spine
                              ? DataTypes::BackgroundPosition(position)
                              : DataTypes::FullPage;
}

void BackgroundImageItem::saveToNode(QDomElement &element, SaveMode mode)
{
    ImageItem::saveToNode(element, mode);
    element.setAttribute(QStringLiteral("backgroundPosition"), int(mBackgroundPosition));
}
