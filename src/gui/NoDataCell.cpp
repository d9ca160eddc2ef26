/*
 * Lays a single word-wrapped label out in a list row whose size hint is fixed at 200 pixels high,
 * so a longer text does not ask for a taller row.
 */
#include "gui/NoDataCell.h"

#include "core/ApplicationConstants.h"
#include "gui/TableView.h"

#include <QHBoxLayout>
#include <QLabel>

NoDataCell::NoDataCell(const QString &text, QAbstractScrollArea *table) : TableViewCell(table)
{
    mTextLabel = new QLabel(text, this);
    mTextLabel->setWordWrap(true);
    mTextLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop | Qt::AlignVCenter);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(5, 15, 5, 0);
    row->setAlignment(Qt::AlignTop);
    row->addWidget(mTextLabel);
}

QSize NoDataCell::sizeHint() const
{
    return QSize(sideBarWidth(), 200);
}
