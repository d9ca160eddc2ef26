// The 3-px separator line between the sections of side bars and overlays; the style sheet gives
// its colour. Orientation 1 is a horizontal line (fixed height), any other value a vertical one
// (fixed width); the other dimension follows the layout.
#pragma once

#include <QLabel>

class PixelWidget : public QLabel
{
    Q_OBJECT

public:
    static constexpr int Horizontal = 1;
    static constexpr int Vertical = 2;

    explicit PixelWidget(int orientation, QWidget *parent = nullptr);
};
