// The automatic fill of a project in GUI-thread steps, and the project's start of a fill.
#include "model/ProjectAutoFill.h"

#include "model/AutoFillRunner.h"
#include "model/CoverSheet.h"
#include "model/ImageItem.h"
#include "model/Product.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "util/ImageManager.h"

#include <QDebug>

ProjectAutoFill::ProjectAutoFill(Project *project, const ImagePlacementList &placements)
    : mProject(project), mQueue(placements)
{
}

ProjectAutoFill::~ProjectAutoFill() = default;

// A null project is accepted: the page limit then counts as 0, the frame count becomes -1 and
// sheets are not cycled by index.
FillOptions ProjectAutoFill::fillOptions(const Project *project, int photoCount)
{
    FillOptions options;
    const Product *product = project ? project->product() : nullptr;
    options.allowTextLayouts = false;
    // A product without a page limit asks for no minimum.
    const int pageCountMax = product ? product->pageCountMax() : 0;
    // The casts keep the fraction: 90 photos on at most 60 pages give 1.5, where integer division
    // would give 1.
    options.photosPerPage = pageCountMax > 0 ? double(photoCount) / double(pageCountMax) : 0.0;
    options.wantedFrameCount =
        project && project->itemsPerPage() > 0 ? double(project->itemsPerPage()) : -1.0;
    options.useRemainingPhotos = false;
    options.cycleBySheetIndex = product && product->keepSheetOrder();
    return options;
}

// Runs once, from the first step(), while the queue still holds all photos, so photosPerPage is
// worked out from the full number.
void ProjectAutoFill::begin()
{
    mBegun = true;
    Project *project = mProject;
    mApplier.reset(ThemePackSheetApplier::create(project->usedThemePackProject(), project));
    mOptions = fillOptions(project, int(mQueue.size()));
    const QList<Sheet *> sheets = project->sheets();
    // A closing page or back cover is set aside here, so that it is filled last, after any
    // inserted sheets.
    if (!sheets.isEmpty()) {
        Sheet *last = sheets.constLast();
        if (last->type() == Sheet::LastPage || last->type() == Sheet::BackCover)
            mFinalSheet = last;
    }
}

bool ProjectAutoFill::isSkipped(const Sheet *sheet) const
{
    if (qobject_cast<const CoverSheet *>(sheet))
        return true;
    const int type = mProject->productType();
    if ((type == int(Product::ProductType::Wired) || type == int(Product::ProductType::Booklet)) &&
        sheet->type() == Sheet::FirstAndLast)
        return true;
    if ((type == int(Product::ProductType::SignatureFlat) || type == int(Product::ProductType::CubeFlat)) &&
        sheet->type() == Sheet::Cover)
        return true;
    return false;
}

// A product without auto layout is filled even when the queue is empty; the others need photos
// left and auto layout active.
bool ProjectAutoFill::fillApplies() const
{
    const Product *product = mProject->product();
    if (!product || !product->supportsAutoLayout())
        return true;
    return !mQueue.isEmpty() && mProject->autoLayoutActive();
}

void ProjectAutoFill::fill(Sheet *sheet)
{
    if (fillApplies())
        mApplier->fillSheet(sheet, mQueue, mOptions);
}

// Handles at most one sheet per call and returns it; null means the fill is over. A phase that has
// nothing left falls through to the next within the same call.
Sheet *ProjectAutoFill::step()
{
    Project *project = mProject;
    if (!project || mFinished || mPhase == Phase::Done)
        return nullptr;
    if (!mBegun)
        begin();
    if (mPhase == Phase::FirstPass) {
        const QList<Sheet *> sheets = project->sheets();
        // mNextSheet persists between calls, so each call resumes behind the sheet handled last. A
        // skipped sheet is still returned, since null would end the caller's loop.
        while (mNextSheet < sheets.size()) {
            Sheet *sheet = sheets.at(mNextSheet++);
            if (!sheet)
                continue;
            if (sheet == mFinalSheet)
                break;
            if (!isSkipped(sheet))
                fill(sheet);
            return sheet;
        }
        mPhase = Phase::Adding;
    }
    if (mPhase == Phase::Adding) {
        if (Sheet *inserted = addingStep())
            return inserted;
        mPhase = Phase::Final;
    }
    if (mPhase == Phase::Final) {
        // Set before filling, so the next call returns null whether or not there is a final sheet.
        mPhase = Phase::Done;
        Sheet *finalSheet = mFinalSheet;
        if (!finalSheet)
            return nullptr;
        mOptions.useRemainingPhotos = true;
        fill(finalSheet);
        return finalSheet;
    }
    return nullptr;
}

// Inserts and fills one sheet, or returns null to move on to the final phase. Once an insertion
// leaves a page count the product does not allow, further sheets follow even without photos. If 24
// pages are allowed but 22 are not, reaching 22 forces another insertion.
Sheet *ProjectAutoFill::addingStep()
{
    Project *project = mProject;
    const Product *product = project->product();
    if (!mReachingAllowedCount) {
        const int index = project->insertableSheetRange().second;
        if (mQueue.isEmpty() || !project->canInsertSheets({}, index, true))
            return nullptr;
        // With room for 6 images on a page and 5 left in the queue, no sheet is added: the final
        // phase places them.
        if (mFinalSheet && mApplier->maxImagesPerPage() >= mQueue.size()) {
            qDebug().noquote() << "Autofill stop creating a bunch of sheets, the last assets will fit on the "
                                  "remaining single sheet!";
            return nullptr;
        }
    }
    const int index = project->insertableSheetRange().second;
    if (index < 0 || !project->canInsertSheets({}, index, true)) {
        mReachingAllowedCount = false;
        return nullptr;
    }
    Sheet *sheet = project->insertEmptySheet(index, true);
    if (!sheet) {
        mReachingAllowedCount = false;
        return nullptr;
    }
    fill(sheet);
    mReachingAllowedCount = product && !product->isAllowedPageCount(Project::pageCount(project->sheets()));
    return sheet;
}

// Only the first call does the work. After it step() returns null, so the applier released here is
// not used again.
bool ProjectAutoFill::finish(bool cancelled, bool unusedImagesRemoved)
{
    if (mFinished)
        return mSucceeded;
    mFinished = true;
    Project *project = mProject;
    mApplier.reset();
    if (!project)
        return false;
    if (!cancelled) {
        // The spine is calculated only now, when the fill inserts no more sheets.
        const QList<Sheet *> sheets = project->sheets();
        if (auto *cover = sheets.isEmpty() ? nullptr : qobject_cast<CoverSheet *>(sheets.constFirst()))
            cover->calculateAndSetSpineWidth();
        if (!unusedImagesRemoved)
            project->removeUnusedImages();
        project->mAutoFill = false;
        project->connectToRoot();
    } else {
        // A cancelled fill leaves mAutoFill untouched here and starts again from the initial
        // sheets.
        project->createInitialSheets();
    }
    mSucceeded = !cancelled;
    return mSucceeded;
}

// ---- the project's side

AutoFillRunner *Project::startAutoFill(AutoFillPayload payload)
{
    payload.project = this;
    auto *runner = new AutoFillRunner(runnerList(), payload);
    runner->start();
    return runner;
}

// Runs all steps in one blocking call and reports the result in the caller's payload, whereas
// startAutoFill() changes only its own copy.
bool Project::autoFill(AutoFillPayload &payload)
{
    payload.project = this;
    const QList<AutoFillRunner::StoredPhoto> photos =
        AutoFillRunner::storePhotos(imageManager(), AutoFillRunner::photoUrls(this), [] { return false; });
    ProjectAutoFill fill(this, AutoFillRunner::placements(photos));
    while (fill.step()) {
    }
    // The images are released only after the last step, because the placements made from these
    // photos are in use until then.
    for (const AutoFillRunner::StoredPhoto &photo : photos)
        imageManager()->releaseHeldImage(photo.imageId);
    payload.success = fill.finish(false);
    return payload.success;
}
