// The graphics of an image box: the photo with its effects and flips, cut by the box's outline, at
// the resolution the target needs. In the editor it draws cached pixmaps (a cached one of another
// size scaled while the exact one loads in the background, with the spinning indicator), warns
// about photos that failed to load or have too low a resolution, lets the photo be moved, scaled
// and turned inside its frame while the box is edited, and lets a photo be dragged out of its
// box. In render scenes (PDFs, pictures) it renders the photo synchronously; order PDFs learn of
// photos that could not be rendered and track every drawn photo for the shop's optimisation.
//
// The image pipeline recognises these graphics as a requester whose pending smaller load gives
// way to a larger one.
#pragma once

#include "graphics/ItemGraphics.h"
#include "util/CacheKey.h"
#include "util/HashPixmapLoadPayload.h"

#include <QPainterPath>
#include <QPair>
#include <QPixmap>
#include <QPointer>
#include <QTransform>

class RootPropertyObserver;

class ImageItem;
class QGraphicsScene;
class ProgressIndicator;

class ImageItemGraphics : public ItemGraphics
{
    Q_OBJECT

public:
    enum
    {
        Type = QGraphicsItem::UserType + 2
    };

    // With `withProgress` (asked for the editor scene) the box shows its loading indicator there.
    ImageItemGraphics(ImageItem *imageItem, bool withProgress, GraphicsScene *scene,
                      QGraphicsItem *parent = nullptr);

    ImageItem *imageItem() const { return mImageItem; }
    ProgressIndicator *progressIndicator() const { return mProgressIndicator; }

    // The pixmap to draw in editor and grid scenes: the cached one of the size, or a cached one of
    // another size scaled (with the exact one loaded in the background), or null with a load
    // started and the indicator shown.
    QPixmap pixmap(const QSize &pixelSize);
    void showProgress();
    void hideProgress();
    // The pixel size the photo rectangle needs on the context's painter.
    QSize requestedPixelSize(const PaintContext &context, const QRectF &photoRect) const;
    // Photo coordinates (0, 0)..imageSize into item coordinates, and its mirroring.
    QTransform imageTransform() const;
    QTransform flipTransform() const;
    // A scene point in photo coordinates.
    QPointF mapToImage(const QPointF &scenePos) const;

    bool isImageGraphics() const override { return true; }
    bool canStartDrag() override;
    void geometryMouseMove(QGraphicsItem *picker, QGraphicsSceneMouseEvent *event) override;
    void registerGeometryUndo(GeometryChanger *changer) override;
    int geometryChangeKind(GeometryChanger *changer) override;
    GeometryLimits geometryLimits(GeometryChanger *changer) override;
    QPointF geometryChangeOffset(GeometryChanger *changer) override;
    QRectF geometryChangeRect(GeometryChanger *changer) override;
    void applyGeometryChange(GeometryChanger *changer, const QRectF &newRect, const QRectF &oldRect) override;
    void paintContent(PaintContext &context) override;
    void paintHints(PaintContext &context) override;
    bool showsHoverFrame() override;
    // The overview's move-image cursor over a photo that can be dragged out.
    bool hoverCursor(QCursor &cursor) override;

    int type() const override { return Type; }
    QRectF boundingRect() const override;
    QPainterPath shape() const override;

    void detachFromModel() override;

public slots:
    // Editing moves the photo inside its frame: the whole photo shows beyond the frame and page.
    void setEditing(bool editing, const QPointF &hitPos, bool doubleClick) override;
    void onPropertyDidChange(PropertyObserver *property, PropertyKeyType propertyKey,
                             const QVariant &oldValue, const QVariant &newValue) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

    // Whether the photo inside the frame is moved by this change.
    bool movesEditedPhoto(const GeometryChanger *changer) const;

private slots:
    void onDidLoadHiResPixmap(HashPixmapLoadPayload payload);
    void onImageItemChangingImage(bool starting);

private:
    // The photo of a render scene, drawn into the painter (photo coordinates).
    void renderPhoto(PaintContext &context, const QRectF &photoRect, const QSize &requested);
    void repaintSheet();
    // The box's cache key for the pixel size. In the editor it is built once and kept while the
    // project's tree reports no change (any change, heard here or not, builds it anew).
    CacheKey imageCacheKey(const QSize &pixelSize);

    ImageItem *mImageItem;
    ProgressIndicator *mProgressIndicator = nullptr;
    Kept<QPair<QSize, CacheKey>> mKeptKey;
};

// The image-box graphics of a model object in a scene (created there on first use, as
// GraphicsProvider::graphics does); null for a null object, for one that makes no graphics, for
// a scene that is no editor or render scene, and when the graphics are of another kind.
ImageItemGraphics *imageItemGraphics(QObject *object, QGraphicsScene *scene);
