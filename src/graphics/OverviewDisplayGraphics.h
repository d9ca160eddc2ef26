// The page overview of the editor scene (display mode 0): every sheet of the project as a tile in
// a grid that fills the width of the view. The layer lays the tiles out for the viewport and the
// overview zoom, follows the project's sheet list, answers where dragged sheets would be inserted
// and shows the insertion marker, and handles the overview's keyboard navigation and Shift
// ranges. A tile's request to open its sheet comes out as `displaySheet`.
#pragma once

#include "graphics/DisplayGraphics.h"

#include <QHash>
#include <QList>
#include <QObject>

class PreviewSheetGraphics;
class SelectionSummary;
class QGraphicsSceneMouseEvent;
class QKeyEvent;
class Sheet;
class SheetDragIndicatorGraphics;

class OverviewDisplayGraphics : public QObject, public DisplayGraphics
{
    Q_OBJECT

public:
    // Space between two cells, between two rows, the margins of the grid and the caption band
    // at the bottom of every tile.
    static constexpr double kColumnSpacing = 28;
    static constexpr double kRowSpacing = 10;
    static constexpr double kSideMargin = 30;
    static constexpr double kTopMargin = 10;
    static constexpr double kCaptionHeight = 30;

    explicit OverviewDisplayGraphics(GraphicsScene *scene);

    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override {}
    // Places every tile in the grid for the viewport and the zoom.
    void layout(const QSize &viewport, double zoom) override;

    struct TileSize
    {
        double width = 0;
        double height = 0;
        int columns = 1;
    };
    // Tile size and column count for the available width and the zoom (finite, at least one
    // column; zero sizes for a project without sheets of any height).
    TileSize previewSheetSize(double availableWidth, double zoom) const;

    // A tile per sheet; removed sheets lose theirs at once. `updateIndexes` rebuilds the table
    // of tiles and their sheet indexes.
    void addPreviewSheets(const QList<Sheet *> &sheets);
    void removePreviewSheets(const QList<Sheet *> &sheets);
    void updateIndexes();
    // The tiles, in the table's order (see `sortByIndex`).
    QList<PreviewSheetGraphics *> previewSheets() const;
    // The tile of a sheet as the table has it (a deleted sheet leaves it at once); null without.
    PreviewSheetGraphics *previewSheetOf(const QObject *sheet) const { return mTilesBySheet.value(sheet); }
    // The first tile whose stored index is `index`; null without.
    PreviewSheetGraphics *previewSheetForIndex(int index) const;
    // The topmost tile at a scene position; null without.
    PreviewSheetGraphics *previewSheetAt(const QPointF &scenePos) const;
    // The device rectangles (under the view transform) that the tiles' sheets paint wholly
    // opaque: the inside of each shown sheet whose rectangular shape is filled at full opacity,
    // without effects or clipping above it, drawn unrotated. The view's background need not be
    // painted there. Only tiles that reach into `within` (device pixels) are looked at.
    QList<QRect> opaqueSheetAreas(const QTransform &viewTransform, const QRect &within) const;

    // Insertion index for sheets dropped at a position in layer coordinates; -1 for none (and
    // before the first layout, when nothing is stored).
    int dropIndexAt(const QPointF &position);
    // Shows the insertion marker at the last drop index, or hides it.
    void updateDragIndicator(bool show);
    // How often the marker was asked to change (tests).
    int dragIndicatorUpdateCountForTesting() const { return mDragIndicatorUpdates; }

    // Overview keys: D, Return, Left, Up, Right and Down.
    void keyPress(QKeyEvent *event);
    // A Shift click: extends the selection up to the tile under the pointer.
    void extendSelection(QGraphicsSceneMouseEvent *event);
    // Selects exactly the tile with that index and centres the view on it.
    void selectIndex(int index);
    QList<int> selectedIndexes() const;
    QList<PreviewSheetGraphics *> selectedPreviewSheets() const;
    // Ascending by the tiles' current index.
    static void sortByIndex(QList<PreviewSheetGraphics *> &tiles);

    // Every tile rebuilds its caption.
    void updateCaptions();
    // Tells each tile whether it shows the only selected sheet (only with `useSelection` and
    // exactly one selected sheet). The tiles take no notice, so nothing changes on screen.
    void setCurrentSheetFromSelection(const SelectionSummary &selection, bool useSelection);
    // Nothing: the view calls it before it scrolls in the overview.
    void updateCurrentSheet() {}

    SheetDragIndicatorGraphics *dragIndicator() const { return mDragIndicator; }
    int columns() const { return mColumns; }
    int rows() const { return mRows; }
    int maxColumns() const { return mMaxColumns; }
    int dropRow() const { return mDropRow; }
    int dropColumn() const { return mDropColumn; }
    int dropIndex() const { return mDropIndex; }
    // The tiles of a row as the last layout placed them.
    QList<PreviewSheetGraphics *> rowPreviewSheets(int row) const { return mRowPreviewSheets.value(row); }

signals:
    void displaySheet(Sheet *sheet);

private slots:
    void onViewportScrolled();
    void onSheetDestroyed(QObject *sheet);

private:
    int sheetCount() const;

    QHash<int, QList<PreviewSheetGraphics *>> mRowPreviewSheets;
    int mColumns = -1;
    int mRows = -1;
    int mMaxColumns = 4;
    SheetDragIndicatorGraphics *mDragIndicator = nullptr;
    int mDragIndicatorUpdates = 0;
    int mDropRow = -1;
    int mDropColumn = -1;
    int mDropIndex = -1;
    QHash<PreviewSheetGraphics *, int> mPreviewSheetIndexes;
    // Rebuilt with the table; a sheet shown twice keeps its first tile.
    QHash<const QObject *, PreviewSheetGraphics *> mTilesBySheet;
};
