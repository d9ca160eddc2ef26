// The model side of a format change: a new project takes over the content of an old one, sheet
// by sheet. GUI thread only: the change is driven in steps (FormatChangeRunner queues one per
// sheet; Project::changeFormat runs them in one go) and reads the old project without changing it.
#pragma once

#include "util/AlbumLink.h"

#include <QList>
#include <QPointer>

#include <memory>

class Project;
class Sheet;
class ThemePackSheetApplier;

// The old project's embossing colour on the new project, when the new project's cover material
// offers it; otherwise the new project keeps its own.
void takeOfferedEmbossingColor(const Project *source, Project *project);

class ProjectFormatChange
{
public:
    // Takes the old project's album links now, so that they are carried also when the old
    // project goes before the end.
    ProjectFormatChange(Project *project, Project *source);
    ~ProjectFormatChange();
    ProjectFormatChange(const ProjectFormatChange &) = delete;
    ProjectFormatChange &operator=(const ProjectFormatChange &) = delete;

    // Marks the new project as made by a format change and takes over the calendar, the
    // pagination and the embossing colour. False, changing nothing, without either project or
    // when a sheet of the new project has a size that is empty or no number.
    bool begin();
    // The next sheet: each sheet of the new project in order takes the content of the old sheet
    // at the cursor or a default layout, then page sheets are added while the product's page
    // count is not allowed. The sheet the step filled; null when nothing is left.
    Sheet *step();
    // A successful change recomputes the cover's spine, drops the photos no sheet uses, ends the
    // auto-create state and gives the project its undo stacks; a cancelled one gives the project
    // its initial sheets again. Both carry every album link of the old project. Answers whether
    // the change succeeded; runs once (later calls repeat the answer).
    bool finish(bool cancelled);

    bool isSourceAlive() const { return !mSource.isNull(); }
    bool hasBegun() const { return mBegun; }

private:
    Sheet *copyStep(Sheet *sheet);
    Sheet *insertStep();

    QPointer<Project> mProject;
    QPointer<Project> mSource;
    QList<AlbumLink> mAlbums;
    std::unique_ptr<ThemePackSheetApplier> mApplier;
    int mNextSheet = 0;
    int mCursor = 0;
    bool mBegun = false;
    bool mCopyDone = false;
    bool mInsertDone = false;
    bool mFinished = false;
    bool mSucceeded = false;
};
