// Theme-pack element base.
#include "model/ThemePackElement.h"

ThemePackElement::ThemePackElement() = default;

ThemePackElement::~ThemePackElement() = default;
