// Edit command handler: the commands that change the sheet list or many sheets at once. Adding
// and removing sheets, "Apply Layout" (one sheet's layout on every page of its kind) and, in the
// designer mode, the background changes of the theme-pack designs.
//
// "Apply Layout" changes the model, its undo stack and through them the graphics, which all live
// on the GUI thread: after its macro is opened and the progress overlay shown, it lays out sheets
// for up to 8 ms per queued GUI-thread step, so the overlay paints and the view stays responsive, and
// closes the macro after the last step (or when the project stops its background work).
#include "gui/ActionHandler.h"

#include "core/ApplicationConstants.h"
#include "graphics/GraphicsScene.h"
#include "gui/DocumentManager.h"
#include "model/BackgroundImageItem.h"
#include "model/Product.h"
#include "model/ProductManager.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "model/ThemePack.h"
#include "services/GoogleAnalyticsManager.h"
#include "util/ThemePackManager.h"
#include "util/ThemePackSheetApplier.h"

#include <QAction>
#include <QDebug>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

constexpr int kDoublePageLayout = 8;
constexpr int kLeftPageLayout = 2;
constexpr int kRightPageLayout = 4;

bool isFoldedCard(const Project *project)
{
    return project && project->productType() == int(Product::ProductType::CardFolded);
}

// Whether a sheet of that type takes a layout of the element kind.
bool takesLayout(int sheetType, int elementType, bool foldedCard)
{
    switch (elementType) {
    case kDoublePageLayout:
        return sheetType == Sheet::DoublePage || sheetType == Sheet::CalenderPage ||
               sheetType == Sheet::FirstAndLast || sheetType == Sheet::Canvas || sheetType == Sheet::Poster ||
               sheetType == Sheet::Acryl;
    case kLeftPageLayout:
        return !foldedCard && (sheetType == Sheet::DoublePage || sheetType == Sheet::LastPage);
    case kRightPageLayout:
        return !foldedCard && (sheetType == Sheet::FirstPage || sheetType == Sheet::DoublePage);
    default:
        return false;
    }
}

// The queued GUI-thread steps of one "Apply Layout": target sheets for up to 8 ms each, then the
// layout sheet leaves the template project and the macro closes.
class LayoutApplySteps : public QObject
{
public:
    LayoutApplySteps(QObject *parent, Project *project, Project *templateProject, Sheet *layoutSheet,
                     int elementType, const QList<Sheet *> &targets, std::function<void()> done)
        : QObject(parent), mProject(project), mTemplateProject(templateProject), mLayoutSheet(layoutSheet),
          mElementType(elementType), mDone(std::move(done))
    {
        for (Sheet *sheet : targets)
            mTargets.append(sheet);
        // A project that stops its background work (it is being closed) ends the steps at once.
        connect(project, &Project::backgroundWorkStopping, this, [this] { finish(); });
    }

    void scheduleStep()
    {
        QMetaObject::invokeMethod(
            this, [this] { step(); }, Qt::QueuedConnection);
    }

private:
    void step()
    {
        if (mFinished)
            return;
        if (!mProject || mProject->isBackgroundWorkStopped() || !mLayoutSheet || mNext >= mTargets.size()) {
            finish();
            return;
        }
        // As many sheets as fit in a short stretch, so that the overlay and the view still paint
        // between steps while the event loop's turns add little to the run.
        QElapsedTimer stretch;
        stretch.start();
        do {
            Sheet *sheet = mTargets.at(mNext++).data();
            if (sheet && sheet->project() == mProject)
                sheet->applyLayout(mLayoutSheet, mElementType, false, true);
            emit mProject->longRunningProcessStep(double(mNext) / double(mTargets.size()));
            // A receiver of the report may have stopped the project's work.
            if (mFinished || !mProject || mProject->isBackgroundWorkStopped())
                break;
        } while (mNext < mTargets.size() && stretch.elapsed() < kStepMs);
        scheduleStep();
    }

    // The longest a step goes on laying out further sheets.
    static constexpr qint64 kStepMs = 8;

    void finish()
    {
        if (mFinished)
            return;
        mFinished = true;
        if (mTemplateProject && mLayoutSheet) {
            mTemplateProject->suspendUndo();
            mTemplateProject->removeSheets({mLayoutSheet.data()});
            mTemplateProject->resumeUndo();
        }
        if (mLayoutSheet)
            mLayoutSheet->deleteLater();
        if (mProject) {
            mProject->endMacro();
            emit mProject->longRunningProcessFinished();
        }
        if (mDone)
            mDone();
        deleteLater();
    }

    QPointer<Project> mProject;
    QPointer<Project> mTemplateProject;
    QPointer<Sheet> mLayoutSheet;
    const int mElementType;
    QList<QPointer<Sheet>> mTargets;
    qsizetype mNext = 0;
    bool mFinished = false;
    std::function<void()> mDone;
};

// The first design of the layout pack for the product; one for the product's theme-pack base
// product is made when there is none. Null without layout pack or when none can be made.
Project *layoutTemplateProject(Product *product)
{
    ThemePack *pack = ThemePackManager::instance()->layoutThemePack();
    if (!pack || !product)
        return nullptr;
    if (Project *design = pack->projectsForProduct(product).value(0))
        return design;
    Product *base = ProductManager::instance()->themePackBaseProduct(product);
    QString error;
    const std::unique_ptr<Project> empty(base ? Project::createEmpty(base, true, error) : nullptr);
    if (!empty) {
        qWarning().noquote() << "ActionHandler - no layout design could be made:" << error;
        return nullptr;
    }
    return pack->addProject(empty.get());
}

} // namespace

// ---- adding and removing sheets

void ActionHandler::onAddSheet(int index, const Project *from)
{
    mAddSheetRequests.append(index);
    notify("onAddSheet");
    const EditorSelectionState context = actionContext();
    Project *project = context.project;
    if (!context.editorWidget || !project || mLayoutApplyRunning || (from && from != project))
        return;
    int count = 1;
    if (const auto *entry = qobject_cast<const QAction *>(sender())) {
        bool ok = false;
        const int data = entry->data().toInt(&ok);
        if (ok && data >= 1)
            count = data;
    }
    if (index < 0)
        index = sheetInsertIndex(context);
    // A request the project refuses (an add-page button still shown after the last allowed
    // sheet came in) records no empty step.
    if (index < 0 || !project->canInsertNewSheets(index, count))
        return;
    GoogleAnalyticsManager::instance()->sendEvent(AnalyticsCategory::Overview, QStringLiteral("SheetAdd"));
    const Product *product = project->product();
    const int pages = count * (product ? std::max(1, product->pagesPerSheet()) : 1);
    project->beginMacro(tr("%1 Sheets added").arg(pages));
    const QList<Sheet *> created = project->insertNewSheets(index, count);
    if (context.scene && context.displayModeFlags.has(SceneFlags::OverviewShown))
        context.scene->selectOverviewSheets(created);
    project->endMacro();
}

void ActionHandler::onRemoveSheet(bool isFromContextMenu, const Project *from)
{
    notify("onRemoveSheet");
    const EditorSelectionState context = actionContext();
    Project *project = context.project;
    if (!context.editorWidget || !project || mLayoutApplyRunning || (from && from != project))
        return;
    QList<Sheet *> sheets = context.selection.sheets();
    if (sheets.isEmpty() && context.displayModeFlags.has(SceneFlags::SheetShown) && project->currentSheet())
        sheets.append(project->currentSheet());
    if (sheets.isEmpty())
        return;
    const Product *product = project->product();
    const bool designer = themePackDesignerMode();

    if (project->canRemoveSheets(sheets)) {
        if (!designer && product && product->pageCountStep() > 1) {
            const QString question = sheets.size() > 1
                                         ? tr("Do you really want to remove the selected sheets?")
                                         : tr("Do you really want to remove the selected sheet?");
            if (QMessageBox::question(nullptr, tr("Remove Sheet"), question,
                                      QMessageBox::Yes | QMessageBox::No,
                                      QMessageBox::Yes) != QMessageBox::Yes)
                return;
        }
        GoogleAnalyticsManager::instance()->sendEvent(
            AnalyticsCategory::Overview,
            isFromContextMenu ? QStringLiteral("SheetDeleteContextMenu") : QStringLiteral("SheetDelete"));
        if (context.scene)
            context.scene->onSceneSelectionChanged({});
        project->removeSheets(sheets);
        return;
    }

    // Why not: the later rule replaces the earlier.
    QString text = tr("Die Änderung der Seitenzahl ist nur in %1er-Schritten möglich. Mit der Taste %2 + "
                      "Mausklick können Sie mehrere Doppelseiten auswählen.")
                       .arg(product ? product->pageCountStep() : 1)
                       .arg(QStringLiteral("Strg"));
    const int left = Project::pageCount(project->sheets()) - Project::pageCount(sheets);
    if ((product && left < product->pageCountMin()) || isFoldedCard(project))
        text = tr("The minimum number of pages may not be exceeded. Please select less pages.");
    for (const Sheet *sheet : std::as_const(sheets)) {
        const int type = sheet->type();
        if (type == Sheet::FirstPage || type == Sheet::LastPage) {
            text = tr("The first or last page can not be removed.");
            break;
        }
        if (type == Sheet::Cover || type == Sheet::FirstAndLast || type == Sheet::BackCover) {
            text = tr("The Cover can not be removed.");
            break;
        }
    }
    QMessageBox::information(nullptr, tr("Sheet cant be removed"), text, QMessageBox::Ok);
}

// ---- applying a layout

void ActionHandler::onLayoutApply()
{
    notify("onLayoutApply");
    const QObject *entry = sender();
    if (!entry)
        return;
    if (entry == mActions[ApplyLayoutDoubleAction].data() || entry == mActions[ApplyLayoutAction].data())
        onLayoutApply(DataTypes::FullPage);
    else if (entry == mActions[ApplyLayoutLeftAction].data())
        onLayoutApply(DataTypes::LeftPage);
    else if (entry == mActions[ApplyLayoutRightAction].data())
        onLayoutApply(DataTypes::RightPage);
}

void ActionHandler::onLayoutApply(DataTypes::BackgroundPosition position)
{
    static const char *const kNotified[] = {"onLayoutApply(0)", "onLayoutApply(1)", "onLayoutApply(2)",
                                            "onLayoutApply(3)"};
    notify(position >= DataTypes::FullPage && position <= DataTypes::Spine ? kNotified[position]
                                                                           : "onLayoutApply(position)");
    const EditorSelectionState context = actionContext();
    Project *project = context.project;
    if (!context.editorWidget || !project || mLayoutApplyRunning)
        return;
    const QList<Sheet *> selected = context.selection.sheets();
    if (selected.size() != 1)
        return;
    QPointer<Sheet> source = selected.constFirst();
    if (QMessageBox::question(
            nullptr, tr("Apply Layout"),
            tr("By applying the layout the current Layout will be overwritten! Are you sure ?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) != QMessageBox::Yes)
        return;
    // The question ran an event loop: the project or the sheet may be gone.
    const QPointer<Project> guard(project);
    if (!guard || !source || source->project() != project || mLayoutApplyRunning)
        return;

    GoogleAnalyticsManager *analytics = GoogleAnalyticsManager::instance();
    if (context.displayModeFlags.has(SceneFlags::SheetShown))
        analytics->sendEvent(AnalyticsCategory::Detailview, QStringLiteral("ApplyLayout"));
    else if (context.displayModeFlags.has(SceneFlags::OverviewShown))
        analytics->sendEvent(AnalyticsCategory::Overview, QStringLiteral("ApplyLayout"));
    analytics->sendEvent(AnalyticsCategory::Project, position == DataTypes::FullPage
                                                         ? QStringLiteral("ChangeGlobalDoublePageLayout")
                                                         : QStringLiteral("ChangeGlobalSinglePageLayout"));

    const int elementType = position == DataTypes::LeftPage    ? kLeftPageLayout
                            : position == DataTypes::RightPage ? kRightPageLayout
                                                               : kDoublePageLayout;
    Project *templateProject = layoutTemplateProject(project->product());
    if (!templateProject || !templateProject->product())
        return;
    std::unique_ptr<Sheet> created(
        ThemePackSheetApplier::createTypedSheet(elementType, templateProject->product()));
    if (!created)
        return;
    // The template project only lends the layout sheet its product for the time of the steps: it
    // records no undo step that could hold the sheet after it is gone.
    Sheet *layoutSheet = created.release();
    templateProject->suspendUndo();
    templateProject->appendSheets({layoutSheet});
    templateProject->resumeUndo();
    if (!templateProject->sheets().contains(layoutSheet)) {
        delete layoutSheet;
        return;
    }
    if (!ThemePackSheetApplier::applyTemplateSheet(elementType, source, layoutSheet)) {
        templateProject->suspendUndo();
        templateProject->removeSheets({layoutSheet});
        templateProject->resumeUndo();
        delete layoutSheet;
        return;
    }

    QList<Sheet *> targets;
    const bool foldedCard = isFoldedCard(project);
    const QList<Sheet *> sheets = project->sheets();
    for (Sheet *sheet : sheets) {
        if (sheet != source && takesLayout(sheet->type(), elementType, foldedCard))
            targets.append(sheet);
    }

    if (context.scene)
        context.scene->onSceneSelectionChanged({});
    project->beginMacro(tr("Apply Layout"));
    emit project->longRunningProcessStarted(tr("Apply Layout"));
    mLayoutApplyRunning = true;
    QPointer<ActionHandler> handler(this);
    auto *steps =
        new LayoutApplySteps(this, project, templateProject, layoutSheet, elementType, targets, [handler] {
            if (handler)
                handler->mLayoutApplyRunning = false;
        });
    steps->scheduleStep();
}

// ---- designer background commands

void ActionHandler::onChangeBackgroundMode()
{
    notify("onChangeBackgroundMode");
    const EditorSelectionState context = actionContext();
    Project *project = context.project;
    if (!context.editorWidget || !project || mLayoutApplyRunning ||
        !context.selection.has(SelectionSummary::HasSheets))
        return;
    const auto shownHash = [](const BackgroundImageItem *box) {
        return box && box->hasContent() ? box->imageHash() : QString();
    };
    const QList<Sheet *> sheets = context.selection.sheets();
    for (Sheet *sheet : sheets) {
        BackgroundImageItem *full = sheet->backgroundImageItem(DataTypes::FullPage);
        BackgroundImageItem *left = sheet->backgroundImageItem(DataTypes::LeftPage);
        BackgroundImageItem *right = sheet->backgroundImageItem(DataTypes::RightPage);
        const QString fullHash = shownHash(full);
        if (sheet->mode() == 1 && !fullHash.isEmpty()) {
            for (BackgroundImageItem *page : {right, left}) {
                if (page)
                    page->registerImageData(fullHash, project, false);
            }
            continue;
        }
        BackgroundImageItem *chosen = !shownHash(left).isEmpty() ? left : right;
        const QString hash = shownHash(chosen);
        if (full && !hash.isEmpty())
            full->registerImageData(hash, project, false);
    }
}

void ActionHandler::onPasteBackground()
{
    notify("onPasteBackground");
    const EditorSelectionState context = actionContext();
    Project *project = context.project;
    if (!context.editorWidget || !project || mLayoutApplyRunning ||
        !context.selection.has(SelectionSummary::HasSheets))
        return;
    Sheet *source = context.selection.sheets().value(0);
    if (!source)
        return;
    QList<Project *> projects;
    const QObject *entry = sender();
    if (entry && entry == mActions[ThemePackBackgroundToAllProjectsAction].data())
        projects = documentManager()->projects();
    else if (entry && entry == mActions[ThemePackBackgroundToProjectAction].data())
        projects = {project};
    for (Project *target : std::as_const(projects)) {
        if (!target)
            continue;
        target->beginMacro(QStringLiteral("Apply Background Style"));
        const QList<Sheet *> sheets = target->sheets();
        for (Sheet *sheet : sheets) {
            if (sheet != source && sheet->type() == source->type())
                sheet->copyBackgroundFrom(source);
        }
        target->endMacro();
    }
}
