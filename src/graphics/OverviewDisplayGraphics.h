// The page overview of the editor scene (display mode 0): every sheet of the project as a tile.
// The tiles follow the project's sheet list; their grid, drop places and keyboard navigation come
// with the tiles themselves.
#pragma once

#include "graphics/DisplayGraphics.h"

#include <QHash>
#include <QList>
#include <QObject>

class PreviewSheetGraphics;
class Sheet;
class SheetDragIndicatorGraphics;

class OverviewDisplayGraphics : public QObject, public DisplayGraphics
{
    Q_OBJECT

public:
    explicit OverviewDisplayGraphics(GraphicsScene *scene);

    void layout(const QSize &viewport, double zoom) override;

    // A tile per sheet, in the list's order.
    void addPreviewSheets(const QList<Sheet *> &sheets);
    // Deletes the tiles of the sheets.
    void removePreviewSheets(const QList<Sheet *> &sheets);
    // Rebuilds the index table from the tiles.
    void updateIndexes();
    // The tiles, by ascending sheet index.
    QList<PreviewSheetGraphics *> previewSheets() const;
    SheetDragIndicatorGraphics *dragIndicator() const { return mDragIndicator; }
    // The insertion index for sheets dropped at the point (layer coordinates); -1 for none, and
    // always until the tiles have been laid out in their grid.
    int dropIndexAt(const QPointF &position);

signals:
    void displaySheet(Sheet *sheet);

private:
    QHash<PreviewSheetGraphics *, int> mPreviewSheetIndexes;
    SheetDragIndicatorGraphics *mDragIndicator = nullptr;
};
