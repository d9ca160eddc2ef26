// A list model over a table view's delegate that exposes the delegate's rows in batches of at
// most 100 (`fetchMore`). Each row shows the text "test" on a background that alternates every
// 100 rows between the palette's base and alternate-base colours.
#pragma once

#include <QAbstractListModel>

class TableViewDelegate;

class LazyLoadListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    static constexpr int kBatchSize = 100;

    explicit LazyLoadListModel(TableViewDelegate *delegate, QObject *parent = nullptr);

    // The rows populated so far.
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

signals:
    void numberPopulated(int number);

private:
    int delegateRowCount() const;

    TableViewDelegate *mDelegate = nullptr;
    int mPopulated = 0;
};
