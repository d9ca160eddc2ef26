// The content of the image detail overlay. It tells its pending load when it moves on to
// another photo; its drawing comes with the overlay.
#pragma once

#include <QWidget>

class ImageDetailContentWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ImageDetailContentWidget(QWidget *parent = nullptr) : QWidget(parent) {}

signals:
    void urlChanged();
};
