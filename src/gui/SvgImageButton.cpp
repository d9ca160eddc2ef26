// SVG button: construction.
#include "gui/SvgImageButton.h"

SvgImageButton::SvgImageButton(QWidget *parent) : FlatImageButton(parent), AbstractSvgContentWidget()
{
    resetSvgContent();
}
