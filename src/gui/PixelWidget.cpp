// Separator line.
#include "gui/PixelWidget.h"

namespace {
// Fixes one dimension of a separator label at 3 pixels, chosen by its orientation.
constexpr int kThickness = 3;
} // namespace

PixelWidget::PixelWidget(int orientation, QWidget *parent) : QLabel(parent)
{
    if (orientation == Horizontal)
        setFixedHeight(kThickness);
    else
        setFixedWidth(kThickness);
}
