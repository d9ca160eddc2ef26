// Magnetic grid values: emptiness, equality and the bounds of read values.
#include "model/MagneticGridDefinition.h"

#include <algorithm>
#include <cmath>

// Emptiness is equality with a default value, so a grid with all numbers 0 but another colour is
// not empty.
bool MagneticGridDefinition::isEmpty() const
{
    return *this == MagneticGridDefinition();
}

bool MagneticGridDefinition::operator==(const MagneticGridDefinition &other) const
{
    return top == other.top && left == other.left && right == other.right && bottom == other.bottom &&
           gap == other.gap && columns == other.columns && rows == other.rows && color == other.color;
}

int MagneticGridDefinition::boundedCount(int count)
{
    // 250 becomes 100 and -4 becomes 0.
    return std::clamp(count, 0, MaximumCount);
}

double MagneticGridDefinition::boundedLength(double length)
{
    // Infinity would pass the comparison with 0, hence the separate finite test.
    return std::isfinite(length) && length > 0 ? length : 0.0;
}
