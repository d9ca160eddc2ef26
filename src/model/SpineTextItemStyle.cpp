// The text style of a book spine.
#include "model/SpineTextItemStyle.h"

SpineTextItemStyle::SpineTextItemStyle() = default;

SpineTextItemStyle::~SpineTextItemStyle() = default;
