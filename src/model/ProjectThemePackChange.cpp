// The theme-pack change in GUI-thread steps, and the project's start of a change and its preset
// change.
#include "model/ProjectThemePackChange.h"

#include "model/Calendar.h"
#include "model/Product.h"
#include "model/ProductAttributeKey.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "model/ThemePackPreset.h"
#include "services/GoogleAnalyticsManager.h"
#include "util/ThemePackSheetApplier.h"

#include <QDebug>
#include <QMetaObject>

ProjectThemePackChange::ProjectThemePackChange(Project *project, Project *templateProject, bool autoLayout)
    : QObject(project), mProject(project), mTemplate(templateProject), mAutoLayout(autoLayout)
{
}

ProjectThemePackChange::~ProjectThemePackChange() = default;

void ProjectThemePackChange::start()
{
    Project *project = mProject;
    if (mRunning || !project)
        return;
    mRunning = true;
    const QList<Sheet *> sheets = project->sheets();
    for (Sheet *sheet : sheets)
        mSheets.append(sheet);
    mApplier.reset(ThemePackSheetApplier::create(mTemplate, project));
    // A photo strip or photo print takes only the template layouts of its chosen style.
    QString styleId;
    if (const Product *product = project->product()) {
        if (product->isPhotoStrip())
            styleId = project->attribute(ProductAttribute::photoStripStyle).id();
        else if (product->isPhotoPrintProduct())
            styleId = project->attribute(ProductAttribute::photoPrintStyle).id();
    }
    if (!styleId.isEmpty())
        mApplier->restrictToStyle(styleId);
    scheduleStep();
}

void ProjectThemePackChange::scheduleStep()
{
    if (mStepScheduled || !mRunning)
        return;
    mStepScheduled = true;
    QMetaObject::invokeMethod(this, &ProjectThemePackChange::step, Qt::QueuedConnection);
}

void ProjectThemePackChange::step()
{
    mStepScheduled = false;
    if (!mRunning)
        return;
    Project *project = mProject;
    if (!project || project->isBackgroundWorkStopped()) {
        stop();
        return;
    }
    // The applier reads the template design: a design that went ends the layouts here.
    if (!mTemplate)
        mNextSheet = int(mSheets.size());
    while (mNextSheet < mSheets.size()) {
        Sheet *sheet = mSheets.at(mNextSheet++);
        if (!sheet || !project->sheets().contains(sheet))
            continue;
        mApplier->changeSheetLayout(sheet, mAutoLayout);
        scheduleStep();
        return;
    }
    finish();
}

void ProjectThemePackChange::finish()
{
    Project *project = mProject;
    mApplier.reset();
    if (const Project *design = mTemplate) {
        project->setUsedThemePackProjectId(design->documentId());
        Calendar *calendar = project->calendar();
        if (calendar && design->calendar())
            calendar->applyValuesFrom(design->calendar(), !mAutoLayout);
    }
    mRunning = false;
    project->endMacro();
    emit project->thempackChanged();
    deleteLater();
}

void ProjectThemePackChange::stop()
{
    if (!mRunning)
        return;
    mRunning = false;
    mApplier.reset();
    if (Project *project = mProject)
        project->endMacro();
    deleteLater();
}

// ---- the project's side

bool Project::changeThemePack(Project *templateProject, bool)
{
    if (!templateProject || mSheets.isEmpty())
        return true;
    if (mThemePackChange && mThemePackChange->isRunning()) {
        qWarning() << "Project::changeThemePack - a theme-pack change is running; the new one is ignored";
        return true;
    }
    GoogleAnalyticsManager::instance()->sendEvent(AnalyticsCategory::Project,
                                                  QStringLiteral("ChangeThemepack"), QString(), -1);
    emit longRunningProcessStarted(tr("ThemePack is changing..."));
    beginMacro(tr("ThemePack changed"));
    const bool autoLayout = mProduct && mProduct->supportsAutoLayout();
    mThemePackChange = new ProjectThemePackChange(this, templateProject, autoLayout);
    mThemePackChange->start();
    return true;
}

bool Project::isThemePackChangeRunning() const
{
    return mThemePackChange && mThemePackChange->isRunning();
}

void Project::stopThemePackChange()
{
    if (mThemePackChange)
        mThemePackChange->stop();
}

void Project::applyPreset(const ThemePackPreset *preset)
{
    if (!preset)
        return;
    beginMacro(tr("Change Preset"));
    for (Sheet *sheet : std::as_const(mSheets))
        sheet->applyPresetBackgroundColors(preset);
    mUsedThemePackPreset = preset->identifier();
    endMacro();
}
