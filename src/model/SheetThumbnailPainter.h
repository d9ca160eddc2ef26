// The render scene of one sheet thumbnail, as `Sheet::createThumbnail` draws it: the sheet's
// graphics in a render scene of the context and, but in the plain thumbnail context, the look
// actor that carries its decorations. Made once, it answers the picture's size and draws it, also
// into a part of a picture of the caller's (the composed cover of the open-spine books), so that a
// composition holds one picture instead of one per sheet and builds each scene once.
//
// Any thread, as the thumbnails: the caller keeps the sheet unchanged while the painter lives.
#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>

#include <functional>
#include <memory>

class GraphicsScene;
class Sheet;
class SheetGraphics;

class SheetThumbnailPainter
{
public:
    SheetThumbnailPainter(Sheet *sheet, int sceneContext);
    ~SheetThumbnailPainter();
    SheetThumbnailPainter(const SheetThumbnailPainter &) = delete;
    SheetThumbnailPainter &operator=(const SheetThumbnailPainter &) = delete;

    // The sheet has graphics in the context.
    bool hasGraphics() const { return mGraphics != nullptr; }
    // It has graphics and a positive, finite picture rectangle.
    bool hasPicture() const;
    // The part of the scene the picture shows (the sheet's crop box).
    QRectF sourceRect() const { return mSource; }
    // The picture's size fitting `aspectSize` (logical pixels) at the device pixel ratio, in whole
    // device pixels; empty without picture or for an empty size.
    QSize pixelSize(const QSizeF &aspectSize) const;
    // Renders the picture into `target` of the painter (with the thumbnails' render hints).
    void render(QPainter &painter, const QRectF &target, Qt::AspectRatioMode mode);
    // Draws the picture stretched into `target` of `image` (a 32-bit picture; the target must lie
    // inside it); covers paint their coating over it. False, drawing nothing, without picture or
    // when the target does not fit.
    bool draw(QImage &image, const QRect &target);

    // Every thumbnail and layout preview calls it with its scene and graphics just before it
    // renders (`Sheet::setRenderHookForTesting`).
    using RenderHook = std::function<void(GraphicsScene *, SheetGraphics *)>;
    static void setRenderHook(RenderHook hook);
    static void callRenderHook(GraphicsScene *scene, SheetGraphics *graphics);

private:
    Sheet *mSheet = nullptr;
    int mContext = 0;
    std::unique_ptr<GraphicsScene> mScene;
    SheetGraphics *mGraphics = nullptr;
    QRectF mSource;
};
