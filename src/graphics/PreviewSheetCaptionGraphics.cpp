// Overview tile caption.
#include "graphics/PreviewSheetCaptionGraphics.h"

#include "core/UserDefault.h"
#include "graphics/PreviewSheetGraphics.h"
#include "model/Sheet.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>

// Draws the sheet's name in a pill as wide as the text needs. setAnchor() and updatePath() build
// the pill around the anchor point; paint() fills it by the tile's state and writes the name in
// its middle. Both take the width from textWidth(), which also leaves the laid-out text that
// paint() draws, so it has to run before the drawing.
PreviewSheetCaptionGraphics::PreviewSheetCaptionGraphics(PreviewSheetGraphics *tile)
    : QGraphicsPathItem(tile), mTile(tile), mFont(captionFont())
{
    setFlag(QGraphicsItem::ItemIgnoresTransformations);
    setPen(Qt::NoPen);
}

QFont PreviewSheetCaptionGraphics::captionFont()
{
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(12);
    font.setBold(true);
    return font;
}

QString PreviewSheetCaptionGraphics::text() const
{
    Sheet *sheet = mTile ? mTile->sheet() : nullptr;
    return sheet ? sheet->displayName() : QString();
}

void PreviewSheetCaptionGraphics::setAnchor(const QPointF &anchor)
{
    setPos(anchor);
    updatePath();
}

// The text alone is the key of this cache, which holds because mFont keeps its value after
// construction.
int PreviewSheetCaptionGraphics::textWidth(const QString &text)
{
    // An empty text measures 0, the width kept before any text.
    if (text != mMeasuredText) {
        mMeasuredWidth = QFontMetrics(mFont).boundingRect(text).width();
        mMeasuredText = text;
        mLaidOut = QStaticText(text);
        mLaidOut.setTextFormat(Qt::PlainText);
        mLaidOut.setPerformanceHint(QStaticText::AggressiveCaching);
        mLaidOut.prepare(QTransform(), mFont);
    }
    return mMeasuredWidth;
}

void PreviewSheetCaptionGraphics::updatePath()
{
    const int w = textWidth(text());
    QPainterPath pill;
    // A text 80 wide gives a pill from x -50 to 50 and y 5 to 25, with the anchor above its
    // middle. A new name needs another updatePath(): paint() keeps the pill it finds.
    pill.addRoundedRect(QRectF(-(w + 20) / 2.0, 5, w + 20, 20), 4, 4, Qt::AbsoluteSize);
    setPath(pill);
    update();
}

void PreviewSheetCaptionGraphics::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    QColor fill = Qt::transparent;
    QColor ink(QStringLiteral("#b2b2b2"));
    if (mTile && mTile->isSelected()) {
        fill = UserDefault::selectionColor();
        ink = Qt::white;
    } else if (mTile && mTile->isHovered()) {
        fill = Qt::darkGray;
        ink = Qt::white;
    }
    // A see-through pill leaves the pixels as they are: it is not rasterised at every paint.
    if (fill.alpha() > 0)
        painter->fillPath(path(), fill);
    // -1 marks an ascent not asked yet.
    if (mAscent < 0) {
        mAscent = QFontMetrics(mFont).ascent();
        mExactAscent = QFontMetricsF(mFont).ascent();
    }
    const QString caption = text();
    const int w = textWidth(caption);
    const QPointF centre = path().boundingRect().center();
    painter->setFont(mFont);
    painter->setPen(ink);
    // The text's baseline at the integer point; the laid-out text is placed by its top.
    const QPoint baseline(int(centre.x() - w / 2.0), int(centre.y() + mAscent / 2.0));
    // With the pill's centre at (0, 15), a width of 80 and an ascent of 12, the baseline starts at
    // (-40, 21).
    painter->drawStaticText(QPointF(baseline.x(), baseline.y() - mExactAscent), mLaidOut);
}
