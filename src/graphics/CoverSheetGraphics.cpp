// Cover sheet graphics: spine gaps, turn-in warning, coating and the unprinted half.
#include "graphics/CoverSheetGraphics.h"

#include "core/ApplicationConstants.h"
#include "core/UserDefault.h"
#include "graphics/GraphicsScene.h"
#include "model/AttributeValue.h"
#include "model/CoverSheet.h"
#include "model/ProductAttributeKey.h"
#include "model/Project.h"
#include "util/Utilities.h"

#include <QPainter>
#include <QTextOption>

#include <cmath>

namespace {

// Selects the 7-unit spine gap, the 0.2 opacity and the smaller warning text in paintLookAndFeel;
// other product types get 9, full opacity and the larger text.
constexpr int kSoftcoverBook = 2;

} // namespace

void CoverSheetGraphics::paintCropBoxBleed(QPainter *painter, const QStyleOptionGraphicsItem *option,
                                           QWidget *widget)
{
    // The base paints first, so that the black half covers whatever it drew there.
    SheetGraphics::paintCropBoxBleed(painter, option, widget);
    if (!sheet() || !painter || sheet()->type() == Sheet::Cover)
        return;
    // Back and single covers: the right half is not printed.
    const QRectF crop = sheet()->cropBox();
    // The middle comes from the whole sheet, the width from the crop box. With a sheet 400 wide
    // and a crop box from 10 to 390, the half starts at 200, is 190 wide and ends at the crop
    // edge, 390.
    const double middle = sheet()->rect().width() / 2;
    QRectF unprinted(middle, crop.top(), crop.width() / 2, crop.height());
    // The left edge moves in by the crop margin and the width shrinks by as much, so the right
    // edge stays: in the same example the half now runs from 210 to 390.
    if (paintsCropBoxBleed()) {
        unprinted.setWidth(unprinted.width() - crop.left());
        unprinted.moveLeft(middle + crop.left());
    }
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->fillRect(unprinted, Qt::black);
    // Hatch and text are for the editor only; other contexts and the preview drawing mode keep the
    // plain black half.
    if (sceneContext() == GraphicsScene::EditorContext && !UserDefault::instance()->previewDrawingMode()) {
        paintHatch(painter, unprinted);
        paintCannotPrintText(painter, unprinted, Qt::white);
    }
    painter->restore();
}

void CoverSheetGraphics::paintLookAndFeel(QPainter *painter, const QStyleOptionGraphicsItem *option,
                                          QWidget *widget)
{
    SheetGraphics::paintLookAndFeel(painter, option, widget);
    // The cast gives null for a sheet of another class, which then keeps just the base painting.
    auto *cover = qobject_cast<CoverSheet *>(sheet());
    const Project *project = cover ? cover->project() : nullptr;
    if (!project || !painter)
        return;
    const bool softcover = productType() == kSoftcoverBook;
    const QRectF full = cover->rect();
    const QRectF crop = cover->cropBox();
    const double width = full.width();
    const double height = full.height();

    // The gaps beside the spine.
    const double gap = softcover ? 7 : 9;
    const double spine = cover->spineWidth();
    // Whole units, because images are scaled to integer sizes; a crop box 297.6 high gives a
    // picture 297 high.
    const QSize gapSize(int(gap), int(crop.height()));
    const QImage left = loadImage(QStringLiteral(":/images/SplineGapLeft.png"));
    const QImage right = loadImage(QStringLiteral(":/images/SplineGapRight.png"));
    painter->save();
    painter->setOpacity(softcover ? 0.2 : 1.0);
    // The left gap ends where the spine begins and the right one starts where it ends. With width
    // 420, spine 20 and gap 9 they cover 191 to 200 and 220 to 229.
    if (!left.isNull() && !gapSize.isEmpty())
        painter->drawImage(QPointF(width / 2 - gap - spine / 2, crop.top()),
                           left.scaled(gapSize, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    if (!right.isNull() && !gapSize.isEmpty())
        painter->drawImage(QPointF(width / 2 + spine / 2, crop.top()),
                           right.scaled(gapSize, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    painter->restore();

    const GraphicsScene *scene = graphicsScene();
    const bool editorSheet = scene && scene->context() == GraphicsScene::EditorContext;
    // The edges that are turned in round the board.
    if (editorSheet && scene->displayMode() == GraphicsScene::SingleSheetMode &&
        !UserDefault::instance()->previewDrawingMode() && crop.top() > 0) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setRenderHint(QPainter::TextAntialiasing);
        QFont font(QStringLiteral("Verdana"));
        // A font's point size must be above zero; otherwise the font keeps its default size.
        const double points = softcover ? pointsForPixels(3) : std::trunc(pointsForPixels(5));
        if (points > 0)
            font.setPointSizeF(points);
        painter->setFont(font);
        painter->setPen(
            QPen(QColor(QStringLiteral("#6B6B6B")), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        const QString text = tr("Edge region will be bend!");
        const double strip = crop.top();
        const Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignVCenter;
        painter->drawText(QRectF(0, 0, width, strip), centred, text);
        painter->drawText(QRectF(0, height - strip, width, strip), centred, text);
        // The origin moves to the strip's centre before the turn, so the text reads upwards along
        // the edge. For a 400 x 300 sheet and a strip of 10, the first pass centres on (5, 150)
        // and the second on (395, 150). The inner save and restore keep the two turns from adding
        // up.
        for (const double offset : {0.0, width - strip}) {
            painter->save();
            painter->translate(offset + strip / 2, height / 2);
            painter->rotate(-90);
            painter->drawText(QRectF(-height / 2, -strip / 2, height, strip), centred, text);
            painter->restore();
        }
        painter->restore();
    }

    // The coating over the editor's page; pictures get it from the cover's thumbnail.
    if (editorSheet) {
        // No coating, no texture path or an unreadable picture all end in a null image, and the
        // page stays uncoated.
        const AttributeValue coating = project->attribute(ProductAttribute::coating);
        const QString path = coating.id().isEmpty() ? QString() : coating.texturePath();
        const QImage texture = path.isEmpty() ? QImage() : loadImage(path);
        if (!texture.isNull()) {
            painter->save();
            // Multiplying leaves the page unchanged under white texture and darkens it elsewhere,
            // so the content stays visible.
            painter->setCompositionMode(QPainter::CompositionMode_Multiply);
            // The texture is stretched to its target: the whole sheet with its turned-in edges in
            // single-sheet mode, the crop box alone in other modes.
            painter->drawImage(scene->displayMode() == GraphicsScene::SingleSheetMode ? full : crop, texture);
            painter->restore();
        }
    }
}
