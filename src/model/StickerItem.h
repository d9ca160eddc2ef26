// A decorative picture of a theme pack placed freely on a page: an image box whose frame has the
// picture's proportions and whose picture always fills the frame. The picture is copied from the
// theme pack into the project by a background job and assigned silently when it arrives.
#pragma once

#include "model/ImageItem.h"

class Document;
class Project;

class StickerItem : public ImageItem
{
    Q_OBJECT

public:
    StickerItem() = default;

    // A sticker has no edit mode and never shows the empty-box placeholder.
    bool canStartEditing() const override;
    bool canEditContent() const override;
    bool showsEmptyPlaceholder() const override;
    QGraphicsItem *createGraphics(GraphicsScene *scene) override;

    // The frame takes the picture's proportions inside its current size, then the picture of
    // `source` is copied into `target` in the background.
    void registerSticker(Project *target, Document *source, const QString &hash);

public slots:
    // Assigns the copied picture without an undo step of its own.
    void onRegisterStickerAsyncFinished(ImageRegisterPayload payload);
};
