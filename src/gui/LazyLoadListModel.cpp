// The batch-wise list model.
#include "gui/LazyLoadListModel.h"

#include "gui/TableViewDelegate.h"

#include <QApplication>
#include <QPalette>

#include <algorithm>

LazyLoadListModel::LazyLoadListModel(TableViewDelegate *delegate, QObject *parent)
    : QAbstractListModel(parent), mDelegate(delegate)
{
}

int LazyLoadListModel::delegateRowCount() const
{
    return mDelegate ? mDelegate->numberOfRows() : 0;
}

int LazyLoadListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : mPopulated;
}

QVariant LazyLoadListModel::data(const QModelIndex &index, int role) const
{
    // Checked against the delegate's current count, not mPopulated, because the delegate may have
    // fewer rows now than when the batch was fetched.
    if (!index.isValid() || index.row() < 0 || index.row() >= delegateRowCount())
        return QVariant();
    if (role == Qt::DisplayRole)
        return QStringLiteral("test");
    if (role == Qt::BackgroundRole) {
        const QPalette palette = QApplication::palette();
        // Integer division numbers the batches: rows 0 to 99 give 0 and the base colour, rows 100
        // to 199 give 1 and the alternate one.
        return (index.row() / kBatchSize) % 2 ? palette.alternateBase().color() : palette.base().color();
    }
    return QVariant();
}

bool LazyLoadListModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && mPopulated < delegateRowCount();
}

void LazyLoadListModel::fetchMore(const QModelIndex &parent)
{
    if (parent.isValid())
        return;
    const int remaining = delegateRowCount() - mPopulated;
    // With 250 rows, successive calls add 100, 100 and 50, after which canFetchMore() is false.
    const int count = std::min(remaining, int(kBatchSize));
    if (remaining < 0 || count <= 0)
        return;
    // The last row is inclusive, hence the minus one, and mPopulated must change between the begin
    // and end calls so that views see a consistent count.
    beginInsertRows(QModelIndex(), mPopulated, mPopulated + count - 1);
    mPopulated += count;
    endInsertRows();
    emit numberPopulated(count);
}
