// The controller's menus: File, Project, View, Settings, About and Help with every entry, their
// exclusive choice groups, the refreshes that follow the current document, the active editor and
// the settings, and the switch that disables the editing menus while the start screen is up.
#include "gui/DocumentManager.h"
#include "gui/DocumentManagerMenuEntries.h"

#include "core/ApplicationConstants.h"
#include "core/DbFile.h"
#include "core/OpenGLMode.h"
#include "core/UserDefault.h"
#include "core/Version.h"
#include "graphics/GraphicsScene.h"
#include "gui/ActionHandler.h"
#include "gui/ApplicationStyleLoader.h"
#include "gui/MainWindow.h"
#include "gui/Menu.h"
#include "gui/ProjectSelector.h"
#include "gui/ProjectWidget.h"
#include "gui/SceneFlags.h"
#include "gui/WebDialogRunner.h"
#include "model/Product.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "model/ThemePack.h"
#include "services/GoogleAnalyticsManager.h"
#include "services/GooglePhotosPickerManager.h"
#include "util/ExternalLinkLoader.h"
#include "util/ExternalUrl.h"
#include "util/LocalisationUtilities.h"
#include "util/SpellChecker.h"
#include "util/Utilities.h"

#include <QAction>
#include <QActionGroup>
#include <QDebug>
#include <QKeySequence>
#include <QMenuBar>

namespace {

std::function<void(const QString &)> &menuUpdateObserver()
{
    static std::function<void(const QString &)> observer;
    return observer;
}

void reportMenuUpdate(const QString &step)
{
    if (menuUpdateObserver())
        menuUpdateObserver()(step);
}

// setChecked() emits toggled() but not triggered(), and the commands hang on triggered(). Setting
// the initial state here, or a later state in a refresh, therefore runs no command.
QAction *addCheckableEntry(QMenu *menu, const QString &text, bool checked)
{
    QAction *action = menu->addAction(text);
    action->setCheckable(true);
    action->setChecked(checked);
    return action;
}

// Adds one entry of an exclusive choice. QActionGroup is exclusive by default, so checking one
// entry clears the others; the data carries the value that tells the entries apart, such as 0 for
// Slow and 1 for Balanced.
QAction *addChoice(QMenu *menu, QActionGroup *group, const QString &text, const QVariant &data, bool checked)
{
    QAction *action = addCheckableEntry(menu, text, checked);
    action->setData(data);
    group->addAction(action);
    return action;
}

} // namespace

void DocumentManager::setMenuUpdateObserverForTesting(std::function<void(const QString &)> observer)
{
    menuUpdateObserver() = std::move(observer);
}

// Like the other menu getters, returns null before createMenus() and after destroyMenus(). The
// controller keeps ownership, so a caller must not hold the pointer past destroyMenus().
QMenu *DocumentManager::fileMenu() const
{
    return mMenuEntries ? mMenuEntries->file : nullptr;
}

QMenu *DocumentManager::projectMenu() const
{
    return mMenuEntries ? mMenuEntries->project : nullptr;
}

QMenu *DocumentManager::viewMenu() const
{
    return mMenuEntries ? mMenuEntries->view : nullptr;
}

QMenu *DocumentManager::settingsMenu() const
{
    return mMenuEntries ? mMenuEntries->settings : nullptr;
}

QMenu *DocumentManager::aboutMenu() const
{
    return mMenuEntries ? mMenuEntries->about : nullptr;
}

QMenu *DocumentManager::helpMenu() const
{
    return mMenuEntries ? mMenuEntries->help : nullptr;
}

// Connects an entry to a slot given by its normalized signature, for example "onSave()". The name
// is looked up at run time, so a renamed or misspelled slot still compiles; it ends in the
// warning, and the entry stays in the menu without a command.
void DocumentManager::connectEntry(QAction *action, const char *slot)
{
    if (metaObject()->indexOfSlot(slot) < 0) {
        qWarning().noquote() << "DocumentManager::connectEntry - no command for" << action->text();
        return;
    }
    // As SLOT() writes it: the slot code, then the signature.
    const QByteArray method = QByteArray::number(QSLOT_CODE) + slot;
    // QSLOT_CODE is 1, so "onSave()" is passed as "1onSave()", the form that the string-based
    // connect() expects.
    connect(action, SIGNAL(triggered()), this, method.constData());
}

// Builds the menus before connecting the signals that start a refresh: the refreshes use the
// entries without null checks, apart from the Google one. Existing menus must go through
// destroyMenus() first, because the pointer is overwritten unseen.
void DocumentManager::createMenus()
{
    mMenuEntries = new MenuEntries;
    createFileMenu();
    createProjectMenu();
    createSettingsMenu();
    createViewMenu();
    createAboutMenu();
    createHelpMenu();

    UserDefault *store = UserDefault::instance();
    connect(store, SIGNAL(facebookTokenChanged(QString)), this, SLOT(updateSettingsMenu()));
    connect(store, SIGNAL(instagramTokenChanged(QString)), this, SLOT(updateSettingsMenu()));
    connect(store, SIGNAL(flickrTokenChanged(QString)), this, SLOT(updateSettingsMenu()));
    connect(GooglePhotosPickerManager::instance(), SIGNAL(authenticatedChanged(bool)), this,
            SLOT(updateSettingsMenu()));
    // updateViewMenu() also shows or hides the project selector by the preview drawing mode, so a
    // change of this setting has to run it.
    connect(store, SIGNAL(previewDrawingModeChanged(bool)), this, SLOT(updateViewMenu()));
}

void DocumentManager::destroyMenus()
{
    if (!mMenuEntries)
        return;
    // The submenus are children of their menus; "Recent Projects" is the controller's own.
    if (mRecentProjectsMenu && mMenuEntries->file)
        mMenuEntries->file->removeAction(mRecentProjectsMenu->menuAction());
    // Deleting a menu deletes the actions it created, and a deleted QAction removes itself from
    // each widget it was added to, so the shortcuts registered with the window go too.
    delete mMenuEntries->file;
    delete mMenuEntries->project;
    delete mMenuEntries->view;
    delete mMenuEntries->settings;
    delete mMenuEntries->about;
    delete mMenuEntries->help;
    delete mMenuEntries;
    mMenuEntries = nullptr;
}

// Creates the File entries and decides which of the theme pack ones are shown; the designer mode
// is read once, here. updateFileMenu() later changes enabled states and texts, but visibility just
// for the two export entries.
void DocumentManager::createFileMenu()
{
    MenuEntries &m = *mMenuEntries;
    m.file = new Menu(tr("File"));
    Menu *menu = m.file;

    m.newProject = menu->addAction(tr("New Project..."));
    m.newProject->setShortcuts(QKeySequence::New);
    connectEntry(m.newProject, "onCreateNewProject()");
    m.openProject = menu->addAction(tr("Open Project..."));
    m.openProject->setShortcuts(QKeySequence::Open);
    connectEntry(m.openProject, "onOpenProject()");
    // After destroyMenus() the old submenu still exists and is hooked in again with its contents.
    // It has no parent, and addMenu() takes no ownership.
    if (!mRecentProjectsMenu)
        mRecentProjectsMenu = new QMenu(tr("Recent Projects"));
    menu->addMenu(mRecentProjectsMenu);

    const bool designer = themePackDesignerMode();
    const bool designerBuild = isThemePackDesignerBuild();
    QAction *designerSeparator = menu->addSeparator();
    m.newThemePack = menu->addAction(tr("New ThemePack"));
    connectEntry(m.newThemePack, "onNewThemePack()");
    m.openThemePack = menu->addAction(tr("Open ThemePack..."));
    connectEntry(m.openThemePack, "onOpenThemePack()");
    m.addThemePackProject = menu->addAction(tr("Add Project to ThemePack..."));
    connectEntry(m.addThemePackProject, "onAddThemePackProject()");
    m.removeThemePackProject = menu->addAction(tr("Remove Project from ThemePack"));
    connectEntry(m.removeThemePackProject, "onRemoveThemePackProject()");
    m.createThemePackFromProjects = menu->addAction(tr("Create ThemePack from Projects"));
    connectEntry(m.createThemePackFromProjects, "onCreateThemePackFromProjects()");
    m.changeDocumentIds = menu->addAction(tr("Change ThemePack Ids"));
    connectEntry(m.changeDocumentIds, "onChangeDocumentIds()");
    QAction *changePresets = menu->addAction(tr("Change Presets"));
    connectEntry(changePresets, "onChangePresets()");
    QAction *copyToNewFormat = menu->addAction(tr("Copy Current Thempack Projekt to new Format"));
    connectEntry(copyToNewFormat, "onCopyThemePackProjectToNewFormat()");
    // Hidden rather than left out, because updateFileMenu() reaches several of these entries
    // without a null check.
    for (QAction *action : {designerSeparator, m.newThemePack, m.openThemePack, m.addThemePackProject,
                            m.removeThemePackProject, m.changeDocumentIds, changePresets})
        action->setVisible(designer);
    m.createThemePackFromProjects->setVisible(designerBuild);
    copyToNewFormat->setVisible(designerBuild);

    menu->addSeparator();
    m.save = menu->addAction(tr("Save"));
    m.save->setShortcuts(QKeySequence::Save);
    connectEntry(m.save, "onSave()");
    m.saveAs = menu->addAction(tr("Save As..."));
    m.saveAs->setShortcuts(QKeySequence::SaveAs);
    connectEntry(m.saveAs, "onSaveAs()");
    m.exportThemePack = menu->addAction(tr("Export themepack"));
    connectEntry(m.exportThemePack, "onExportThemePack()");
    m.exportThemePackToFolder = menu->addAction(tr("Export themepack To Folder"));
    connectEntry(m.exportThemePackToFolder, "onExportThemePackToFolder()");

    menu->addSeparator();
    m.close = menu->addAction(tr("Close"));
    m.close->setShortcuts(QKeySequence::Close);
    m.closeAll = menu->addAction(tr("Close All"));
    QAction *quit = menu->addAction(tr("Quit"));
    quit->setShortcuts(QKeySequence::Quit);
    connect(quit, &QAction::triggered, this, &DocumentManager::quitApplication);
    connectEntry(m.close, "onCloseCurrent()");
    connectEntry(m.closeAll, "onCloseAll()");
}

// Entries whose pointer is not stored keep the state given here when updateProjectMenu() runs;
// MenuEntries holds those a refresh needs to reach. The state of importImages is set by
// updateFileMenu(), although the entry sits in this menu.
void DocumentManager::createProjectMenu()
{
    MenuEntries &m = *mMenuEntries;
    m.project = new Menu(tr("Project", "menu title"));
    Menu *menu = m.project;

    connectEntry(menu->addAction(tr("Project properties")), "onShowProjectProperties()");
    m.importImages = menu->addAction(tr("Import images"));
    connectEntry(m.importImages, "onImportImages()");
    connectEntry(menu->addAction(tr("Add to Cart")), "onAddToCart()");
    connectEntry(menu->addAction(tr("Cart")), "onOpenCart()");
    menu->addSeparator();
    connectEntry(menu->addAction(tr("Create Preview PDF")), "onCreatePreviewPdf()");
    menu->addSeparator();

    // The parent makes this submenu die with the Project menu; addMenu() alone would not pass
    // ownership.
    auto *templates = new Menu(tr("Change this Themepack"), menu);
    menu->addMenu(templates);
    m.doubleTemplate = templates->addAction(tr("This Double page"));
    connectEntry(m.doubleTemplate, "onChangeDoubleTemplate()");
    m.leftTemplate = templates->addAction(tr("This Left page"));
    connectEntry(m.leftTemplate, "onChangeLeftTemplate()");
    m.rightTemplate = templates->addAction(tr("This Right page"));
    connectEntry(m.rightTemplate, "onChangeRightTemplate()");
    templates->addSeparator();
    m.changePreset = templates->addAction(tr("Change Preset"));
    m.changePreset->setVisible(false);
    connectEntry(m.changePreset, "onChangeThemePackPreset()");

    menu->addSeparator();
    connectEntry(menu->addAction(tr("Export Images")), "onExportImages()");
    menu->addSeparator();
    connectEntry(menu->addAction(tr("Change Format")), "onFormatChange()");
    menu->addSeparator();
    m.expertMode = menu->addAction(tr("Expert Mode"));
    m.expertMode->setCheckable(true);
    connectEntry(m.expertMode, "onAutoLayoutChange()");
    menu->addSeparator();
    m.optimizeProject = menu->addAction(tr("Optimize Project"));
    connectEntry(m.optimizeProject, "onOptimizeProject()");
}

// Creates the switches and choice submenus with their state read from the settings at this moment.
// Later refreshes touch few of them: updateSettingsMenu() the Google entry and the spell-check
// choice, updateViewMenu() the ruler and clipboard entries. A click needs no refresh to move the
// mark, since Qt flips a checkable entry itself before it emits triggered().
void DocumentManager::createSettingsMenu()
{
    MenuEntries &m = *mMenuEntries;
    m.settings = new Menu(tr("Settings"));
    Menu *menu = m.settings;
    UserDefault *store = UserDefault::instance();

    // Without Google Photos the pointer stays null, which updateSettingsMenu() tests before use.
    if (isGooglePhotosEnabled()) {
        m.disconnectGoogle = menu->addAction(tr("Disconnect from Google"));
        connectEntry(m.disconnectGoogle, "onDisconnectGoogle()");
    }
    m.spellCheck = new Menu(tr("Spellcheck"), menu);
    menu->addMenu(m.spellCheck);
    m.spellCheckGroup = new QActionGroup(m.spellCheck);
    m.language = new Menu(tr("Change Language"), menu);
    menu->addMenu(m.language);
    m.languageGroup = new QActionGroup(m.language);
    m.appearance = new Menu(tr("Change Appreance"), menu);
    menu->addMenu(m.appearance);
    m.appearanceGroup = new QActionGroup(m.appearance);
    m.performance = new Menu(tr("Change Performance"), menu);
    menu->addMenu(m.performance);
    m.performanceGroup = new QActionGroup(m.performance);

    m.analyticsConsent =
        addCheckableEntry(menu, tr("Allow GoogleAnalytics"), UserDefault::googleAnalyticsAllowed());
    m.analyticsConsent->setVisible(false);
    connect(m.analyticsConsent, &QAction::triggered, this, [this]() { toggleAnalyticsConsent(); });

    m.ruler = addCheckableEntry(menu, tr("Ruler on/off"), store->rulerActive());
    connectEntry(m.ruler, "onToggleRulerActive()");
    m.referenceLineFixed =
        addCheckableEntry(menu, tr("Fixation for Reference Line on/off"), store->referenceLineFixed());
    connect(m.referenceLineFixed, &QAction::triggered, this, [this]() { toggleReferenceLineFixed(); });
    // Follows changes of the setting made elsewhere. With the entry as context object the
    // connection ends when the entry is deleted, and because setChecked() does not emit
    // triggered(), the update cannot call toggleReferenceLineFixed() again.
    connect(store, &UserDefault::referenceLineFixedChanged, m.referenceLineFixed, [this]() {
        if (mMenuEntries)
            mMenuEntries->referenceLineFixed->setChecked(UserDefault::instance()->referenceLineFixed());
    });
    connectEntry(addCheckableEntry(menu, tr("Show Tooltips"), UserDefault::showTooltips()),
                 "onShowToolTipsActive()");
    if (!themePackDesignerMode()) {
        connectEntry(addCheckableEntry(menu, tr("Automatic Save on/off"), store->autoSaveActive()),
                     "onToggleAutoSaveActive()");
    }
    m.textEditZoom = addCheckableEntry(menu, tr("Texedit Zoom on/off"), UserDefault::textEditZoom());
    connectEntry(m.textEditZoom, "onTextEditZoomChanged()");
    m.itemClipboard =
        addCheckableEntry(menu, tr("Item Clipboard on/off"), UserDefault::isItemClipboardActive());
    connectEntry(m.itemClipboard, "onItemClipboardActiveChanged()");
    connectEntry(addCheckableEntry(menu, tr("Face Detection on/off"), UserDefault::useFaceDetection()),
                 "onUseFaceDetectionChanged()");
    connectEntry(
        addCheckableEntry(menu, tr("Automatic Sidebar Switch on/off"), UserDefault::automaticSidebarSwitch()),
        "onAutomaticSidebarSwitchChange()");
    QAction *useOpenGL = addCheckableEntry(menu, tr("Use OpenGL on/off"), store->useOpenGL());
    useOpenGL->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    useOpenGL->setVisible(false);
    connectEntry(useOpenGL, "onToggleUseOpenGL()");

    // The choices; none of the spell-check languages is checked before the first refresh.
    const QList<SpellCheckLanguageInfo> spellCheckLanguages = SpellChecker::availableLanguages();
    for (int i = 0; i < spellCheckLanguages.size(); ++i) {
        const SpellCheckLanguageInfo &info = spellCheckLanguages.at(i);
        connectEntry(addChoice(m.spellCheck, m.spellCheckGroup, info.name, info.id, false),
                     "onSpellCheckerLanguageChanged()");
        // Sets the first language apart from the rest. With three languages the separator follows
        // index 0; with one it is omitted, so that no separator trails the list.
        if (i == 0 && spellCheckLanguages.size() > 1)
            m.spellCheck->addSeparator();
    }
    const QString userLanguage = UserDefault::userLanguage();
    for (const LanguageInfo &info : LocalisationUtilities::availableLanguages()) {
        connectEntry(addChoice(m.language, m.languageGroup, info.name, info.code, info.code == userLanguage),
                     "onLanguageChange()");
    }
    const int style = UserDefault::applicationStyle();
    for (const ApplicationStyle &entry : ApplicationStyleLoader::instance()->styles()) {
        connectEntry(
            addChoice(m.appearance, m.appearanceGroup, entry.translatedName, entry.id, entry.id == style),
            "onAppStyleChange()");
    }
    // Only 0 and 1 are offered; another stored value leaves both entries unchecked.
    const int performance = UserDefault::performanceOption();
    connectEntry(addChoice(m.performance, m.performanceGroup, tr("Slow"), 0, performance == 0),
                 "onAppPerformanceChange()");
    connectEntry(addChoice(m.performance, m.performanceGroup, tr("Balanced"), 1, performance == 1),
                 "onAppPerformanceChange()");
}

void DocumentManager::createViewMenu()
{
    MenuEntries &m = *mMenuEntries;
    m.view = new Menu(tr("View"));
    m.images = m.view->addAction(tr("My Photos", "action in view Menu"));
    // A plain digit without a modifier. updateViewMenu() disables these entries, and with them the
    // keys, when no project page is active or an effect is shown.
    m.images->setShortcut(QKeySequence(QStringLiteral("1")));
    connectEntry(m.images, "onImagesClicked()");
    m.details = m.view->addAction(tr("Details", "action in view Menu"));
    m.details->setShortcut(QKeySequence(QStringLiteral("2")));
    // On macOS Qt may move an entry to the application menu by matching its text; NoRole rules
    // that out, whatever this title is translated to.
    m.details->setMenuRole(QAction::NoRole);
    connectEntry(m.details, "onDetailsClicked()");
    m.backgrounds = m.view->addAction(tr("Backgrounds", "action in view Menu"));
    m.backgrounds->setShortcut(QKeySequence(QStringLiteral("3")));
    connectEntry(m.backgrounds, "onBackgroundsClicked()");
}

void DocumentManager::createAboutMenu()
{
    MenuEntries &m = *mMenuEntries;
    m.about = new Menu(tr("About"));
    Menu *menu = m.about;
    menu->addAction(tr("Version: ") + QLatin1Char(' ') + currentVersion().toString() + QLatin1Char(' ') +
                    QLatin1String("64Bit"));
    if (!themePackDesignerMode())
        connectEntry(menu->addAction(tr("Check for Update...")), "onCheckForUpdates()");
    connect(menu->addAction(tr("Quantity Discount")), &QAction::triggered, this, []() {
        // The string is a lookup key, not display text: another spelling would ask for another
        // link. The lookup happens on each click, so the entry uses whatever links are present
        // then.
        const ExternalLink link = ExternalLinkLoader::instance()->link(QStringLiteral("quantitiy_discount"));
        if (link.key.isEmpty())
            return;
        // The map is searched by lower-case language code, "DE" as "de". value() gives an empty
        // URL for a language without a link, and the click then does nothing.
        const QUrl url = link.urls.value(UserDefault::userLanguage().toLower());
        if (!url.isEmpty())
            ExternalUrl::open(url);
    });
    connect(menu->addAction(tr("Data Protection")), &QAction::triggered, this,
            []() { ExternalUrl::open(QUrl(dataProtectionUrl())); });
    menu->addSeparator();
    connect(menu->addAction(tr("Third Party Licences")), &QAction::triggered, this,
            [this]() { runWebDialog(WebDialogKind::License, mMainWindow); });
}

void DocumentManager::createHelpMenu()
{
    MenuEntries &m = *mMenuEntries;
    m.help = new Menu(tr("Help"));
    Menu *menu = m.help;
    connectEntry(menu->addAction(tr("FAQ")), "onShowManual()");
    connect(menu->addAction(tr("Tutorials")), &QAction::triggered, this, []() {
        GoogleAnalyticsManager::instance()->sendEvent(AnalyticsCategory::App,
                                                      QStringLiteral("OpenTutorials"));
        ExternalUrl::open(QUrl(tutorialsUrl()));
    });
    connect(menu->addAction(tr("Log Files")), &QAction::triggered, this, [this]() { exportLogFiles(); });

    m.startWith = new Menu(tr("Start with"), menu);
    menu->addMenu(m.startWith);
    m.startWithGroup = new QActionGroup(m.startWith);
    // Just Desktop and Unset are offered here; with any other mode neither entry is checked.
    const int running = int(UserDefault::forcedOpenGLMode(true));
    connectEntry(addChoice(m.startWith, m.startWithGroup, tr("OpenGL"), int(OpenGLMode::Desktop),
                           running == int(OpenGLMode::Desktop)),
                 "onOpenGLModeChange()");
    m.startWith->addSeparator();
    connectEntry(addChoice(m.startWith, m.startWithGroup, tr("Standard"), int(OpenGLMode::Unset),
                           running == int(OpenGLMode::Unset)),
                 "onOpenGLModeChange()");

    connectEntry(menu->addAction(tr("Contact")), "onShowContact()");
}

// Places the menus in the bar, in the order of the list, and registers their actions with the
// window. Edit belongs to the action handler and comes third, after File and Project; without a
// handler it is left out. Before createMenus() has run, the call changes nothing.
void DocumentManager::addMenusToWindow(MainWindow *window)
{
    if (!window || !mMenuEntries)
        return;
    QMenuBar *bar = window->menuBar();
    const MenuEntries &m = *mMenuEntries;
    QList<QMenu *> menus = {m.file, m.project};
    if (Menu *edit = mActionHandler ? mActionHandler->editMenu() : nullptr)
        menus.append(edit);
    menus << m.view << m.settings << m.about << m.help;
    for (QMenu *menu : menus) {
        bar->addMenu(menu);
        // The shortcuts work while the menus are closed, those of submenus as well.
        window->addActions(menu->actions());
        // Goes one level deep: entries of a submenu are registered, those of a submenu within it
        // are not. The lists are taken as they stand, so entries added to a menu afterwards are
        // not covered by this call.
        for (const QAction *action : menu->actions()) {
            if (action->menu())
                window->addActions(action->menu()->actions());
        }
    }
}

// Runs the refreshes in turn: file, view, edit, settings, project. Each name is reported before
// the entries are looked at, so the observer sees this order even when no menus exist, and "edit"
// even without a handler. The handler's slot is found by name at run time, and the direct
// connection finishes it before the settings refresh starts.
void DocumentManager::updateMenus()
{
    updateFileMenu();
    updateViewMenu();
    reportMenuUpdate(QStringLiteral("edit"));
    // The handler's own refresh of its menu, a slot of its own that it runs when the menu opens.
    if (mActionHandler)
        QMetaObject::invokeMethod(mActionHandler, "onMenuEditWillShow", Qt::DirectConnection);
    updateSettingsMenu();
    updateProjectMenu();
}

// Brings the File entries, and importImages from the Project menu, in line with the current
// document. Three cases are told apart: no document, the open theme pack, and any other document.
void DocumentManager::updateFileMenu()
{
    reportMenuUpdate(QStringLiteral("file"));
    if (!mMenuEntries)
        return;
    MenuEntries &m = *mMenuEntries;
    if (m.addThemePackProjectText.isEmpty()) {
        m.addThemePackProjectText = tr("Add Project to ThemePack...");
        m.removeThemePackProjectText = tr("Remove Project from ThemePack");
    }
    // The default texts come back first, because an earlier refresh may have put titles into them.
    // Without this, closing a theme pack would leave its title in both entries.
    m.addThemePackProject->setText(m.addThemePackProjectText);
    m.removeThemePackProject->setText(m.removeThemePackProjectText);

    Document *document = currentDocument();
    if (!document) {
        m.exportThemePack->setVisible(false);
        m.exportThemePackToFolder->setVisible(false);
        for (QAction *action : {m.newProject, m.openProject, m.newThemePack, m.openThemePack})
            action->setEnabled(true);
        for (QAction *action :
             {m.addThemePackProject, m.removeThemePackProject, m.createThemePackFromProjects, m.save,
              m.saveAs, m.close, m.closeAll, m.importImages})
            action->setEnabled(false);
        m.save->setText(tr("Save"));
        m.saveAs->setText(tr("Save As..."));
        m.close->setText(tr("Close"));
        return;
    }

    // This pointer comparison decides the states below. While the theme pack is current, these
    // entries can neither create nor open a project, and while any document is current they offer
    // no new or other theme pack.
    const bool isThemePack = document == mThemePack;
    for (QAction *action : {m.newProject, m.openProject})
        action->setEnabled(!isThemePack);
    for (QAction *action : {m.newThemePack, m.openThemePack})
        action->setEnabled(false);
    m.exportThemePack->setVisible(isThemePack);
    m.exportThemePackToFolder->setVisible(isThemePack);
    for (QAction *action : {m.createThemePackFromProjects, m.closeAll, m.importImages})
        action->setEnabled(!isThemePack);
    if (isThemePack) {
        // Qt reads an ampersand in an action text as the mark of a shortcut letter, so titles go
        // through mnemonicFree() before they enter a menu text.
        const QString packTitle = mnemonicFree(document->title());
        m.addThemePackProject->setEnabled(true);
        m.addThemePackProject->setText(tr("Add Project to \"%1\"...").arg(packTitle));
        Project *active = activeProject();
        m.removeThemePackProject->setEnabled(active != nullptr);
        // arg() with two values fills both places in one pass. A project titled "Sale %2" stays as
        // it is, whereas chained arg() calls would put the pack title into it.
        if (active)
            m.removeThemePackProject->setText(
                tr("Remove \"%1\" from \"%2\"").arg(mnemonicFree(active->title()), packTitle));
        m.changeDocumentIds->setEnabled(true);
    } else {
        m.addThemePackProject->setEnabled(false);
        m.removeThemePackProject->setEnabled(false);
    }

    const QString title = mnemonicFree(document->title());
    m.save->setText(tr("Save \"%1\"").arg(title));
    // While a project's file is compacted nothing is written: the compaction holds the file.
    m.save->setEnabled(document->isModified() && !isCompactingFileOf(document));
    // Save As does not ask for changes, so an unmodified document can still be written under
    // another name.
    m.saveAs->setEnabled(!isCompactingFileOf(document));
    m.close->setText(tr("Close \"%1\"").arg(title));
    m.close->setEnabled(true);
}

// Refreshes what depends on the visible page: the View entries, plus ruler and item clipboard,
// which sit in the Settings menu. Without an active project on a ProjectWidget all five are
// disabled, and the method ends before it touches the project selector. The counter rises on every
// call, even with no menus.
void DocumentManager::updateViewMenu()
{
    ++mViewMenuUpdates;
    reportMenuUpdate(QStringLiteral("view"));
    if (!mMenuEntries)
        return;
    MenuEntries &m = *mMenuEntries;
    Project *project = activeProject();
    auto *page = qobject_cast<ProjectWidget *>(activeProjectWidget());
    if (!project || !page) {
        for (QAction *action : {m.images, m.details, m.backgrounds, m.ruler, m.itemClipboard})
            action->setEnabled(false);
        return;
    }
    SceneFlags flags(page->graphicsScene());
    flags.updateDisplayModeFlags();
    const bool effectShown = flags.has(SceneFlags::EffectShown);
    for (QAction *action : {m.images, m.details, m.backgrounds})
        action->setEnabled(!effectShown);
    // A selector without host would become a window of its own.
    if (mProjectSelector && mProjectSelector->parentWidget())
        mProjectSelector->setVisible(!UserDefault::instance()->previewDrawingMode());
    const bool manualLayout = !project->autoLayoutActive();
    m.ruler->setEnabled(manualLayout);
    m.itemClipboard->setEnabled(manualLayout);
}

// Refreshes the Google entry and the checked spell-check language; the language, appearance and
// performance choices are left as they stand.
void DocumentManager::updateSettingsMenu()
{
    ++mSettingsMenuUpdates;
    reportMenuUpdate(QStringLiteral("settings"));
    if (!mMenuEntries)
        return;
    MenuEntries &m = *mMenuEntries;
    if (m.disconnectGoogle)
        m.disconnectGoogle->setEnabled(!GooglePhotosPickerManager::instance()->accessToken().isEmpty());
    const int language = UserDefault::instance()->spellCheckLanguage();
    // Checking the match is enough, as the exclusive group clears the previous entry: with ids 0,
    // 5 and 7 and a setting of 5, the second entry is marked. If no id matches, the marks stay as
    // they were.
    for (QAction *action : m.spellCheckGroup->actions()) {
        if (action->data().toInt() == language) {
            action->setChecked(true);
            break;
        }
    }
}

// Works out the template states first and applies them at the end. The flags start as false, so a
// missing project, page, product or sheet disables those entries without a branch of its own.
void DocumentManager::updateProjectMenu()
{
    ++mProjectMenuUpdates;
    reportMenuUpdate(QStringLiteral("project"));
    if (!mMenuEntries)
        return;
    MenuEntries &m = *mMenuEntries;
    bool doublePage = false;
    bool singlePages = false;
    bool preset = false;
    Project *project = activeProject();
    auto *page = qobject_cast<ProjectWidget *>(activeProjectWidget());
    if (project && page) {
        SceneFlags flags(page->graphicsScene());
        flags.updateDisplayModeFlags();
        const Product *product = project->product();
        // The mark is the inverse of the project's flag: expert mode is on when automatic layout
        // is off.
        m.expertMode->setChecked(!project->autoLayoutActive());
        m.expertMode->setVisible(product && product->supportsAutoLayout());
        if (product && product->supportsTemplates()) {
            Sheet *sheet = project->currentSheet();
            // A shown sheet decides the page entries and leaves the preset off, while the overview
            // decides the preset alone. If the sheet flag is set but there is no current sheet,
            // the overview flag is still tested.
            if (flags.has(SceneFlags::SheetShown) && sheet) {
                doublePage = sheet->acceptsThemePackElementType(ThemePack::SheetElement);
                singlePages = sheet->acceptsThemePackElementType(ThemePack::LeftPageElement);
            } else if (flags.has(SceneFlags::OverviewShown)) {
                // With a single preset there is nothing to change to, so two or more are needed.
                if (ThemePack *pack = Project::themePackOf(project))
                    preset = pack->presets().size() > 1;
            }
        }
    }
    m.doubleTemplate->setEnabled(doublePage);
    m.leftTemplate->setEnabled(singlePages);
    m.rightTemplate->setEnabled(singlePages);
    m.changePreset->setEnabled(preset);
    // Needs just a project, not a visible page. It is off for a project on a temporary file and
    // while an optimization runs.
    m.optimizeProject->setEnabled(project && !worksOnTemporaryFile(project) && !mOptimizeRunning);
}

// Switches Project, View and Edit as whole menus. The states of the single entries are not
// touched, so after enabling they are as the refreshes left them. File, Settings, About and Help
// are not affected.
void DocumentManager::setEditingMenusEnabled(bool enabled)
{
    if (mMenuEntries) {
        mMenuEntries->project->setEnabled(enabled);
        mMenuEntries->view->setEnabled(enabled);
    }
    if (Menu *edit = mActionHandler ? mActionHandler->editMenu() : nullptr)
        edit->setEnabled(enabled);
}
