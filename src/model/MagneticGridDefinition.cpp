// Magnetic grid values: emptiness and equality.
#include "model/MagneticGridDefinition.h"

bool MagneticGridDefinition::isEmpty() const
{
    return *this == MagneticGridDefinition();
}

bool MagneticGridDefinition::operator==(const MagneticGridDefinition &other) const
{
    return top == other.top && left == other.left && right == other.right && bottom == other.bottom &&
           gap == other.gap && columns == other.columns && rows == other.rows && color == other.color;
}
