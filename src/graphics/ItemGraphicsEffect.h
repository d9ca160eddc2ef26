// The graphics effect of plain image and text boxes: the drop shadow of the box's style, and the
// off-screen source through which a box with a stencil is painted (the style draws the stencil
// into that source). It is enabled exactly while the style has a shadow or a stencil.
//
// In the editor the toolkit grabs the source as a pixmap; render scenes (possibly on the
// rendering thread, where pixmaps are not allowed) grab it into an image with the same geometry
// and the same shadow algorithm, so that a rendered shadow matches the editor's.
#pragma once

#include <QGraphicsEffect>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QPointer>

class ItemGraphics;
class ResourceDefinition;
class TextItemGraphics;

// The values the effect computes afresh from its graphics whenever it needs them.
struct ItemEffectParameters
{
    bool hasShadow = false;
    QColor shadowColor;
    double shadowOffsetX = 0;
    double shadowOffsetY = 0;
    double shadowBlurRadius = 0;
    double shadowOpacity = 0;
    bool hasStencil = false;
    QString stencilId;
    const ResourceDefinition *stencil = nullptr;
    QPointer<TextItemGraphics> textGraphics;
    // Device pixels per item unit.
    double scale = 1;
    bool hasContent = false;
    // Draw without the effect.
    bool bypass = false;
};

class ItemGraphicsEffect : public QGraphicsEffect
{
    Q_OBJECT

public:
    explicit ItemGraphicsEffect(ItemGraphics *graphics);
    ~ItemGraphicsEffect() override;

    ItemGraphics *graphics() const { return mGraphics.data(); }
    // True while the source is being grabbed: the item knows it paints into the effect's source.
    bool isGrabbingSource() const { return mGrabbingSource; }
    // The shadow a text box paints itself (empty otherwise), and where the source lies.
    QImage shadowImage() const { return mShadowImage; }
    QPoint sourceOffset() const { return mSourceOffset; }

    // Test seam: the state of one paint pass (whether the source is being rendered, and the
    // result an item's paint finds).
    void setPaintStateForTesting(bool grabbingSource, const QImage &shadowImage, const QPoint &offset)
    {
        mGrabbingSource = grabbingSource;
        mShadowImage = shadowImage;
        mSourceOffset = offset;
    }

    ItemEffectParameters parameters() const;
    // Follows a style change: enabled with a shadow or a stencil; an enabled effect recomputes
    // its bounding rectangle.
    void refresh();

    // The blurred shadow of a source picture, in the shadow colour.
    static QImage shadowImageOf(const QImage &source, const ItemEffectParameters &parameters);

    // With a shadow: the union with the rectangle moved by the offset and grown by the blur (both
    // times the scale), the offsets at most the sheet's size and the blur half its shorter side.
    QRectF boundingRectFor(const QRectF &rect) const override;

protected:
    void draw(QPainter *painter) override;

private:
    // The source of a render scene, padded to the effective rectangle and cut to the device.
    QImage grabSourceImage(QPainter *painter, QPoint *offset);
    // Draws one source picture, tracked for the order PDF's image optimisation.
    void drawSourcePicture(QPainter *painter, const QImage &image);

    QPointer<ItemGraphics> mGraphics;
    bool mGrabbingSource = false;
    QImage mShadowImage;
    QPixmap mSourcePixmap;
    QImage mSourceImage;
    QPoint mSourceOffset;
};
