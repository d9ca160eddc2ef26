// Sheet: its graphics, thumbnails at device resolution and layout previews of template sheets.
#include "model/Sheet.h"

#include "graphics/GraphicsScene.h"
#include "graphics/LookFeelActor.h"
#include "graphics/SheetGraphics.h"
#include "graphics/WiredDoublePageSheetGraphics.h"
#include "model/Item.h"
#include "model/Product.h"
#include "model/RootPropertyObserver.h"
#include "model/SheetThumbnailPainter.h"
#include "util/DisplayRatio.h"
#include "util/ThemePackSheetApplier.h"

#include <QDebug>
#include <QPainter>

#include <cmath>

namespace {

// Draws a sheet into images and pixmaps at device resolution. Thumbnails go through
// SheetThumbnailPainter, while the layout preview builds its own scene and, for a right page,
// first alters the sheet's real content items. Two scope guards support that: QuietRoot silences
// the root observer during the changes, and SavedItemGeometry puts the geometry back on leaving
// the function. In both paths the device pixel ratio is set on the result only after painting.
bool isPositiveSize(const QSizeF &size)
{
    return size.width() > 0 && size.height() > 0 && std::isfinite(size.width()) &&
           std::isfinite(size.height());
}

QSize pixelSize(const QSizeF &size)
{
    return QSize(int(std::ceil(size.width())), int(std::ceil(size.height())));
}

void preparePainter(QPainter &painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

// Undo, change recording and change signals of the root are off while it lives.
class QuietRoot
{
public:
    // An object without a root observer is accepted; the guard then does nothing at either end.
    explicit QuietRoot(QObject *object) : mRoot(PropertyObserver::rootObserver(object))
    {
        if (!mRoot)
            return;
        mRoot->suspendUndo();
        mRoot->suspendChangeRecording();
        mRoot->suspendChangeSignals();
    }
    ~QuietRoot()
    {
        if (!mRoot)
            return;
        // Resumed in the reverse order of suspension, so undo comes back last.
        mRoot->resumeChangeSignals();
        mRoot->resumeChangeRecording();
        mRoot->resumeUndo();
    }
    QuietRoot(const QuietRoot &) = delete;
    QuietRoot &operator=(const QuietRoot &) = delete;

private:
    RootPropertyObserver *mRoot;
};

// The geometry of the template's content items, given back when the preview ends (also when it
// ends early).
class SavedItemGeometry
{
public:
    explicit SavedItemGeometry(Sheet *sheet) : mSheet(sheet) {}
    ~SavedItemGeometry()
    {
        if (mRecords.isEmpty())
            return;
        // Putting the geometry back goes through the ordinary setters, so the root is silenced
        // again to keep it out of undo and change signals.
        QuietRoot quiet(mSheet);
        for (const Record &record : std::as_const(mRecords)) {
            // The QPointer is null if the item was deleted in the meantime.
            if (!record.item)
                continue;
            record.item->setRotation(record.rotation);
            record.item->setPos(record.pos);
            record.item->setSize(record.size);
        }
    }
    SavedItemGeometry(const SavedItemGeometry &) = delete;
    SavedItemGeometry &operator=(const SavedItemGeometry &) = delete;

    // Records the values of this moment, so it has to run before the item is altered.
    void save(Item *item) { mRecords.append(Record{item, item->rotation(), item->pos(), item->size()}); }

private:
    struct Record
    {
        QPointer<Item> item;
        double rotation = 0;
        QPointF pos;
        QSizeF size;
    };
    Sheet *mSheet;
    QList<Record> mRecords;
};

} // namespace

QGraphicsItem *Sheet::createSheetGraphics(GraphicsScene *scene)
{
    return makeSheetGraphics<SheetGraphics>(scene);
}

// As children of the sheet's graphics, the layers' graphics move with it and are deleted with it.
// Null layers and layers without graphics in this scene are skipped.
void Sheet::adoptLayerGraphics(QGraphicsItem *sheetGraphics, GraphicsScene *scene)
{
    for (Layer *layer : std::as_const(mLayers)) {
        if (QGraphicsItem *layerGraphics = layer ? layer->graphics(scene) : nullptr)
            layerGraphics->setParentItem(sheetGraphics);
    }
}

void Sheet::setRenderHookForTesting(std::function<void(GraphicsScene *, SheetGraphics *)> hook)
{
    SheetThumbnailPainter::setRenderHook(std::move(hook));
}

// The edge bounds both sides: a 200 x 100 sheet with edge 100 gives a picture of 100 x 50 logical
// pixels.
QImage Sheet::createThumbnail(double edge)
{
    return createThumbnail(QSizeF(edge, edge), GraphicsScene::ThumbnailContext);
}

QImage Sheet::createThumbnail(const QSizeF &aspectSize, int sceneContext)
{
    if (!isPositiveSize(aspectSize)) {
        qDebug() << "Sheet::createThumbnail() invalid aspectSize:" << aspectSize;
        return QImage();
    }
    SheetThumbnailPainter thumbnail(this, sceneContext);
    if (!thumbnail.hasGraphics())
        return QImage();
    // A sheet without size gives no picture (and no division by its width).
    if (!thumbnail.hasPicture()) {
        qDebug().noquote() << "Sheet::createThumbnail() - the sheet has no size:" << debugDescription();
        return QImage();
    }
    const double ratio = currentDevicePixelRatio();
    // The target keeps its fractions while the image is rounded up. A target height of 66.67 gives
    // 67 rows, the last one only partly covered, and the aspect ratio stays exact.
    const QSizeF target = thumbnail.sourceRect().size().scaled(aspectSize, Qt::KeepAspectRatio) * ratio;
    QImage image(pixelSize(target), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return QImage();
    // A newly allocated QImage holds uninitialised pixels, and the render may not cover the last
    // row or column fully.
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        thumbnail.render(painter, QRectF(QPointF(0, 0), target), Qt::KeepAspectRatio);
    }
    // Set after painting because the target is already in device pixels; a ratio set earlier would
    // enlarge the drawing a second time.
    image.setDevicePixelRatio(ratio);
    return image;
}

QPixmap Sheet::createLayoutPreviewPixmap(const QSizeF &targetSize, const QRectF &sourceRect, int productType,
                                         bool rightPage)
{
    // Declared before the scene, so it is destroyed after it: the items get their geometry back
    // once the scene is gone, on the early returns too.
    SavedItemGeometry saved(this);
    if (rightPage && mContentLayer) {
        QuietRoot quiet(this);
        const QList<Item *> items = mContentLayer->items();
        for (Item *item : items) {
            saved.save(item);
            ThemePackSheetApplier::cloneItem(this, true, item, item);
            // Moves the right half of the sheet to the left: on a sheet 400 wide, an item at x =
            // 250 lands at 50.
            item->setPos(QPointF(item->x() - mSize.width() / 2, item->y()));
        }
    }

    GraphicsScene scene(GraphicsScene::GridPictureContext);
    SheetGraphics *graphics = sheetGraphics(&scene);
    if (!graphics)
        return QPixmap();
    scene.addItem(graphics);
    if (auto *wired = dynamic_cast<WiredDoublePageSheetGraphics *>(graphics);
        wired && productType != int(Product::ProductType::Wired))
        wired->hideRings();
    auto *actor = new LookFeelActor(graphics, &scene);
    scene.addItem(actor);
    graphics->reparentDecorations(actor);

    const double ratio = currentDevicePixelRatio();
    // QSizeF::scaled returns the target size itself when the source has zero width or height. Such
    // a source therefore passes the next check and ends as a fully transparent pixmap.
    const QSizeF target = sourceRect.size().scaled(targetSize, Qt::KeepAspectRatio) * ratio;
    if (!isPositiveSize(target))
        return QPixmap();
    QPixmap pixmap(pixelSize(target));
    if (pixmap.isNull())
        return QPixmap();
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        preparePainter(painter);
        // The scale is device pixels per scene unit: a target 800 wide for a source 400 wide gives
        // 2.
        if (std::abs(sourceRect.width()) > 1e-12)
            graphics->setRenderScale(target.width() / sourceRect.width());
        SheetThumbnailPainter::callRenderHook(&scene, graphics);
        // An empty source has nothing to show (and would scale by infinity).
        if (std::abs(sourceRect.width()) > 1e-12 && std::abs(sourceRect.height()) > 1e-12)
            scene.render(&painter, QRectF(QPointF(0, 0), target), sourceRect, Qt::KeepAspectRatio);
    }
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}
