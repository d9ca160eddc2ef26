// The caption of one grid tile: a rounded pill under the tile's frame with the caption text,
// shortened in the middle when it is wider than the cell (the container's tooltip then shows the
// whole text). Its colours follow the tile's hover and selection state. Its parent item is the
// tile's container.
#pragma once

#include <QFont>
#include <QGraphicsPathItem>
#include <QPainterPath>

#include <memory>

class GridContainerGraphics;

class GridCaptionGraphics : public QGraphicsPathItem
{
public:
    explicit GridCaptionGraphics(GridContainerGraphics *container);
    ~GridCaptionGraphics() override;

    // Brings the pill up to date; hides the caption without one, else moves it to `anchor` (the
    // bottom line of the frame, horizontally the cell's centre) and shows it.
    void showAt(const QPointF &anchor, double cellWidth, double captionHeight);
    // Rebuilds the pill when the caption text, the cell width or the caption row changed and the
    // result differs.
    void updateCaption(double cellWidth, double captionHeight);
    // Drops the pill and forgets the text it was made for.
    void clearPath();

    GridContainerGraphics *container() const;
    bool hasPill() const { return mPill != nullptr; }
    // The text the pill shows (possibly shortened) and its rectangle; empty without a pill.
    QString shownText() const;
    QRectF pillRect() const;
    // How many pills this caption has built (tests of the rebuild rule).
    int pillBuilds() const { return mPillBuilds; }

    // The pill's fill and text colours for the container's state: selected, the grid's selection
    // colour and white; hovered, dark grey and white; else transparent and the grid foreground
    // colour of the settings.
    QColor fillColor() const;
    QColor textColor() const;

    // Fills the pill in the state's colour and draws the text centred in it.
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    struct Pill
    {
        QPainterPath path;
        QRectF rect;
        QString text;
    };

    QString mText;
    double mTextWidth = 0.0;
    double mCaptionHeight = 0.0;
    // The last measured caption text and its width in the font it was measured with.
    QString mMeasuredText;
    QFont mMeasuredFont;
    double mMeasuredWidth = 0.0;
    std::unique_ptr<Pill> mPill;
    int mPillBuilds = 0;
};
