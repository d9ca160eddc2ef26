// The application controller: the theme-pack designer commands and the commands that open the
// design choice of the active project (the side bar's Design tab, the layout switcher).
#include "gui/DocumentManager.h"

#include "core/ApplicationConstants.h"
#include "core/ApplicationFolders.h"
#include "core/SingleBackgroundThread.h"
#include "graphics/ControlActor.h"
#include "graphics/GraphicsScene.h"
#include "graphics/SheetOrbit.h"
#include "gui/DrawingProjectWidget.h"
#include "gui/MainWindow.h"
#include "model/Project.h"
#include "model/ThemePack.h"
#include "services/GoogleAnalyticsManager.h"

#include <QDebug>
#include <QFileDialog>
#include <QMessageBox>

namespace {

// Both the New and the Open command end here while mThemePack is set, before a pack is created or
// a file dialog appears. As a free function it has no tr() of its own, so the texts go through
// DocumentManager::tr and stay in the controller's translation context.
void warnThemePackOpen(QWidget *parent)
{
    QMessageBox::warning(parent, DocumentManager::tr("ThemePack is open"),
                         DocumentManager::tr("Only one ThemePack can be opened. Please close your opened "
                                             "ThemePack first!"),
                         QMessageBox::Ok);
}

} // namespace

void DocumentManager::onNewThemePack()
{
    if (mThemePack) {
        warnThemePackOpen(dialogParent());
        return;
    }
    QString error;
    ThemePack *pack = nullptr;
    if (themePackDesignerMode()) {
        pack = ThemePack::createNew(error);
        // A pack that addDocument refuses never reached the registry, so it is still ours to
        // discard. The return skips the null check below, which reports a failed creation, not a
        // refused registration.
        if (pack && !addDocument(pack, false)) {
            discardUnregisteredDocument(pack);
            return;
        }
    }
    if (!pack)
        QMessageBox::warning(dialogParent(), tr("ThemePack error"), error, QMessageBox::Ok);
}

void DocumentManager::onOpenThemePack()
{
    if (mThemePack) {
        warnThemePackOpen(dialogParent());
        return;
    }
    const QString path = documentFileDialog(false, false, true, dialogParent());
    if (!path.isEmpty())
        openDocument(path);
}

namespace {

// The flows' result goes into the open theme pack as a copy; the flow's own project is released.
void addResultToThemePack(DocumentManager *manager, Project *result)
{
    // The pack is asked for again here, because the flow ends some time after the command began
    // and the pack checked then may have been closed meanwhile.
    ThemePack *pack = manager->themePack();
    if (!pack || !result)
        return;
    Project *copy = pack->addProject(result);
    // The copy has to be known to the pack and to the controller. When the controller refuses it,
    // it is taken back out of the pack, and only what removeProject returns is deleted, since that
    // is what the pack has let go of.
    if (copy && !manager->addDocument(copy, true)) {
        if (Project *removed = pack->removeProject(copy))
            delete removed;
    }
}

} // namespace

void DocumentManager::onAddThemePackProject()
{
    if (!mThemePack) {
        qDebug() << Q_FUNC_INFO << "No ThemePack is open!";
        return;
    }
    if (mMainWindow)
        mMainWindow->startAddThemePackProject([this](Project *project) {
            // The copy has to be made before the flow's project is discarded, as it is made from
            // that project.
            addResultToThemePack(this, project);
            discardUnregisteredDocument(project);
        });
}

void DocumentManager::onCopyThemePackProjectToNewFormat()
{
    if (!mThemePack) {
        qDebug() << Q_FUNC_INFO << "No ThemePack is open!";
        return;
    }
    if (mMainWindow)
        mMainWindow->startCopyThemePackProjectToNewFormat([this](Project *project) {
            addResultToThemePack(this, project);
            discardUnregisteredDocument(project);
        });
}

void DocumentManager::onRemoveThemePackProject()
{
    if (!mThemePack) {
        qDebug() << Q_FUNC_INFO << "No ThemePack is open!";
        return;
    }
    // Held in a local, so that the steps below work on the same project even if the active one
    // changes on the way.
    Project *project = mActiveProject;
    if (!project) {
        qDebug() << Q_FUNC_INFO << "No Active Project to remove!";
        return;
    }
    // The pack lets go first. If it refuses, nothing has happened yet and the project stays open
    // and registered; destroying the document first would leave the pack listing a project that is
    // no longer open.
    if (!mThemePack->removeProject(project)) {
        qDebug() << Q_FUNC_INFO << "Project can't not be removed from ThemePack!";
        return;
    }
    destroyDocument(project, true);
    // The pack no longer lists it: the project is ours now (the registry leaves designs alone).
    if (SingleBackgroundThread::waitForGuard(project, 0))
        delete project;
    else
        qWarning() << Q_FUNC_INFO << "background work still runs, the removed design is kept";
}

void DocumentManager::onCreateThemePackFromProjects()
{
    if (mThemePack || !mActiveProject)
        return;
    QString error;
    ThemePack *pack = ThemePack::createNew(error);
    if (!pack) {
        qDebug() << Q_FUNC_INFO << "can not create ThemePack" << error;
        return;
    }
    bool added = true;
    // The first refusal ends the loop and nothing is saved: with three projects of which the
    // second fails, the pack holds one copy and is discarded below without a save.
    for (Project *project : std::as_const(mProjects)) {
        if (!pack->addProject(project)) {
            added = false;
            break;
        }
    }
    if (added)
        onSaveAs(pack);
    else
        qDebug() << Q_FUNC_INFO << "error appending project to themepack";
    // Never registered: the pack goes with its copies (and its file when it was not saved).
    discardUnregisteredDocument(pack);
}

namespace {

// Common end of both export commands; the pack must not be null. A failed export shows the text
// that exportTo left in error.
void exportThemePack(ThemePack *pack, const QString &folder, QWidget *parent)
{
    QString error;
    if (pack->exportTo(folder, error, true))
        QMessageBox::information(parent, DocumentManager::tr("ThemePack export"),
                                 DocumentManager::tr("ThemePack successfully exported."), QMessageBox::Ok);
    else
        QMessageBox::critical(parent, DocumentManager::tr("The ThemePack could not be exported."), error,
                              QMessageBox::Ok);
}

} // namespace

void DocumentManager::onExportThemePack()
{
    if (!mThemePack)
        return;
    const QString folder = QFileDialog::getExistingDirectory(nullptr, tr("get Export directory"),
                                                             desktopDirectory(), QFileDialog::ShowDirsOnly);
    // The folder dialog runs its own event loop, in which the pack can be closed. mThemePack is
    // therefore tested a second time, as exportThemePack uses the pointer unchecked.
    if (folder.isEmpty() || !mThemePack)
        return;
    exportThemePack(mThemePack, folder, dialogParent());
}

void DocumentManager::onExportThemePackToFolder()
{
    if (!mThemePack)
        return;
    // The fixed theme-pack folder takes the place of the dialog. No event loop runs between the
    // check above and the export, so one test of mThemePack is enough here.
    const QString folder = themePacksDirectory();
    if (folder.isEmpty())
        return;
    exportThemePack(mThemePack, folder, dialogParent());
}

void DocumentManager::onChangeDocumentIds()
{
    if (mThemePack)
        mThemePack->renewDocumentIds();
}

void DocumentManager::onChangeThemePackPreset() {}

void DocumentManager::onChangeThemePack()
{
    // A project without an editor page yields a null value, so neither the event nor the tab
    // request is sent.
    if (!mProjectWidgets.value(mActiveProject))
        return;
    GoogleAnalyticsManager::instance()->sendEvent(AnalyticsCategory::App,
                                                  QStringLiteral("OpenChangeThemePack"), QString());
    emit onSideBarTabChangeRequested(DataTypes::DesignTab);
}

void DocumentManager::onChangeThemePackSheet(DataTypes::Location location)
{
    // The cast gives null both for a project without a page and for a page of another kind; either
    // way nothing happens.
    auto *page = qobject_cast<DrawingProjectWidget *>(mProjectWidgets.value(mActiveProject));
    if (!page)
        return;
    GoogleAnalyticsManager::instance()->sendEvent(AnalyticsCategory::Detailview,
                                                  location == DataTypes::LeftLocation
                                                      ? QStringLiteral("OpenChangeThemePackLeft")
                                                      : QStringLiteral("OpenChangeThemePackDouble"),
                                                  QString());
    GraphicsScene *scene = page->graphicsScene();
    if (!scene)
        return;
    // The scene is told of an empty selection before the switcher opens, so the switcher is not
    // opened on top of controls for a selected item.
    scene->onSceneSelectionChanged({});
    // The switcher hangs on the current sheet's orbit and its control actor. If either is missing,
    // nothing opens, although the analytics event has already been sent.
    SheetOrbit *orbit = scene->sheetOrbit(mActiveProject->currentSheet());
    if (ControlActor *actor = orbit ? orbit->controlActor() : nullptr)
        actor->openLayoutSwitcher(int(location));
}

void DocumentManager::onChangeLeftTemplate()
{
    onChangeThemePackSheet(DataTypes::LeftLocation);
}

void DocumentManager::onChangeRightTemplate()
{
    onChangeThemePackSheet(DataTypes::RightLocation);
}

void DocumentManager::onChangeDoubleTemplate()
{
    onChangeThemePackSheet(DataTypes::DoubleLocation);
}
