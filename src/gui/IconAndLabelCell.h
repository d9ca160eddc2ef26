// A table row of a picture and a headline: the picture (at most 50 x 50) at the left, the text
// beside it. The rows of the image source list use it; its table's delegate handles the clicks.
#pragma once

#include "gui/TableViewCell.h"

#include <QString>

class ListWidgetHeadlineLabel;
class QLabel;

class IconAndLabelCell : public TableViewCell
{
    Q_OBJECT

public:
    // The picture at `picturePath`, in its high-resolution variant where there is one.
    IconAndLabelCell(const QString &picturePath, const QString &text, QAbstractScrollArea *table);

    QWidget *iconWidget() const { return mIcon; }
    ListWidgetHeadlineLabel *textLabel() const { return mTextLabel; }

protected:
    // The row with another picture widget (which the cell takes over) in place of the label.
    IconAndLabelCell(QWidget *icon, const QString &text, QAbstractScrollArea *table);

private:
    void setUpLayout(const QString &text);

    QWidget *mIcon = nullptr;
    ListWidgetHeadlineLabel *mTextLabel = nullptr;
};
