// One tile of the page overview: the sheet itself, drawn live by the sheet's orbit that the tile
// borrows and scales into its thumbnail area (there is no picture to refresh), a caption pill
// with the sheet's name, an outline for hover and selection, the automatic-layout rows, the gaps
// with their add-page buttons, and over the selected (or hovered) tile the tool bar widget in
// the view. A tile starts sheet drags, opens its sheet on a double click and shows the move
// cursor where a drag may start. The overview layer owns its tiles as their parent item.
#pragma once

#include "graphics/HoverGraphics.h"

#include <QGraphicsPathItem>
#include <QMap>
#include <QObject>
#include <QPointer>

class AutoLayoutButtonGraphicsItem;
class GraphicsScene;
class OverviewDisplayGraphics;
class PreviewSheetCaptionGraphics;
class PreviewSheetGapGraphics;
class PreviewSheetThumbGraphics;
class Sheet;
class SheetWidget;

class PreviewSheetGraphics : public QObject, public QGraphicsPathItem, public HoverGraphics
{
    Q_OBJECT

public:
    // Margin of the drag area on each side while the project lays pages out automatically (the
    // automatic-layout rows lie there).
    static constexpr double kAutoLayoutDragMargin = 150;

    PreviewSheetGraphics(Sheet *sheet, QGraphicsItem *parent);
    // The tool bar widget goes with the tile.
    ~PreviewSheetGraphics() override;

    Sheet *sheet() const;
    // The sheet's position in its project; -1 without sheet or project. `isLast` tells whether
    // it is the project's last sheet.
    int index(bool *isLast = nullptr) const;

    // Places the tile: thumbnail, caption, outline, layout rows, gaps and tool bar widget.
    void setPreviewRect(const QRectF &rect, double gapWidth, bool firstRow, bool showFollowingGap);

    // Asks the edit command handler for a sheet at the tile's index (after: one further).
    void addSheet(bool after);
    bool canAddSheet(bool after) const;
    // Where a drag of sheets starts, in tile coordinates.
    QRectF dragArea() const;

    void updateHighlight();
    void updateLayoutButtons();
    void updateCaption();
    void showSheetWidget();
    void hideSheetWidget();
    void updateSheetWidgetPosition();

    OverviewDisplayGraphics *overview() const;
    GraphicsScene *graphicsScene() const;
    // Nothing: the tiles ignore which sheet is current.
    void setCurrent(bool) {}

    PreviewSheetThumbGraphics *thumb() const { return mThumb; }
    PreviewSheetCaptionGraphics *caption() const { return mCaption; }
    PreviewSheetGapGraphics *previousGap() const { return mPrevGap; }
    PreviewSheetGapGraphics *nextGap() const { return mNextGap; }
    SheetWidget *sheetWidget() const { return mSheetWidget; }
    QMap<int, AutoLayoutButtonGraphicsItem *> layoutButtons() const { return mLayoutButtons; }
    bool isFirstRow() const { return mFirstRow; }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    void setHovered(bool hovered, bool &recalculate) override;
    bool hoverCursor(QCursor &cursor) override;

signals:
    void displaySheet(Sheet *s);

protected:
    bool sceneEventFilter(QGraphicsItem *watched, QEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    QPointer<Sheet> mSheet;
    PreviewSheetThumbGraphics *mThumb = nullptr;
    PreviewSheetCaptionGraphics *mCaption = nullptr;
    QPointF mPressPos;
    bool mFirstRow = false;
    QMap<int, AutoLayoutButtonGraphicsItem *> mLayoutButtons;
    PreviewSheetGapGraphics *mPrevGap = nullptr;
    PreviewSheetGapGraphics *mNextGap = nullptr;
    SheetWidget *mSheetWidget = nullptr;
};
