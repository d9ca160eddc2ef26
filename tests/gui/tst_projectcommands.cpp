// The controller's project and view commands on real projects and editor pages: the cart entry
// points with the version gate and the unfinished-upload question, the preview PDF's questions
// and file name, the photo import, the format change, undo state, the help links, the project
// properties, the preview drawing mode and the cover preview of open-spine products, and the
// relays from the scene to the menus. Dialogs are answered by the responder, analytics go to the
// test sink and addresses to a recording URL handler.
#include "DialogResponder.h"
#include "InstallationConfigFixture.h"
#include "ProjectFileFixtures.h"
#include "RegistryFixture.h"
#include "SignalRecorder.h"
#include "TestMain.h"

#include "cart/CartDialogRunner.h"
#include "cart/CartItem.h"
#include "cart/CartManager.h"
#include "cart/CartOrder.h"
#include "core/ApplicationConstants.h"
#include "core/ApplicationFolders.h"
#include "graphics/DrawingView.h"
#include "graphics/GraphicsScene.h"
#include "graphics/TextItemGraphics.h"
#include "gui/DocumentManager.h"
#include "gui/DrawingProjectWidget.h"
#include "gui/Menu.h"
#include "gui/EmptyHelpWidget.h"
#include "gui/QProgressIndicator.h"
#include "gui/SignatureCoverPreviewOverlayWidget.h"
#include "model/Layer.h"
#include "model/Sheet.h"
#include "model/TextItem.h"
#include "startscreen/StartScreenOverlayContentWidget.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

using namespace velmora::test;

namespace {

// Returns a copy, so a comparison can't alter the sink's list. Emptying it goes through
// RegistryFixture::events() itself.
QStringList sentEvents()
{
    return RegistryFixture::events();
}

// Gives an event the form the sink lists it in: category number, action, then a slash with nothing
// behind it. Category 2 with "OpenFAQ" would give "2/OpenFAQ/". An event that carried something
// after that last slash would not compare equal.
QString eventText(AnalyticsCategory category, const QString &action)
{
    return QStringLiteral("%1/%2/").arg(int(category)).arg(action);
}

// A QObject because QDesktopServices hands an address to a slot it looks up by name. With the
// handler in place, an opened address ends up in the list and no browser starts.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    // initTestCase registers this slot by the string "open", so a rename has to be made there as
    // well; the compiler won't notice a mismatch.
    void open(const QUrl &url) { urls.append(url); }
};

// The arguments of one call to the cart dialog runner. The mode starts at -1, which is neither of
// the values the tests expect: 0 for adding the project, 1 for opening the cart.
struct CartCall
{
    Project *project = nullptr;
    int mode = -1;
    QWidget *parent = nullptr;
};

// Compares the entry's whole text, so a changed label or a mnemonic ampersand would keep it from
// being found. The first match wins, and null means there is none.
QAction *menuEntry(const QMenu *menu, const QString &text)
{
    for (QAction *action : menu->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

} // namespace

// The manager, the URL handlers and the cart runner are set up once for the whole process, while
// the window fixture is made anew for each test function and data row. Hooks that a single test
// installs are taken out in cleanup, so no row sees those of the row before.
class TestProjectCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void addToCart_data();
    void addToCart();
    void openCart();
    void addToCartEndsTextEditing();

    void previewPdf_data();
    void previewPdf();
    void previewPdfTitleStaysOneName_data();
    void previewPdfTitleStaysOneName();

    void importImages_data();
    void importImages();

    void formatChange();
    void undoStateRefreshesTheMenus();
    void helpLinks();
    void projectProperties_data();
    void projectProperties();

    void previewModeEvents();
    void coverPreviewOfOpenSpines_data();
    void coverPreviewOfOpenSpines();

    void selectionBurstMakesOneUpdate();
    void textEditingSurvivesAnEmptySelection();
    void sceneChangesRefreshTheMenus();

private:
    // Null when there is no active page, or when the active widget is of another kind.
    DrawingProjectWidget *activePage() const
    {
        return qobject_cast<DrawingProjectWidget *>(mManager->activeProjectWidget());
    }
    Project *openNew(const QString &productId = kRegistryBook, const QString &title = QStringLiteral("Book"));
    // A text box on the current sheet with its graphics; null when it has none.
    ItemGraphics *addText(Project *project, const QPointF &pos);

    // Lives for one data row: init makes it and cleanup destroys it, after the hooks are gone.
    std::unique_ptr<RegistryFixture> mFixture;
    // Borrowed from RegistryFixture and never deleted here.
    DocumentManager *mManager = nullptr;
    UrlRecorder mUrls;
    QList<CartCall> mCartCalls;
    // The cart runner reads this when it is called, not when it is installed, so a test can set it
    // at any point before the command.
    bool mRequestNewProject = false;
    // Moves only in tests that install a menu observer, and counts just the "file" step, so that
    // one menu pass is not counted once for each of its steps.
    int mMenuUpdates = 0;
};

void TestProjectCommands::initTestCase()
{
    RegistryFixture::setUpProcess();
    mManager = RegistryFixture::manager();
    mManager->setStartupFinishedForTesting(true);
    // URL handlers belong to the process and go by scheme, so each scheme that a link may use
    // needs its own registration.
    for (const char *scheme : {"https", "http", "mailto", "file"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &mUrls, "open");
    // Takes the place of the cart dialog: it notes the arguments and reports that the dialog ran.
    // Whether the user asked for a new project comes from the test's flag.
    setCartDialogRunner([this](Project *project, int mode, QWidget *parent) {
        mCartCalls.append({project, mode, parent});
        CartDialogOutcome outcome;
        outcome.ran = true;
        outcome.newProjectRequested = mRequestNewProject;
        return outcome;
    });
    // The folder has to exist because previewPdf compares canonical paths. QDir::canonicalPath is
    // empty for a missing folder, and two empty paths would compare equal.
    QVERIFY(QDir().mkpath(desktopDirectory()));
}

// Runs before each data row, not just once per test function, so rows can't see each other's
// recorded calls.
void TestProjectCommands::init()
{
    mFixture = std::make_unique<RegistryFixture>();
    mUrls.urls.clear();
    mCartCalls.clear();
    mRequestNewProject = false;
    mMenuUpdates = 0;
    // Emptied after the fixture is built, so events sent while it was being made don't count
    // towards the test.
    RegistryFixture::events().clear();
}

// QTest calls this after a failed check too. Resets belong here because a failing QVERIFY leaves
// the test function before its last lines.
void TestProjectCommands::cleanup()
{
    // Empty functions remove the hooks. The one previewPdf installs refers to local variables of
    // that test, so it must not stay behind for a later row.
    DocumentManager::setOrderVersionCheckForTesting({});
    DocumentManager::setPreviewPdfRunnerForTesting({});
    DocumentManager::setMenuUpdateObserverForTesting({});
    // A failed check in addToCart skips that test's own reset; this one still takes its order away
    // from the manager.
    CartManager::instance()->setCartOrder(nullptr);
    // The settings object outlives the fixture, and previewModeEvents begins by requiring that the
    // mode is off.
    UserDefault::instance()->setPreviewDrawingMode(false);
    mFixture.reset();
}

// Makes an empty project and gives it a page through the manager. It returns null when the product
// yields no project or the manager refuses it, so callers check the result before going on.
Project *TestProjectCommands::openNew(const QString &productId, const QString &title)
{
    QString error;
    Project *project = Project::createEmpty(ProductManager::instance()->product(productId), false, error);
    if (!project)
        return nullptr;
    project->setTitle(title);
    // Comes after the title, so that naming the project doesn't leave it marked as modified when
    // it is added.
    project->setModified(false);
    // A refused project still belongs to this function and is deleted here. Once accepted, it is
    // no longer this function's to delete.
    if (!mManager->addDocument(project, false)) {
        delete project;
        return nullptr;
    }
    return project;
}

// Needs an active page and a current sheet, so callers choose the sheet and lay out the view
// first. The box measures 120 by 40, with its place given by the caller.
ItemGraphics *TestProjectCommands::addText(Project *project, const QPointF &pos)
{
    auto *text = new TextItem;
    text->initialize(pos, QSizeF(120, 40));
    // Undo is suspended just around the insertion, so the text box arrives as test setup and not
    // as a step the user could undo.
    project->suspendUndo();
    project->currentSheet()->contentLayer()->addItem(text);
    project->resumeUndo();
    text->connectToRoot();
    return dynamic_cast<ItemGraphics *>(text->cachedGraphics(activePage()->graphicsScene()));
}

// ---- cart

void TestProjectCommands::addToCart_data()
{
    QTest::addColumn<QString>("state");
    QTest::newRow("no page") << "no page";
    QTest::newRow("unfinished upload") << "unfinished upload";
    QTest::newRow("version allowed") << "allowed";
    QTest::newRow("version allowed, new project asked for") << "new project";
    QTest::newRow("version refused") << "refused";
}

// Three of the states must stop before the cart runner and two must reach it. The dialogs differ
// as well: the refused version and the unfinished upload each bring up one, the remaining states
// none.
void TestProjectCommands::addToCart()
{
    QFETCH(QString, state);
    // The project stays null for "no page" alone, and the check below makes sure every other state
    // really starts with a page.
    Project *project = state == "no page" ? nullptr : openNew();
    if (state != "no page")
        QVERIFY(project && activePage());
    CartOrder *cart = CartOrder::createWithoutCartFile();
    CartManager::instance()->setCartOrder(cart);
    // One item and a checkout state of 1 make the order count as an unfinished upload. The
    // question is answered with No, so the cart must not open.
    if (state == "unfinished upload") {
        auto *item = new CartItem;
        item->setItemId(QStringLiteral("E-1"));
        item->setCartOrder(cart);
        cart->setItems({item});
        cart->setCheckoutState(1);
    }
    // The check allows the version in every state but "refused". With no page, therefore, it is
    // the missing page and not the version that stops the command.
    DocumentManager::setOrderVersionCheckForTesting([state] { return state != "refused"; });
    mRequestNewProject = state == "new project";

    // Answers are queued before the command because its dialogs open and close inside the call.
    // Afterwards, no unexpected dialog and no unused answer together mean that exactly the planned
    // dialogs appeared.
    DialogResponder responder;
    if (state == "unfinished upload")
        responder.answer(DialogAnswer::button(QStringLiteral("No")));
    else if (state == "refused")
        responder.answer(DialogAnswer::button(QMessageBox::Cancel));
    mManager->onAddToCart();
    QCOMPARE(responder.unexpectedCount(), 0);
    QCOMPARE(responder.pendingAnswers(), 0);

    if (state == "no page" || state == "unfinished upload" || state == "refused") {
        QVERIFY(mCartCalls.isEmpty());
        if (state == "refused")
            QCOMPARE(responder.lastRecord().text, QStringLiteral("Please update"));
        else if (state == "unfinished upload")
            QCOMPARE(responder.lastRecord().title, QStringLiteral("Unfinished upload"));
        else
            QVERIFY(responder.records().isEmpty());
    } else {
        // One call in mode 0 with the active project. The dialog's parent is the project page
        // here, while opening the cart uses the window's central widget.
        QCOMPARE(mCartCalls.size(), 1);
        QCOMPARE(mCartCalls.constFirst().project, project);
        QCOMPARE(mCartCalls.constFirst().mode, 0);
        QCOMPARE(mCartCalls.constFirst().parent, activePage());
        QVERIFY(responder.records().isEmpty());
    }
    // Only a dialog that asked for it leads to the start screen's new project.
    if (state == "new project")
        QTRY_VERIFY(mFixture->window->isStartScreenVisible());
    else
        QVERIFY(!mFixture->window->isStartScreenVisible() || state == "no page");
    // The manager lets go of the order before it is deleted, so it never holds a pointer to a dead
    // object.
    CartManager::instance()->setCartOrder(nullptr);
    delete cart;
}

void TestProjectCommands::openCart()
{
    // No page needed; with one, the dialog still gets the central widget and no project.
    for (const bool withProject : {false, true}) {
        // Emptied in each round, so the count of one below belongs to this round and not to the
        // sum of both.
        mCartCalls.clear();
        if (withProject)
            QVERIFY(openNew());
        mManager->onOpenCart();
        QCOMPARE(mCartCalls.size(), 1);
        QCOMPARE(mCartCalls.constFirst().project, nullptr);
        QCOMPARE(mCartCalls.constFirst().mode, 1);
        QCOMPARE(mCartCalls.constFirst().parent, mFixture->window->centralWidget());
    }
}

// Adding to the cart has to close an open text editor and still reach the dialog, so both are
// checked after one command.
void TestProjectCommands::addToCartEndsTextEditing()
{
    Project *project = openNew();
    QVERIFY(project);
    // Takes the second sheet. QList::value gives null where there is no such index, whereas at()
    // would assert.
    project->setCurrentSheet(project->sheets().value(1));
    GraphicsScene *scene = activePage()->graphicsScene();
    // The mode and the layout are settled before the text is added, so its graphics are made for a
    // sheet that is already in place.
    scene->setDisplayMode(GraphicsScene::SingleSheetMode, true);
    activePage()->drawingView()->relayout(true);
    ItemGraphics *graphics = addText(project, QPointF(20, 20));
    QVERIFY(graphics);
    scene->setEditingItemGraphics(graphics, QPointF(0, 0), false);
    // Shows that editing really began. Without this, the check after the command would also pass
    // if the editor had never opened.
    QVERIFY(scene->editingItemGraphics());
    mManager->onAddToCart();
    QVERIFY(!scene->editingItemGraphics());
    QCOMPARE(mCartCalls.size(), 1);
}

// ---- preview PDF

void TestProjectCommands::previewPdf_data()
{
    // "question" names the button pressed in the first box, or Escape. "chosen" is the name
    // entered in the file dialog, where empty cancels it. "written" is the name the runner must
    // receive, where empty means it must not run.
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    // A file already at the name the suffix leads to, and the answer to replacing it (empty: no
    // such file).
    QTest::addColumn<QString>("replace");
    QTest::newRow("question cancelled") << "Cancel"
                                        << ""
                                        << ""
                                        << "";
    QTest::newRow("question escaped") << "Escape"
                                      << ""
                                      << ""
                                      << "";
    QTest::newRow("file dialog cancelled") << "Create Preview PDF"
                                           << ""
                                           << ""
                                           << "";
    // The suffix is compared without regard to case, so "proof.PDF" goes through unchanged and
    // does not become "proof.PDF.pdf".
    QTest::newRow("upper-case suffix kept") << "Create Preview PDF"
                                            << "proof.PDF"
                                            << "proof.PDF"
                                            << "";
    QTest::newRow("no suffix") << "Create Preview PDF"
                               << "proof"
                               << "proof.pdf"
                               << "";
    // A foreign suffix is replaced, not added to: "proof.txt" gives "proof.pdf" and not
    // "proof.txt.pdf".
    QTest::newRow("other suffix") << "Create Preview PDF"
                                  << "proof.txt"
                                  << "proof.pdf"
                                  << "";
    // Just the last suffix is exchanged, so "a.b.txt" becomes "a.b.pdf" and the inner ".b" stays.
    QTest::newRow("two suffixes") << "Create Preview PDF"
                                  << "a.b.txt"
                                  << "a.b.pdf"
                                  << "";
    // The name entered is "proof", but the file that would be written is "proof.pdf", which
    // exists. The file dialog was never asked about that name, so the command has to ask about
    // replacing it.
    QTest::newRow("no suffix, name taken, kept") << "Create Preview PDF"
                                                 << "proof"
                                                 << ""
                                                 << "No";
    QTest::newRow("other suffix, name taken, kept") << "Create Preview PDF"
                                                    << "proof.txt"
                                                    << ""
                                                    << "No";
    QTest::newRow("no suffix, name taken, replaced") << "Create Preview PDF"
                                                     << "proof"
                                                     << "proof.pdf"
                                                     << "Yes";
}

// Follows the command through up to three dialogs: the note about the preview, the choice of file
// and the question about replacing one. The PDF itself is not made, as the runner only notes the
// path and parent it is given.
void TestProjectCommands::previewPdf()
{
    QFETCH(QString, question);
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QFETCH(QString, replace);
    Project *project = openNew(kRegistryBook, QStringLiteral("Summer"));
    QVERIFY(project);
    QTemporaryDir folder;
    const QByteArray earlier("an earlier file");
    QFile taken(folder.filePath(QStringLiteral("proof.pdf")));
    // Only rows with an answer about replacing start with a file on disk. Its bytes are compared
    // again at the end.
    if (!replace.isEmpty()) {
        QVERIFY(taken.open(QIODevice::WriteOnly));
        QCOMPARE(taken.write(earlier), earlier.size());
        taken.close();
    }
    QStringList runs;
    QWidget *runParent = nullptr;
    // Captures this test's variables by reference, so it may be called only while the test runs;
    // cleanup removes it.
    DocumentManager::setPreviewPdfRunnerForTesting([&](Project *p, const QString &path, QWidget *parent) {
        runs << path;
        runParent = parent;
        QCOMPARE(p, project);
    });
    // Opening the project may send events of its own, and the last check compares the whole list.
    RegistryFixture::events().clear();

    DialogResponder responder;
    if (question == "Escape")
        responder.answer(DialogAnswer::escape());
    else
        responder.answer(DialogAnswer::button(question));
    // The answers are queued in the order the dialogs come up, so this one has to stand between
    // the first question and the one about replacing.
    if (question == "Create Preview PDF")
        responder.answer(chosen.isEmpty() ? DialogAnswer::cancel() : DialogAnswer::path(folder.filePath(chosen)));
    if (!replace.isEmpty())
        responder.answer(DialogAnswer::button(replace));
    mManager->onCreatePreviewPdf();
    QCOMPARE(responder.unexpectedCount(), 0);
    QCOMPARE(responder.pendingAnswers(), 0);

    // Records keep the order of appearance: 0 is the note, 1 the file dialog, 2 the question about
    // replacing.
    const DialogRecord box = responder.records().constFirst();
    QCOMPARE(box.kind, QStringLiteral("QMessageBox"));
    QCOMPARE(box.text, QStringLiteral("Create Preview PDF"));
    QVERIFY(box.informativeText.startsWith(QStringLiteral("Please note that the PDF is not produced")));
    QCOMPARE(box.defaultButton, QStringLiteral("Create Preview PDF"));
    if (question == "Create Preview PDF") {
        const DialogRecord files = responder.records().at(1);
        QCOMPARE(files.kind, QStringLiteral("QFileDialog"));
        QCOMPARE(files.title, QStringLiteral("Save PDF"));
        // For a file dialog the record's text is the folder it opened in and its buttons are the
        // name filters. Canonical paths keep a symbolic link or a trailing slash from making the
        // same folder look different.
        QCOMPARE(QDir(files.text).canonicalPath(), QDir(desktopDirectory()).canonicalPath());
        QCOMPARE(files.buttons, QStringList{QStringLiteral("Pdf (*.pdf)")});
    }
    if (!replace.isEmpty()) {
        const DialogRecord asked = responder.records().at(2);
        QCOMPARE(asked.kind, QStringLiteral("QMessageBox"));
        QCOMPARE(asked.text, QStringLiteral("proof.pdf already exists.\nDo you want to replace it?"));
        // With No as the default, pressing Enter without reading keeps the existing file.
        QCOMPARE(asked.defaultButton, QStringLiteral("No"));
        // The runner writes nothing, so the old bytes must still be there even after Yes. The
        // command itself may neither empty nor delete the file before the runner starts.
        QVERIFY(taken.open(QIODevice::ReadOnly));
        QCOMPARE(taken.readAll(), earlier);
    }
    // A command given up at any of its questions must leave no trace: no run and no analytics
    // event.
    if (written.isEmpty()) {
        QVERIFY(runs.isEmpty());
        QVERIFY(sentEvents().isEmpty());
        return;
    }
    // The runner gets the full path with the corrected suffix, not the name as it was entered.
    QCOMPARE(runs, QStringList{folder.filePath(written)});
    QCOMPARE(runParent, mFixture->window->centralWidget());
    QCOMPARE(sentEvents(), QStringList{eventText(AnalyticsCategory::Project, QStringLiteral("CreatePreviewPDF"))});
}

// Each row pairs a project title with the file name proposed for it. Separators become
// underscores, dots at the front are dropped and ".pdf" is added.
void TestProjectCommands::previewPdfTitleStaysOneName_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "Summer 2026" << "Summer 2026.pdf";
    // The slashes turn into underscores first, giving ".._.._x". Then the two leading dots go,
    // which leaves "_.._x"; the inner dots are harmless without separators.
    QTest::newRow("climbing out") << "../../x" << "_.._x.pdf";
    QTest::newRow("a folder") << "a/b" << "a_b.pdf";
    // The title is a, one backslash, b. The backslash is replaced too, although not every platform
    // treats it as a separator.
    QTest::newRow("backslash") << "a\\b" << "a_b.pdf";
    // Both dots are leading ones, so nothing of the title is left and the name is the bare suffix.
    QTest::newRow("dots only") << ".." << ".pdf";
    QTest::newRow("hidden") << ".x" << "x.pdf";
}

void TestProjectCommands::previewPdfTitleStaysOneName()
{
    QFETCH(QString, title);
    QFETCH(QString, name);
    QCOMPARE(DocumentManager::previewPdfFileName(title), name);
    // The proposal the dialog gets lies directly in the desktop folder.
    const QString proposed = desktopDirectory() + QDir::separator() + DocumentManager::previewPdfFileName(title);
    // absolutePath() resolves ".." and drops the last part, which is why the right side gets a
    // file name too. A title that climbed out or named a folder would make the two differ.
    QCOMPARE(QFileInfo(proposed).absolutePath(), QFileInfo(desktopDirectory() + "/x").absolutePath());
}

// ---- photo import

void TestProjectCommands::importImages_data()
{
    // "folder" is a subfolder of the temporary root, where empty means the chooser is cancelled.
    // "added" tells whether an album is expected.
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("added");
    QTest::newRow("cancelled") << "" << false;
    QTest::newRow("two images") << "two" << true;
    QTest::newRow("empty folder") << "empty" << false;
    // Files without any content still count as images by their name, so the folder is accepted and
    // gets its album.
    QTest::newRow("empty jpg files") << "zero" << true;
}

// Covers a cancelled chooser, a folder that becomes an album and one that is turned down with a
// warning. The folder remembered for next time is checked in all of them.
void TestProjectCommands::importImages()
{
    QFETCH(QString, folder);
    QFETCH(bool, added);
    Project *project = openNew();
    QVERIFY(project);
    QTemporaryDir root;
    const QString path = root.filePath(folder);
    if (!folder.isEmpty()) {
        QVERIFY(QDir().mkpath(path));
        if (folder == "two") {
            QVERIFY(writeWholeFile(path + "/a.jpg", jpegBytes(QSize(20, 10), Qt::red)));
            QVERIFY(writeWholeFile(path + "/b.png", pngBytes(QSize(20, 10), Qt::blue)));
            QVERIFY(writeWholeFile(path + "/notes.txt", "not a photo"));
        } else if (folder == "zero") {
            for (int i = 0; i < 200; ++i)
                QVERIFY(writeWholeFile(path + QStringLiteral("/%1.jpg").arg(i), QByteArray()));
        }
    }
    // The chooser must open in this folder. It differs from the one chosen, so a remembered folder
    // that changed can be told from one that stayed.
    UserDefault::setLastLocalImageFolder(root.path());
    const qsizetype albums = project->albums().size();
    // Cleared just before the import, so a modified mark found afterwards can only come from the
    // command.
    project->setModified(false);

    DialogResponder responder;
    responder.answer(folder.isEmpty() ? DialogAnswer::cancel() : DialogAnswer::path(path));
    if (!folder.isEmpty() && !added)
        responder.answer(DialogAnswer::button(QMessageBox::Ok));
    QElapsedTimer timer;
    timer.start();
    mManager->onImportImages();
    // The time covers the chooser, the warning and the import together. The limit is wide, meant
    // to catch an import that hangs on 200 empty files and not to measure speed.
    QVERIFY(timer.elapsed() < 10000);
    QCOMPARE(responder.unexpectedCount(), 0);
    QCOMPARE(responder.pendingAnswers(), 0);
    const DialogRecord chooser = responder.records().constFirst();
    QCOMPARE(chooser.kind, QStringLiteral("QFileDialog"));
    QCOMPARE(chooser.title, QStringLiteral("Choose album"));
    QCOMPARE(QDir(chooser.text).canonicalPath(), QDir(root.path()).canonicalPath());

    if (folder.isEmpty()) {
        // Cancelling leaves the remembered folder, the albums and the modified mark as they were.
        QCOMPARE(QDir(UserDefault::lastLocalImageFolder()).canonicalPath(), QDir(root.path()).canonicalPath());
        QCOMPARE(project->albums().size(), albums);
        QVERIFY(!project->isModified());
        return;
    }
    // The chosen folder is kept in every case.
    QCOMPARE(QDir(UserDefault::lastLocalImageFolder()).canonicalPath(), QDir(path).canonicalPath());
    // The mixed folder holds three files but must count 2, as the text file is no photo. For the
    // empty files only the upper bound of 200 is required.
    if (added) {
        QCOMPARE(project->albums().size(), albums + 1);
        QVERIFY(project->isModified());
        if (folder == "two")
            QCOMPARE(project->albums().constLast().lastKnownSize, 2);
        else
            QVERIFY(project->albums().constLast().lastKnownSize <= 200);
    } else {
        // A folder without images changes nothing in the project, though it has already become the
        // remembered folder above.
        QCOMPARE(responder.lastRecord().title, QStringLiteral("Invalid Folder"));
        QCOMPARE(responder.lastRecord().text, QStringLiteral("The selected folder doesnt contain any images"));
        QCOMPARE(responder.lastRecord().icon, QMessageBox::Warning);
        QCOMPARE(project->albums().size(), albums);
        QVERIFY(!project->isModified());
    }
}

// ---- format change, undo state, help, properties

void TestProjectCommands::formatChange()
{
    QVERIFY(openNew());
    // The start screen has to be settled and gone first. Otherwise the last check could pass on a
    // screen still left over from opening the project.
    QVERIFY(mFixture->settleStartScreen());
    QVERIFY(!mFixture->window->isStartScreenVisible());
    RegistryFixture::events().clear();
    mManager->onFormatChange();
    QCOMPARE(sentEvents(), QStringList{eventText(AnalyticsCategory::Project, QStringLiteral("ChangeFormat"))});
    QTRY_VERIFY(mFixture->window->isStartScreenVisible());
}

// The "Expert Mode" entry shows the opposite of the project's automatic layout. The three rounds
// take the layout from off to on and back, so both directions are covered.
void TestProjectCommands::undoStateRefreshesTheMenus()
{
    Project *project = openNew();
    QVERIFY(project);
    QAction *expert = menuEntry(mManager->projectMenu(), QStringLiteral("Expert Mode"));
    QVERIFY(expert);
    for (const bool autoLayout : {false, true, false}) {
        project->setAutoLayoutActive(autoLayout);
        // Out of step, as a click on the entry leaves it.
        expert->setChecked(autoLayout);
        // Counts anew in each round: one undo or redo change must report exactly one finished
        // process.
        QSignalSpy finished(project, SIGNAL(longRunningProcessFinished()));
        mManager->onUndoRedoChanged();
        QCOMPARE(finished.size(), 1);
        // With automatic layout on, the entry was just set to checked and must come back
        // unchecked; with it off, the reverse.
        QCOMPARE(expert->isChecked(), !autoLayout);
    }
}

// The manual and the tutorials each send an event along with the address, the contact page only
// opens its address. Both lists are emptied between steps because whole lists are compared.
void TestProjectCommands::helpLinks()
{
    mManager->onShowManual();
    QCOMPARE(mUrls.urls, QList<QUrl>{faqUrl()});
    QCOMPARE(sentEvents(), QStringList{eventText(AnalyticsCategory::App, QStringLiteral("OpenFAQ"))});
    RegistryFixture::events().clear();
    mUrls.urls.clear();
    mManager->onShowContact();
    QCOMPARE(mUrls.urls, QList<QUrl>{contactUrl()});
    QVERIFY(sentEvents().isEmpty());
    mUrls.urls.clear();
    // Goes through the menu entry instead of calling the manager, so the connection between the
    // two is tested as well.
    menuEntry(mManager->helpMenu(), QStringLiteral("Tutorials"))->trigger();
    QCOMPARE(mUrls.urls, QList<QUrl>{tutorialsUrl()});
    QCOMPARE(sentEvents(), QStringList{eventText(AnalyticsCategory::App, QStringLiteral("OpenTutorials"))});
}

void TestProjectCommands::projectProperties_data()
{
    QTest::addColumn<bool>("withPage");
    QTest::newRow("with a page") << true;
    QTest::newRow("without a page") << false;
}

// The command has to ask for the details tab with or without a page. Where there is a page, it
// also has to clear the selection.
void TestProjectCommands::projectProperties()
{
    QFETCH(bool, withPage);
    GraphicsScene *scene = nullptr;
    if (withPage) {
        Project *project = openNew();
        QVERIFY(project);
        project->setCurrentSheet(project->sheets().value(1));
        scene = activePage()->graphicsScene();
        scene->setDisplayMode(GraphicsScene::SingleSheetMode, true);
        activePage()->drawingView()->relayout(true);
        ItemGraphics *graphics = addText(project, QPointF(20, 20));
        QVERIFY(graphics);
        graphics->setSelected(true);
        // Makes sure something is selected, so that the empty selection at the end is the
        // command's doing.
        QVERIFY(!scene->selectedItems().isEmpty());
    }
    QSignalSpy tabs(mManager, &DocumentManager::onSideBarTabChangeRequested);
    // The menu entry is alive.
    menuEntry(mManager->projectMenu(), QStringLiteral("Project properties"))->setEnabled(true);
    menuEntry(mManager->projectMenu(), QStringLiteral("Project properties"))->trigger();
    QCOMPARE(tabs.size(), 1);
    // The first emission's first argument, read back from the QVariant as the tab type.
    QCOMPARE(tabs.constFirst().constFirst().value<DataTypes::ActivatedTab>(), DataTypes::DetailsTab);
    if (scene)
        QVERIFY(scene->selectedItems().isEmpty());
}

// ---- preview drawing mode

void TestProjectCommands::previewModeEvents()
{
    // Switches the mode on and off again. Only switching on sends an event, while the change
    // signal comes both times, which makes two.
    QVERIFY(openNew());
    UserDefault *settings = UserDefault::instance();
    QVERIFY(!settings->previewDrawingMode());
    RegistryFixture::events().clear();
    QSignalSpy changed(settings, &UserDefault::previewDrawingModeChanged);
    mManager->onTogglePreviewDrawingMode();
    QVERIFY(settings->previewDrawingMode());
    QCOMPARE(sentEvents(), QStringList{eventText(AnalyticsCategory::App, QStringLiteral("TriggerPrintPreview"))});
    RegistryFixture::events().clear();
    mManager->onTogglePreviewDrawingMode();
    QVERIFY(!settings->previewDrawingMode());
    QVERIFY(sentEvents().isEmpty());
    QCOMPARE(changed.size(), 2);
}

void TestProjectCommands::coverPreviewOfOpenSpines_data()
{
    // "cover" tells whether the command must show the cover overlay in place of the plain preview
    // mode. That holds for the first and last sheet of the signature and cube products, but not
    // for their inner sheets or for the book.
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<bool>("cover");
    QTest::newRow("signature, first sheet") << "Signature_Flat_A4_Landscape" << "first" << true;
    QTest::newRow("signature, last sheet") << "Signature_Flat_A4_Landscape" << "last" << true;
    QTest::newRow("signature, inner sheet") << "Signature_Flat_A4_Landscape" << "inner" << false;
    QTest::newRow("cube, first sheet") << "Cube_Flat_20" << "first" << true;
    QTest::newRow("cube, last sheet") << "Cube_Flat_20" << "last" << true;
    QTest::newRow("cube, inner sheet") << "Cube_Flat_20" << "inner" << false;
    QTest::newRow("book, first sheet") << QString(kRegistryBook) << "first" << false;
}

void TestProjectCommands::coverPreviewOfOpenSpines()
{
    QFETCH(QString, product);
    QFETCH(QString, sheet);
    QFETCH(bool, cover);
    // The row's product must exist in the catalogue; otherwise the failure names it here, not as a
    // project that can't be opened.
    QVERIFY2(ProductManager::instance()->product(product), qPrintable(product));
    Project *project = openNew(product);
    QVERIFY(project);
    const QList<Sheet *> sheets = project->sheets();
    // Three sheets at least, so that index 1 used for "inner" is neither the first nor the last.
    QVERIFY(sheets.size() >= 3);
    project->setCurrentSheet(sheet == "first" ? sheets.constFirst()
                                              : sheet == "last" ? sheets.constLast() : sheets.at(1));
    QVERIFY(mFixture->settleStartScreen());
    UserDefault *settings = UserDefault::instance();
    // Overlays shown earlier stay in the list, so the checks look at what was added after this
    // count.
    const int shown = int(mManager->shownOverlays().size());
    RegistryFixture::events().clear();
    mManager->onTogglePreviewDrawingMode();
    // The event is sent in both cases: the mode was off.
    QCOMPARE(sentEvents(), QStringList{eventText(AnalyticsCategory::App, QStringLiteral("TriggerPrintPreview"))});
    if (!cover) {
        QVERIFY(settings->previewDrawingMode());
        QCOMPARE(int(mManager->shownOverlays().size()), shown);
        return;
    }
    // The cover overlay replaces the mode and doesn't come on top of it, so the setting stays off
    // although the event was sent.
    QVERIFY(!settings->previewDrawingMode());
    QCOMPARE(mManager->shownOverlays().mid(shown), QStringList{QStringLiteral("signature-cover")});
    StartScreenOverlayContentWidget *frame = mFixture->window->activeOverlayContent();
    QVERIFY(frame);
    QCOMPARE(frame->overlayId(), QStringLiteral("signature-cover"));
    QVERIFY(frame->showCloseButton());
    QVERIFY(frame->closeOnOutsideClick());
    QVERIFY(frame->fillsOverlay());
    auto *overlay = qobject_cast<SignatureCoverPreviewOverlayWidget *>(frame->content());
    QVERIFY(overlay);
    QCOMPARE(overlay->project(), project);
    QCOMPARE(overlay->parentWidget() != nullptr, true);
    // The cover is composed once the overlay is fully in, once.
    QTRY_COMPARE(overlay->renderRequests(), 1);
    // A second request would come late, so the count is read once more after a pause. Without it
    // the check would pass too early.
    QTest::qWait(50);
    QCOMPARE(overlay->renderRequests(), 1);
    QVERIFY(!settings->previewDrawingMode());
    // The spinner turns until the composed cover (back, spine, front side by side) arrives.
    QVERIFY(QTest::qWaitFor([overlay] { return !overlay->isComposing(); }, 60000));
    QVERIFY(!overlay->progressIndicator()->isAnimated());
    const QPixmap composed = overlay->pixmapWidget()->pixmap();
    QVERIFY(!composed.isNull());
    // Back and front of square pages alone are exactly twice as wide as high, and the spine adds
    // to that. A single page or a missing side would fail here.
    QVERIFY(composed.width() > 2 * composed.height());
}

// ---- scene relays

void TestProjectCommands::selectionBurstMakesOneUpdate()
{
    Project *project = openNew();
    QVERIFY(project);
    // Lets updates still queued from opening the project run out before the observer starts
    // counting.
    QTest::qWait(30);
    DocumentManager::setMenuUpdateObserverForTesting([this](const QString &step) {
        if (step == QLatin1String("file"))
            ++mMenuUpdates;
    });
    // What one selection change costs...
    mManager->invokeOnSceneSelectionChanged();
    // Still zero straight after the call: the update is put off until the event loop runs, which
    // is what lets several changes share one.
    QCOMPARE(mMenuUpdates, 0);
    QTRY_VERIFY(mMenuUpdates > 0);
    QTest::qWait(30);
    // How many passes one change costs is measured, not assumed, so the test holds even if that
    // number is not one.
    const int single = mMenuUpdates;
    // ...ten in one turn cost as well.
    mMenuUpdates = 0;
    // The loop never returns to the event loop, so all ten changes wait together. If each had its
    // own update, the count would be ten times the single one.
    for (int i = 0; i < 10; ++i)
        mManager->invokeOnSceneSelectionChanged();
    QCOMPARE(mMenuUpdates, 0);
    QTRY_VERIFY(mMenuUpdates > 0);
    QTest::qWait(30);
    QCOMPARE(mMenuUpdates, single);
}

void TestProjectCommands::textEditingSurvivesAnEmptySelection()
{
    Project *project = openNew();
    QVERIFY(project);
    project->setCurrentSheet(project->sheets().value(1));
    GraphicsScene *scene = activePage()->graphicsScene();
    scene->setDisplayMode(GraphicsScene::SingleSheetMode, true);
    activePage()->drawingView()->relayout(true);
    // The first box covers y from 20 to 60 and the second starts at 120, so they don't overlap.
    ItemGraphics *edited = addText(project, QPointF(20, 20));
    ItemGraphics *other = addText(project, QPointF(20, 120));
    QVERIFY(edited && other);
    scene->setEditingItemGraphics(edited, QPointF(0, 0), false);
    QCOMPARE(scene->editingItemGraphics(), edited);
    // Nothing selected must not end the editing. The pause matters because the change is handled
    // later, and an immediate check would prove nothing.
    scene->clearSelection();
    mManager->invokeOnSceneSelectionChanged();
    QTest::qWait(30);
    QCOMPARE(scene->editingItemGraphics(), edited);
    // Selecting another item, in contrast, does end it. This is polled because it too happens
    // after the call returns.
    other->setSelected(true);
    mManager->invokeOnSceneSelectionChanged();
    QTRY_VERIFY(!scene->editingItemGraphics());
}

void TestProjectCommands::sceneChangesRefreshTheMenus()
{
    Project *project = openNew();
    QVERIFY(project);
    DocumentManager::setMenuUpdateObserverForTesting([this](const QString &step) {
        if (step == QLatin1String("file"))
            ++mMenuUpdates;
    });
    // The slots are called by name, and invokeMethod returns false for a name it can't find, so a
    // renamed slot fails here.
    for (const char *slot : {"onSceneDisplayModeChanged", "onSceneEditingItemChanged", "onContentOfItemsChanged"}) {
        const int before = mMenuUpdates;
        QVERIFY(QMetaObject::invokeMethod(mManager, slot));
        // Read without a turn of the event loop: unlike a selection change, these three must
        // refresh the menus before they return.
        QVERIFY2(mMenuUpdates > before, slot);
    }
}

// The classes with Q_OBJECT are defined in this source file, so the moc output has to be included
// after them.
VELMORA_TEST_MAIN(TestProjectCommands)

#include "tst_projectcommands.moc"
