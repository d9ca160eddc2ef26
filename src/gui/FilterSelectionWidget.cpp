#include "gui/FilterSelectionWidget.h"

#include "gui/ComboBox.h"

#include <QHBoxLayout>

FilterSelectionWidget::FilterSelectionWidget(QWidget *parent)
    : QWidget(parent), mLayout(new QHBoxLayout(this)), mComboBox(new ComboBox(this))
{
    mLayout->setContentsMargins(0, 0, 0, 0);
    mLayout->addWidget(mComboBox);
    mComboBox->addItem(tr("All"), 0);
    mComboBox->addItem(tr("Used"), 1);
    mComboBox->addItem(tr("Unused"), 2);
    mComboBox->setCurrentIndex(0);
    connect(mComboBox, &QComboBox::currentIndexChanged, this, &FilterSelectionWidget::onFilterChanged);
}

void FilterSelectionWidget::onFilterChanged(int index)
{
    switch (index) {
    case 0:
        emit filterChanged(AlbumDataTypes::All);
        break;
    case 1:
        emit filterChanged(AlbumDataTypes::Used);
        break;
    case 2:
        emit filterChanged(AlbumDataTypes::Unused);
        break;
    default:
        break;
    }
}
