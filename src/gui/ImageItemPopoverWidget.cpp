// Image box popover.
#include "gui/ImageItemPopoverWidget.h"

#include "graphics/ImageItemGraphics.h"

ImageItemPopoverWidget::ImageItemPopoverWidget(ImageItemGraphics *graphics, QWidget *parent)
    : StyleAbleWidget(parent), mGraphics(graphics)
{
    setObjectName(QStringLiteral("ImageItemPopoverWidget"));
}

ImageItemGraphics *ImageItemPopoverWidget::imageItemGraphics() const
{
    return mGraphics.data();
}
