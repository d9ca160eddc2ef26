// Enumerations shared by the model, the editor and the edit commands.
#pragma once

namespace DataTypes {

// The part of a sheet that a background, a background colour or a layout applies to. The names of
// the values ("FullPage", "LeftPage", "RightPage", "Spine") are written into the project XML.
enum BackgroundPosition
{
    FullPage = 0,
    LeftPage = 1,
    RightPage = 2,
    Spine = 3,
};

// The kind of a change of a model list.
enum ContainerModifyCommand
{
    AddCommand = 0,
    RemoveCommand = 1,
    MoveCommand = 2,
};

} // namespace DataTypes
