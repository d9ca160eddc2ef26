// An elliptic outline.
#include "model/EllipsePath.h"

EllipsePath::EllipsePath() = default;

EllipsePath::~EllipsePath() = default;
