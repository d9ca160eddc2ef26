// Check box that marks a photo as a favourite.
#pragma once

#include <QCheckBox>

class FavoriteCheckBox : public QCheckBox
{
    Q_OBJECT

public:
    explicit FavoriteCheckBox(QWidget *parent = nullptr) : QCheckBox(parent) {}
};
