// The text style of a book spine.
#include "model/SpineTextItemStyle.h"

SpineTextItemStyle::SpineTextItemStyle() = default;

SpineTextItemStyle::~SpineTextItemStyle() = default;

void SpineTextItemStyle::initDefaults()
{
    DefaultTextItemStyle::initDefaults();
    mVAlignment = Qt::AlignVCenter;
    mFormat.setFontPointSize(9);
}
