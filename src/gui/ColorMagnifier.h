// The enlarged screen snapshot that the colour picker shows while it picks a colour from the
// screen.
#pragma once

#include <QLabel>
#include <QPixmap>

class ColorMagnifier : public QLabel
{
    Q_OBJECT

public:
    explicit ColorMagnifier(QWidget *parent = nullptr) : QLabel(parent, {}) {}

    // The last screen snapshot; null before the first.
    QPixmap magnifiedPixmap() const { return mMagnifiedPixmap; }

private:
    QPixmap mMagnifiedPixmap;
};
