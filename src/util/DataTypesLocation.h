// The page positions of a sheet that the layout commands name.
#pragma once

namespace DataTypes {

enum Location : int
{
    LeftLocation = 0,
    RightLocation = 1,
    DoubleLocation = 2,
};

} // namespace DataTypes
