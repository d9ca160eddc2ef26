// A rectangle with rounded corners.
#include "model/RoundedRectPath.h"

RoundedRectPath::RoundedRectPath() = default;

RoundedRectPath::~RoundedRectPath() = default;
