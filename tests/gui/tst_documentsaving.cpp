// The controller's saving: Save and Save As (new projects, the own file, another open document's
// file, a folder that cannot be used), damaged files and write failures, the search for a moved
// file, the file dialogs, the window title, the first-save reminder, the restored-project hint,
// the automatic-save switch and the recent projects with their menu.
#include "TestMain.h"

#include "DialogResponder.h"
#include "LogCapture.h"
#include "ProjectFileFixtures.h"
#include "RegistryFixture.h"
#include "SignalRecorder.h"

#include "gui/HighlightButton.h"
#include "gui/ProgressOverlayWidget.h"
#include "model/ImageItem.h"
#include "model/ThemePack.h"
#include "startscreen/RecentProjectsManager.h"
#include "startscreen/StartScreenOverlayContentWidget.h"
#include "startscreen/StartScreenOverlayWidget.h"

#include <QFileDialog>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QSettings>
#include <QSqlError>
#include <QWindow>

#include <functional>

using namespace velmora::test;

namespace {

// Runs `action` once when the first window of the class is shown (before the responder answers).
class OnShow : public QObject
{
public:
    // The class name is kept as a bare pointer, so the text must outlive this object; a string
    // literal does. An action that captures locals by reference puts the same demand on those
    // locals.
    OnShow(const char *className, std::function<void()> action)
        : mClassName(className), mAction(std::move(action))
    {
        // Qt asks the application event filter installed last before the earlier ones, so an
        // OnShow created after another such filter sees the show event ahead of it.
        qApp->installEventFilter(this);
    }
    // The filter is taken off while the members still exist, so no event can reach a
    // half-destroyed object.
    ~OnShow() override { qApp->removeEventFilter(this); }

protected:
    // Watches the show events of the whole application and runs the stored action on the first
    // match. An empty `mAction` means it has already run.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // `inherits` compares meta-object class names up the base classes, so a subclass of the
        // named dialog matches as well.
        if (mAction && event->type() == QEvent::Show && watched->inherits(mClassName)) {
            // The action is moved out and the member cleared before the call: if the action shows
            // another matching window, the nested event finds `mAction` empty. The explicit
            // nullptr is needed because a moved-from std::function has an unspecified content.
            auto action = std::move(mAction);
            mAction = nullptr;
            action();
        }
        // The event is passed on, so the window is shown as usual.
        return false;
    }

private:
    const char *mClassName;
    std::function<void()> mAction;
};

// Filter texts are compared literally with what the dialog offers, so a changed wording in the
// program has to be repeated here.
QString projectFilter()
{
    return QStringLiteral("Project Files (*.velmora)");
}

QString themePackFilter()
{
    return QStringLiteral("ThemePack Files (*.themepack)");
}

// Returns the manager's current list in its own order, without reloading it. A test that changes
// the stored setting directly has to call `loadRecentProjects()` first. Callers take `value(0)` as
// the newest entry; on an empty list that gives an empty string, so a comparison fails instead of
// crashing.
QStringList recentPaths()
{
    QStringList paths;
    for (const RecentProjectInfo &entry : RecentProjectsManager::instance()->recentProjects())
        paths << entry.filePath;
    return paths;
}

} // namespace

// Qt Test runs a `_data` slot first and then its partner once per row, with `init()` and
// `cleanup()` around each row. Rows therefore start with a new fixture, and a test may leave
// projects open or dialogs unanswered without passing them on through `mFixture`.
class TestDocumentSaving : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void saveNewProjectGoesToSaveAs();
    void saveAsOntoOwnFileSaves();
    void saveAsOntoOtherOpenDocumentIsRefused();
    void saveAsToUnusableFolderKeepsPath();
    void damagedFileIsReportedAfterSave();
    void writeFailureKeepsModified();
    void movedFile_data();
    void movedFile();
    void fileDialog_data();
    void fileDialog();
    void windowTitle();
    void firstSaveHintNeed_data();
    void firstSaveHintNeed();
    void firstSaveHintTimerKeepsRunning();
    void firstSaveHintPostponed_data();
    void firstSaveHintPostponed();
    void firstSaveHintAnswers_data();
    void firstSaveHintAnswers();
    void firstSaveHintFollowsActiveProject();
    void restoredHint();
    void restoredHintOnFirstPaint();
    void recentListLeavesADamagedFileAlone();
    void toggleAutoSave();
    void recentProjectsRecording_data();
    void recentProjectsRecording();
    void recentMenuNewestFirstAndMissingEntry();
    void recentMenuShowsNamesAsTheyStand_data();
    void recentMenuShowsNamesAsTheyStand();
    void recentMenuFromLongSetting();

private:
    // Owns the window and the other per-test surroundings; built in `init()` and released in
    // `cleanup()`, so it is null between tests.
    std::unique_ptr<RegistryFixture> mFixture;
    // Not owned. Fetched again in `init()` after the new fixture is built, and not to be used once
    // the fixture is reset.
    DocumentManager *mManager = nullptr;
};

void TestDocumentSaving::initTestCase()
{
    RegistryFixture::setUpProcess();
}

// The fixture comes first, because the manager is fetched from it and the settings below are meant
// for the new surroundings.
void TestDocumentSaving::init()
{
    mFixture = std::make_unique<RegistryFixture>();
    mManager = RegistryFixture::manager();
    // -1 puts the reminder back to its normal interval: firstSaveHintNeed() finds 300000 ms after
    // this call. Without it, a short interval set by one test would make the reminder pop up in
    // the next.
    mManager->setFirstSaveHintIntervalForTesting(-1);
    // Save dialogs start in this folder, which saveNewProjectGoesToSaveAs() checks through the
    // dialog record.
    UserDefault::setLastSaveLocation(RegistryFixture::projectsFolder());
}

// The automatic-save switch is turned off by hand, since firstSaveHintAnswers() and
// toggleAutoSave() switch it on and the following tests expect it off.
void TestDocumentSaving::cleanup()
{
    mFixture.reset();
    UserDefault::instance()->setAutoSaveActive(false);
}

// A project without a file has nowhere to be written, so a plain Save has to ask for a path and
// then carry on as Save As. The test follows the chosen path into the project, the window and the
// recent list.
void TestDocumentSaving::saveNewProjectGoesToSaveAs()
{
    Project *project = RegistryFixture::newProject();
    QVERIFY(mManager->addDocument(project, false));
    project->setModified(true);
    const QString path = RegistryFixture::projectPath(QStringLiteral("fresh"));
    // A file left at the target would make the dialog ask whether to replace it. That would be a
    // second dialog, with one answer queued and one record expected.
    QFile::remove(path);
    SignalRecorder recorder;
    recorder.record(QStringLiteral("name"), mManager, &DocumentManager::projectNameChanged);
    DialogResponder responder;
    responder.answer(DialogAnswer::path(path));
    QVERIFY(mManager->onSave());
    QCOMPARE(responder.records().size(), 1);
    const DialogRecord dialog = responder.lastRecord();
    QCOMPARE(dialog.kind, QStringLiteral("QFileDialog"));
    QCOMPARE(dialog.title, QStringLiteral("Save Project As"));
    // For a file dialog the record's `text` holds the folder it started in.
    QCOMPARE(dialog.text, RegistryFixture::projectsFolder());
    QCOMPARE(project->dbFile()->fileName(), path);
    QVERIFY(!project->isModified());
    QCOMPARE(mFixture->window->windowFilePath(), path);
    QCOMPARE(recentPaths().value(0), path);
    // The signal has to arrive, but how often is left open.
    QVERIFY(recorder.count(QStringLiteral("name")) >= 1);
}

// Choosing the project's own path in Save As must work as an ordinary save and not be refused as a
// file that is already open.
void TestDocumentSaving::saveAsOntoOwnFileSaves()
{
    const QString path = RegistryFixture::savedProjectFile(QStringLiteral("own"));
    QVERIFY(mManager->openDocument(path));
    Project *project = mManager->activeProject();
    project->setModified(true);
    DialogResponder responder;
    responder.answer(DialogAnswer::path(path));
    // The dialog's own question whether to replace the file.
    responder.answer(DialogAnswer::button(QMessageBox::Yes));
    mManager->onSaveAs();
    QCOMPARE(responder.unexpectedCount(), 0);
    // The file dialog and its replace question, with no error box after them.
    QCOMPARE(responder.records().size(), 2);
    QVERIFY(!project->isModified());
    QCOMPARE(project->dbFile()->fileName(), path);
}

// Saving over a file that another open project works on must be refused before a byte of it is
// written. Both projects keep their files, and the changes stay marked as unsaved.
void TestDocumentSaving::saveAsOntoOtherOpenDocumentIsRefused()
{
    const QString a = RegistryFixture::savedProjectFile(QStringLiteral("refuseA"));
    const QString b = RegistryFixture::savedProjectFile(QStringLiteral("refuseB"));
    QVERIFY(mManager->openDocument(b));
    // The document opened last becomes the active one, so `project` below is the one of file `a`,
    // while `b` stays open behind it.
    QVERIFY(mManager->openDocument(a));
    Project *project = mManager->activeProject();
    project->setModified(true);
    // The hash is taken while `b` is already open, so a difference later can come from the refused
    // save but not from opening the file.
    const QByteArray before = fileSha256(b);
    DialogResponder responder;
    // Answers are used in the order they are queued: the path, the dialog's replace question, then
    // the refusal box.
    responder.answer(DialogAnswer::path(b));
    responder.answer(DialogAnswer::button(QMessageBox::Yes));
    responder.answer(DialogAnswer::button(QMessageBox::Ok));
    mManager->onSaveAs(project);
    QCOMPARE(responder.records().size(), 3);
    QCOMPARE(responder.unexpectedCount(), 0);
    QCOMPARE(responder.lastRecord().title, QStringLiteral("The Project could not be saved."));
    QCOMPARE(responder.lastRecord().text, QStringLiteral("A Project with the same name is already opened!"));
    QCOMPARE(fileSha256(b), before);
    QCOMPARE(project->dbFile()->fileName(), a);
    QVERIFY(project->isModified());
}

// A failed Save As must leave the project tied to its old file; otherwise the next Save would go
// to a path that cannot exist.
void TestDocumentSaving::saveAsToUnusableFolderKeepsPath()
{
    const QString path = RegistryFixture::savedProjectFile(QStringLiteral("keep"));
    QVERIFY(mManager->openDocument(path));
    Project *project = mManager->activeProject();
    // A regular file stands where the target needs a folder. Creating something below it fails
    // whatever rights the user running the test has, which a write-protected folder would not
    // ensure.
    const QString plain = RegistryFixture::projectsFolder() + QStringLiteral("/plainfile");
    {
        // The block closes the file before the save runs into it.
        QFile file(plain);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    const QString target = plain + QStringLiteral("/inner.velmora");
    DialogResponder responder;
    responder.answer(DialogAnswer::path(target));
    responder.answer(DialogAnswer::button(QMessageBox::Ok));
    mManager->onSaveAs(project);
    QCOMPARE(project->dbFile()->fileName(), path);
    // The last record is taken without fixing the number of dialogs before it. With no records the
    // index is -1, and `value()` then returns an empty record, so the comparisons fail cleanly.
    const DialogRecord box = responder.records().value(responder.records().size() - 1);
    QCOMPARE(box.kind, QStringLiteral("QMessageBox"));
    QCOMPARE(box.title, QStringLiteral("The Project could not be saved."));
    // The message has to name the path that is in the way, not just report a failure.
    QVERIFY2(box.text.contains(plain), qPrintable(box.text));
}

// Saving into a file known to be damaged can still succeed. The changes are then written and the
// modified mark goes, yet the user must hear about the damage.
void TestDocumentSaving::damagedFileIsReportedAfterSave()
{
    const QString path = RegistryFixture::savedProjectFile(QStringLiteral("damaged"));
    QVERIFY(mManager->openDocument(path));
    Project *project = mManager->activeProject();
    project->setModified(true);
    // An SQL error with the native code 11 is enough to flag the file, as the next check shows, so
    // the bytes on disk stay intact and the save itself can succeed.
    project->dbFile()->checkCorruption(
        QSqlError(QString(), QString(), QSqlError::StatementError, QStringLiteral("11")));
    QVERIFY(project->dbFile()->isCorrupted());
    // Capture has to start before the save, as the warning is logged during it.
    LogCapture log;
    DialogResponder responder;
    responder.answer(DialogAnswer::button(QMessageBox::Ok));
    // The result is true although an error box appears: it tells whether the changes were written,
    // not whether the file is sound.
    QVERIFY(mManager->onSave());
    QVERIFY(!project->isModified());
    QCOMPARE(responder.records().size(), 1);
    QCOMPARE(responder.lastRecord().title, QStringLiteral("The Project could not be saved."));
    QVERIFY(responder.lastRecord().text.startsWith(QStringLiteral("The file\n%1\nis damaged").arg(path)));
    QVERIFY(log.contains(
        QStringLiteral("onSave(): corrupt  docPath: \"%1\"  isCorrupted: true  success: true").arg(path),
        QtWarningMsg));
}

// When the file under an open project has been swapped, Save must fail, keep the project modified
// and leave the new file alone. The user is pointed to Save As.
void TestDocumentSaving::writeFailureKeepsModified()
{
    const QString path = RegistryFixture::savedProjectFile(QStringLiteral("replaced"));
    QVERIFY(mManager->openDocument(path));
    Project *project = mManager->activeProject();
    project->setModified(true);
    // Another program put a new file in its place: the file the project opened is gone.
    const QString copy = path + QStringLiteral(".copy");
    // The copy has the same content and ends up under the same path, so neither a check that the
    // path exists nor a look at the content could tell the two apart.
    QVERIFY(QFile::copy(path, copy));
    QVERIFY(QFile::remove(path));
    QVERIFY(QFile::rename(copy, path));
    // Taken after the swap, so it describes the replacement, which the failed save must not touch.
    const QByteArray before = fileSha256(path);
    DialogResponder responder;
    responder.answer(DialogAnswer::button(QMessageBox::Ok));
    QVERIFY(!mManager->onSave());
    QVERIFY(project->isModified());
    QCOMPARE(responder.records().size(), 1);
    QVERIFY(responder.lastRecord().text.startsWith(
        QStringLiteral("Your changes could not be written to\n%1").arg(path)));
    QVERIFY(responder.lastRecord().text.contains(QStringLiteral("\"Save As...\"")));
    QCOMPARE(fileSha256(path), before);
}

// `titles` lists the expected dialogs in order. The failing rows end in an empty string because
// the closing message box has no title.
void TestDocumentSaving::movedFile_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("titles");
    QTest::newRow("no") << "no" << false << QStringList{"Search Source File", ""};
    // A file of another document is turned down with its own error box, followed by the general
    // one.
    QTest::newRow("different document")
        << "other" << false << QStringList{"Search Source File", "Open Project File", "Fatal Error", ""};
    QTest::newRow("a copy another project works on")
        << "open copy" << false
        << QStringList{"Search Source File", "Open Project File", "The Project could not be saved.", ""};
    QTest::newRow("same document elsewhere")
        << "moved" << true << QStringList{"Search Source File", "Open Project File"};
    // The user picks the original path, to which the file has returned. This counts as success but
    // not as a relink.
    QTest::newRow("old path again") << "old" << true
                                    << QStringList{"Search Source File", "Open Project File"};
}

// Moves the file away under an open project and checks how the search for it ends. `answer`
// decides which dialogs are answered and how; on success the project either follows the file
// ("moved") or keeps its path ("old").
void TestDocumentSaving::movedFile()
{
    QFETCH(QString, answer);
    QFETCH(bool, result);
    QFETCH(QStringList, titles);
    const QString path = RegistryFixture::savedProjectFile(QStringLiteral("moving"));
    const QString other = RegistryFixture::savedProjectFile(QStringLiteral("stranger"));
    const QString moved = RegistryFixture::projectPath(QStringLiteral("moved-here"));
    QFile::remove(moved);
    QVERIFY(mManager->openDocument(path));
    Project *project = mManager->activeProject();
    // State 2 is a marker: after a relink the items must be back at 0, which shows that their
    // state was reset for the new file.
    for (ImageItem *item : project->imageItems())
        item->setImageState(2);
    // A photo placed since the last save: stored in the file, unknown to the saved document.
    const QString placed =
        project->dbFile()->addImage(pngBytes(QSize(20, 10), Qt::blue), DbFile::PhotoImage, QString());
    QVERIFY(!placed.isEmpty());
    // A copy made in the file manager: the same document id in a file of its own.
    const QString copy = RegistryFixture::projectPath(QStringLiteral("moving-copy"));
    // Removed for all rows, as a copy left by the "open copy" row would make `QFile::copy` fail:
    // it does not overwrite.
    QFile::remove(copy);
    if (answer == QLatin1String("open copy")) {
        // The copy is made while the file is still at `path`, so it has to come before the rename
        // below.
        QVERIFY(QFile::copy(path, copy));
        QVERIFY(mManager->openDocument(copy));
        // Sharing a document id must not make the manager return to the project already open; the
        // copy needs a project of its own for the refusal to be tested.
        QVERIFY(mManager->activeProject() != project);
    }
    QVERIFY(QFile::rename(path, moved));
    // Declared outside the branches so that the filter is still installed when
    // `checkDocumentFileExists()` shows the file dialog.
    std::unique_ptr<OnShow> restore;
    DialogResponder responder;
    if (answer == QLatin1String("no")) {
        // No declines the search; the Ok is for the closing message box.
        responder.answer(DialogAnswer::button(QMessageBox::No));
        responder.answer(DialogAnswer::button(QMessageBox::Ok));
    } else {
        responder.answer(DialogAnswer::button(QMessageBox::Yes));
        if (answer == QLatin1String("other")) {
            responder.answer(DialogAnswer::path(other));
            // Two boxes follow the rejected file: the specific reason, then the general message
            // that the project could not be saved.
            responder.answer(DialogAnswer::button(QMessageBox::Ok));
            responder.answer(DialogAnswer::button(QMessageBox::Ok));
        } else if (answer == QLatin1String("open copy")) {
            responder.answer(DialogAnswer::path(copy));
            responder.answer(DialogAnswer::button(QMessageBox::Ok));
            responder.answer(DialogAnswer::button(QMessageBox::Ok));
        } else if (answer == QLatin1String("moved")) {
            responder.answer(DialogAnswer::path(moved));
        } else {
            // The file is back where it was by the time the user picks it.
            restore = std::make_unique<OnShow>("QFileDialog", [&] { QFile::rename(moved, path); });
            responder.answer(DialogAnswer::path(path));
        }
    }
    LogCapture log;
    // Runs the dialogs to their end before it returns, so the records can be read right after it.
    QCOMPARE(mManager->checkDocumentFileExists(project), result);
    QStringList shown;
    for (const DialogRecord &record : responder.records())
        shown << record.title;
    // Comparing the whole list checks order and number of the dialogs at once.
    QCOMPARE(shown, titles);
    QCOMPARE(responder.unexpectedCount(), 0);
    if (!result) {
        if (answer == QLatin1String("open copy")) {
            // Index 2 is the third dialog, after the search question and the file dialog.
            QCOMPARE(responder.records().value(2).text,
                     QStringLiteral("A Project with the same name is already opened!"));
        }
        QCOMPARE(responder.lastRecord().text, QStringLiteral("The Project could not be saved."));
        QVERIFY(log.contains(QStringLiteral("checkDocumentFileExists(): The Document could not be saved!"),
                             QtWarningMsg));
        // Whatever went wrong, the project still points to its old path, so a file that returns
        // there can be used again.
        QCOMPARE(project->dbFile()->fileName(), path);
        return;
    }
    // In the "old" row the check succeeds too, but nothing was relinked: no log line, and the path
    // stays.
    const bool relinked = answer == QLatin1String("moved");
    QCOMPARE(log.contains(QStringLiteral("The Document was relinked to new path:")), relinked);
    QCOMPARE(project->dbFile()->fileName(), relinked ? moved : path);
    // Telling the file for the same document read it without removing the new photo.
    QVERIFY(project->dbFile()->hasImage(placed));
    if (relinked) {
        for (ImageItem *item : project->imageItems())
            QCOMPARE(item->imageState(), 0);
        // A relink also updates what hangs on the path: the recent list and the window's file
        // path.
        QCOMPARE(recentPaths().value(0), moved);
        QCOMPARE(mFixture->window->windowFilePath(), moved);
        // The relinked file takes the next save.
        project->setModified(true);
        QVERIFY(mManager->onSave(project));
        QVERIFY(!project->isModified());
    }
}

// Title and filters follow from the three flags. For example, opening with both kinds gives "Open
// Document File" and lists the theme pack filter before the project filter.
void TestDocumentSaving::fileDialog_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<bool>("projects");
    QTest::addColumn<bool>("themePacks");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("filters");
    QTest::newRow("open projects") << false << true << false << "Open Project File"
                                   << QStringList{projectFilter()};
    QTest::newRow("save project") << true << true << false << "Save Project As"
                                  << QStringList{projectFilter()};
    QTest::newRow("open both") << false << true << true << "Open Document File"
                               << QStringList{themePackFilter(), projectFilter()};
    QTest::newRow("save theme pack") << true << false << true << "Save ThemePack As"
                                     << QStringList{themePackFilter()};
    QTest::newRow("open theme packs")
        << false << false << true << "Open ThemePack File" << QStringList{themePackFilter()};
}

void TestDocumentSaving::fileDialog()
{
    QFETCH(bool, save);
    QFETCH(bool, projects);
    QFETCH(bool, themePacks);
    QFETCH(QString, title);
    QFETCH(QStringList, filters);
    const QString folder = RegistryFixture::projectsFolder() + QStringLiteral("/start");
    // The folder is created so that the dialog can really start there; a file dialog does not stay
    // in a folder that is missing.
    QVERIFY(QDir().mkpath(folder));
    UserDefault::setLastSaveLocation(folder);
    DialogResponder responder;
    // Cancelling must give an empty path, which is how callers can tell that nothing was chosen.
    responder.answer(DialogAnswer::cancel());
    QVERIFY(
        DocumentManager::documentFileDialog(save, projects, themePacks, mFixture->window.get()).isEmpty());
    const DialogRecord dialog = responder.lastRecord();
    QCOMPARE(dialog.title, title);
    // For a file dialog the record's `buttons` field carries the name filters.
    QCOMPARE(dialog.buttons, filters);
    QCOMPARE(dialog.text, folder);
}

// The title the window shows, with its modified marker in place.
static QString shownTitle(QWidget *window)
{
    // `winId()` forces the native window into being; before that `windowHandle()` may be null. The
    // native title is read because `windowTitle()` would still contain the raw "[*]" placeholder.
    window->winId();
    return window->windowHandle() ? window->windowHandle()->title() : QString();
}

// Follows the title through no project, a new one, a modified one and a saved one. The changes
// must come from adding, opening or modifying a project; after the first call the test does not
// ask for an update itself.
void TestDocumentSaving::windowTitle()
{
    MainWindow *window = mFixture->window.get();
    mManager->updateWindowTitle();
    QCOMPARE(shownTitle(window), QStringLiteral("Velmora"));
    // The percent sign must come through unchanged, as it would not if the name were used as a
    // format string.
    Project *project = RegistryFixture::newProject(QStringLiteral("Holiday 100%"));
    QVERIFY(mManager->addDocument(project, false));
    QCOMPARE(shownTitle(window), QStringLiteral("Holiday 100% - Velmora"));
    QVERIFY(window->windowFilePath().isEmpty());
    QVERIFY(!window->isWindowModified());
    project->setModified(true);
    QVERIFY(window->isWindowModified());
    // The star belongs directly after the project name, not at the end of the title.
    QCOMPARE(shownTitle(window), QStringLiteral("Holiday 100%* - Velmora"));
    const QString path = RegistryFixture::savedProjectFile(QStringLiteral("Titled"));
    QVERIFY(mManager->openDocument(path));
    QCOMPARE(shownTitle(window), QStringLiteral("Titled - Velmora"));
    QCOMPARE(window->windowFilePath(), path);
    QVERIFY(!window->isWindowModified());

    // A title holding the marker's placeholder shows it as written.
    Project *marked = RegistryFixture::newProject(QStringLiteral("Trip [*] 2026"));
    QVERIFY(mManager->addDocument(marked, false));
    QCOMPARE(shownTitle(window), QStringLiteral("Trip [*] 2026 - Velmora"));
    marked->setModified(true);
    // The name's own "[*]" stays as typed, and the real marker becomes the star after "2026". Qt
    // reads a doubled "[*][*]" as a literal "[*]", so a name like this has to be escaped before it
    // goes into the title.
    QCOMPARE(shownTitle(window), QStringLiteral("Trip [*] 2026* - Velmora"));
}

// The reminder is for an ordinary project with changes and no file chosen by the user. The rows
// take away one of these conditions at a time.
void TestDocumentSaving::firstSaveHintNeed_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("needed");
    QTest::newRow("new, modified") << "new" << true;
    QTest::newRow("new, unchanged") << "unchanged" << false;
    QTest::newRow("saved") << "saved" << false;
    QTest::newRow("read-only copy") << "readOnly" << false;
    QTest::newRow("designer mode") << "designer" << false;
    QTest::newRow("theme-pack design") << "design" << false;
}

void TestDocumentSaving::firstSaveHintNeed()
{
    QFETCH(QString, state);
    QFETCH(bool, needed);
    if (state == QLatin1String("saved")) {
        QVERIFY(mManager->openDocument(RegistryFixture::savedProjectFile(QStringLiteral("needSaved"))));
    } else if (state == QLatin1String("readOnly")) {
        const QString path = RegistryFixture::savedProjectFile(QStringLiteral("needReadOnly"));
        // The replaced check declares this one path unwritable and others writable, so no file
        // permissions have to be changed on disk.
        DbFile::setWritableCheckForTesting([path](const QString &file) { return file != path; });
        QVERIFY(mManager->openDocument(path));
    } else if (state == QLatin1String("design")) {
        QString error;
        std::unique_ptr<ThemePack> pack(ThemePack::createNew(error));
        std::unique_ptr<Project> source(RegistryFixture::newProject());
        const QString packPath = RegistryFixture::projectsFolder() + QStringLiteral("/need.themepack");
        QFile::remove(packPath);
        QVERIFY(pack->addProject(source.get()));
        QVERIFY(pack->saveAs(packPath, error));
        // The pack object is gone before its file is opened, so the manager works from what was
        // written to disk.
        pack.reset();
        QVERIFY(mManager->openDocument(packPath));
    } else {
        // Designer mode is on before the project is added, so it already applies when the manager
        // first looks at the project.
        if (state == QLatin1String("designer"))
            setThemePackDesignerModeForTesting(true);
        QVERIFY(mManager->addDocument(RegistryFixture::newProject(), false));
    }
    // Changes are made in the remaining states as well, so a missing reminder there is due to the
    // kind of project and not to the lack of changes.
    if (state != QLatin1String("unchanged"))
        mManager->activeProject()->setModified(true);
    // The query and the timer are checked together: a timer running without need would remind the
    // user of nothing.
    QCOMPARE(mManager->needsFirstSaveHint(), needed);
    QCOMPARE(mManager->firstSaveHintTimer()->isActive(), needed);
    // 300000 ms are five minutes, the interval in force after `init()` has passed -1.
    if (needed)
        QCOMPARE(mManager->firstSaveHintTimer()->interval(), 300000);
}

// A reminder restarted at each change would never come while the user keeps working, so asking for
// the timer again must leave the running countdown alone.
void TestDocumentSaving::firstSaveHintTimerKeepsRunning()
{
    mManager->setFirstSaveHintIntervalForTesting(2000);
    Project *project = RegistryFixture::newProject();
    QVERIFY(mManager->addDocument(project, false));
    project->setModified(true);
    QVERIFY(mManager->firstSaveHintTimer()->isActive());
    QTest::qWait(300);
    // Asked again while it runs (a switch of projects, another change): it is not restarted.
    mManager->updateFirstSaveHintTimer();
    // After 300 ms of the 2000, about 1700 are left. The limit of 1800 gives timer inaccuracy some
    // room, while a restarted timer would show nearly 2000 and fail.
    QVERIFY(mManager->firstSaveHintTimer()->remainingTime() <= 1800);
    // Without unsaved changes there is nothing to remind of, so the timer stops at once.
    project->setModified(false);
    QVERIFY(!mManager->firstSaveHintTimer()->isActive());
}

// Situations in which a reminder would interrupt the user or appear without a visible window to
// belong to.
void TestDocumentSaving::firstSaveHintPostponed_data()
{
    QTest::addColumn<QString>("blocker");
    QTest::newRow("hidden window") << "hidden";
    QTest::newRow("start screen") << "startScreen";
    QTest::newRow("overlay") << "overlay";
    QTest::newRow("progress overlay") << "progress";
    QTest::newRow("modal dialog") << "modal";
}

void TestDocumentSaving::firstSaveHintPostponed()
{
    QFETCH(QString, blocker);
    MainWindow *window = mFixture->window.get();
    // One minute is long enough that the timer cannot fire during the test; the timeout is called
    // by hand below.
    mManager->setFirstSaveHintIntervalForTesting(60000);
    Project *project = RegistryFixture::newProject();
    QVERIFY(mManager->addDocument(project, false));
    project->setModified(true);
    std::unique_ptr<QDialog> modal;
    if (blocker == QLatin1String("hidden")) {
        window->hide();
    } else if (blocker == QLatin1String("startScreen")) {
        window->switchToNewProjectMode(false);
        QVERIFY(mFixture->settleStartScreen());
    } else if (blocker == QLatin1String("overlay")) {
        window->showOverlay(new QLabel(QStringLiteral("panel")), QStringLiteral("test-panel"));
    } else if (blocker == QLatin1String("progress")) {
        window->progressOverlay()->show();
    } else {
        // Shown with `show()` and not `exec()`, so the test goes on while the dialog blocks the
        // window. The unique_ptr deletes it at the end of the function, before `cleanup()` removes
        // the parent window.
        modal = std::make_unique<QDialog>(window);
        modal->setModal(true);
        modal->show();
    }
    DialogResponder responder;
    mManager->onFirstSaveHintTimeOut();
    // No answer is queued, so a reminder shown by mistake would appear here as a record.
    QCOMPARE(responder.records().size(), 0);
    QVERIFY(mManager->firstSaveHintTimer()->isActive());
    // More than 59 of the 60 seconds remain: the reminder is put off, not dropped.
    QVERIFY(mManager->firstSaveHintTimer()->remainingTime() > 59000);
    if (modal)
        modal->close();
    // Done in each row, though the overlay is up in just one of them; hiding a hidden widget does
    // nothing.
    window->progressOverlay()->hide();
}

void TestDocumentSaving::firstSaveHintAnswers_data()
{
    QTest::addColumn<bool>("autoSave");
    QTest::addColumn<QString>("answer");
    QTest::newRow("save now") << false << "Save Now";
    QTest::newRow("later, automatic saving on") << true << "Later";
}

// Lets the real timer fire, answers the reminder, and then waits for it to come back, since the
// project remains unsaved in both rows.
void TestDocumentSaving::firstSaveHintAnswers()
{
    QFETCH(bool, autoSave);
    QFETCH(QString, answer);
    UserDefault::instance()->setAutoSaveActive(autoSave);
    // With 100 ms the reminder appears by itself as soon as the wait below runs the event loop.
    mManager->setFirstSaveHintIntervalForTesting(100);
    Project *project = RegistryFixture::newProject();
    QVERIFY(mManager->addDocument(project, false));
    project->setModified(true);
    DialogResponder responder;
    responder.answer(DialogAnswer::button(answer));
    // Save Now leads on to the Save As dialog. Cancelling it keeps the project unsaved, which the
    // second half of the test needs.
    if (answer == QLatin1String("Save Now"))
        responder.answer(DialogAnswer::cancel());
    // The dialogs open from inside this wait, so it ends when the queued answers are used up, or
    // fails after five seconds.
    QVERIFY(QTest::qWaitFor([&responder] { return responder.pendingAnswers() == 0; }, 5000));
    const DialogRecord hint = responder.records().value(0);
    QCOMPARE(hint.text, QStringLiteral("Your project has not been saved yet."));
    QString informative = QStringLiteral("Save it now to choose where your work is stored.");
    // Automatic saving has no effect on a project without a file, so users who switched it on get
    // an extra paragraph.
    if (autoSave)
        informative += QStringLiteral(
            "\n\nAutomatic Save takes effect only after the project has been saved for the first time.");
    QCOMPARE(hint.informativeText, informative);
    QCOMPARE(hint.buttons.size(), 2);
    QCOMPARE(hint.defaultButton, QStringLiteral("Save Now"));
    if (answer == QLatin1String("Save Now"))
        QCOMPARE(responder.records().value(1).title, QStringLiteral("Save Project As"));
    // Still unsaved: the reminder comes back after another interval.
    QVERIFY(mManager->firstSaveHintTimer()->isActive());
    responder.answer(DialogAnswer::button(QStringLiteral("Later")));
    QVERIFY(QTest::qWaitFor([&responder] { return responder.pendingAnswers() == 0; }, 5000));
    QCOMPARE(responder.lastRecord().text, QStringLiteral("Your project has not been saved yet."));
    // Normal interval first, then stop: otherwise the 100 ms timer could bring up another reminder
    // with no answer queued.
    mManager->setFirstSaveHintIntervalForTesting(-1);
    mManager->firstSaveHintTimer()->stop();
}

// The timer looks at the active project alone. Unsaved changes in a background project neither
// start it nor keep it running.
void TestDocumentSaving::firstSaveHintFollowsActiveProject()
{
    QList<Project *> projects;
    for (int i = 0; i < 3; ++i) {
        projects << RegistryFixture::newProject();
        QVERIFY(mManager->addDocument(projects.last(), false));
    }
    // The project added last, index 2, is active here. This change is made in the background; the
    // next one, in the active project, is what the timer check relies on.
    projects.at(0)->setModified(true);
    projects.at(2)->setModified(true);
    QVERIFY(mManager->firstSaveHintTimer()->isActive());
    // Project 1 has no changes yet, so switching to it stops the timer although 0 and 2 are still
    // modified.
    mManager->setActiveProject(projects.at(1));
    QVERIFY(!mManager->firstSaveHintTimer()->isActive());
    mManager->setActiveProject(projects.at(0));
    QVERIFY(mManager->firstSaveHintTimer()->isActive());
    projects.at(1)->setModified(true);
    // Project 0 is active and becomes clean. The timer stops even though project 1 was modified
    // just before.
    projects.at(0)->setModified(false);
    QVERIFY(!mManager->firstSaveHintTimer()->isActive());
}

// Calls the hint directly and checks its frame, its texts and what the OK button does to the
// project.
void TestDocumentSaving::restoredHint()
{
    Project *project = RegistryFixture::newProject();
    QVERIFY(mManager->addDocument(project, false));
    // The editor page's first paint (queued by its activation) has run: the hint is shown here.
    QCoreApplication::processEvents();
    // Set after the first paint has run, so the paint could not show the hint by itself and the
    // call below is what brings it up.
    project->setWasRestored(true);
    // The project starts unmodified so that the effect of OK on the modified mark can be seen
    // further down.
    project->setModified(false);
    mManager->showWasRestoredHint();
    StartScreenOverlayContentWidget *frame = mFixture->window->activeOverlayContent();
    QVERIFY(frame);
    QCOMPARE(frame->overlayId(), QStringLiteral("was-restored-hint"));
    QVERIFY(frame->showCloseButton());
    QVERIFY(frame->closeOnOutsideClick());
    QWidget *content = frame->content();
    QCOMPARE(content->objectName(), QStringLiteral("DeactiveAutoLayoutWidget"));
    QVERIFY(content->findChild<QLabel *>(QStringLiteral("DeactiveAutoLayoutWidgetPixmap")));
    QCOMPARE(content->findChild<QLabel *>(QStringLiteral("DeactiveAutoLayoutWidgetHeadline"))->text(),
             QStringLiteral("Project was restored"));
    QStringList descriptions;
    for (QLabel *label :
         content->findChildren<QLabel *>(QStringLiteral("DeactiveAutoLayoutWidgetDescription")))
        descriptions << label->text();
    QCOMPARE(descriptions,
             (QStringList{"Beacuse of an error during the last save we have restored your Project.",
                          "Please check your Project for correctness. Especially the last changes."}));
    auto *ok = content->findChild<HighlightButton *>();
    QVERIFY(ok);
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    StartScreenOverlayWidget *layer = mFixture->window->overlayLayer();
    // The button is clicked once the layer has stopped animating, so that the click does not fall
    // into the opening movement.
    QVERIFY(QTest::qWaitFor([layer] { return !layer->isAnimating(); }, 5000));
    ok->click();
    QVERIFY(!project->wasRestored());
    // The restored content differs from what the user last saved, so confirming the hint marks the
    // project as modified and a save is offered.
    QVERIFY(project->isModified());
    // Closing takes time as well, so the frame is waited for and not expected to be gone right
    // after the click.
    QVERIFY(QTest::qWaitFor([this] { return !mFixture->window->activeOverlayContent(); }, 5000));
}

// A project restored from its backup tells so when its editor page first paints.
void TestDocumentSaving::restoredHintOnFirstPaint()
{
    Project *project = RegistryFixture::newProject();
    // In contrast to restoredHint(), the flag is set before the project is added, so the first
    // paint of the editor page finds it.
    project->setWasRestored(true);
    QVERIFY(mManager->addDocument(project, false));
    // Adding the project alone shows nothing yet; the hint needs the event loop to deliver the
    // paint.
    QVERIFY(!mFixture->window->activeOverlayContent());
    QCoreApplication::processEvents();
    StartScreenOverlayContentWidget *frame = mFixture->window->activeOverlayContent();
    QVERIFY(frame);
    QCOMPARE(frame->overlayId(), QStringLiteral("was-restored-hint"));
    StartScreenOverlayWidget *layer = mFixture->window->overlayLayer();
    QVERIFY(QTest::qWaitFor([layer] { return !layer->isAnimating(); }, 5000));
    auto *ok = frame->content()->findChild<HighlightButton *>();
    QVERIFY(ok);
    ok->click();
    QVERIFY(!project->wasRestored());
    QVERIFY(QTest::qWaitFor([this] { return !mFixture->window->activeOverlayContent(); }, 5000));
}

// The start screen's list reads a project whose document row is damaged from its backup without
// restoring the file: opening it restores it, and the user is told so.
void TestDocumentSaving::recentListLeavesADamagedFileAlone()
{
    const QString path = RegistryFixture::savedProjectFile(QStringLiteral("damaged-recent"));
    QVERIFY(!path.isEmpty());
    // The document row is overwritten while the rest of the file stays a valid database, so the
    // backup can still be read. The RawDb object is a temporary and ends with the statement,
    // before the program opens the file.
    QVERIFY(RawDb(path).exec(QStringLiteral("update document set doc_data = x'0badf00d0badf00d'")));
    // `hex()` turns the blob into text, so its content can be compared as a string.
    const QString row = QStringLiteral("select hex(doc_data) from document");
    const QString rowBefore = RawDb(path).value(row);
    // Puts the path in the stored setting; the reload below brings it into the manager's list.
    UserDefault::addRecentOpenedProject(path);

    RecentProjectsManager::instance()->loadRecentProjects();
    QVERIFY(recentPaths().contains(path));
    // Building the list must not write: the row still holds the damaged bytes. A silent repair
    // here would take away the notice the user should get on opening.
    QCOMPARE(RawDb(path).value(row), rowBefore);

    QVERIFY(mManager->openDocument(path));
    Project *project = mManager->activeProject();
    QVERIFY(project);
    QCOMPARE(project->dbFile()->fileName(), path);
    // Opening restores the content and sets the flag that the hint depends on. The changed row
    // shows that the file itself was repaired too.
    QVERIFY(project->wasRestored());
    QVERIFY(RawDb(path).value(row) != rowBefore);
}

void TestDocumentSaving::toggleAutoSave()
{
    UserDefault *store = UserDefault::instance();
    store->setAutoSaveActive(false);
    // Events recorded by earlier steps are dropped, so the list below holds those of the two
    // toggles.
    RegistryFixture::events().clear();
    mManager->onToggleAutoSaveActive();
    QVERIFY(store->autoSaveActive());
    mManager->onToggleAutoSaveActive();
    QVERIFY(!store->autoSaveActive());
    // The category number is taken from the enum, so reordering the enum does not break the
    // expected texts.
    const QString app = QString::number(int(AnalyticsCategory::App));
    QCOMPARE(RegistryFixture::events(),
             (QStringList{app + "/ActivateAutoSave/", app + "/DeactivateAutoSave/"}));
}

// The recent list takes projects the user can open again by path. A new project has none yet, and
// theme packs and designer mode are left out.
void TestDocumentSaving::recentProjectsRecording_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("recorded");
    QTest::newRow("saved project") << "saved" << true;
    QTest::newRow("read-only copy under its own path") << "readOnly" << true;
    QTest::newRow("new project") << "new" << false;
    QTest::newRow("theme pack") << "pack" << false;
    QTest::newRow("designer mode") << "designer" << false;
}

void TestDocumentSaving::recentProjectsRecording()
{
    QFETCH(QString, kind);
    QFETCH(bool, recorded);
    // The list is loaded before its state is noted, so the comparison in the unrecorded rows does
    // not see a stale list.
    RecentProjectsManager::instance()->loadRecentProjects();
    const QStringList before = recentPaths();
    // The name contains the row's kind, which gives the rows separate files. The "new" row does
    // not open this file, and "pack" replaces the path below.
    QString path = RegistryFixture::savedProjectFile(QStringLiteral("recent-") + kind);
    if (kind == QLatin1String("readOnly")) {
        DbFile::setWritableCheckForTesting([path](const QString &file) { return file != path; });
    } else if (kind == QLatin1String("designer")) {
        setThemePackDesignerModeForTesting(true);
    } else if (kind == QLatin1String("pack")) {
        QString error;
        std::unique_ptr<ThemePack> pack(ThemePack::createNew(error));
        std::unique_ptr<Project> source(RegistryFixture::newProject());
        QVERIFY(pack->addProject(source.get()));
        path = RegistryFixture::projectsFolder() + QStringLiteral("/recent.themepack");
        QFile::remove(path);
        QVERIFY(pack->saveAs(path, error));
    }
    if (kind == QLatin1String("new"))
        QVERIFY(mManager->addDocument(RegistryFixture::newProject(), false));
    else
        QVERIFY(mManager->openDocument(path));
    // A read-only project is worked on in a copy under another path. The recent list must still
    // show the original, since that is the file the user knows.
    if (kind == QLatin1String("readOnly"))
        QVERIFY(mManager->activeProject()->dbFile()->fileName() != path);
    if (recorded) {
        QCOMPARE(recentPaths().value(0), path);
        // The stored setting holds the canonical path, while the list above gives the path as it
        // was opened.
        QCOMPARE(UserDefault::recentOpenedProjects(1).value(0), QFileInfo(path).canonicalFilePath());
    } else {
        // The whole list is compared, so a reordering would be noticed as well as an added entry.
        QCOMPARE(recentPaths(), before);
    }
}

// Covers the order of the menu, an entry whose file has been deleted, and an entry that opens its
// project.
void TestDocumentSaving::recentMenuNewestFirstAndMissingEntry()
{
    const QString first = RegistryFixture::savedProjectFile(QStringLiteral("First"));
    const QString second = RegistryFixture::savedProjectFile(QStringLiteral("Second"));
    QVERIFY(mManager->openDocument(first));
    QVERIFY(mManager->openDocument(second));
    // The pointer is kept to the end of the test: the same menu is refilled when the list changes,
    // while its actions may be replaced.
    QMenu *menu = mManager->recentProjectsMenu();
    QVERIFY(menu);
    QStringList texts;
    for (QAction *action : menu->actions())
        texts << action->text();
    QCOMPARE(texts.mid(0, 2), (QStringList{"Second", "First"}));
    // A missing file: its entry goes, and the search is declined.
    for (Project *project : mManager->projects())
        project->setModified(false);
    QVERIFY(mManager->onCloseAll(true));
    QVERIFY(mManager->onCloseAll(false));
    QVERIFY(QFile::remove(first));
    DialogResponder responder;
    // One answer for one dialog: No to the offer to search for the file.
    responder.answer(DialogAnswer::button(QMessageBox::No));
    // Looks the entry up afresh on each call, as an action found earlier may not survive a refill
    // of the menu. Returns nullptr if the text is not there, which is why callers check before
    // they trigger.
    const auto actionNamed = [menu](const QString &text) -> QAction * {
        for (QAction *action : menu->actions()) {
            if (action->text() == text)
                return action;
        }
        return nullptr;
    };
    QVERIFY(actionNamed(QStringLiteral("First")));
    actionNamed(QStringLiteral("First"))->trigger();
    // The question may come up after `trigger()` has returned, so the test waits until the answer
    // has been used.
    QVERIFY(QTest::qWaitFor([&responder] { return responder.pendingAnswers() == 0; }, 5000));
    QCOMPARE(responder.lastRecord().title, QStringLiteral("Search Source File"));
    QCOMPARE(responder.lastRecord().text,
             QStringLiteral("The project is no longer available on disk! Would you like to search for it?"));
    // The entry goes even though the search was declined; otherwise the dead entry would ask the
    // same question every time.
    QVERIFY(!recentPaths().contains(first));
    QVERIFY(mManager->projects().isEmpty());
    texts.clear();
    for (QAction *action : menu->actions())
        texts << action->text();
    QVERIFY(!texts.contains(QStringLiteral("First")));
    // An entry whose file is there opens it.
    QVERIFY(actionNamed(QStringLiteral("Second")));
    actionNamed(QStringLiteral("Second"))->trigger();
    // Opening may also happen after the trigger, hence the wait for a first project.
    QVERIFY(QTest::qWaitFor([this] { return !mManager->projects().isEmpty(); }, 5000));
    QCOMPARE(mManager->activeProject()->dbFile()->fileName(), second);
}

// Ampersands are tried with spaces around them, directly before a letter, and doubled, since a
// menu treats these cases differently.
void TestDocumentSaving::recentMenuShowsNamesAsTheyStand_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("spaced ampersand") << "Anna & Tom";
    QTest::newRow("ampersand before a letter") << "Tom&Jerry";
    QTest::newRow("two ampersands") << "A && B";
    QTest::newRow("no ampersand") << "Summer";
}

// A project's file name may hold "&", which a menu entry would take as a shortcut mark.
void TestDocumentSaving::recentMenuShowsNamesAsTheyStand()
{
    QFETCH(QString, name);
    QVERIFY(mManager->openDocument(RegistryFixture::savedProjectFile(name)));
    QMenu *menu = mManager->recentProjectsMenu();
    QVERIFY(menu && !menu->actions().isEmpty());
    // The project just opened is the newest, so its entry comes first.
    QAction *entry = menu->actions().constFirst();
    // `iconText()` is derived from the action's text with shortcut marks removed and "&&" reduced
    // to "&". It equals the name if the ampersands were doubled: "Tom&Jerry" has to be set as
    // "Tom&&Jerry", and "A && B" as "A &&&& B".
    QCOMPARE(entry->iconText(), name);
    // Left as it stands, "Tom&Jerry" would yield Alt+J here and show up as "TomJerry" with an
    // underlined J.
    QVERIFY(QKeySequence::mnemonic(entry->text()).isEmpty());
}

// Feeds the list a setting of 1000 entries, most of them unusable or repeated, and expects a short
// menu of distinct, existing projects in the order of the setting.
void TestDocumentSaving::recentMenuFromLongSetting()
{
    QStringList valid;
    // Six valid files, one more than the menu is expected to show, so the upper limit is tested as
    // well.
    for (int i = 0; i < 6; ++i)
        valid << RegistryFixture::savedProjectFile(QStringLiteral("Long %1").arg(i));
    const QString plain = RegistryFixture::projectsFolder() + QStringLiteral("/plainlist");
    {
        QFile file(plain);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    QStringList setting;
    // The remainder of i / 4 picks the kind of entry, and (i / 4) % 6 the valid file. So i = 1 and
    // i = 3 both name "Long 0", i = 5 and i = 7 "Long 1", and from i = 25 on the files repeat.
    for (int i = 0; i < 1000; ++i) {
        switch (i % 4) {
        case 0:
            // A path below a regular file, which cannot exist.
            setting << plain + QStringLiteral("/p%1.velmora").arg(i);
            break;
        case 1:
            setting << valid.at((i / 4) % valid.size());
            break;
        case 2:
            setting << RegistryFixture::projectsFolder() + QStringLiteral("/missing%1.velmora").arg(i);
            break;
        default:
            // The same valid file spelled through "/../". It must not show up as a second entry
            // beside the plain spelling.
            setting << valid.at((i / 4) % valid.size()) + QStringLiteral("/../") +
                           QFileInfo(valid.at((i / 4) % valid.size())).fileName();
            break;
        }
    }
    {
        // Written past the program's own setter, as a setting grown long would be found at start.
        // `sync()` makes the value available to the reload that follows.
        QSettings settings;
        settings.setValue(QStringLiteral("recentOpenedProjects"), setting);
        settings.sync();
    }
    RecentProjectsManager::instance()->loadRecentProjects();
    mManager->updateRecentProjectsMenu();
    QStringList texts;
    for (QAction *action : mManager->recentProjectsMenu()->actions())
        texts << action->text();
    // "Long 5" first appears at i = 21, in sixth place among the distinct files, and is cut off by
    // the limit of five.
    QCOMPARE(texts, (QStringList{"Long 0", "Long 1", "Long 2", "Long 3", "Long 4"}));
}

// The class with Q_OBJECT is declared in this source file and not in a header, so the moc output
// has to be included by name after it.
VELMORA_TEST_MAIN(TestDocumentSaving)
#include "tst_documentsaving.moc"
