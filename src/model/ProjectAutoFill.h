// The model side of an automatic fill: every page sheet gets a layout of the project's template
// design and the next photos, page sheets are added while photos remain and the product allows
// more pages, and the final sheet takes the rest. GUI thread only: the fill is driven in steps
// (AutoFillRunner queues one per sheet; Project::autoFill runs them in one go). The photos come
// stored already, so no step reads a photo.
#pragma once

#include "model/ImagePlacementList.h"
#include "util/ThemePackSheetApplier.h"

#include <QPointer>

#include <memory>

class Project;
class Sheet;

class ProjectAutoFill
{
public:
    // The placements of the auto-fill photos, in order.
    ProjectAutoFill(Project *project, const ImagePlacementList &placements);
    ~ProjectAutoFill();
    ProjectAutoFill(const ProjectAutoFill &) = delete;
    ProjectAutoFill &operator=(const ProjectAutoFill &) = delete;

    // The options a fill of `photoCount` photos hands to the applier.
    static FillOptions fillOptions(const Project *project, int photoCount);

    // The next sheet: the page sheets in order (the skipped ones too, unchanged), then the
    // inserted ones, then the final sheet. The sheet the step handled; null when nothing is left
    // (or the project is gone).
    Sheet *step();
    // A successful fill recomputes the cover's spine, drops the photos no sheet uses, ends the
    // auto-create state and gives the project its undo stacks; a cancelled one gives the project
    // its initial sheets again. Answers whether the fill succeeded; runs once. A caller that has
    // removed the unused photos itself (unusedImagesRemoved) has them not looked for again.
    bool finish(bool cancelled, bool unusedImagesRemoved = false);

private:
    enum class Phase
    {
        FirstPass,
        Adding,
        Final,
        Done,
    };

    void begin();
    bool isSkipped(const Sheet *sheet) const;
    bool fillApplies() const;
    void fill(Sheet *sheet);
    Sheet *addingStep();

    QPointer<Project> mProject;
    ImagePlacementList mQueue;
    std::unique_ptr<ThemePackSheetApplier> mApplier;
    FillOptions mOptions;
    QPointer<Sheet> mFinalSheet;
    Phase mPhase = Phase::FirstPass;
    bool mBegun = false;
    // Set while inserted sheets have not reached a page count the product allows.
    bool mReachingAllowedCount = false;
    int mNextSheet = 0;
    bool mFinished = false;
    bool mSucceeded = false;
};
