// The list used for rows of widgets (the order wizard's issue page).
#pragma once

#include <QListWidget>

class ListWidget : public QListWidget
{
    Q_OBJECT

public:
    explicit ListWidget(QWidget *parent = nullptr);
};

// Appends a row showing `widget`, sized to the widget's size hint.
void appendItemWidget(QListWidget *list, QWidget *widget);
