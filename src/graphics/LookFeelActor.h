// The actor that paints the paper look of a sheet above its items: the bleed ring, the product's
// look and the barcode, which the sheet graphics draw. The editor holds one per sheet; render
// scenes of thumbnails, PDFs and layout previews get one per sheet and hand it the sheet
// graphics' decorations.
//
// The editor, grid pictures and the order PDF draw the look as vectors. The preview PDF and the
// thumbnails draw it as a picture at the painter's device resolution; the thumbnails keep that
// picture in the process-wide look store, so that sheets that look alike share one rendering.
#pragma once

#include "graphics/SheetActor.h"

#include <QByteArray>
#include <QImage>
#include <QRect>

class LookFeelActor : public SheetActor
{
    Q_OBJECT

public:
    // A look picture is made only up to this many device pixels a side.
    static constexpr int kMaximumPictureSide = 20000;

    LookFeelActor(SheetGraphics *sheetGraphics, GraphicsScene *scene, QGraphicsItem *parent = nullptr);

    // Nothing while the scene animates; in order PDFs only the barcode; a picture in the preview
    // PDF and in thumbnails at view scale 1; vectors elsewhere.
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // The part of the sheet graphics that the look covers, in their coordinates.
    static QRectF lookRect(const SheetGraphics *graphics);
    // What makes two looks alike: everything the look depends on, with the picture's size.
    static QByteArray lookKey(const SheetGraphics *graphics, const QSize &deviceSize);

private:
    // The three decorations, with the given painter.
    void paintDirect(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget);
    // The look rendered into a transparent picture of `deviceRect` (into `clear` when it is a
    // clear picture of that size), under the painter's transformation moved to the picture's
    // corner.
    QImage renderPicture(const QPainter *painter, const QRect &deviceRect, const QStyleOptionGraphicsItem *option,
                         QWidget *widget, QImage clear = QImage());
    // The clear picture of `size` this thread kept, or none.
    static QImage clearPicture(const QSize &size);
    // Keeps a rendered picture that nobody else holds for the thread's next look, after clearing
    // `painted`, outside of which it has no painted pixel.
    static void keepClear(QImage &&rendered, const QRect &painted);
    // True when the picture path applies to this painting.
    bool paintsPicture(const QPainter *painter) const;
};
