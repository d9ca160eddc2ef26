// The panel that floats above an image box (or a background image) while the photo inside its
// frame is edited. The selection frame creates, places, shows and hides it.
#pragma once

#include "gui/StyleAbleWidget.h"

#include <QPointer>

class ImageItem;
class ImageItemGraphics;

class ImageItemPopoverWidget : public StyleAbleWidget
{
    Q_OBJECT

public:
    ImageItemPopoverWidget(ImageItemGraphics *graphics, QWidget *parent = nullptr);

    // The graphics of the edited box; null once they are gone.
    ImageItemGraphics *imageItemGraphics() const;

private:
    QPointer<ImageItemGraphics> mGraphics;
};
