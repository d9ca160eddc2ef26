// The controller's menus on real projects: the File menu per current document, the Project and
// View menus per product and display mode, the Settings, About and Help menus with their choices,
// the refresh calls, the View shortcuts against text input, and the Settings commands with their
// stored values, signals and analytics events. The menus that depend on what a process finds at
// its start (dictionaries, the graphics switch, style files, the build variant) are read from the
// second process `menus_probe`.
#include "DialogResponder.h"
#include "GoogleStandInServer.h"
#include "InstallationConfigFixture.h"
#include "RegistryFixture.h"
#include "SignalRecorder.h"
#include "TestMain.h"

#include "core/ApplicationConstants.h"
#include "core/FlickrAccount.h"
#include "core/UserDefault.h"
#include "graphics/DrawingView.h"
#include "graphics/GraphicsScene.h"
#include "graphics/TextItemGraphics.h"
#include "gui/ActionHandler.h"
#include "gui/ApplicationStyleLoader.h"
#include "gui/DocumentManager.h"
#include "gui/DrawingProjectWidget.h"
#include "gui/Menu.h"
#include "gui/web/LicenseDialog.h"
#include "model/Layer.h"
#include "model/Product.h"
#include "model/Sheet.h"
#include "model/TextItem.h"
#include "model/ThemePackPreset.h"
#include "services/GAnalytics.h"
#include "services/GoogleAnalyticsManager.h"
#include "services/GooglePhotosPickerManager.h"
#include "util/ExternalLinkLoader.h"

#include <QAction>
#include <QActionGroup>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenuBar>
#include <QProcess>
#include <QSettings>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>

#include <memory>

using namespace velmora::test;
using Response = StandInHttpServer::Response;

namespace {

// The visible entries of a menu: texts, separators as "-".
QStringList visibleTexts(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *action : menu->actions()) {
        if (action->isVisible())
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    return texts;
}

// Includes the hidden entries, for checks of a menu's full content and order. "Use OpenGL on/off",
// for example, is hidden but keeps its place in the Settings menu.
QStringList allTexts(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

// The entry of a menu at a path of texts ("Change this Themepack>This Double page").
QAction *entry(const QMenu *menu, const QString &path)
{
    // The path is walked one menu level per part. "Start with>Standard" first finds the action
    // "Start with", steps into its submenu and returns the action "Standard" found there. Texts
    // are compared exactly, and a missing part gives null.
    const QStringList parts = path.split(QLatin1Char('>'));
    const QMenu *current = menu;
    QAction *found = nullptr;
    for (const QString &part : parts) {
        // Reset for each level, so a part that is not found cannot return the action of the level
        // above.
        found = nullptr;
        if (!current)
            return nullptr;
        for (QAction *action : current->actions()) {
            if (action->text() == part) {
                found = action;
                break;
            }
        }
        if (!found)
            return nullptr;
        // Null for a plain entry. That is fine for the last part of a path; if more parts follow,
        // the next turn of the loop returns null.
        current = found->menu();
    }
    return found;
}

// The entries whose text begins with `prefix` (the File entries that carry a title).
QAction *entryStartingWith(const QMenu *menu, const QString &prefix)
{
    // The first match wins, so the prefix must be narrow enough. Callers pass the opening quote
    // with it: `Save "` matches the entry with a title but not "Save As...".
    for (QAction *action : menu->actions()) {
        if (action->text().startsWith(prefix))
            return action;
    }
    return nullptr;
}

// Whether a hidden entry is switched on: a hidden action reports itself disabled, and shown again
// it takes the state it was given.
bool enabledWhenShown(QAction *action)
{
    // The visibility is put back before returning, so a caller can go on checking that the entry
    // is hidden.
    const bool visible = action->isVisible();
    action->setVisible(true);
    const bool enabled = action->isEnabled();
    action->setVisible(visible);
    return enabled;
}

// The analytics actions sent since the last clear.
QStringList sentActions()
{
    QStringList actions;
    // An event is a text with parts divided by slashes, and the action is the second part:
    // "a/OpenTutorials/b" gives "OpenTutorials".
    for (const QString &event : RegistryFixture::events())
        actions << event.section(QLatin1Char('/'), 1, 1);
    return actions;
}

// Receives the addresses that the menus hand to QDesktopServices, in order. Nothing is opened, so
// a test can trigger a link entry and read what would have been shown.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    void open(const QUrl &url) { urls.append(url); }
};

// A theme pack file with one design titled "P" and `presets` further presets, the pack titled
// "T"; its path.
QString themePackFile(const QString &name, int presets)
{
    // Builds the pack in memory and keeps only the saved file. An empty string means that creating
    // the pack, adding its project or saving failed; the error text is not passed on.
    QString error;
    std::unique_ptr<ThemePack> pack(ThemePack::createNew(error));
    if (!pack)
        return QString();
    pack->setTitle(QStringLiteral("T"));
    std::unique_ptr<Project> source(RegistryFixture::newProject(QStringLiteral("P")));
    if (!source || !pack->addProject(source.get()))
        return QString();
    for (int i = 0; i < presets; ++i)
        pack->appendPreset(new ThemePackPreset);
    const QString path =
        QDir(RegistryFixture::projectsFolder()).filePath(name + QStringLiteral(".themepack"));
    // Tests may ask for the same name again, so a file left from before is removed and cannot pass
    // for the result of this save.
    QFile::remove(path);
    return pack->saveAs(path, error) ? path : QString();
}

} // namespace

// The controller and its menus live for the whole process, while each test function gets its own
// window and projects through the fixture. Menu states and stored settings therefore carry over
// between functions, and QtTest runs these in the order declared here: the checks of the state at
// creation come before the tests that change the settings.
class TestApplicationMenus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void fileMenuWithNothingOpen();
    void fileMenuFollowsTheCurrentDocument();
    void fileMenuThemePack();
    void titlesAreShownLiterally();
    void menuBarOrderAndWindowEntries();

    void expertModeFollowsTheProduct_data();
    void expertModeFollowsTheProduct();
    void templateEntries_data();
    void templateEntries();
    void changePresetInTheOverview();
    void optimizeNeedsASavedProject();
    void viewEntriesAndEditingSwitches();
    void previewDrawingHidesTheSelector();
    void viewShortcutsAndTextInput();

    void settingsMenuAtCreation();
    void choicesAtCreation();
    void referenceLineEntryFollowsTheSetting();
    void aboutMenu();
    void helpMenu();
    void updateMenusOrderAndEditingSwitch();
    void disconnectEntryFollowsTheToken();

    void styleCommands();
    void toggleStyleSheet_data();
    void toggleStyleSheet();
    void choiceSlotsNeedTheirEntry();
    void performanceAndSpellCheckChoices();
    void switchesStoreAndReport_data();
    void switchesStoreAndReport();
    void textEditZoomStoresTheEntry();
    void itemClipboardEntry();
    void analyticsConsent_data();
    void analyticsConsent();
    void consentFromTheStartScreen();
    void disconnectGoogle_data();
    void disconnectGoogle();
    void disconnectOtherSources();

    void probeSpellCheckMenu_data();
    void probeSpellCheckMenu();
    void probeStartWithAndVariant_data();
    void probeStartWithAndVariant();
    void probeLanguageByExactCode_data();
    void probeLanguageByExactCode();
    void probeBadInput();

private:
    // Null when no project page is active, since qobject_cast passes a null pointer through.
    DrawingProjectWidget *activePage() const
    {
        return qobject_cast<DrawingProjectWidget *>(mManager->activeProjectWidget());
    }
    Project *openNew(const QString &productId, const QString &title = QStringLiteral("Book"));
    void showMode(int mode);
    QJsonObject runProbe(const QStringList &arguments, const QString &resourcesDir = QString());

    // Made in init and released in cleanup, so no test function sees the window of another.
    std::unique_ptr<RegistryFixture> mFixture;
    // Not owned. It is fetched once in initTestCase and stays the same for all test functions.
    DocumentManager *mManager = nullptr;
    UrlRecorder mUrls;
    GoogleStandInServer mGoogle;
};

void TestApplicationMenus::initTestCase()
{
    // The check states at creation come from these: none is the default.
    UserDefault *store = UserDefault::instance();
    store->setRulerActive(false);
    store->setReferenceLineFixed(true);
    UserDefault::setShowTooltips(false);
    UserDefault::setTextEditZoom(true);
    UserDefault::setUseFaceDetection(false);
    UserDefault::setAutomaticSidebarSwitch(false);
    UserDefault::setPerformanceOption(0);
    UserDefault::setApplicationStyle(3);
    // The settings above must be stored before the controller exists: settingsMenuAtCreation and
    // choicesAtCreation compare the menus with exactly these values.
    RegistryFixture::setUpProcess();
    QVERIFY(mGoogle.start());
    QVERIFY(!useInstallationConfig(mGoogle.installationLines()).isEmpty());
    // Every entry finds its command.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("connectEntry - no command")));
    mManager = RegistryFixture::manager();
    // The schemes the menus may use all lead to the recorder, so a triggered entry starts neither
    // a browser nor a mail program. "file" is among them so that an attempt to open a local path
    // would be recorded too.
    for (const char *scheme : {"https", "http", "mailto", "file"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &mUrls, "open");
    LicenseDialog::registerDialogRunner();
}

void TestApplicationMenus::init()
{
    mFixture = std::make_unique<RegistryFixture>();
    mUrls.urls.clear();
    // Cleared after the fixture is made, so events sent while it was set up do not count for the
    // test.
    RegistryFixture::events().clear();
}

// QtTest calls this after a failed test function as well. What a function changed on the shared
// controller is therefore undone here and not at the function's end, which a failed check would
// skip.
void TestApplicationMenus::cleanup()
{
    mManager->setEditingMenusEnabled(true);
    // Must come before updateMenus below: the observer set in updateMenusOrderAndEditingSwitch
    // holds a reference to a local list that is gone by now.
    DocumentManager::setMenuUpdateObserverForTesting({});
    UserDefault::instance()->setPreviewDrawingMode(false);
    mFixture.reset();
    // The fixture has just been released, so the menus are worked out anew and do not keep the
    // state of the last test's document.
    mManager->updateMenus();
}

// Makes an empty project and hands it to the controller. Returns null when the project cannot be
// created or is not accepted. After success the callers do not delete it; a refused project is
// still owned here and is deleted.
Project *TestApplicationMenus::openNew(const QString &productId, const QString &title)
{
    QString error;
    Project *project = Project::createEmpty(ProductManager::instance()->product(productId), false, error);
    if (!project)
        return nullptr;
    project->setTitle(title);
    // Setting the title is not to count as a change, so the tests start with a project that has
    // nothing to save.
    project->setModified(false);
    if (!mManager->addDocument(project, false)) {
        delete project;
        return nullptr;
    }
    return project;
}

// Needs an open project, as the active page is used without a check. The modes are 0 for the
// overview, 1 for a single page and 2 for the effect view; updateMenus brings the entries in line
// with the new mode.
void TestApplicationMenus::showMode(int mode)
{
    GraphicsScene *scene = activePage()->graphicsScene();
    scene->setDisplayMode(mode, true);
    mManager->updateMenus();
}

// Runs menus_probe to its end and returns the JSON object it prints. The object is empty when the
// process does not start, takes longer than a minute, ends with an error code or prints something
// that is not a JSON object, so callers check isEmpty first.
QJsonObject TestApplicationMenus::runProbe(const QStringList &arguments, const QString &resourcesDir)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The probe shows its widgets on the offscreen platform and so needs no display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Without a folder the variable is left as this process has it.
    if (!resourcesDir.isEmpty())
        environment.insert(QStringLiteral("VELMORA_RESOURCES_DIR"), resourcesDir);
    QProcess probe;
    probe.setProcessEnvironment(environment);
    probe.start(QStringLiteral(VELMORA_MENUS_PROBE), arguments);
    if (!probe.waitForFinished(60000) || probe.exitCode() != 0) {
        // Only the last 2000 bytes of the error output are logged, since the reason for a failure
        // usually stands at the end.
        qWarning() << probe.readAllStandardError().right(2000);
        return QJsonObject();
    }
    return QJsonDocument::fromJson(probe.readAllStandardOutput()).object();
}

// ---- File menu

void TestApplicationMenus::fileMenuWithNothingOpen()
{
    mManager->updateMenus();
    QMenu *file = mManager->fileMenu();
    // Only visible entries are compared, so the theme pack entries, which are hidden without a
    // pack, do not appear in the list.
    QCOMPARE(visibleTexts(file), QStringList({"New Project...", "Open Project...", "Recent Projects", "-",
                                              "Save", "Save As...", "-", "Close", "Close All", "Quit"}));
    const QList<std::pair<QString, bool>> enabled = {
        {"New Project...", true}, {"Open Project...", true}, {"Save", false}, {"Save As...", false},
        {"Close", false},         {"Close All", false},      {"Quit", true}};
    for (const auto &[text, on] : enabled)
        QVERIFY2(entry(file, text)->isEnabled() == on, qPrintable(text));
    const QList<std::pair<QString, QKeySequence::StandardKey>> keys = {
        {"New Project...", QKeySequence::New}, {"Open Project...", QKeySequence::Open},
        {"Save", QKeySequence::Save},          {"Save As...", QKeySequence::SaveAs},
        {"Close", QKeySequence::Close},        {"Quit", QKeySequence::Quit}};
    // The expected keys come from Qt's table for the platform, so the check is not tied to one
    // system. A platform without a key for a command gives an empty list on both sides.
    for (const auto &[text, key] : keys)
        QCOMPARE(entry(file, text)->shortcuts(), QKeySequence::keyBindings(key));
    QVERIFY(!entry(mManager->projectMenu(), "Import images")->isEnabled());
    QCOMPARE(entry(file, "Recent Projects")->menu(), mManager->recentProjectsMenu());
}

void TestApplicationMenus::fileMenuFollowsTheCurrentDocument()
{
    QMenu *file = mManager->fileMenu();
    QVERIFY(mManager->openDocument(RegistryFixture::savedProjectFile(QStringLiteral("Holiday"))));
    Project *project = mManager->activeProject();
    QVERIFY(project);
    // The entry carries the title of the current document. The same QAction is renamed as
    // documents change, so the pointer stays usable after the updates below.
    QAction *save = entry(file, "Save \"Holiday\"");
    QVERIFY(save);
    // A project just read from its file has no changes, so there is nothing to save.
    QVERIFY(!save->isEnabled());
    QVERIFY(entry(file, "Close \"Holiday\"")->isEnabled());
    QVERIFY(entry(file, "Close All")->isEnabled());
    QVERIFY(entry(file, "Save As...")->isEnabled());
    QVERIFY(entry(mManager->projectMenu(), "Import images")->isEnabled());
    QVERIFY(!entry(file, "Export themepack")->isVisible());

    project->setModified(true);
    // The entry is read only after this call, so the test does not depend on setModified
    // refreshing the menus by itself.
    mManager->updateMenus();
    QVERIFY(save->isEnabled());

    // Marked unmodified before closing, since no responder is in place to answer a question about
    // unsaved changes.
    project->setModified(false);
    QVERIFY(mManager->onCloseAll());
    // With nothing open the titles are gone, and the bare texts "Save" and "Close" are found
    // again.
    QVERIFY(entry(file, "Save") && entry(file, "Close"));
    QVERIFY(!entry(file, "Save")->isEnabled());
    QVERIFY(!entry(file, "Close All")->isEnabled());
    QVERIFY(!entry(mManager->projectMenu(), "Import images")->isEnabled());
}

void TestApplicationMenus::fileMenuThemePack()
{
    setThemePackDesignerModeForTesting(true);
    QMenu *file = mManager->fileMenu();
    QVERIFY(mManager->openDocument(themePackFile(QStringLiteral("T"), 0)));
    mManager->activeProject()->setTitle(QStringLiteral("P"));
    QVERIFY(mManager->themePack());
    QVERIFY(mManager->activeProject());
    mManager->updateMenus();
    QVERIFY(entry(file, "Export themepack")->isVisible());
    QVERIFY(entry(file, "Export themepack To Folder")->isVisible());
    // While a pack is open in designer mode, other documents can be neither created nor opened,
    // and the pack's projects cannot be closed together through the entry.
    for (const char *off : {"New Project...", "Open Project...", "Close All"})
        QVERIFY2(!entry(file, off)->isEnabled(), off);
    QAction *add = entry(file, "Add Project to \"T\"...");
    // On a failure the message lists every entry with "|" between them, which shows the text the
    // menu really had.
    QVERIFY2(add, qPrintable(allTexts(file).join(QLatin1Char('|'))));
    // Hidden in the standard build, switched on all the same.
    QVERIFY(!add->isVisible());
    QVERIFY(enabledWhenShown(add));
    QAction *remove = entry(file, "Remove \"P\" from \"T\"");
    QVERIFY(remove);
    QVERIFY(enabledWhenShown(remove));
    // Save names the pack "T" and not its active project "P": with a pack open, the pack is the
    // document that is saved.
    QVERIFY(entry(file, "Save \"T\""));
    QVERIFY(!entry(mManager->projectMenu(), "Import images")->isEnabled());

    // The pack and each of its projects have a modified flag of their own, and all of them must be
    // clear for onCloseAll to pass without a question.
    mManager->themePack()->setModified(false);
    for (Project *project : mManager->projects())
        project->setModified(false);
    QVERIFY(mManager->onCloseAll());
    QVERIFY(!mManager->themePack());
    mManager->updateMenus();
    // The pointers from before still name the same actions. Only the texts change, from the titled
    // form back to the general one.
    QCOMPARE(add->text(), QStringLiteral("Add Project to ThemePack..."));
    QCOMPARE(remove->text(), QStringLiteral("Remove Project from ThemePack"));
    QVERIFY(!enabledWhenShown(add) && !enabledWhenShown(remove));
    QVERIFY(!entry(file, "Export themepack")->isVisible());
    QVERIFY(!entry(file, "Export themepack To Folder")->isVisible());
    QVERIFY(entry(file, "New Project...")->isEnabled());
}

// A single "&" in a menu text marks a shortcut letter and is not shown, so the title's ampersand
// has to be doubled. The quotes inside the title stay as they are: Tom & "Jerry" becomes Save "Tom
// && "Jerry"".
void TestApplicationMenus::titlesAreShownLiterally()
{
    QVERIFY(openNew(kRegistryBook, QStringLiteral("Tom & \"Jerry\"")));
    QMenu *file = mManager->fileMenu();
    // Looked up by its beginning, because the escaped title after it is what the test has to
    // check.
    QAction *save = entryStartingWith(file, QStringLiteral("Save \""));
    QVERIFY(save);
    QCOMPARE(save->text(), QStringLiteral("Save \"Tom && \"Jerry\"\""));
    QCOMPARE(entryStartingWith(file, QStringLiteral("Close \""))->text(),
             QStringLiteral("Close \"Tom && \"Jerry\"\""));
}

void TestApplicationMenus::menuBarOrderAndWindowEntries()
{
    mManager->addMenusToWindow(mFixture->window.get());
    QStringList titles;
    for (const QAction *action : mFixture->window->menuBar()->actions())
        titles << action->text();
    QCOMPARE(titles, QStringList({"File", "Project", "Edit", "View", "Settings", "About", "Help"}));
    const QList<QAction *> windowEntries = mFixture->window->actions();
    for (QMenu *menu : {mManager->fileMenu(), mManager->projectMenu(), mManager->viewMenu(),
                        mManager->settingsMenu(), mManager->aboutMenu(), mManager->helpMenu()}) {
        // The entries are attached to the window as well as to their menus, so their shortcuts
        // have the window as context and do not depend on a menu being open.
        for (QAction *action : menu->actions())
            QVERIFY2(windowEntries.contains(action), qPrintable(action->text()));
    }
    // Entries of nested submenus have to be attached too, not just those directly in a top menu.
    QVERIFY(windowEntries.contains(entry(mManager->helpMenu(), "Start with>Standard")));
}

// ---- Project and View menus

void TestApplicationMenus::expertModeFollowsTheProduct_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<bool>("shown");
    QTest::newRow("photo card") << "Photo_Card_A6" << false;
    QTest::newRow("book") << kRegistryBook << true;
}

// The entry is shown for products that allow free editing, and its check mark is the opposite of
// the project's auto layout. Visibility is checked once per product, the mark after each change.
void TestApplicationMenus::expertModeFollowsTheProduct()
{
    QFETCH(QString, product);
    QFETCH(bool, shown);
    Project *project = openNew(product);
    QVERIFY(project);
    QAction *expert = entry(mManager->projectMenu(), "Expert Mode");
    QCOMPARE(expert->isVisible(), shown);
    // Covers both directions: the mark goes off, on and off again as auto layout is true, false
    // and true.
    for (bool autoLayout : {true, false, true}) {
        project->setAutoLayoutActive(autoLayout);
        mManager->updateMenus();
        QCOMPARE(expert->isChecked(), !autoLayout);
    }
    // Without an active page the entry keeps its last state.
    project->setAutoLayoutActive(false);
    mManager->updateMenus();
    project->setModified(false);
    QVERIFY(mManager->onCloseAll());
    mManager->updateMenus();
    QCOMPARE(expert->isVisible(), shown);
    QVERIFY(expert->isChecked());
}

// The modes are the numbers that showMode takes. The canvas also has a row for mode 2, where the
// expected state is off, as in the overview.
void TestApplicationMenus::templateEntries_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<int>("mode");
    QTest::newRow("canvas overview") << "Canvas_30x20" << 0;
    QTest::newRow("canvas page") << "Canvas_30x20" << 1;
    QTest::newRow("canvas effect") << "Canvas_30x20" << 2;
    QTest::newRow("book overview") << kRegistryBook << 0;
    QTest::newRow("book page") << kRegistryBook << 1;
}

void TestApplicationMenus::templateEntries()
{
    QFETCH(QString, product);
    QFETCH(int, mode);
    Project *project = openNew(product);
    QVERIFY(project);
    // The book's page is a double page.
    Sheet *sheet = project->sheets().constFirst();
    // Takes the first double page. A product without one, such as the canvas, keeps the first
    // sheet chosen above.
    for (Sheet *candidate : project->sheets()) {
        if (candidate->type() == Sheet::DoublePage) {
            sheet = candidate;
            break;
        }
    }
    project->setCurrentSheet(sheet);
    showMode(mode);
    // Template changes need a product that supports them and the page view. In the overview and
    // the effect view this is false for every product, and all three page entries must be off.
    const bool templates = project->product()->supportsTemplates() && mode == 1;
    QMenu *menu = mManager->projectMenu();
    QCOMPARE(entry(menu, "Change this Themepack>This Double page")->isEnabled(),
             templates && sheet->acceptsThemePackElementType(ThemePack::SheetElement));
    // Left and right share one condition: a sheet that takes a left page element is expected to
    // enable both entries.
    const bool single = templates && sheet->acceptsThemePackElementType(ThemePack::LeftPageElement);
    QCOMPARE(entry(menu, "Change this Themepack>This Left page")->isEnabled(), single);
    QCOMPARE(entry(menu, "Change this Themepack>This Right page")->isEnabled(), single);
    // The comparisons above work out their expected values from the model and would also hold if
    // everything were off. This row pins one case that has to be on.
    if (product == kRegistryBook && mode == 1) {
        QCOMPARE(sheet->type(), Sheet::DoublePage);
        QVERIFY(entry(menu, "Change this Themepack>This Double page")->isEnabled());
    }
    // No theme pack was opened here, so there are no presets to change to, whatever the product
    // and mode.
    QVERIFY(!enabledWhenShown(entry(menu, "Change this Themepack>Change Preset")));
}

void TestApplicationMenus::changePresetInTheOverview()
{
    setThemePackDesignerModeForTesting(true);
    QVERIFY(mManager->openDocument(themePackFile(QStringLiteral("presets"), 2)));
    QVERIFY(mManager->activeProject());
    // The presets are counted after the pack was read back from its file, so the entry is tested
    // with presets that really were saved and loaded.
    QCOMPARE(mManager->themePack()->presets().size(), 2);
    // The designer variant offers no template changes: the standard rule, with the pack open.
    setThemePackDesignerModeForTesting(false);
    // The preset belongs to the whole design, so the entry is on in the overview (0) and off again
    // on a single page (1), the reverse of the page entries in templateEntries.
    showMode(0);
    QAction *preset = entry(mManager->projectMenu(), "Change this Themepack>Change Preset");
    QVERIFY(enabledWhenShown(preset));
    QVERIFY(!preset->isVisible());
    showMode(1);
    QVERIFY(!enabledWhenShown(preset));
    setThemePackDesignerModeForTesting(true);
    mManager->themePack()->setModified(false);
    for (Project *project : mManager->projects())
        project->setModified(false);
}

// A new project has no file yet and the entry is off. A project opened from a file turns it on
// without an extra call to updateMenus.
void TestApplicationMenus::optimizeNeedsASavedProject()
{
    QAction *optimize = entry(mManager->projectMenu(), "Optimize Project");
    QVERIFY(openNew(kRegistryBook));
    QVERIFY(!optimize->isEnabled());
    QVERIFY(mManager->openDocument(RegistryFixture::savedProjectFile(QStringLiteral("Saved"))));
    QVERIFY(optimize->isEnabled());
}

void TestApplicationMenus::viewEntriesAndEditingSwitches()
{
    QMenu *view = mManager->viewMenu();
    QMenu *settings = mManager->settingsMenu();
    mManager->updateMenus();
    // Without a document the three sidebar entries are off; further down they are off in the
    // effect view too and on only in the page view.
    for (const char *text : {"My Photos", "Details", "Backgrounds"})
        QVERIFY2(!entry(view, text)->isEnabled(), text);
    QVERIFY(!entry(settings, "Ruler on/off")->isEnabled());

    Project *project = openNew(kRegistryBook);
    QVERIFY(project);
    // The second sheet; value() gives null and not an assertion if the project had only one.
    project->setCurrentSheet(project->sheets().value(1));
    showMode(2);
    for (const char *text : {"My Photos", "Details", "Backgrounds"})
        QVERIFY2(!entry(view, text)->isEnabled(), text);
    showMode(1);
    for (const char *text : {"My Photos", "Details", "Backgrounds"})
        QVERIFY2(entry(view, text)->isEnabled(), text);

    // Ruler and item clipboard belong to free editing: with auto layout on they are disabled, with
    // it off they are enabled.
    for (bool autoLayout : {true, false}) {
        project->setAutoLayoutActive(autoLayout);
        mManager->updateMenus();
        QCOMPARE(entry(settings, "Ruler on/off")->isEnabled(), !autoLayout);
        QCOMPARE(entry(settings, "Item Clipboard on/off")->isEnabled(), !autoLayout);
    }
}

void TestApplicationMenus::previewDrawingHidesTheSelector()
{
    QVERIFY(openNew(kRegistryBook));
    ProjectSelector *selector = mManager->projectSelector();
    // A widget without a parent would be a window of its own, and its visibility would then say
    // nothing about the main window.
    QVERIFY(selector->parentWidget());
    QVERIFY(selector->isVisible());
    UserDefault::instance()->setPreviewDrawingMode(true);
    // No menu update comes in between: the selector follows the setting's change by itself, in
    // both directions.
    QVERIFY(!selector->isVisible());
    UserDefault::instance()->setPreviewDrawingMode(false);
    QVERIFY(selector->isVisible());
}

void TestApplicationMenus::viewShortcutsAndTextInput()
{
    MainWindow *window = mFixture->window.get();
    mManager->addMenusToWindow(window);
    Project *project = openNew(kRegistryBook);
    QVERIFY(project);
    window->activateWindow();
    // Qt delivers shortcuts only in the active window. Without this wait the keys below could be
    // sent too early and the count would be wrong.
    QVERIFY(QTest::qWaitForWindowActive(window));
    QSignalSpy tabs(mManager, &DocumentManager::onSideBarTabChangeRequested);
    window->setFocus();
    // The key goes to whatever has the focus, as it would from a keyboard, or to the window when
    // nothing has it.
    for (Qt::Key key : {Qt::Key_1, Qt::Key_2, Qt::Key_3})
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, key);
    QCOMPARE(tabs.count(), 3);
    // The keys follow the order of the View entries: 1 asks for the photos tab, 2 for the details
    // and 3 for the design tab.
    QCOMPARE(tabs.at(0).at(0).value<DataTypes::ActivatedTab>(), DataTypes::MyPhotosTab);
    QCOMPARE(tabs.at(1).at(0).value<DataTypes::ActivatedTab>(), DataTypes::DetailsTab);
    QCOMPARE(tabs.at(2).at(0).value<DataTypes::ActivatedTab>(), DataTypes::DesignTab);
    tabs.clear();

    // A spin box takes its digits.
    auto *spinBox = new QSpinBox(window->centralWidget());
    spinBox->show();
    spinBox->setFocus();
    QTRY_VERIFY(spinBox->hasFocus());
    // With the old value selected the digit replaces it. Otherwise it would be added to the 0
    // already there and could give 20.
    spinBox->selectAll();
    QTest::keyClick(spinBox, Qt::Key_2);
    QCOMPARE(spinBox->value(), 2);
    QCOMPARE(tabs.count(), 0);
    // Deleted before the next part, so the box no longer holds the focus that the drawing view
    // needs.
    delete spinBox;

    // So does a text box being edited in the scene.
    DrawingProjectWidget *page = activePage();
    project->setCurrentSheet(project->sheets().value(1));
    page->graphicsScene()->setDisplayMode(GraphicsScene::SingleSheetMode, true);
    page->drawingView()->relayout(true);
    auto *text = new TextItem;
    text->initialize(QPointF(20, 20), QSizeF(120, 40));
    // The text box is only scenery for the test, so it is added with undo suspended. Each
    // suspendUndo needs its resumeUndo.
    project->suspendUndo();
    project->currentSheet()->contentLayer()->addItem(text);
    project->resumeUndo();
    text->connectToRoot();
    auto *graphics = dynamic_cast<ItemGraphics *>(text->cachedGraphics(page->graphicsScene()));
    QVERIFY(graphics);
    // The view needs the keyboard focus before editing starts, since the digits are sent to it and
    // reach the text box through the scene.
    page->drawingView()->setFocus();
    QTRY_VERIFY(page->drawingView()->hasFocus());
    page->graphicsScene()->setEditingItemGraphics(graphics, QPointF(0, 0), false);
    auto *editing = qobject_cast<TextItemGraphics *>(page->graphicsScene()->editingItemGraphics());
    QVERIFY(editing);
    QTest::keyClick(page->drawingView()->viewport(), Qt::Key_1);
    QTest::keyClick(page->drawingView()->viewport(), Qt::Key_3);
    QCOMPARE(tabs.count(), 0);
    // "13" shows that both digits arrived as text and in order. The empty spy alone would also
    // pass if the keys had been lost.
    QVERIFY(editing->textCursor().document()->toPlainText().contains(QStringLiteral("13")));
}

// ---- Settings, About and Help

void TestApplicationMenus::settingsMenuAtCreation()
{
    QMenu *settings = mManager->settingsMenu();
    // Compared with the hidden entries included, so the list holds for visible and hidden entries
    // alike.
    QCOMPARE(allTexts(settings),
             QStringList({"Disconnect from Google", "Spellcheck", "Change Language", "Change Appreance",
                          "Change Performance", "Allow GoogleAnalytics", "Ruler on/off",
                          "Fixation for Reference Line on/off", "Show Tooltips", "Automatic Save on/off",
                          "Texedit Zoom on/off", "Item Clipboard on/off", "Face Detection on/off",
                          "Automatic Sidebar Switch on/off", "Use OpenGL on/off"}));
    QVERIFY(!entry(settings, "Allow GoogleAnalytics")->isVisible());
    QAction *openGL = entry(settings, "Use OpenGL on/off");
    QVERIFY(!openGL->isVisible());
    // The entry is hidden, yet its shortcut has to be set.
    QCOMPARE(openGL->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));
    // As stored before the controller was made (initTestCase).
    const QList<std::pair<QString, bool>> checks = {
        {"Ruler on/off", false},
        {"Fixation for Reference Line on/off", true},
        {"Show Tooltips", false},
        {"Texedit Zoom on/off", true},
        {"Face Detection on/off", false},
        {"Automatic Sidebar Switch on/off", false},
        {"Item Clipboard on/off", false},
        {"Automatic Save on/off", UserDefault::instance()->autoSaveActive()}};
    // Automatic saving is compared with the store, because initTestCase does not set it to a fixed
    // value.
    for (const auto &[text, checked] : checks) {
        QAction *action = entry(settings, text);
        QVERIFY2(action->isCheckable(), qPrintable(text));
        QVERIFY2(action->isChecked() == checked, qPrintable(text));
    }
}

void TestApplicationMenus::choicesAtCreation()
{
    QMenu *settings = mManager->settingsMenu();
    QMenu *appearance = entry(settings, "Change Appreance")->menu();
    QCOMPARE(allTexts(appearance), QStringList({"Dark", "Bright"}));
    // initTestCase stored style 3, which is the number "Bright" carries; "Dark" carries 2.
    QVERIFY(entry(appearance, "Bright")->isChecked());
    QCOMPARE(entry(appearance, "Dark")->data().toInt(), 2);
    QMenu *performance = entry(settings, "Change Performance")->menu();
    QCOMPARE(allTexts(performance), QStringList({"Slow", "Balanced"}));
    QCOMPARE(entry(performance, "Balanced")->data().toInt(), 1);
    // The stored performance option is 0, so "Slow" is marked and not "Balanced", whose number is
    // 1.
    QVERIFY(entry(performance, "Slow")->isChecked());
    QMenu *language = entry(settings, "Change Language")->menu();
    QCOMPARE(language->actions().size(), 3);
    // Exactly one language must be marked, and its code must be the stored one. Counting also
    // catches the case where none is marked and the comparison in the loop never runs.
    int checked = 0;
    for (QAction *action : language->actions()) {
        QVERIFY(action->actionGroup() && action->actionGroup()->isExclusive());
        if (action->isChecked()) {
            ++checked;
            QCOMPARE(action->data().toString(), UserDefault::userLanguage());
        }
    }
    QCOMPARE(checked, 1);
    // Each of these submenus is a choice of one, so every entry must be checkable and in an
    // exclusive group. Separators are no choices and are left out.
    for (QMenu *menu : {appearance, performance, entry(settings, "Spellcheck")->menu(),
                        entry(mManager->helpMenu(), "Start with")->menu()}) {
        for (QAction *action : menu->actions()) {
            if (!action->isSeparator())
                QVERIFY(action->isCheckable() && action->actionGroup() &&
                        action->actionGroup()->isExclusive());
        }
    }
}

void TestApplicationMenus::referenceLineEntryFollowsTheSetting()
{
    QAction *fixed = entry(mManager->settingsMenu(), "Fixation for Reference Line on/off");
    UserDefault *store = UserDefault::instance();
    // Ends on false, so the click below has a definite result: the setting turns to true and the
    // entry shows it.
    for (bool on : {false, true, false}) {
        store->setReferenceLineFixed(on);
        QCOMPARE(fixed->isChecked(), on);
    }
    // Its own toggle flips the setting; the entry follows the setting, not its own click.
    fixed->trigger();
    QVERIFY(store->referenceLineFixed());
    QVERIFY(fixed->isChecked());
}

void TestApplicationMenus::aboutMenu()
{
    QMenu *about = mManager->aboutMenu();
    QCOMPARE(allTexts(about),
             QStringList({"Version:  6.0.3 64Bit", "Check for Update...", "Quantity Discount",
                          "Data Protection", "-", "Third Party Licences"}));

    ExternalLink discount;
    discount.key = QStringLiteral("quantitiy_discount");
    discount.available = true;
    discount.urls.insert(QStringLiteral("en"), QUrl(QStringLiteral("https://example.org/en/discount")));
    // The table comes from outside: an address the opener refuses stays unopened.
    discount.urls.insert(QStringLiteral("de"), QUrl(QStringLiteral("file:///etc/passwd")));
    ExternalLinkLoader::setLinksForTesting({discount});
    const QString language = UserDefault::userLanguage();
    // Stored in capitals while the table has "en": the lookup of the address does not depend on
    // case.
    UserDefault::setUserLanguage(QStringLiteral("EN"));
    entry(about, "Quantity Discount")->trigger();
    QCOMPARE(mUrls.urls, QList<QUrl>({QUrl(QStringLiteral("https://example.org/en/discount"))}));
    // "fr" has no address and "de" has one with the scheme file. The recorder also handles that
    // scheme, so an opened path would show up here as a second address.
    for (const char *code : {"fr", "de"}) {
        UserDefault::setUserLanguage(QString::fromLatin1(code));
        entry(about, "Quantity Discount")->trigger();
        QCOMPARE(mUrls.urls.size(), 1);
    }
    // The language is a stored setting that later tests and the probe read, so it is put back.
    UserDefault::setUserLanguage(language);

    mUrls.urls.clear();
    entry(about, "Data Protection")->trigger();
    QCOMPARE(mUrls.urls, QList<QUrl>({QUrl(dataProtectionUrl())}));

    DialogResponder responder;
    // Queued before the entry is triggered: the licence dialog is modal and would otherwise wait
    // for someone to close it.
    responder.answer(DialogAnswer::escape());
    entry(about, "Third Party Licences")->trigger();
    QCOMPARE(responder.records().size(), 1);
    QCOMPARE(responder.records().first().kind, QStringLiteral("LicenseDialog"));
}

void TestApplicationMenus::helpMenu()
{
    QMenu *help = mManager->helpMenu();
    QCOMPARE(allTexts(help), QStringList({"FAQ", "Tutorials", "Log Files", "Start with", "Contact"}));
    QMenu *startWith = entry(help, "Start with")->menu();
    QCOMPARE(allTexts(startWith), QStringList({"OpenGL", "-", "Standard"}));
    QCOMPARE(entry(startWith, "OpenGL")->data().toInt(), 0);
    QCOMPARE(entry(startWith, "Standard")->data().toInt(), 3);
    // This process was started without the graphics switch, so "Standard" is marked. The case with
    // the switch is read from the probe in probeStartWithAndVariant.
    QVERIFY(entry(startWith, "Standard")->isChecked());
    QVERIFY(!entry(startWith, "OpenGL")->isChecked());

    entry(help, "Tutorials")->trigger();
    QCOMPARE(mUrls.urls, QList<QUrl>({QUrl(tutorialsUrl())}));
    // Opening the tutorials is reported once, and nothing else is reported with it.
    QCOMPARE(sentActions(), QStringList({"OpenTutorials"}));
}

void TestApplicationMenus::updateMenusOrderAndEditingSwitch()
{
    QStringList steps;
    // The observer writes to a local list by reference. It stays set when the function ends and is
    // removed in cleanup, before the menus are updated again.
    DocumentManager::setMenuUpdateObserverForTesting([&steps](const QString &step) { steps << step; });
    mManager->updateMenus();
    QCOMPARE(steps, QStringList({"file", "view", "edit", "settings", "project"}));

    Menu *edit = mManager->actionHandler()->editMenu();
    // Switches off the menus that act on a project: Project, View and Edit. File, Settings, About
    // and Help stay usable, so a user can still save or quit.
    mManager->setEditingMenusEnabled(false);
    QVERIFY(!mManager->projectMenu()->isEnabled());
    QVERIFY(!mManager->viewMenu()->isEnabled());
    QVERIFY(!edit->isEnabled());
    for (QMenu *menu :
         {mManager->fileMenu(), mManager->settingsMenu(), mManager->aboutMenu(), mManager->helpMenu()})
        QVERIFY(menu->isEnabled());
    mManager->setEditingMenusEnabled(true);
    QVERIFY(mManager->projectMenu()->isEnabled() && mManager->viewMenu()->isEnabled() && edit->isEnabled());
}

void TestApplicationMenus::disconnectEntryFollowsTheToken()
{
    QAction *disconnect = entry(mManager->settingsMenu(), "Disconnect from Google");
    GooglePhotosPickerManager *picker = GooglePhotosPickerManager::instance();
    // The tokens are valid for an hour from now. No menu update is called: the entry has to follow
    // the manager's own signal.
    picker->setTokens(QStringLiteral("token-a"), QStringLiteral("refresh-a"),
                      QDateTime::currentSecsSinceEpoch() + 3600, false);
    QVERIFY(disconnect->isEnabled());
    picker->invalidateTokens();
    QVERIFY(!disconnect->isEnabled());
    // The stored token decides, also for a refresh of its own.
    UserDefault::setGoogleAuthTokens(QStringLiteral("token-b"), QStringLiteral("refresh-b"),
                                     QDateTime::currentSecsSinceEpoch() + 3600);
    // The token above went straight into the store, without the manager. The signal is sent by
    // hand to make the menu look again, and it has to find the stored token.
    emit picker->authenticatedChanged(true);
    QVERIFY(disconnect->isEnabled());
    UserDefault::setGoogleAuthTokens(QString(), QString(), 0);
    // The Google token was emptied first, so whichever change refreshes the menu finds no token
    // left.
    UserDefault::instance()->setFacebookToken(QString());
    QVERIFY(!disconnect->isEnabled());
}

// ---- Settings commands

void TestApplicationMenus::styleCommands()
{
    QMenu *appearance = entry(mManager->settingsMenu(), "Change Appreance")->menu();
    QSignalSpy changed(mManager, &DocumentManager::applicationStyleChanged);
    QWidget *central = mFixture->window->centralWidget();
    // Style 2 is stored while the window's style sheet is emptied by hand. If choosing "Dark" did
    // anything although it is already stored, the sheet would be filled again.
    UserDefault::setApplicationStyle(2);
    central->setStyleSheet(QString());

    entry(appearance, "Dark")->trigger();
    QCOMPARE(changed.count(), 0);
    QVERIFY(RegistryFixture::events().isEmpty());
    QVERIFY(central->styleSheet().isEmpty());

    // A real change has four effects: the number is stored, the signal is sent once, one event is
    // reported and the sheet of the new style is put on the central widget.
    entry(appearance, "Bright")->trigger();
    QCOMPARE(UserDefault::applicationStyle(), 3);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(sentActions(), QStringList({"ActivateBrightTheme"}));
    QCOMPARE(central->styleSheet(), ApplicationStyleLoader::instance()->style(3).styleSheet);
    QVERIFY(!central->styleSheet().isEmpty());

    entry(appearance, "Dark")->trigger();
    QCOMPARE(sentActions(), QStringList({"ActivateBrightTheme", "ActivateDarkTheme"}));
    QCOMPARE(central->styleSheet(), ApplicationStyleLoader::instance()->style(2).styleSheet);
}

void TestApplicationMenus::toggleStyleSheet_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("next");
    QTest::newRow("dark") << 2 << 3;
    QTest::newRow("bright") << 3 << 2;
    // A stored number that names no style leads to the first style loaded, so the toggle always
    // ends on one that exists.
    QTest::newRow("unknown") << 9 << ApplicationStyleLoader::instance()->styles().first().id;
}

void TestApplicationMenus::toggleStyleSheet()
{
    QFETCH(int, stored);
    QFETCH(int, next);
    QMenu *appearance = entry(mManager->settingsMenu(), "Change Appreance")->menu();
    UserDefault::setApplicationStyle(stored);
    QSignalSpy changed(mManager, &DocumentManager::applicationStyleChanged);
    mManager->onToggleStylSheet();
    QCOMPARE(UserDefault::applicationStyle(), next);
    QCOMPARE(changed.count(), 1);
    // The marks follow the stored number, although the change did not come from one of these
    // entries.
    for (QAction *action : appearance->actions())
        QCOMPARE(action->isChecked(), action->data().toInt() == next);
}

// The slots read the choice from the entry that triggered them. Called directly they have no such
// entry, and must then leave the store alone and send no signal or event.
void TestApplicationMenus::choiceSlotsNeedTheirEntry()
{
    UserDefault::setApplicationStyle(2);
    UserDefault::setPerformanceOption(1);
    UserDefault::instance()->setSpellCheckLanguage(0);
    // The spies are made after the values are stored, so they count only what the slots send.
    QSignalSpy styleChanged(mManager, &DocumentManager::applicationStyleChanged);
    QSignalSpy spellCheck(UserDefault::instance(), &UserDefault::spellCheckLanguageChanged);
    mManager->onAppStyleChange();
    mManager->onAppPerformanceChange();
    mManager->onSpellCheckerLanguageChanged();
    mManager->onLanguageChange();
    QCOMPARE(UserDefault::applicationStyle(), 2);
    QCOMPARE(UserDefault::performanceOption(), 1);
    QCOMPARE(styleChanged.count(), 0);
    QCOMPARE(spellCheck.count(), 0);
    QVERIFY(RegistryFixture::events().isEmpty());
}

void TestApplicationMenus::performanceAndSpellCheckChoices()
{
    QMenu *performance = entry(mManager->settingsMenu(), "Change Performance")->menu();
    UserDefault::setPerformanceOption(1);
    // Choosing the option that is already stored leaves it as it is; only "Slow" below changes it
    // to 0.
    entry(performance, "Balanced")->trigger();
    QCOMPARE(UserDefault::performanceOption(), 1);
    entry(performance, "Slow")->trigger();
    QCOMPARE(UserDefault::performanceOption(), 0);

    QMenu *spellCheck = entry(mManager->settingsMenu(), "Spellcheck")->menu();
    QAction *none = spellCheck->actions().first();
    QCOMPARE(none->data().toInt(), 0);
    UserDefault::instance()->setSpellCheckLanguage(0);
    QSignalSpy changed(UserDefault::instance(), &UserDefault::spellCheckLanguageChanged);
    none->trigger();
    // The signal comes even though 0 was already stored. This differs from the style command,
    // where choosing the current value does nothing.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(UserDefault::instance()->spellCheckLanguage(), 0);
    // The mark of the spell check entries is set by the settings menu update, so it is read after
    // one.
    mManager->updateSettingsMenu();
    QVERIFY(none->isChecked());
}

// The event names the action and not the earlier state: a switch that was on reports
// "Deactivate...". An empty name means that the switch sends no event.
void TestApplicationMenus::switchesStoreAndReport_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("before");
    QTest::addColumn<QString>("event");
    QTest::newRow("face detection on") << "Face Detection on/off" << true << "DeactivateFaceDetection";
    QTest::newRow("face detection off") << "Face Detection on/off" << false << "ActivateFaceDetection";
    QTest::newRow("sidebar switch on")
        << "Automatic Sidebar Switch on/off" << true << "DeactivateAutomaticSidebarSwitch";
    QTest::newRow("sidebar switch off")
        << "Automatic Sidebar Switch on/off" << false << "ActivateAutomaticSidebarSwitch";
    QTest::newRow("ruler") << "Ruler on/off" << true << "";
    QTest::newRow("tooltips") << "Show Tooltips" << false << "";
}

void TestApplicationMenus::switchesStoreAndReport()
{
    QFETCH(QString, text);
    QFETCH(bool, before);
    QFETCH(QString, event);
    UserDefault *store = UserDefault::instance();
    // Pairs each entry's text with the functions that read and write its setting. Static functions
    // fit in directly; the ruler's are members of the store object and need lambdas.
    const QHash<QString, std::pair<std::function<bool()>, std::function<void(bool)>>> settings = {
        {"Face Detection on/off", {&UserDefault::useFaceDetection, &UserDefault::setUseFaceDetection}},
        {"Automatic Sidebar Switch on/off",
         {&UserDefault::automaticSidebarSwitch, &UserDefault::setAutomaticSidebarSwitch}},
        {"Ruler on/off",
         {[store] { return store->rulerActive(); }, [store](bool on) { store->setRulerActive(on); }}},
        {"Show Tooltips", {&UserDefault::showTooltips, &UserDefault::setShowTooltips}},
    };
    // value() returns a copy, which this reference keeps alive to the end of the function. The
    // texts of all rows are in the table; an unknown one would give empty functions that cannot be
    // called.
    const auto &[read, write] = settings.value(text);
    write(before);
    // The stored value decides, whatever the entry shows. (Ruler and item clipboard are enabled
    // only for an editor in Expert Mode.)
    QAction *action = entry(mManager->settingsMenu(), text);
    // Triggering an action that was switched off does nothing, so the entry is enabled by hand
    // whatever the last menu update left.
    action->setEnabled(true);
    action->setChecked(before);
    action->trigger();
    QCOMPARE(read(), !before);
    QCOMPARE(sentActions(), event.isEmpty() ? QStringList() : QStringList({event}));
}

void TestApplicationMenus::textEditZoomStoresTheEntry()
{
    QAction *zoom = entry(mManager->settingsMenu(), "Texedit Zoom on/off");
    zoom->setChecked(true);
    UserDefault::setTextEditZoom(true);
    // Called without a click, the slot stores the state the entry has: checked, so the zoom stays
    // on.
    mManager->onTextEditZoomChanged();
    QVERIFY(UserDefault::textEditZoom());
    // Changed elsewhere: the next click stores the entry's state.
    UserDefault::setTextEditZoom(true);
    zoom->setChecked(false);
    // The click checks the entry, and that state is stored. A command that inverted the stored
    // true would have ended on false.
    zoom->trigger();
    QVERIFY(zoom->isChecked());
    QVERIFY(UserDefault::textEditZoom());
    zoom->trigger();
    QVERIFY(!UserDefault::textEditZoom());
}

void TestApplicationMenus::itemClipboardEntry()
{
    QAction *clipboard = entry(mManager->settingsMenu(), "Item Clipboard on/off");
    UserDefault::setIsItemClipboardActive(false);
    clipboard->setEnabled(true);
    clipboard->setChecked(false);
    QSignalSpy changed(UserDefault::instance(), &UserDefault::itemClipboardActiveChanged);
    // The click checks the entry and the stored false turns to true, so both agree. The signal
    // carries the new value.
    clipboard->trigger();
    QVERIFY(UserDefault::isItemClipboardActive());
    QVERIFY(clipboard->isChecked());
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().toBool(), true);
    QCOMPARE(sentActions(), QStringList({"ActivateClipboard"}));
    // From the clipboard relay, with the entry out of step: the entry follows.
    mManager->onItemClipboardActiveChanged();
    QVERIFY(!UserDefault::isItemClipboardActive());
    QVERIFY(!clipboard->isChecked());
    QCOMPARE(sentActions(), QStringList({"ActivateClipboard", "DeactivateClipboard"}));
}

void TestApplicationMenus::analyticsConsent_data()
{
    QTest::addColumn<bool>("before");
    QTest::addColumn<QString>("event");
    QTest::newRow("off") << false << "EnableTracking";
    QTest::newRow("on") << true << "DisableTracking";
}

// Runs the consent entry from both states. Each time the stored consent must turn round and one
// event must name the change, also when consent is withdrawn.
void TestApplicationMenus::analyticsConsent()
{
    QFETCH(bool, before);
    QFETCH(QString, event);
    // A client still ending the session of an earlier withdrawal takes the new hits, and drops
    // them once it has gone: the entry is used with a client at rest.
    GoogleAnalyticsManager *analytics = GoogleAnalyticsManager::instance();
    QTRY_VERIFY_WITH_TIMEOUT(!analytics->analytics() || !analytics->analytics()->isSending(), 10000);
    // A client that has ended may still wait for its deferred deletion. Carrying it out now makes
    // sure that the next line does not take it for a living one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Consent given without a client brings a new one.
    if (before && !analytics->analytics())
        UserDefault::setGoogleAnalyticsAllowed(false);
    UserDefault::setGoogleAnalyticsAllowed(before);
    QCOMPARE(analytics->isEnabled(), before);
    // Setting up the consent may send events of its own, and only the click is to be counted.
    RegistryFixture::events().clear();
    entry(mManager->settingsMenu(), "Allow GoogleAnalytics")->trigger();
    QCOMPARE(sentActions(), QStringList({event}));
    QCOMPARE(UserDefault::googleAnalyticsAllowed(), !before);
    UserDefault::setGoogleAnalyticsAllowed(true);
}

void TestApplicationMenus::consentFromTheStartScreen()
{
    QAction *consent = entry(mManager->settingsMenu(), "Allow GoogleAnalytics");
    UserDefault::setGoogleAnalyticsAllowed(false);
    consent->setChecked(false);
    // Removed so that the version found below must have been written by this call and not by an
    // earlier one.
    QSettings().remove(QStringLiteral("googleLastAskedVersion"));
    mManager->setGooleAnalyticsAllowed(true);
    QVERIFY(consent->isChecked());
    QVERIFY(UserDefault::googleAnalyticsAllowed());
    QCOMPARE(QSettings().value(QStringLiteral("googleLastAskedVersion")).toString(), QStringLiteral("6.0.3"));
    // Connected by its registered name.
    QVERIFY(QMetaObject::invokeMethod(mManager, "setGooleAnalyticsAllowed", Q_ARG(bool, false)));
    // invokeMethod finds a slot by its exact name at run time and returns false if there is none,
    // so renaming the slot would show here and not in the build.
    QVERIFY(!consent->isChecked());
    QVERIFY(!UserDefault::googleAnalyticsAllowed());
    UserDefault::setGoogleAnalyticsAllowed(true);
}

void TestApplicationMenus::disconnectGoogle_data()
{
    QTest::addColumn<bool>("session");
    QTest::newRow("picker session") << true;
    QTest::newRow("no session") << false;
}

// Disconnecting drops the tokens in both rows. Only with a stored picker session is there
// something to end on the server as well, with one DELETE request for that session.
void TestApplicationMenus::disconnectGoogle()
{
    QFETCH(bool, session);
    mGoogle.clearRequests();
    const QString sessionPath = QStringLiteral("/v1/sessions/S1");
    mGoogle.setResponse(sessionPath, Response(200, "{}", "application/json"));
    UserDefault::setGoogleAuthTokens(QStringLiteral("token-a"), QStringLiteral("refresh-a"),
                                     QDateTime::currentSecsSinceEpoch() + 3600);
    UserDefault::setGooglePhotosPickerSession(
        session ? GoogleStandInServer::session("S1", "https://127.0.0.1/pick/S1", false, "100s")
                : QJsonObject());
    // Tokens and session were written straight into the store, so the menu is updated by hand to
    // enable the entry.
    mManager->updateSettingsMenu();
    QAction *disconnect = entry(mManager->settingsMenu(), "Disconnect from Google");
    QVERIFY(disconnect->isEnabled());

    disconnect->trigger();
    QVERIFY(GooglePhotosPickerManager::instance()->accessToken().isEmpty());
    QVERIFY(!disconnect->isEnabled());
    QCOMPARE(UserDefault::googlePhotosPickerSession(), QJsonObject());
    // The request is sent in the background, so the first case waits for it to arrive. Without a
    // session there is nothing to wait for, and a short pause gives an unwanted request time to
    // show up.
    if (session)
        QTRY_COMPARE(int(mGoogle.requestsFor(sessionPath).size()), 1);
    else
        QTest::qWait(100);
    const auto requests = mGoogle.requestsFor(sessionPath);
    QCOMPARE(int(requests.size()), session ? 1 : 0);
    if (session)
        QCOMPARE(requests.first().method, QByteArray("DELETE"));
    // The server is shared by the whole class, so the answer for this path is taken out again.
    mGoogle.removeResponse(sessionPath);
}

void TestApplicationMenus::disconnectOtherSources()
{
    UserDefault *store = UserDefault::instance();
    store->setFacebookToken(QStringLiteral("fb"), true);
    store->setInstagramToken(QStringLiteral("ig"), true);
    FlickrAccount account{QStringLiteral("t"), QStringLiteral("s"), QStringLiteral("n"), QStringLiteral("u"),
                          QStringLiteral("f")};
    store->setFlickrToken(account, true);
    // The recorder and the update count start after the tokens are stored, so storing them is not
    // counted.
    SignalRecorder recorder;
    recorder.record(QStringLiteral("facebook"), store, &UserDefault::facebookTokenChanged);
    recorder.record(QStringLiteral("instagram"), store, &UserDefault::instagramTokenChanged);
    recorder.record(QStringLiteral("flickr"), store, &UserDefault::flickrTokenChanged);
    const int updates = mManager->settingsMenuUpdateCountForTesting();

    mManager->onDisconnectFlickr();
    QCOMPARE(store->flickrToken(), FlickrAccount());
    QCOMPARE(recorder.names(), QStringList({"flickr"}));
    // Each disconnect must refresh the settings menu exactly once: one more after Flickr, three
    // more after all three.
    QCOMPARE(mManager->settingsMenuUpdateCountForTesting(), updates + 1);
    // The Settings menu has no entry for these sources, so the slots are called by name. Both
    // objects are in one thread, so each call is finished before the next line.
    QVERIFY(QMetaObject::invokeMethod(mManager, "onDisconnectFacebook"));
    QVERIFY(QMetaObject::invokeMethod(mManager, "onDisconnectInstagram"));
    QVERIFY(store->facebookToken().isEmpty());
    QVERIFY(store->instagramToken().isEmpty());
    QCOMPARE(recorder.names(), QStringList({"flickr", "facebook", "instagram"}));
    QCOMPARE(mManager->settingsMenuUpdateCountForTesting(), updates + 3);
}

// ---- menus built in a process of their own

namespace {

// Reads one submenu from the probe's output, where each top menu is an array of entries with
// "text" and, for a submenu, "menu". An entry that is missing gives an empty array, just like an
// empty submenu.
QJsonArray submenu(const QJsonObject &menus, const QString &menu, const QString &text)
{
    for (const QJsonValue &value : menus.value(menu).toArray()) {
        const QJsonObject entry = value.toObject();
        if (entry.value(QLatin1String("text")).toString() == text)
            return entry.value(QLatin1String("menu")).toArray();
    }
    return QJsonArray();
}

// Hidden entries are included unless visibleOnly is set. Separators come as "-", as in allTexts.
QStringList texts(const QJsonArray &entries, bool visibleOnly = false)
{
    QStringList list;
    for (const QJsonValue &value : entries) {
        const QJsonObject entry = value.toObject();
        if (!visibleOnly || entry.value(QLatin1String("visible")).toBool())
            list << entry.value(QLatin1String("text")).toString();
    }
    return list;
}

// The data of each checked entry, compared as text: a submenu with number 3 marked gives {"3"}. A
// list with several items would mean that more than one entry is marked.
QStringList checkedData(const QJsonArray &entries)
{
    QStringList list;
    for (const QJsonValue &value : entries) {
        const QJsonObject entry = value.toObject();
        if (entry.value(QLatin1String("checked")).toBool())
            list << entry.value(QLatin1String("data")).toString();
    }
    return list;
}

// A Resources folder whose dictionaries are the codes given (each a small valid dictionary).
bool makeDictionaries(const QString &root, const QStringList &codes)
{
    // For "de_DE" this writes Resources/dictionaries/de_DE/de_DE.aff and de_DE.dic below the root.
    // The first line of a .dic file is its number of words, hence the 1 before the single word.
    for (const QString &code : codes) {
        const QString folder = root + QStringLiteral("/Resources/dictionaries/") + code;
        if (!QDir().mkpath(folder))
            return false;
        QFile aff(folder + QLatin1Char('/') + code + QStringLiteral(".aff"));
        QFile dic(folder + QLatin1Char('/') + code + QStringLiteral(".dic"));
        if (!aff.open(QIODevice::WriteOnly) || !dic.open(QIODevice::WriteOnly))
            return false;
        aff.write("SET UTF-8\n");
        dic.write("1\nword\n");
    }
    // Without codes the loop creates nothing, so the folder is made here. The probe then finds an
    // empty dictionary folder and not a missing one; if it exists already, mkpath still succeeds.
    return QDir().mkpath(root + QStringLiteral("/Resources/dictionaries"));
}

} // namespace

// The stored number 3 is English, whose dictionary is present, so its entry is marked after the
// update. For 5 neither dictionary fits, and then no entry is marked, not even "None".
void TestApplicationMenus::probeSpellCheckMenu_data()
{
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("checkedAfterUpdate");
    QTest::newRow("none only") << QStringList() << 0 << QStringList({"None"}) << QStringList({"0"});
    QTest::newRow("German and English")
        << QStringList({"de_DE", "en_GB"}) << 3 << QStringList({"None", "-", "German", "English"})
        << QStringList({"3"});
    QTest::newRow("missing dictionary") << QStringList({"de_DE", "en_GB"}) << 5
                                        << QStringList({"None", "-", "German", "English"}) << QStringList();
}

void TestApplicationMenus::probeSpellCheckMenu()
{
    QFETCH(QStringList, codes);
    QFETCH(int, stored);
    QFETCH(QStringList, entries);
    QFETCH(QStringList, checkedAfterUpdate);
    QTemporaryDir root;
    QVERIFY(makeDictionaries(root.path(), codes));
    // The probe reads the same stored settings as this process, which is how the row's number
    // reaches it.
    UserDefault::instance()->setSpellCheckLanguage(stored);
    const QJsonObject result = runProbe({}, root.path());
    QVERIFY(!result.isEmpty());
    const QJsonArray created = submenu(result.value("created").toObject(), "Settings", "Spellcheck");
    QCOMPARE(texts(created), entries);
    // When the menu is created no entry is marked yet; the first update sets the mark.
    QCOMPARE(checkedData(created), QStringList());
    QCOMPARE(checkedData(submenu(result.value("updated").toObject(), "Settings", "Spellcheck")),
             checkedAfterUpdate);
    UserDefault::instance()->setSpellCheckLanguage(0);
}

void TestApplicationMenus::probeStartWithAndVariant_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("startWith");
    QTest::addColumn<bool>("designer");
    QTest::newRow("-opengl") << QStringList({"-opengl"}) << "0" << false;
    QTest::newRow("standard") << QStringList() << "3" << false;
    QTest::newRow("designer") << QStringList({"-designer"}) << "3" << true;
}

// The arguments decide what the probe marks under "Start with" and which variant it builds. The
// designer variant lacks automatic saving and the update check but keeps the entries the two
// variants share.
void TestApplicationMenus::probeStartWithAndVariant()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, startWith);
    QFETCH(bool, designer);
    const QJsonObject result = runProbe(arguments);
    QVERIFY(!result.isEmpty());
    const QJsonObject created = result.value("created").toObject();
    QCOMPARE(checkedData(submenu(created, "Help", "Start with")), QStringList({startWith}));
    const QStringList settings = texts(created.value("Settings").toArray());
    const QStringList about = texts(created.value("About").toArray());
    QCOMPARE(settings.contains("Automatic Save on/off"), !designer);
    QCOMPARE(about.contains("Check for Update..."), !designer);
    QVERIFY(settings.contains("Texedit Zoom on/off"));
}

void TestApplicationMenus::probeLanguageByExactCode_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("checked");
    QTest::newRow("de") << "de" << QStringList({"de"});
    // The mark compares the code letter for letter, so "DE" marks nothing. The address lookup in
    // aboutMenu, in contrast, finds "en" for "EN".
    QTest::newRow("DE") << "DE" << QStringList();
}

void TestApplicationMenus::probeLanguageByExactCode()
{
    QFETCH(QString, stored);
    QFETCH(QStringList, checked);
    const QString language = UserDefault::userLanguage();
    UserDefault::setUserLanguage(stored);
    // Writes the setting out now, so the other process reads the new code and not the old one.
    QSettings().sync();
    const QJsonObject result = runProbe({});
    // Put back before the first check, as a failing check leaves the function at once and would
    // keep the changed language for later tests.
    UserDefault::setUserLanguage(language);
    QVERIFY(!result.isEmpty());
    const QJsonArray languages = submenu(result.value("created").toObject(), "Settings", "Change Language");
    // The three languages are offered even when the stored code matches none of them.
    QCOMPARE(languages.size(), 3);
    QCOMPARE(checkedData(languages), checked);
}

void TestApplicationMenus::probeBadInput()
{
    // A style id and a language code that name nothing, no styles, no dictionaries and a link
    // table without the discount: the menus are built and nothing opens.
    UserDefault::setApplicationStyle(-1);
    const QString language = UserDefault::userLanguage();
    // A code of 300 letters tests length as well as an unknown name.
    UserDefault::setUserLanguage(QString(300, QLatin1Char('x')));
    QSettings().sync();
    QTemporaryDir root;
    QVERIFY(makeDictionaries(root.path(), {}));
    QVERIFY(QDir().mkpath(root.path() + QStringLiteral("/styles")));
    // The style root points to a folder without any style, and the resources folder has no
    // dictionaries, so both sources of entries are empty at once.
    const QJsonObject result = runProbe(
        {QStringLiteral("-trigger"), QStringLiteral("-styleroot"), root.path() + QStringLiteral("/styles")},
        root.path());
    // As in probeLanguageByExactCode, the settings are put back before the checks; the style ends
    // as 2, a valid one.
    UserDefault::setUserLanguage(language);
    UserDefault::setApplicationStyle(2);
    QVERIFY(!result.isEmpty());
    const QJsonObject created = result.value("created").toObject();
    QCOMPARE(texts(submenu(created, "Settings", "Change Appreance")), QStringList());
    // An unknown code marks no language, and none is marked in its place.
    QCOMPARE(checkedData(submenu(created, "Settings", "Change Language")), QStringList());
    QCOMPARE(texts(submenu(created, "Settings", "Spellcheck")), QStringList({"None"}));
    // Six entries, the separator included: the same number as in aboutMenu, so the missing
    // discount link does not remove its entry.
    QCOMPARE(texts(created.value("About").toArray()).size(), 6);
    // Only the data protection page opens (its address is the installation's own).
    QCOMPARE(result.value("opened").toArray().size(), 1);
    QCOMPARE(result.value("opened").toArray().first().toString(), QUrl(dataProtectionUrl()).toString());
}

VELMORA_TEST_MAIN(TestApplicationMenus)
#include "tst_applicationmenus.moc"
