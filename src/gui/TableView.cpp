// The lazily filled table view and its delayed clicks.
#include "gui/TableView.h"

#include "gui/TableViewCell.h"
#include "gui/TableViewDelegate.h"

#include <QDebug>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

TableView::TableView(TableViewDelegate *delegate, QWidget *parent) : QListWidget(parent), mDelegate(delegate)
{
    // Lets the view take one row's size for all rows, so cells of one table must share a height.
    setUniformItemSizes(true);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);

    mClickTimer = new QTimer(this);
    mClickTimer->setSingleShot(true);
    // A coarse timer may be off by five percent; the precise one keeps the wait for a second click
    // even.
    mClickTimer->setTimerType(Qt::PreciseTimer);
    mClickTimer->setInterval(kClickIntervalMs);
    connect(mClickTimer, &QTimer::timeout, this, &TableView::onClickTimerTimeout);
    // Queued: rows are made from the event loop, never inside the scroll bar's own signal.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &TableView::onScrollBarValueChanged,
            Qt::QueuedConnection);
}

TableView::~TableView() = default;

int TableView::delegateRowCount() const
{
    return mDelegate ? std::max(0, mDelegate->numberOfRows()) : 0;
}

void TableView::dropPendingClick()
{
    mClickTimer->stop();
    mClickedRow = -1;
    mDoubleClicked = false;
}

void TableView::reloadData()
{
    mSelectedLinks.clear();
    mCreatedRowCount = 0;
    dropPendingClick();
    if (!mDelegate)
        return;
    clear();
    scheduleDelayedItemsLayout();
    // With 75 rows this makes 30; loadMoreRows() later adds 30 and then 15.
    addRows(0, std::min(delegateRowCount(), kRowsPerStep));
}

// Since start equals mCreatedRowCount, the loop makes exactly count rows: start 30 and count 30
// give rows 30 to 59. With 60 rows made and a delegate that now reports 45, count is -15: no cell
// is made, the items stay and the created count falls to 45.
void TableView::addRows(int start, int count)
{
    struct NewRow
    {
        QListWidgetItem *item;
        TableViewCell *cell;
        int row;
    };
    QList<NewRow> made;
    for (int row = start; row < mCreatedRowCount + count; ++row) {
        TableViewCell *cell = mDelegate->cellForRow(row);
        if (!cell) {
            qWarning().noquote() << "TableView::addRows - no cell for row" << row;
            // A skipped row gets no item, so from here on list indexes run behind row numbers;
            // indexOfRow() allows for that.
            continue;
        }
        made.append({nullptr, cell, row});
    }
    // One insertion for the whole step: every insertion walks the persistent indexes of the cells
    // made before.
    const int firstIndex = QListWidget::count();
    if (!made.isEmpty())
        addItems(QStringList(made.size(), QString()));
    for (int k = 0; k < made.size(); ++k) {
        made[k].item = item(firstIndex + k);
        made[k].item->setSizeHint(made[k].cell->sizeHint());
    }
    if (count > 0) {
        for (const NewRow &entry : made) {
            entry.cell->hide();
            entry.cell->setTableContext(entry.item, this, entry.row);
        }
        // The view shows the cells when it lays their rows out.
        for (const NewRow &entry : made) {
            setItemWidget(entry.item, entry.cell);
            // setItemWidget() shows the widget it is given, so the cell is hidden again until
            // updateEditorGeometries() finds it in view.
            entry.cell->hide();
        }
    }
    // Counts the rows asked for, not the cells received, so a row without a cell is not requested
    // again before the next reload.
    mCreatedRowCount += count;
    if (start > 0) {
        if (QListWidgetItem *first = item(start))
            scrollToItem(first, QAbstractItemView::EnsureVisible);
    }
    showVisibleCells();
}

void TableView::loadMoreRows()
{
    // The created count rises only at the end of addRows(), so a nested call while the delegate
    // builds cells would make the same rows twice.
    if (mLoading || !mDelegate)
        return;
    const int rows = mDelegate->numberOfRows();
    if (rows < 0) {
        qWarning().noquote() << "TableView::loadMoreRows - negative row count" << rows;
        return;
    }
    mLoading = true;
    // Once all 75 of 75 rows are made this becomes addRows(75, 0): nothing is added and the
    // visible cells are still told.
    addRows(mCreatedRowCount, std::min(kRowsPerStep, rows - mCreatedRowCount));
    mLoading = false;
}

void TableView::onScrollBarValueChanged(int value)
{
    // With a maximum of 1200, value 1179 only tells the visible cells, while 1180 asks for more
    // rows.
    if (value + kLoadMoreDistance < verticalScrollBar()->maximum())
        showVisibleCells();
    else
        loadMoreRows();
}

void TableView::showVisibleCells()
{
    if (count() == 0)
        return;
    // Pending layout must run first, or indexAt() would answer from old row positions.
    executeDelayedItemsLayout();
    const QRect area = viewport()->contentsRect();
    int first = indexAt(area.topLeft()).row();
    int last = indexAt(area.bottomRight()).row();
    // indexAt() gives row -1 below the last item, so the range then runs to the end of the list. A
    // table of fewer than 30 rows tells its cells down to the last one, in view or not. A cell can
    // be told many times, once per scroll step, so cellDidBecomeVisible() has to bear repeated
    // calls.
    if (last == -1 || delegateRowCount() < kRowsPerStep)
        last = count() - 1;
    first = std::max(first, 0);
    for (int index = first; index <= last; ++index) {
        if (auto *cell = qobject_cast<TableViewCell *>(itemWidget(item(index))))
            cell->cellDidBecomeVisible();
    }
}

void TableView::scrollContentsBy(int, int)
{
    // The deltas are not needed, because updateEditorGeometries() places cells by their absolute
    // rectangles. The base version is not called, as it would move every child widget of the
    // viewport.
    viewport()->update();
    updateEditorGeometries();
}

void TableView::updateEditorGeometries()
{
    executeDelayedItemsLayout();
    QList<QPointer<QWidget>> shown;
    if (count() > 0) {
        const QRect area = viewport()->rect();
        const int first = std::max(0, indexAt(area.topLeft()).row());
        int last = indexAt(QPoint(area.left(), area.bottom())).row();
        if (last < 0)
            last = count() - 1;
        for (int index = first; index <= last; ++index) {
            QListWidgetItem *row = item(index);
            QWidget *cell = itemWidget(row);
            if (!cell)
                continue;
            const QRect rect = visualItemRect(row);
            // Setting the geometry before showing keeps a cell from appearing at its old place,
            // and the comparison spares unmoved cells the work.
            if (cell->geometry() != rect)
                cell->setGeometry(rect);
            // isHidden() asks for the cell's own flag; isVisible() would also be false whenever
            // the table itself is not on screen.
            if (cell->isHidden())
                cell->show();
            shown.append(cell);
        }
    }
    // Only cells shown by the previous placement can need hiding, so the other rows are not
    // visited. The guarded pointers turn null for cells deleted in the meantime.
    for (const QPointer<QWidget> &cell : std::as_const(mShownCells)) {
        if (cell && !shown.contains(cell))
            cell->hide();
    }
    mShownCells = shown;
}

void TableView::addSelectedLink(const AlbumLink &link)
{
    if (!mSelectedLinks.contains(link))
        mSelectedLinks.append(link);
}

void TableView::removeSelectedLink(const AlbumLink &link)
{
    mSelectedLinks.removeAll(link);
}

int TableView::indexOfRow(int row) const
{
    if (row < 0)
        return -1;
    // Rows keep their numbers when others are removed: the row is at its index or above it.
    for (int index = std::min(row, count() - 1); index >= 0; --index) {
        // After row 1 of rows 0 to 4 is removed, row 3 sits at index 2: the search starts at index
        // 3, finds row 4 there, and matches one step down.
        const auto *cell = qobject_cast<TableViewCell *>(itemWidget(item(index)));
        if (cell && cell->row() == row)
            return index;
    }
    return -1;
}

TableViewCell *TableView::cellAt(int row) const
{
    const int index = indexOfRow(row);
    return index < 0 ? nullptr : qobject_cast<TableViewCell *>(itemWidget(item(index)));
}

void TableView::removeRow(int row)
{
    const int index = indexOfRow(row);
    if (index < 0)
        return;
    // A pending click would name a row the delegate no longer has.
    dropPendingClick();
    QListWidgetItem *taken = item(index);
    // The list releases the cell (deleted from the event loop, so a cell may ask for its own removal).
    removeItemWidget(taken);
    // takeItem() passes ownership to the caller, hence the delete. The delegate is told
    // afterwards, when the list no longer holds the row.
    delete takeItem(index);
    if (mDelegate)
        mDelegate->tableViewDidRemoveRows(QList<int>{row});
}

void TableView::mouseReleaseEvent(QMouseEvent *event)
{
    QListWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton) {
        const QModelIndex index = indexAt(event->position().toPoint());
        if (index.isValid()) {
            const auto *cell = qobject_cast<TableViewCell *>(indexWidget(index));
            // The cell's row is the delegate's number; the list index differs from it once an
            // earlier row has been removed or skipped.
            mClickedRow = cell && cell->row() >= 0 ? cell->row() : index.row();
        }
    }
    // Starting a running timer begins the wait anew: releases at 0 and 150 ms lead to one report
    // at 350 ms, as a double click if the second press was one.
    mClickTimer->start();
}

void TableView::mouseDoubleClickEvent(QMouseEvent *event)
{
    QListWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        mDoubleClicked = true;
}

void TableView::onClickTimerTimeout()
{
    const int row = mClickedRow;
    const bool doubleClicked = mDoubleClicked;
    // The pending state is cleared before the delegate is called, so whatever it does to the
    // table, such as a reload, starts without an old click.
    mClickedRow = -1;
    mDoubleClicked = false;
    if (row == -1 || !mDelegate)
        return;
    if (doubleClicked)
        mDelegate->tableViewDidDoubleClickOnIndex(row);
    else
        mDelegate->tableViewDidClickOnIndex(row);
}
