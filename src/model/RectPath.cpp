// A rectangular outline.
#include "model/RectPath.h"

RectPath::RectPath() = default;

RectPath::~RectPath() = default;
