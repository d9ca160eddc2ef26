// Enumerations shared by the model, the editor and the edit commands; the record of a written file
// that the order path measures and uploads.
#pragma once

#include <QMetaType>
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

// The tabs of the editor's side bar. Signals and slots carry it under the name
// "DataTypes::ActivatedTab" (registered at start-up), also in connections made by name.
enum ActivatedTab : int
{
    DetailsTab = 0,
    MyPhotosTab = 1,
    DesignTab = 2,
};

} // namespace DataTypes

Q_DECLARE_METATYPE(DataTypes::ActivatedTab)

// The name of a page part as the project XML writes it ("FullPage", "LeftPage", "RightPage",
// "Spine"); empty for any other value.
QString backgroundPositionName(DataTypes::BackgroundPosition position);
// The page part of exactly that name (letter case counts); FullPage for any other text, the empty
// one included.
DataTypes::BackgroundPosition backgroundPositionFromName(const QString &name);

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

// Sets the record's size and MD5 from the file at its path. True only when a regular file is
// there (a symbolic link counts as its target), is not empty and its checksum could be computed;
// anything else (no file, a folder, a pipe, a dangling link) leaves the record as it was, so that
// nothing but a regular file is ever opened for reading.
bool updateFileSizeAndMd5(FileHashInfo &info);

// Deletes the regular file at `path` when one exists; nothing otherwise (folders, pipes and
// dangling links stay).
void removeFileIfExists(const QString &path);
