// The caption pill of an overview tile: the sheet's name in a rounded box below the picture
// area, in device pixels (it ignores the view's transformations). Its colours follow the tile's
// selection and hover.
#pragma once

#include <QGraphicsPathItem>

class PreviewSheetGraphics;

class PreviewSheetCaptionGraphics : public QGraphicsPathItem
{
public:
    explicit PreviewSheetCaptionGraphics(PreviewSheetGraphics *tile);

    // Moves the caption's anchor and rebuilds its path.
    void setAnchor(const QPointF &anchor);
    // The pill for the sheet's current name.
    void updatePath();
    QString text() const;
    // The caption's font: Verdana, 12 pixels, bold.
    static QFont captionFont();

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    // The width of `text` in the caption's font, measured anew when the text is another one.
    int textWidth(const QString &text);

    PreviewSheetGraphics *mTile;
    QString mMeasuredText;
    int mMeasuredWidth = 0;
};
