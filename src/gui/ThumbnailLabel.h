// Drop target for the thumbnail picture of a theme pack.
#pragma once

#include <QLabel>

class ThumbnailLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ThumbnailLabel(QWidget *parent = nullptr) : QLabel(parent, {}) { setAcceptDrops(true); }
};
