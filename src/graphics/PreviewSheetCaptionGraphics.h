// The caption pill of an overview tile: the sheet's name in a rounded box below the picture
// area, in device pixels (it ignores the view's transformations). Its colours follow the tile's
// selection and hover.
#pragma once

#include <QFont>
#include <QGraphicsPathItem>
#include <QStaticText>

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
    // The width of `text` in the caption's font, measured (and the text laid out) anew when the
    // text is another one.
    int textWidth(const QString &text);

    PreviewSheetGraphics *mTile;
    // The caption's font, made once for the caption; its ascent asked at the first paint.
    QFont mFont;
    int mAscent = -1;
    qreal mExactAscent = 0;
    QString mMeasuredText;
    int mMeasuredWidth = 0;
    // The measured text laid out once in the caption's font, drawn at every paint.
    QStaticText mLaidOut;
};
