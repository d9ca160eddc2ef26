// The chooser of the photo filter ("All", "Used", "Unused") of an album grid.
#pragma once

#include "gui/AlbumDataTypes.h"

#include <QWidget>

class ComboBox;
class QHBoxLayout;

class FilterSelectionWidget : public QWidget
{
    Q_OBJECT

public:
    explicit FilterSelectionWidget(QWidget *parent = nullptr);

    ComboBox *comboBox() const { return mComboBox; }

signals:
    // The user chose another filter; nothing is emitted at construction.
    void filterChanged(AlbumDataTypes::LinkFilter filter);

public slots:
    void onFilterChanged(int index);

private:
    QHBoxLayout *mLayout;
    ComboBox *mComboBox;
};
