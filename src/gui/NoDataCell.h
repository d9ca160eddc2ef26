// A table row that only says why a list is empty or what went wrong: a word-wrapped text,
// centred near the top of a 200-pixel row.
#pragma once

#include "gui/TableViewCell.h"

class QLabel;

class NoDataCell : public TableViewCell
{
    Q_OBJECT

public:
    NoDataCell(const QString &text, QAbstractScrollArea *table);

    // The side bar's width by 200 pixels.
    QSize sizeHint() const override;

    QLabel *textLabel() const { return mTextLabel; }

private:
    QLabel *mTextLabel = nullptr;
};
