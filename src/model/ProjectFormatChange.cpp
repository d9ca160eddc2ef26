// The format change of a project in GUI-thread steps, the project's starts of a format and an
// orientation change, and the smart-layout switch.
#include "model/ProjectFormatChange.h"

#include "model/AttributeValue.h"
#include "model/Calendar.h"
#include "model/CoverSheet.h"
#include "model/FormatChangeRunner.h"
#include "model/MaterialCoverSheet.h"
#include "model/OrientationChangeRunner.h"
#include "model/Pagination.h"
#include "model/Product.h"
#include "model/ProductAttributeKey.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "services/GoogleAnalyticsManager.h"
#include "util/ThemePackSheetApplier.h"

#include <QDebug>
#include <QLocale>

#include <cmath>

namespace {

// Carries an old project's content into a new one in small steps, so that a runner can spread them
// over the event loop or changeFormat can loop through them. The calls go in order: begin checks
// the sheets and takes over the settings, step is repeated until it answers null, and finish
// closes the change. Two positions are kept between steps, one in the new project's sheets and one
// in the old project's, and they can drift apart where the sheet types differ. Once the existing
// sheets are filled, steps append page sheets until the product accepts the page count.
bool isUsableSize(const QSizeF &size)
{
    // isEmpty() only finds a width or height of zero or less, which NaN and positive infinity get
    // past, so finiteness is asked for separately.
    return std::isfinite(size.width()) && std::isfinite(size.height()) && !size.isEmpty();
}

// A null sheet answers false, as qobject_cast passes null through.
bool isMaterialCover(const Sheet *sheet)
{
    return qobject_cast<const MaterialCoverSheet *>(sheet) != nullptr;
}

} // namespace

ProjectFormatChange::ProjectFormatChange(Project *project, Project *source)
    : mProject(project), mSource(source), mAlbums(source ? source->albums() : QList<AlbumLink>())
{
}

ProjectFormatChange::~ProjectFormatChange() = default;

// The offer is read from the new project's cover material, so that must be set beforehand. Colours
// are matched by id, with case; nothing changes unless both projects have the attribute.
void takeOfferedEmbossingColor(const Project *source, Project *project)
{
    if (!source || !project || !source->attributes().contains(ProductAttribute::embossingColor) ||
        !project->attributes().contains(ProductAttribute::embossingColor))
        return;
    const QStringList offered = project->attribute(ProductAttribute::coverMaterial).embossingColors();
    const AttributeValue oldColor = source->attribute(ProductAttribute::embossingColor);
    if (offered.contains(oldColor.id(), Qt::CaseSensitive))
        project->setAttribute(ProductAttribute::embossingColor, oldColor);
}

bool ProjectFormatChange::begin()
{
    Project *project = mProject;
    const Project *source = mSource;
    if (!project || !source || mBegun)
        return false;
    // The sizes are checked before anything is written, so a refused begin leaves the project as
    // it was and mBegun false.
    const QList<Sheet *> sheets = project->sheets();
    for (const Sheet *sheet : sheets) {
        if (!sheet || !isUsableSize(sheet->size())) {
            qWarning() << "ProjectFormatChange::begin - a sheet of the new product has no usable size";
            return false;
        }
    }
    mBegun = true;
    project->mIsFormatChange = true;

    const Product *product = project->product();
    Calendar *calendar = project->calendar();
    if (product && product->isCalendar() && calendar && source->calendar()) {
        // The new calendar's own start and language are read before the copy and set again after
        // it, so they hold whatever the old calendar brings.
        const int startMonth = calendar->startMonth();
        const int startYear = calendar->startYear();
        const QLocale language = calendar->language();
        calendar->copyValuesFrom(source->calendar(), false);
        calendar->setStartMonth(startMonth);
        calendar->setStartYear(startYear);
        calendar->setLanguage(language);
    }
    if (project->pagination() && source->pagination())
        project->pagination()->copySettingsFrom(source->pagination());

    takeOfferedEmbossingColor(source, project);

    mApplier.reset(ThemePackSheetApplier::create(project->usedThemePackProject(), project));
    return true;
}

Sheet *ProjectFormatChange::step()
{
    Project *project = mProject;
    if (!mBegun || mFinished || !project)
        return nullptr;
    // The flag is needed besides the index: an inserted sheet makes the list longer than
    // mNextSheet again, and without it the next step would treat that sheet as one to copy into.
    if (!mCopyDone) {
        const QList<Sheet *> sheets = project->sheets();
        if (mNextSheet < sheets.size())
            return copyStep(sheets.at(mNextSheet++));
        mCopyDone = true;
    }
    if (!mInsertDone) {
        if (Sheet *inserted = insertStep())
            return inserted;
        mInsertDone = true;
    }
    return nullptr;
}

Sheet *ProjectFormatChange::copyStep(Sheet *sheet)
{
    Project *source = mSource;
    const QList<Sheet *> oldSheets = source ? source->sheets() : QList<Sheet *>();
    // Reached when the old project has fewer sheets, and also when it has been deleted during the
    // change: its list is then empty, and the remaining sheets get default layouts.
    if (mCursor >= oldSheets.size()) {
        mApplier->applyDefaultLayout(sheet);
        return sheet;
    }
    const Sheet *old = oldSheets.at(mCursor);
    sheet->setLeftPaginationVisible(old->leftPaginationVisible());
    sheet->setRightPaginationVisible(old->rightPaginationVisible());
    sheet->setLeftPaginationColor(old->leftPaginationColor());
    sheet->setRightPaginationColor(old->rightPaginationColor());
    // The cursor stays put when a first or last page has no counterpart. With new sheets cover,
    // first page, page and old sheets cover, page A, page B, the first page meets A, gets a
    // default layout and leaves the cursor at 1, so the next page takes A.
    bool advance = true;
    if (sheet->type() == old->type()) {
        if (isMaterialCover(sheet) == isMaterialCover(old))
            mApplier->copySheetContent(old, sheet, source);
        else
            mApplier->applyDefaultLayout(sheet);
        // The spine text is carried even where the cover layout was not, as long as both sheets
        // are CoverSheets.
        if (qobject_cast<const CoverSheet *>(old) && qobject_cast<CoverSheet *>(sheet))
            mApplier->copySpineText(old, sheet, source);
    } else if (isMaterialCover(sheet) || isMaterialCover(old)) {
        // The cursor still moves on here, so the old sheet is used up and its content does not
        // slip to the next new sheet.
        mApplier->applyDefaultLayout(sheet);
    } else if (sheet->type() == Sheet::FirstPage || sheet->type() == Sheet::LastPage) {
        mApplier->applyDefaultLayout(sheet);
        advance = false;
    } else {
        mApplier->copySheetContent(old, sheet, source);
    }
    if (advance)
        ++mCursor;
    return sheet;
}

Sheet *ProjectFormatChange::insertStep()
{
    Project *project = mProject;
    const Product *product = project->product();
    // The count is taken afresh at each step, as the previous insertion changed it. Null ends the
    // insertion phase for good, whether the count is allowed, there is no product or no further
    // sheet fits.
    if (!product || product->isAllowedPageCount(Project::pageCount(project->sheets())))
        return nullptr;
    const int index = project->insertableSheetRange().second;
    if (!project->canInsertSheets({}, index, true))
        return nullptr;
    Sheet *sheet = project->insertEmptySheet(index, true);
    if (!sheet)
        return nullptr;
    mApplier->applyDefaultLayout(sheet);
    return sheet;
}

bool ProjectFormatChange::finish(bool cancelled)
{
    if (mFinished)
        return mSucceeded;
    mFinished = true;
    Project *project = mProject;
    if (!project)
        return false;
    // The applier is released first, before a cancelled change rebuilds the sheets it worked on.
    mApplier.reset();
    if (!cancelled) {
        const QList<Sheet *> sheets = project->sheets();
        // Only the first sheet can be the cover; an empty project or another kind of first sheet
        // skips the spine.
        if (auto *cover = sheets.isEmpty() ? nullptr : qobject_cast<CoverSheet *>(sheets.constFirst()))
            cover->calculateAndSetSpineWidth();
        project->removeUnusedImages();
        project->mAutoFill = false;
        // Connecting comes after the clean-up, so the spine and photo changes are made before the
        // project has its undo stacks.
        project->connectToRoot();
    } else {
        project->createInitialSheets();
    }
    for (const AlbumLink &album : std::as_const(mAlbums))
        project->addAlbum(album);
    mSucceeded = !cancelled;
    return mSucceeded;
}

// ---- the project's side

FormatChangeRunner *Project::startFormatChange(FormatChangePayload payload)
{
    payload.project = this;
    auto *runner = new FormatChangeRunner(runnerList(), payload);
    runner->start();
    return runner;
}

bool Project::changeFormat(FormatChangePayload &payload)
{
    payload.project = this;
    ProjectFormatChange change(this, payload.sourceProject);
    // When begin refuses, finish is not called, so neither the initial sheets nor the album links
    // are touched.
    if (!change.begin()) {
        payload.success = false;
        return false;
    }
    while (change.step()) {
    }
    payload.success = change.finish(false);
    return payload.success;
}

OrientationChangeRunner *Project::startOrientationChange(OrientationChangePayload payload)
{
    payload.project = this;
    auto *runner = new OrientationChangeRunner(runnerList(), payload);
    runner->start();
    return runner;
}

// Setting the current state again does nothing: no event, no modified mark, no report. Otherwise
// the member is changed before the report goes out, so a listener that asks the project already
// gets the new state.
void Project::setAutoLayoutActive(bool active)
{
    if (active == mAutoLayoutActive)
        return;
    GoogleAnalyticsManager::instance()->sendEvent(AnalyticsCategory::App,
                                                  active ? QStringLiteral("ActivateSmartLayout")
                                                         : QStringLiteral("DeactivateSmartLayout"),
                                                  QString(), -1);
    const bool old = mAutoLayoutActive;
    mAutoLayoutActive = active;
    setModified(true);
    emitPropertyDidChange(this, this, PropertyKey::autoLayoutActive, old, active);
}
