/*
 * Arranges a table cell as a picture beside a vertically centred headline. Both constructors first
 * settle the picture widget, either a label made from a path or one handed in, and then share
 * setUpLayout.
 */
#include "gui/IconAndLabelCell.h"

#include "gui/ListWidgetHeadlineLabel.h"
#include "gui/TableView.h"
#include "util/Utilities.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int kIconSide = 50;

} // namespace

IconAndLabelCell::IconAndLabelCell(const QString &picturePath, const QString &text,
                                   QAbstractScrollArea *table)
    : TableViewCell(table)
{
    auto *label = new QLabel(this);
    label->setMaximumSize(kIconSide, kIconSide);
    label->setContentsMargins(0, 0, 0, 0);
    label->setAlignment(Qt::AlignCenter);
    label->setPixmap(::loadPixmap(picturePath));
    mIcon = label;
    setUpLayout(text);
}

IconAndLabelCell::IconAndLabelCell(QWidget *icon, const QString &text, QAbstractScrollArea *table)
    : TableViewCell(table), mIcon(icon)
{
    // The cell becomes the parent, so it deletes the picture widget along with itself.
    mIcon->setParent(this);
    setUpLayout(text);
}

// Needs the picture widget to be set already, and runs once per cell because it installs the
// cell's layout.
void IconAndLabelCell::setUpLayout(const QString &text)
{
    mTextLabel = new ListWidgetHeadlineLabel(this);
    mTextLabel->setText(text);

    auto *textColumn = new QVBoxLayout();
    // The bottom margin lifts the text slightly: in a column 50 high its centre lies at 22.5
    // instead of 25.
    textColumn->setContentsMargins(0, 0, 0, 5);
    textColumn->setSpacing(0);
    textColumn->addStretch();
    textColumn->addWidget(mTextLabel);
    textColumn->addStretch();

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(5, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(mIcon, 0, Qt::AlignLeft | Qt::AlignVCenter);
    row->addLayout(textColumn, 1);
}
