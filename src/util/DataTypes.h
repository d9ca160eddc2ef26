// Enumerations shared by the model, the editor and the edit commands; the record of a written file
// that the order path measures and uploads.
#pragma once

#include <QString>
#include <QtGlobal>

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

// One file that an order writes and the cart uploads.
struct FileHashInfo
{
    // Absolute path of the file.
    QString path;
    // The file was encrypted after writing; stays false (files are not encrypted).
    bool encrypted = false;
    // Size in bytes, 0 until measured.
    qint64 size = 0;
    // Lower-case hexadecimal MD5 of the contents, empty until measured.
    QString md5;
};

// Sets the record's size and MD5 from the file at its path. True only when the file exists, is not
// empty and its checksum could be computed; a missing file leaves the record as it was.
bool updateFileSizeAndMd5(FileHashInfo &info);

// Deletes the file at `path` when one exists; nothing otherwise.
void removeFileIfExists(const QString &path);
