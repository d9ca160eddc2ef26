// Background image item: its page part, its assignment and its XML form.
#include "model/BackgroundImageItem.h"

#include "graphics/BackGroundImageGraphics.h"
#include "graphics/GraphicsScene.h"
#include "model/Sheet.h"

void BackgroundImageItem::setBackgroundPosition(DataTypes::BackgroundPosition position)
{
    mBackgroundPosition = position;
}

void BackgroundImageItem::initialize(DataTypes::BackgroundPosition position, const QPointF &pos,
                                     const QSizeF &size)
{
    mBackgroundPosition = position;
    ImageItem::initialize(pos, size);
    setGeometryLock(true);
}

bool BackgroundImageItem::showsEmptyPlaceholder() const
{
    return false;
}

bool BackgroundImageItem::isMovable() const
{
    return isEditing() && !isOnMaterialCoverSheet();
}

bool BackgroundImageItem::isResolutionTooLow() const
{
    return !isOnMaterialCoverSheet() && ImageItem::isResolutionTooLow();
}

void BackgroundImageItem::onRegisterImageUrlAsyncFinished(ImageRegisterPayload info)
{
    if (deferWhileGroupedChange(this, [this, info] { onRegisterImageUrlAsyncFinished(info); }))
        return;
    if (!info.isValid()) {
        setChangingImage(false);
        return;
    }
    beginMacro(this, tr("Background Image assigned"));
    ImageItem::onRegisterImageUrlAsyncFinished(info);
    if (Sheet *owner = sheet())
        owner->setBackgroundModeFor(this);
    endMacro(this);
}

void BackgroundImageItem::initFromNode(const QDomElement &element, SaveMode mode)
{
    ImageItem::initFromNode(element, mode);
    const int position = element.attribute(QStringLiteral("backgroundPosition"), QStringLiteral("0")).toInt();
    setBackgroundPosition(position >= DataTypes::FullPage && position <= DataTypes::Spine
                              ? DataTypes::BackgroundPosition(position)
                              : DataTypes::FullPage);
}

void BackgroundImageItem::saveToNode(XmlElement &element, SaveMode mode)
{
    ImageItem::saveToNode(element, mode);
    element.setAttribute(QStringLiteral("backgroundPosition"), int(mBackgroundPosition));
}

QGraphicsItem *BackgroundImageItem::createGraphics(GraphicsScene *scene)
{
    const bool editor = scene && scene->context() == GraphicsScene::EditorContext;
    return adoptChildGraphics(new BackGroundImageGraphics(this, editor, scene), scene);
}
