// A vertical list of rows, each row a widget of its own (a TableViewCell) made by the table's
// delegate. Rows are made lazily: the first 30 on `reloadData`, 30 more whenever the scroll bar
// comes within 20 pixels of its end (reacted to from the event loop, never inside the scroll
// bar's own signal), and the cells in the visible area are told so that they can start loading
// their pictures then.
//
// Clicks reach the delegate 200 ms after the release, so that a double click is reported instead
// of the click it starts with. The table also keeps the album links its pages have selected.
#pragma once

#include "util/AlbumLink.h"

#include <QList>
#include <QListWidget>
#include <QPointer>

class QTimer;
class TableViewCell;
class TableViewDelegate;

class TableView : public QListWidget
{
    Q_OBJECT

public:
    // Rows made per step.
    static constexpr int kRowsPerStep = 30;
    // The scroll-bar distance from its end below which more rows are made.
    static constexpr int kLoadMoreDistance = 20;
    // How long a click waits for a second one.
    static constexpr int kClickIntervalMs = 200;

    explicit TableView(TableViewDelegate *delegate, QWidget *parent = nullptr);
    ~TableView() override;

    TableViewDelegate *delegate() const { return mDelegate; }

    // Clears the rows and the selected links and makes the first rows anew. A pending click is
    // dropped: the delegate's rows may have changed.
    void reloadData();

    // The selected album links, without equal entries (same key and source type).
    QList<AlbumLink> selectedLinks() const { return mSelectedLinks; }
    void addSelectedLink(const AlbumLink &link);
    // Removes every equal entry.
    void removeSelectedLink(const AlbumLink &link);

    // Takes the row's item out of the list and releases its cell, then tells the delegate; nothing
    // when no cell shows that row. The created-row count stays; a pending click is dropped.
    void removeRow(int row);
    // The cell that shows the row (the row its delegate made it for), or null.
    TableViewCell *cellAt(int row) const;

    // How many of the delegate's rows have been made so far.
    int createdRowCount() const { return mCreatedRowCount; }
    bool isLoading() const { return mLoading; }
    // The row a click is pending for, -1 when none.
    int clickedRow() const { return mClickedRow; }
    bool isDoubleClickPending() const { return mDoubleClicked; }
    QTimer *clickTimer() const { return mClickTimer; }

public slots:
    // Near the end makes more rows, else tells the visible cells.
    void onScrollBarValueChanged(int value);
    // Reports the pending click or double click to the delegate.
    void onClickTimerTimeout();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    // Only the cells in view are placed and shown; the others stay hidden where they are, so that
    // a layout or a scroll costs the rows in view, not every row made so far.
    void scrollContentsBy(int dx, int dy) override;

protected slots:
    void updateEditorGeometries() override;

private:
    // Makes `count` rows from `start` (the created-row count); a negative count only lowers it.
    void addRows(int start, int count);
    void loadMoreRows();
    void showVisibleCells();
    // The delegate's row count, 0 for negative counts.
    int delegateRowCount() const;
    int indexOfRow(int row) const;
    void dropPendingClick();

    TableViewDelegate *mDelegate = nullptr;
    int mCreatedRowCount = 0;
    bool mLoading = false;
    QList<AlbumLink> mSelectedLinks;
    QTimer *mClickTimer = nullptr;
    // The cells the last placement showed.
    QList<QPointer<QWidget>> mShownCells;
    int mClickedRow = -1;
    bool mDoubleClicked = false;
};
