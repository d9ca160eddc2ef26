// An arrow-shaped outline.
#include "model/ArrowPath.h"

ArrowPath::ArrowPath() = default;

ArrowPath::~ArrowPath() = default;
