// One row of a table view: a widget made by the table's delegate, shown as the row's item
// widget. Subclasses fill it in `setTableContext` and start loading their pictures when the table
// tells them the row became visible; `loadPixmap` loads a linked photo's thumbnail through the
// document's image manager at the screen's pixel ratio.
#pragma once

#include "gui/StyleAbleWidget.h"
#include "util/LinkPixmapLoadPayload.h"

#include <QPixmap>
#include <QPointer>
#include <QSize>
#include <QUrl>

class Document;
class QAbstractScrollArea;
class QListWidgetItem;
class TableView;

class TableViewCell : public StyleAbleWidget
{
    Q_OBJECT

public:
    // The cell becomes a child of the table's viewport.
    explicit TableViewCell(QAbstractScrollArea *table);
    ~TableViewCell() override;

    // The side bar's width by 60 pixels.
    QSize sizeHint() const override;

    // Stores the cell's list item, table and row; subclasses extend it to fill the cell.
    virtual void setTableContext(QListWidgetItem *item, TableView *table, int row);
    // The cell's row lies inside the table's visible area (told again on later scrolls).
    virtual void cellDidBecomeVisible();

    QListWidgetItem *item() const { return mItem; }
    TableView *table() const { return mTable; }
    // -1 until the table set it.
    int row() const { return mRow; }

    // The cached thumbnail of the photo at `size` (device-independent pixels) and aspect mode
    // `mode`, else another size of it; a load of the exact size starts when the exact one is not
    // cached, and its result reaches `onPixmapLoaded`. Null, loading nothing, for a missing
    // document, a URL that is empty or relative, or an empty size.
    QPixmap loadPixmap(Document *document, const QUrl &url, const QSize &size, int mode);

public slots:
    // The result of `loadPixmap`, on the GUI thread; nothing by default.
    virtual void onPixmapLoaded(LinkPixmapLoadPayload payload);
    // Asks the table to remove the cell's row.
    void onDelete();

private:
    QListWidgetItem *mItem = nullptr;
    QPointer<TableView> mTable;
    int mRow = -1;
};
