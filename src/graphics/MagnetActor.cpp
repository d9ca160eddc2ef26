// Magnet actor: grid cells and snap lines of the running change.
#include "graphics/MagnetActor.h"

#include "core/UserDefault.h"
#include "graphics/SheetGraphics.h"
#include "model/Product.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "util/AnimationTiming.h"
#include "util/SnapContext.h"

#include <QPainter>
#include <QPen>
#include <QTimer>

#include <cmath>

namespace {

constexpr int kBriefGridMs = 500;

QPen magnetPen(const QColor &colour, double scale)
{
    // Truncated: at more than one pixel per millimetre the width is 0, the one-pixel cosmetic pen.
    QPen pen(colour, scale > 0 && std::isfinite(scale) ? int(1 / scale) : 0);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

} // namespace

MagnetActor::MagnetActor(SheetGraphics *sheetGraphics, GraphicsScene *scene, QGraphicsItem *parent)
    : SheetActor(sheetGraphics, scene, parent), mGridAlwaysOnSeen(UserDefault::magnetGridAlwaysOn())
{
    connect(UserDefault::instance(), SIGNAL(magnetSettingsChanged()), this, SLOT(onMagnetsChanged()));
    if (Sheet *sheet = sheetGraphics ? sheetGraphics->sheet() : nullptr)
        connect(sheet, SIGNAL(magneticGridDefinitionChanged()), this, SLOT(onMagnetsChanged()));
    mTimer = new QTimer(this);
    mTimer->setSingleShot(true);
    mTimer->setInterval(animationDuration(kBriefGridMs));
    connect(mTimer, SIGNAL(timeout()), this, SLOT(onTimerTimeout()));
}

QPainterPath MagnetActor::gridPath(DataTypes::BackgroundPosition position) const
{
    QPainterPath path;
    const Sheet *sheet = sheetGraphics() ? sheetGraphics()->sheet() : nullptr;
    if (!sheet)
        return path;
    const QRectF crop = sheet->cropBox();
    // Cells in the bleed count too.
    const QRectF bound = sheet->pageRect(position).adjusted(-crop.x(), -crop.y(), crop.x(), crop.y());
    const QList<QRectF> cells = sheet->magneticGridCells(false, 1, 1);
    for (const QRectF &cell : cells) {
        if (bound.contains(cell))
            path.addRect(cell);
    }
    return path;
}

void MagnetActor::showLines(SnapContext *context)
{
    if (context) {
        // The cells stay the same during a change: taken at its first step (and again after a
        // change of the grid).
        if (!mGridPathsTaken) {
            mLeftGridPath = gridPath(DataTypes::LeftPage);
            mRightGridPath = gridPath(DataTypes::RightPage);
            if (mLeftGridPath.isEmpty())
                mLeftGridPath = gridPath(DataTypes::FullPage);
            mGridPathsTaken = true;
        }
        const SnapMatch *first = context->firstMatch();
        const SnapMatch *second = context->secondMatch();
        mShowFirstLine = first && first->line;
        mFirstLine = mShowFirstLine ? first->line->line : QLineF();
        mShowSecondLine = mShowFirstLine && second && second->line;
        mSecondLine = mShowSecondLine ? second->line->line : QLineF();
    } else {
        mLeftGridPath = QPainterPath();
        mRightGridPath = QPainterPath();
        mShowFirstLine = false;
        mShowSecondLine = false;
        mFirstLine = QLineF();
        mSecondLine = QLineF();
        mGridShownBriefly = false;
        mGridPathsTaken = false;
    }
    update(QRectF());
}

void MagnetActor::onMagnetsChanged()
{
    // A switch of "Show grid always" itself shows the grid from the next paint, not briefly.
    if (mGridAlwaysOnSeen == UserDefault::magnetGridAlwaysOn())
        mGridShownBriefly = true;
    mGridPathsTaken = false;
    update(QRectF());
}

void MagnetActor::onTimerTimeout()
{
    // Only the end of a brief grid changes what is drawn.
    if (!mGridShownBriefly)
        return;
    mGridShownBriefly = false;
    update(QRectF());
}

void MagnetActor::drawGrid(QPainter *painter, const QPainterPath &path,
                           DataTypes::BackgroundPosition position, double scale, bool showGrid) const
{
    const QPainterPath drawn = path.isEmpty() && showGrid ? gridPath(position) : path;
    if (drawn.isEmpty())
        return;
    const Sheet *sheet = sheetGraphics() ? sheetGraphics()->sheet() : nullptr;
    painter->setPen(magnetPen(sheet ? sheet->magneticGridColor() : QColor(0x91, 0x91, 0x91), scale));
    painter->drawPath(drawn);
}

void MagnetActor::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (!painter)
        return;
    const double scale = sheetGraphics() ? sheetGraphics()->deviceScale() : 1.0;
    const int mode = UserDefault::magnetMode();
    const bool alwaysOn = UserDefault::magnetGridAlwaysOn();
    const bool showGrid = (alwaysOn && mode == 2) || mGridShownBriefly;
    if (mode == 2) {
        const Sheet *sheet = sheetGraphics() ? sheetGraphics()->sheet() : nullptr;
        const Project *project = sheet ? sheet->project() : nullptr;
        const int type = sheet ? sheet->type() : -1;
        const int productType = project ? project->productType() : -1;
        const bool spread = type == Sheet::Cover || type == Sheet::DoublePage || type == Sheet::FirstAndLast;
        if (spread && productType != int(Product::ProductType::SignatureFlat) &&
            productType != int(Product::ProductType::CubeFlat)) {
            drawGrid(painter, mLeftGridPath, DataTypes::LeftPage, scale, showGrid);
            drawGrid(painter, mRightGridPath, DataTypes::RightPage, scale, showGrid);
        } else {
            // Both pages' cells; a single page's two paths are the same cells.
            QPainterPath both = mLeftGridPath;
            if (mRightGridPath != mLeftGridPath)
                both.addPath(mRightGridPath);
            drawGrid(painter, both, DataTypes::FullPage, scale, showGrid);
        }
    }
    if (mShowFirstLine) {
        painter->setPen(magnetPen(Qt::red, scale));
        painter->drawLine(mFirstLine);
        if (mShowSecondLine)
            painter->drawLine(mSecondLine);
    }
    // A brief grid ends this long after its last paint; an idle page arms no timer.
    if (mGridShownBriefly)
        mTimer->start();
    mGridAlwaysOnSeen = alwaysOn;
}
