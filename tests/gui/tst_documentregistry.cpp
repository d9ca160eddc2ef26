// The controller's document registry: opening files (the same file twice, theme packs, damaged
// and hostile files), admitting documents, unique titles, activation, closing, close-all, the
// save question, destruction (also of a project whose background thread outlives the wait),
// navigators, the theme-pack warnings and the start screen's results.
#include "TestMain.h"

#include "DialogResponder.h"
#include "LogCapture.h"
#include "RegistryFixture.h"
#include "SignalRecorder.h"

#include "core/SingleBackgroundThread.h"
#include "graphics/GraphicsScene.h"
#include "graphics/TextItemContentGraphics.h"
#include "graphics/TextItemGraphics.h"
#include "gui/AlbumOverviewNavigator.h"
#include "gui/DrawingProjectWidget.h"
#include "gui/NavigationWidget.h"
#include "gui/ProjectSelector.h"
#include "model/Layer.h"
#include "model/Sheet.h"
#include "model/TextItem.h"
#include "model/ThemePack.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTextCursor>
#include <QTextDocument>
#include <QUndoStack>

#include <sys/stat.h>

#include <atomic>

using namespace velmora::test;

namespace {

// Counts the project documents that files are read into.
std::atomic<int> gProjectCreations{0};

// Puts a counting creator in place for project files. The counter rises once for each DbFile that
// is turned into a Project, so a test can tell a real load from a mere switch to an open project.
// Projects made with a plain new are not counted.
void countProjectCreations()
{
    Document::registerDocumentCreator(DbFile::ProjectDocument, [](DbFile *file) {
        ++gProjectCreations;
        return new Project(file);
    });
}

// A theme pack file holding `designs` designs of the book; its path.
QString themePackFile(const QString &name, int designs)
{
    // Any failure gives an empty string instead of a path. openRefusals checks for it, and the
    // other callers hand the result straight to openDocument, which refuses an empty path, so the
    // test fails there.
    QString error;
    std::unique_ptr<ThemePack> pack(ThemePack::createNew(error));
    if (!pack)
        return QString();
    for (int i = 0; i < designs; ++i) {
        // The source stays owned here and is deleted at the end of each turn, so the pack has to
        // hold its own design and not this pointer.
        std::unique_ptr<Project> source(RegistryFixture::newProject(QStringLiteral("Design %1").arg(i)));
        if (!source || !pack->addProject(source.get()))
            return QString();
    }
    const QString path =
        QDir(RegistryFixture::projectsFolder()).filePath(name + QStringLiteral(".themepack"));
    // Clears a file of the same name left by an earlier run or row. The result is ignored because
    // having nothing to remove is the normal case.
    QFile::remove(path);
    return pack->saveAs(path, error) ? path : QString();
}

// Notes the title of the active project each time a message box is shown.
class ActiveProjectAtQuestion : public QObject
{
public:
    // Filters on the application object see the events of the other objects too, so the message
    // boxes need not be known beforehand. Qt calls the filter installed last first, which makes
    // the order of construction matter.
    explicit ActiveProjectAtQuestion(DocumentManager *manager) : mManager(manager)
    {
        qApp->installEventFilter(this);
    }
    ~ActiveProjectAtQuestion() override { qApp->removeEventFilter(this); }

    QStringList titles;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The Show event comes before the box can be answered, so the title is that of the project
        // the question is about. Without an active project an empty string is noted, which keeps
        // one entry per shown box.
        if (event->type() == QEvent::Show && qobject_cast<QMessageBox *>(watched))
            titles << (mManager->activeProject() ? mManager->activeProject()->title() : QString());
        // The event is passed on, so the box still opens and the responder still gets to answer
        // it.
        return false;
    }

private:
    DocumentManager *mManager;
};

// Hands a file over from outside, as a second instance does, when the first question shows.
class HandOverAtQuestion : public QObject
{
public:
    // The path is handed over at most once. Like the other filter, it has to be created after the
    // responder to see the box before the responder does.
    HandOverAtQuestion(DocumentManager *manager, const QString &path) : mManager(manager), mPath(path)
    {
        qApp->installEventFilter(this);
    }
    ~HandOverAtQuestion() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The path is emptied before the manager is called, not after. The request may bring up a
        // further message box, and that one would otherwise come back here and hand over the same
        // file again.
        if (!mPath.isEmpty() && event->type() == QEvent::Show && qobject_cast<QMessageBox *>(watched))
            mManager->handleFileOpenRequest(std::exchange(mPath, QString()));
        return false;
    }

private:
    DocumentManager *mManager;
    QString mPath;
};

} // namespace

// Qt Test runs init and cleanup around each test function and around each row of its _data
// function. Every row therefore starts with a new fixture, and the rows of one test do not build
// on each other.
class TestDocumentRegistry : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void openSameFileTwiceLoadsOnce();
    void openRefusals_data();
    void openRefusals();
    void openProjectWhileThemePackOpenDiscard();
    void openOwnThemePackFileChangesNothing();
    void addDocumentRefusalsLog_data();
    void addDocumentRefusalsLog();
    void themePackProjectsRegisteredOnce();
    void uniqueTitles_data();
    void uniqueTitles();
    void uniqueTitlesOfManyProjects();
    void analyticsOfAdmission();
    void activation();
    void longProcessEndingBehindAnotherProject();
    void closingActivatesNeighbour_data();
    void closingActivatesNeighbour();
    void closingLastShowsStartScreen_data();
    void closingLastShowsStartScreen();
    void closeAllAsksLastFirst();
    void fileHandedOverDuringAQuestion_data();
    void fileHandedOverDuringAQuestion();
    void closingTheWindowAsksFirst();
    void saveQuestion_data();
    void saveQuestion();
    void typingIsKeptBySaveAndClose_data();
    void typingIsKeptBySaveAndClose();
    void destroyLogsAndTemporaryFiles();
    void destroyThemePack();
    void destroyWaitsForGuardedThread();
    void navigatorsPerDocument();
    void themePackCommandWarnings_data();
    void themePackCommandWarnings();
    void startScreenResultGetsAlbums();
    void failingStartScreenPathReopensStartScreen();
    void startScreenResultsAreOpened_data();
    void startScreenResultsAreOpened();

private:
    std::unique_ptr<RegistryFixture> mFixture;
    // Not owned. It is fetched again in init for each row and must not be used between cleanup and
    // the next init.
    DocumentManager *mManager = nullptr;
};

void TestDocumentRegistry::initTestCase()
{
    // Runs once for the whole program, so the creation counter keeps growing from test to test.
    // Tests compare it with a value they took themselves, not with zero.
    RegistryFixture::setUpProcess();
    countProjectCreations();
}

void TestDocumentRegistry::init()
{
    // The fixture comes first and the manager is asked for afterwards, so the pointer belongs to
    // the state this row runs with.
    mFixture = std::make_unique<RegistryFixture>();
    mManager = RegistryFixture::manager();
}

void TestDocumentRegistry::cleanup()
{
    // Qt Test also calls this after a failed check. The tests can therefore leave early through
    // QVERIFY without tidying up the documents they opened.
    mFixture.reset();
}

// Opening the first file again has to end in an activation, not in a second load. The second file
// is opened in between so that the switch back to the first one can be seen.
void TestDocumentRegistry::openSameFileTwiceLoadsOnce()
{
    const QString a = RegistryFixture::savedProjectFile(QStringLiteral("twiceA"));
    const QString b = RegistryFixture::savedProjectFile(QStringLiteral("twiceB"));
    QVERIFY(mManager->openDocument(a));
    QVERIFY(mManager->openDocument(b));
    QCOMPARE(mManager->activeProject()->dbFile()->fileName(), b);
    // Taken after both real loads, so any later rise means that a file was read again.
    const int creations = gProjectCreations;
    // Written differently, it is the same file.
    QVERIFY(mManager->openDocument(RegistryFixture::projectsFolder() + QStringLiteral("/./twiceA.velmora")));
    QCOMPARE(int(gProjectCreations), creations);
    QCOMPARE(mManager->projects().size(), 2);
    QCOMPARE(mManager->activeProject()->dbFile()->fileName(), a);
    // An empty path is refused with false.
    QVERIFY(!mManager->openDocument(QString()));
}

void TestDocumentRegistry::openRefusals_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("expectedText");
    QTest::addColumn<bool>("noErrorLine");
    // This is the only row that expects the "No error was set" line in the log. The pack file
    // itself is sound and is turned down because a project is open, whereas the other rows fail on
    // the path or its content.
    QTest::newRow("theme pack while a project is open") << "themepack"
                                                        << "The document has not a valid format." << true;
    QTest::newRow("random bytes") << "random"
                                  << "Invalid project structure!" << false;
    QTest::newRow("folder") << "folder"
                            << "The File has not a valid format." << false;
    QTest::newRow("fifo") << "fifo"
                          << "The File has not a valid format." << false;
    QTest::newRow("under a regular file") << "underFile"
                                          << "File does not exists!" << false;
}

void TestDocumentRegistry::openRefusals()
{
    QFETCH(QString, kind);
    QFETCH(QString, expectedText);
    QFETCH(bool, noErrorLine);
    const QString folder = RegistryFixture::projectsFolder();
    QString path;
    if (kind == QLatin1String("themepack")) {
        mManager->addDocument(RegistryFixture::newProject(), false);
        // The project is added before the pack is opened, and its presence is what leads to the
        // refusal. An empty pack path is caught by the check after the branches.
        path = themePackFile(QStringLiteral("refused"), 1);
    } else if (kind == QLatin1String("random")) {
        path = folder + QStringLiteral("/x.velmora");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QByteArray bytes(4096, '\0');
        // A fixed formula instead of real random numbers, so each run reads the same file. The
        // content starts with 13 and 252 (7919 + 13 = 7932, low byte 252). As 7919 is odd, every
        // byte value turns up 16 times in the 4096 bytes.
        for (int i = 0; i < bytes.size(); ++i)
            bytes[i] = char((i * 7919 + 13) & 0xff);
        // The QFile goes out of scope at the end of this branch, which flushes and closes it. The
        // bytes are on disk before openDocument looks at them.
        file.write(bytes);
    } else if (kind == QLatin1String("folder")) {
        path = folder + QStringLiteral("/folder.velmora");
        QVERIFY(QDir().mkpath(path));
    } else if (kind == QLatin1String("fifo")) {
        path = folder + QStringLiteral("/pipe.velmora");
        // mkfifo fails when the name already exists, so a leftover pipe has to go first.
        QFile::remove(path);
        // Nobody writes to this pipe, and an ordinary blocking open for reading would wait for a
        // writer. The refusal has to come without such an open, which is why the time is measured
        // below.
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else {
        const QString plain = folder + QStringLiteral("/plain");
        QFile file(plain);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("x");
        // A regular file cannot have children, so this path cannot exist, although its parent
        // does.
        path = plain + QStringLiteral("/inner.velmora");
    }
    QVERIFY(!path.isEmpty());
    // The theme pack row already has one project open and the other rows have none, so the count
    // is compared with this value and not with zero.
    const int projectsBefore = int(mManager->projects().size());
    LogCapture log;
    DialogResponder responder;
    // Queued before the call, because the box appears and has to be answered while openDocument is
    // still running.
    responder.answer(DialogAnswer::button(QMessageBox::Ok));
    QElapsedTimer timer;
    timer.start();
    QVERIFY(!mManager->openDocument(path));
    QVERIFY(timer.elapsed() < 5000);
    QCOMPARE(responder.records().size(), 1);
    const DialogRecord box = responder.lastRecord();
    // The title names the file without folder and ending, for example "x" for x.velmora and
    // "inner" for the path below the regular file.
    QCOMPARE(box.title,
             QStringLiteral("The document \"%1\" could not be read.").arg(QFileInfo(path).baseName()));
    QCOMPARE(box.text, expectedText);
    QCOMPARE(box.buttons, QStringList{QStringLiteral("OK")});
    QCOMPARE(log.contains(QStringLiteral("No error was set during init of db"), QtInfoMsg), noErrorLine);
    QCOMPARE(int(mManager->projects().size()), projectsBefore);
    QVERIFY(!mManager->themePack());
}

// Answering Discard to the question about closing the pack refuses the new file and leaves the
// pack as it was. The two projects counted at the end are the pack's own designs, so the file
// asked for has not joined them.
void TestDocumentRegistry::openProjectWhileThemePackOpenDiscard()
{
    QVERIFY(mManager->openDocument(themePackFile(QStringLiteral("open"), 2)));
    QVERIFY(mManager->themePack());
    const QString project = RegistryFixture::savedProjectFile(QStringLiteral("besidePack"));
    DialogResponder responder;
    responder.answer(DialogAnswer::button(QMessageBox::Discard));
    QVERIFY(!mManager->openDocument(project));
    QCOMPARE(responder.records().size(), 1);
    QCOMPARE(responder.lastRecord().text, QStringLiteral("Document Open Request"));
    QCOMPARE(responder.lastRecord().informativeText,
             QStringLiteral("Do you want to close the opened ThemePack?"));
    QVERIFY(mManager->themePack());
    QCOMPARE(mManager->projects().size(), 2);
}

// Opening the file of the pack that is already open succeeds but does nothing: no question, no
// reload, and the same pack object.
void TestDocumentRegistry::openOwnThemePackFileChangesNothing()
{
    const QString path = themePackFile(QStringLiteral("own"), 2);
    QVERIFY(mManager->openDocument(path));
    ThemePack *pack = mManager->themePack();
    Project *active = mManager->activeProject();
    QVERIFY(active);
    // The last design is chosen on purpose. If the second opening activated the first design
    // again, the comparison of the active project below would notice it.
    mManager->setActiveProject(mManager->projects().last());
    active = mManager->activeProject();
    const int creations = gProjectCreations;
    // No answer is queued, since no box is expected. One that appeared would show up in the
    // records.
    DialogResponder responder;
    QVERIFY(mManager->openDocument(path));
    QCOMPARE(responder.records().size(), 0);
    QCOMPARE(mManager->themePack(), pack);
    QCOMPARE(mManager->activeProject(), active);
    QCOMPARE(int(gProjectCreations), creations);
}

void TestDocumentRegistry::addDocumentRefusalsLog_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("line");
    QTest::newRow("theme pack beside an active project")
        << "packBesideProject"
        << "ThemePack want's to be opened and projects are open, discard!!";
    QTest::newRow("project of another theme pack") << "foreignDesign"
                                                   << "Project is not assigned to ThemePack, discard!!";
    QTest::newRow("to a theme pack without one open")
        << "noPackOpen"
        << "Project want's to be added to ThemePack but no ThemePack is open, discard!!";
}

// Each situation breaks one rule of admission: a pack needs an empty registry, a design must
// belong to the open pack, and adding to a pack needs a pack to be open. A refusal returns false
// and logs the reason behind the signature of the method.
void TestDocumentRegistry::addDocumentRefusalsLog()
{
    QFETCH(QString, situation);
    QFETCH(QString, line);
    QString error;
    // A refused document stays with the caller, so it is held here and freed at the end of the
    // test.
    std::unique_ptr<Document> refused;
    bool toThemePack = false;
    std::unique_ptr<ThemePack> otherPack;
    if (situation == QLatin1String("packBesideProject")) {
        QVERIFY(mManager->addDocument(RegistryFixture::newProject(), false));
        refused.reset(ThemePack::createNew(error));
    } else if (situation == QLatin1String("foreignDesign")) {
        QVERIFY(mManager->openDocument(themePackFile(QStringLiteral("mine"), 1)));
        otherPack.reset(ThemePack::createNew(error));
        std::unique_ptr<Project> source(RegistryFixture::newProject());
        // The design belongs to otherPack, so it must not go into the refused pointer, which would
        // delete it a second time. This is why the branch makes its own checks and returns early.
        Project *design = otherPack->addProject(source.get());
        QVERIFY(design);
        toThemePack = true;
        LogCapture log;
        QVERIFY(!mManager->addDocument(design, true));
        const QString expected = QStringLiteral("bool DocumentManager::addDocument(Document*, bool) ") + line;
        QVERIFY2(log.contains(expected, QtInfoMsg), qPrintable(log.texts().join(QLatin1Char('\n'))));
        return;
    } else {
        refused.reset(RegistryFixture::newProject());
        toThemePack = true;
    }
    QVERIFY(refused);
    // Started after the preparations, so the line found below was written by the refused call
    // itself.
    LogCapture log;
    QVERIFY(!mManager->addDocument(refused.get(), toThemePack));
    const QString expected = QStringLiteral("bool DocumentManager::addDocument(Document*, bool) ") + line;
    QVERIFY2(log.contains(expected, QtInfoMsg), qPrintable(log.texts().join(QLatin1Char('\n'))));
    // A null document is refused as well, with false and without a crash.
    QVERIFY(!mManager->addDocument(nullptr, false));
}

// Adding a design that is already registered counts as success. It activates the design, but sends
// no projectAdded and leaves the list at three entries.
void TestDocumentRegistry::themePackProjectsRegisteredOnce()
{
    QVERIFY(mManager->openDocument(themePackFile(QStringLiteral("twice"), 3)));
    ThemePack *pack = mManager->themePack();
    QCOMPARE(mManager->projects().size(), 3);
    Project *first = mManager->projects().first();
    // Moves the activation away from the first design, so that the switch back caused by
    // addDocument can be told apart from no change at all.
    mManager->setActiveProject(mManager->projects().last());
    SignalRecorder recorder;
    recorder.record(QStringLiteral("added"), mManager, &DocumentManager::projectAdded);
    QVERIFY(mManager->addDocument(first, true));
    QCOMPARE(recorder.count(QStringLiteral("added")), 0);
    QCOMPARE(mManager->projects().size(), 3);
    QCOMPARE(mManager->activeProject(), first);
    QCOMPARE(mManager->themePack(), pack);
}

// The titles in "open" are added one after the other and go through the same numbering. In the row
// "third" the two books are already "Book" and "Book 1" when the last one arrives, so it becomes
// "Book 2".
void TestDocumentRegistry::uniqueTitles_data()
{
    QTest::addColumn<QStringList>("open");
    QTest::addColumn<QString>("savedTitle");
    QTest::addColumn<QString>("added");
    QTest::addColumn<QString>("expected");
    QTest::newRow("second") << QStringList{"Book"} << QString() << "Book"
                            << "Book 1";
    QTest::newRow("third") << QStringList{"Book", "Book"} << QString() << "Book"
                           << "Book 2";
    // Here "Book 1" was there before "Book". The number has to be the next free one: 1 is taken,
    // so the result is "Book 2". Counting the projects with the same base title would give 1 and a
    // duplicate.
    QTest::newRow("base and 1 open") << QStringList{"Book 1", "Book"} << QString() << "Book"
                                     << "Book 2";
    // A project opened from a saved file does not take part in the comparison, so the new project
    // keeps "Book" although both show the same title.
    QTest::newRow("saved project not compared") << QStringList{} << "Book"
                                                << "Book"
                                                << "Book";
    QTest::newRow("other title") << QStringList{"Book"} << QString() << "Album"
                                 << "Album";
    QTest::newRow("case matters") << QStringList{"book"} << QString() << "Book"
                                  << "Book";
    // The title itself contains a %1. Building the numbered title must not replace it: "%1 x"
    // becomes "%1 x 1" with the placeholder untouched.
    QTest::newRow("placeholder kept") << QStringList{"%1 x"} << QString() << "%1 x"
                                      << "%1 x 1";
    QTest::newRow("line feed and slash") << QStringList{"a\nb/c"} << QString() << "a\nb/c"
                                         << "a\nb/c 1";
    // The title is neither shortened nor rejected for its length. The number is simply put behind
    // the 10000 characters.
    QTest::newRow("long") << QStringList{QString(10000, QLatin1Char('t'))} << QString()
                          << QString(10000, QLatin1Char('t')) << QString(10000, QLatin1Char('t')) + " 1";
}

void TestDocumentRegistry::uniqueTitles()
{
    QFETCH(QStringList, open);
    QFETCH(QString, savedTitle);
    QFETCH(QString, added);
    QFETCH(QString, expected);
    for (const QString &title : open)
        QVERIFY(mManager->addDocument(RegistryFixture::newProject(title), false));
    if (!savedTitle.isEmpty())
        QVERIFY(mManager->openDocument(RegistryFixture::savedProjectFile(savedTitle)));
    Project *project = RegistryFixture::newProject(added);
    QVERIFY(mManager->addDocument(project, false));
    QCOMPARE(project->title(), expected);
    mManager->updateWindowTitle();
    // The [*] is Qt's mark for the place of the modified sign. windowTitle returns the text as it
    // was set, so the mark is part of the expected value.
    QCOMPARE(mFixture->window->windowTitle(), expected + QStringLiteral("[*] - Velmora"));
}

void TestDocumentRegistry::uniqueTitlesOfManyProjects()
{
    // Plain pages: the titles are what is measured.
    ProductManager::setProjectWidgetFactory([](Project *) { return new QWidget; });
    // Puts the real page factory back however the test ends, also when a check returns early.
    // Later tests cast the page to DrawingProjectWidget and would fail with the plain widgets.
    const auto restore = qScopeGuard([] { DrawingProjectWidget::registerProjectWidgetFactory(); });
    // New projects without pages: only their temporary files make them take part.
    QList<Project *> projects;
    for (int i = 0; i < 200; ++i) {
        auto *project = new Project;
        project->setProduct(RegistryFixture::book());
        project->setTitle(QStringLiteral("Book"));
        QString error;
        // Gives the project its own temporary file, which is what the numbering goes by. A project
        // from a saved file would be left out of the comparison and all titles would stay "Book".
        QVERIFY2(project->dbFile()->create(DbFile::ProjectDocument, error), qPrintable(error));
        projects << project;
    }
    QSet<QString> titles;
    QElapsedTimer timer;
    // Started only now, so that creating 200 databases does not count towards the limit. What is
    // timed is the admission with its search for a free title.
    timer.start();
    for (Project *project : projects) {
        QVERIFY(mManager->addDocument(project, false));
        titles.insert(project->title());
    }
    // A set drops duplicates, so 200 entries prove that all titles differ. The first project stays
    // "Book" and the others get the numbers 1 to 199.
    QCOMPARE(titles.size(), 200);
    QVERIFY(titles.contains(QStringLiteral("Book 199")));
    QVERIFY2(timer.elapsed() < 10000, qPrintable(QString::number(timer.elapsed())));
}

void TestDocumentRegistry::analyticsOfAdmission()
{
    Project *filled = RegistryFixture::newProject();
    LinkInformation photo;
    photo.url = QUrl(QStringLiteral("file:///photos/a.jpg"));
    // The same photo three times still counts as three images, which gives the 3 at the end of the
    // first expected event.
    filled->setAutoFillImages({photo, photo, photo});
    QVERIFY(mManager->addDocument(filled, false));
    QVERIFY(mManager->addDocument(RegistryFixture::newProject(), false));
    QVERIFY(mManager->openDocument(RegistryFixture::savedProjectFile(QStringLiteral("analytics"))));
    // Events start with the number of their category and a slash. Filtering by this prefix leaves
    // out the events that other categories record during the same calls.
    const QString project = QString::number(int(AnalyticsCategory::Project));
    QStringList admissions;
    for (const QString &event : RegistryFixture::events()) {
        if (event.startsWith(project + QLatin1Char('/')))
            admissions << event;
    }
    // There is exactly one event per admission, in the order of the calls. A filled new project,
    // an empty new project and an opened file are told apart, and only the first carries a value.
    QCOMPARE(admissions, (QStringList{project + "/StartedWithAutofill/3", project + "/StartedWithAutoLayout/",
                                      project + "/Open/"}));
}

void TestDocumentRegistry::activation()
{
    Project *a = RegistryFixture::newProject(QStringLiteral("A"));
    Project *b = RegistryFixture::newProject(QStringLiteral("B"));
    QVERIFY(mManager->addDocument(a, false));
    QVERIFY(mManager->addDocument(b, false));
    // Switched on beforehand so that the activation can be seen to switch it off again.
    UserDefault::instance()->setPreviewDrawingMode(true);
    SignalRecorder recorder;
    // Recording starts after both projects were added, so the activations that come with adding
    // them are not in the count.
    recorder.record(QStringLiteral("active"), mManager, &DocumentManager::activeProjectChanged);
    mManager->setActiveProject(a);
    QCOMPARE(recorder.count(QStringLiteral("active")), 1);
    QCOMPARE(mManager->activeProject(), a);
    QWidget *page = mManager->projectWidget(a);
    QVERIFY(page);
    QCOMPARE(mFixture->window->projectWidgetStack()->currentWidget(), page);
    // There is one selector for all projects. It moves into the page of whichever project is
    // active.
    QVERIFY(page->isAncestorOf(mManager->projectSelector()));
    QVERIFY(!UserDefault::instance()->previewDrawingMode());
    // Activating the project that is already active is no change and sends no further signal.
    mManager->setActiveProject(a);
    QCOMPARE(recorder.count(QStringLiteral("active")), 1);
    // By index: out of range changes nothing.
    mManager->onActiveateProject(1);
    QCOMPARE(mManager->activeProject(), b);
    mManager->onActiveateProject(2);
    mManager->onActiveateProject(-1);
    QCOMPARE(mManager->activeProject(), b);
    // Two signals in total: one for the first project and one for the valid index 1. The indexes 2
    // and -1 lie outside the list of two and added none.
    QCOMPARE(recorder.count(QStringLiteral("active")), 2);
}

// The overlay that blocks the editor has to go even when the end of the change arrives while the
// page is hidden. Otherwise the user would come back to an editor that stays disabled.
void TestDocumentRegistry::longProcessEndingBehindAnotherProject()
{
    Project *a = RegistryFixture::newProject(QStringLiteral("A"));
    Project *b = RegistryFixture::newProject(QStringLiteral("B"));
    QVERIFY(mManager->addDocument(a, false));
    QVERIFY(mManager->addDocument(b, false));
    mManager->setActiveProject(a);
    QWidget *page = mManager->projectWidget(a);
    QVERIFY(page);
    // A long change of the project, as an image fill runs it: its editor waits behind the overlay.
    emit a->longRunningProcessStarted(QStringLiteral("Apply Image Fill..."));
    // The open macro stands for the running change. The page is disabled with a delay, which is
    // why the next check waits for it instead of testing once.
    a->beginMacro(QStringLiteral("Image Fill"));
    QTRY_VERIFY(!page->isEnabled());
    // The change ends while the other project is shown; its editor is free again on return.
    mManager->setActiveProject(b);
    // Gives the macro a real change, so that ending it leaves exactly one entry on the undo stack.
    a->setTitle(QStringLiteral("A filled"));
    a->endMacro();
    QCOMPARE(a->undoStack()->count(), 1);
    mManager->setActiveProject(a);
    QTRY_VERIFY_WITH_TIMEOUT(page->isEnabled(), 2000);
}

// Both numbers are positions before the closing. The project to the left takes over, as with 1 to
// 0 and 2 to 1. Only the first has none there, so its right neighbour follows: 0 to 1.
void TestDocumentRegistry::closingActivatesNeighbour_data()
{
    QTest::addColumn<int>("closed");
    QTest::addColumn<int>("activated");
    QTest::newRow("first") << 0 << 1;
    QTest::newRow("second") << 1 << 0;
    QTest::newRow("third") << 2 << 1;
}

void TestDocumentRegistry::closingActivatesNeighbour()
{
    QFETCH(int, closed);
    QFETCH(int, activated);
    QList<Project *> projects;
    for (const QString &title : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}) {
        projects << RegistryFixture::newProject(title);
        QVERIFY(mManager->addDocument(projects.last(), false));
    }
    mManager->setActiveProject(projects.at(closed));
    // Null stands for the active project, which was set just before.
    QVERIFY(mManager->closeDocument(nullptr));
    QCOMPARE(mManager->projects().size(), 2);
    QCOMPARE(mManager->activeProject(), projects.at(activated));
    // The page of the closed project has left the stack too, not only the project the list.
    QCOMPARE(mFixture->window->projectWidgetStack()->count(), 2);
}

// Only an ordinary close brings the start screen back. Close-all and the designer mode leave the
// window empty.
void TestDocumentRegistry::closingLastShowsStartScreen_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("startScreen");
    QTest::newRow("close") << "close" << true;
    QTest::newRow("close-all") << "closeAll" << false;
    QTest::newRow("designer mode") << "designer" << false;
}

void TestDocumentRegistry::closingLastShowsStartScreen()
{
    QFETCH(QString, way);
    QFETCH(bool, startScreen);
    QVERIFY(mManager->addDocument(RegistryFixture::newProject(), false));
    QVERIFY(mManager->projectSelector()->isVisible());
    if (way == QLatin1String("designer"))
        setThemePackDesignerModeForTesting(true);
    // The argument of onCloseAll is true when the closing belongs to quitting, as the row "close
    // all on quitting" further down uses it.
    if (way == QLatin1String("closeAll"))
        QVERIFY(mManager->onCloseAll(true));
    else
        QVERIFY(mManager->closeDocument(nullptr));
    QVERIFY(mManager->projects().isEmpty());
    QVERIFY(!mManager->activeProject());
    QVERIFY(!mManager->projectSelector()->isVisible());
    // The start screen moves in and out with an animation. Its visibility is only meaningful once
    // it has settled.
    QVERIFY(mFixture->settleStartScreen());
    QCOMPARE(mFixture->window->isStartScreenVisible(), startScreen);
    if (startScreen)
        QCOMPARE(mFixture->window->startScreenWidget()->mode(), 1);
    mManager->updateWindowTitle();
    QCOMPARE(mFixture->window->windowTitle(), QStringLiteral("Velmora"));
    // With nothing open there is nothing to close.
    QVERIFY(mManager->closeDocument(nullptr));
}

// Close-all goes from the last project to the first, and a Cancel stops it there. What was closed
// before stays closed, and what has not been asked yet stays open.
void TestDocumentRegistry::closeAllAsksLastFirst()
{
    QList<Project *> projects;
    for (const QString &title : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}) {
        projects << RegistryFixture::newProject(title);
        QVERIFY(mManager->addDocument(projects.last(), false));
        projects.last()->setModified(true);
    }
    // The first project is made active, so the order of the questions cannot come from the
    // activation. Each project has to be activated before its own question, which lets the user
    // see what is asked about.
    mManager->setActiveProject(projects.first());
    DialogResponder responder;
    // Installed after the responder, it sees each question first.
    ActiveProjectAtQuestion asked(mManager);
    responder.answer(DialogAnswer::button(QMessageBox::Discard));
    responder.answer(DialogAnswer::button(QMessageBox::Cancel));
    // Trace: C is discarded and gone, B is cancelled, and A is not asked. False is returned, A and
    // B remain, and B, the one last asked about, stays active.
    QVERIFY(!mManager->onCloseAll(true));
    QVERIFY(!mManager->isClosingAll());
    QCOMPARE(asked.titles, (QStringList{QStringLiteral("C"), QStringLiteral("B")}));
    QCOMPARE(mManager->projects(), (QList<Project *>{projects.at(0), projects.at(1)}));
    QCOMPARE(mManager->activeProject(), projects.at(1));
    // Asked again, A is the last one asked.
    for (Project *project : mManager->projects())
        project->setModified(true);
    responder.answer(DialogAnswer::button(QMessageBox::Discard));
    responder.answer(DialogAnswer::button(QMessageBox::Discard));
    QVERIFY(mManager->onCloseAll(true));
    // The first two entries come from the cancelled round, so the second round starts at index 2.
    QCOMPARE(asked.titles.mid(2), (QStringList{QStringLiteral("B"), QStringLiteral("A")}));
    QVERIFY(mManager->projects().isEmpty());
}

// The file opens after the question in two cases. Not so on quitting, where nothing may open any
// more, and not when the pack is kept, because a project cannot open beside a pack.
void TestDocumentRegistry::fileHandedOverDuringAQuestion_data()
{
    QTest::addColumn<QString>("closing");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("opened");
    QTest::newRow("changed theme pack, discarded") << "pack" << int(QMessageBox::Discard) << true;
    QTest::newRow("changed theme pack, kept") << "pack" << int(QMessageBox::Cancel) << false;
    QTest::newRow("close all") << "all" << int(QMessageBox::Discard) << true;
    QTest::newRow("close all on quitting") << "quit" << int(QMessageBox::Discard) << false;
}

// A file handed over by a second instance while the user is asked about saving a document opens
// after the answer, not in the middle of the close the question belongs to (whose document it
// would close, or which it would leave half done).
void TestDocumentRegistry::fileHandedOverDuringAQuestion()
{
    QFETCH(QString, closing);
    QFETCH(int, answer);
    QFETCH(bool, opened);
    mManager->setStartupFinishedForTesting(true);
    if (closing == QLatin1String("pack")) {
        QVERIFY(mManager->openDocument(themePackFile(QStringLiteral("asked"), 2)));
        QVERIFY(mManager->themePack());
        mManager->themePack()->setModified(true);
    } else {
        for (const QString &title : {QStringLiteral("A"), QStringLiteral("B")}) {
            Project *project = RegistryFixture::newProject(title);
            QVERIFY(mManager->addDocument(project, false));
            project->setModified(true);
        }
    }
    const QString handedOver = RegistryFixture::savedProjectFile(QStringLiteral("handedOver"));
    DialogResponder responder;
    // Created after the responder, so it sees the box first. The file is handed over while the
    // question is still unanswered.
    HandOverAtQuestion handOver(mManager, handedOver);
    responder.answer(DialogAnswer::button(QMessageBox::StandardButton(answer)));
    const bool kept = answer == QMessageBox::Cancel;
    if (closing == QLatin1String("pack")) {
        // Kept, the pack is asked about again by the open request that follows: kept again.
        if (kept)
            responder.answer(DialogAnswer::button(QMessageBox::Discard));
        // closeDocument returns true for the discarded pack and false for the kept one. The file
        // handed over in the middle must not change that result.
        QCOMPARE(mManager->closeDocument(mManager->themePack()), !kept);
    } else {
        // Both projects were modified, so close-all asks twice and needs a second answer.
        responder.answer(DialogAnswer::button(QMessageBox::Discard));
        QVERIFY(mManager->onCloseAll(closing == QLatin1String("quit")));
        QVERIFY(mManager->projects().isEmpty());
    }
    // One question for the discarded pack. Two for the kept pack, whose second one comes from the
    // open request, and two for close-all with its two projects. The request runs later, hence the
    // waiting comparison.
    QTRY_COMPARE(responder.records().size(), closing == QLatin1String("pack") && !kept ? 1 : 2);
    QTRY_COMPARE(mManager->projects().size() == 1 && mManager->activeProject() &&
                     mManager->activeProject()->dbFile()->fileName() == handedOver,
                 opened);
    if (!opened) {
        // When nothing should open, the comparison above is fulfilled at once, even if the file
        // were about to open. The short wait lets a late request run before the projects are
        // checked again.
        QTest::qWait(50);
        for (Project *project : mManager->projects())
            QVERIFY(project->dbFile()->fileName() != handedOver);
    }
    // In the pack rows exactly one of the two is there at the end: the handed-over project or the
    // pack.
    if (closing == QLatin1String("pack"))
        QCOMPARE(mManager->themePack() != nullptr, !opened);
    QCOMPARE(responder.unexpectedCount(), 0);
}

// Closing the window closes the projects first: a cancelled save question keeps the window,
// the project and the program.
void TestDocumentRegistry::closingTheWindowAsksFirst()
{
    Project *project = RegistryFixture::newProject(QStringLiteral("kept"));
    QVERIFY(mManager->addDocument(project, false));
    project->setModified(true);
    DialogResponder responder;
    responder.answer(DialogAnswer::button(QMessageBox::Cancel));
    // QWidget::close returns false when the close event was ignored, which is how the Cancel
    // reaches the caller.
    QVERIFY(!mFixture->window->close());
    QVERIFY(mFixture->window->isVisible());
    QCOMPARE(mManager->projects(), (QList<Project *>{project}));
    // The shutdown must not have begun either. A flag left set here would make the program behave
    // as if it were quitting although the window stays.
    QVERIFY(!mManager->isShuttingDown());
    QVERIFY(!mManager->isShutdownDone());
    QCOMPARE(responder.records().size(), 1);
    QCOMPARE(responder.records().first().text, QStringLiteral("The document has been modified."));
    QCOMPARE(responder.unexpectedCount(), 0);
}

// The result is that of closeDocument. Escape and closing the box count as Cancel, and a save that
// does not come about keeps the project open as well.
void TestDocumentRegistry::saveQuestion_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("result");
    QTest::newRow("save, saved project") << "saved"
                                         << "save" << true;
    QTest::newRow("save, new project, save-as cancelled") << "new"
                                                          << "save" << false;
    QTest::newRow("discard") << "new"
                             << "discard" << true;
    QTest::newRow("cancel") << "new"
                            << "cancel" << false;
    QTest::newRow("escape") << "new"
                            << "escape" << false;
    QTest::newRow("window closed") << "new"
                                   << "close" << false;
}

void TestDocumentRegistry::saveQuestion()
{
    QFETCH(QString, state);
    QFETCH(QString, answer);
    QFETCH(bool, result);
    if (state == QLatin1String("saved"))
        QVERIFY(mManager->openDocument(RegistryFixture::savedProjectFile(QStringLiteral("question"))));
    else
        QVERIFY(mManager->addDocument(RegistryFixture::newProject(), false));
    Project *project = mManager->activeProject();
    project->setModified(true);
    DialogResponder responder;
    if (answer == QLatin1String("save"))
        responder.answer(DialogAnswer::button(QMessageBox::Save));
    else if (answer == QLatin1String("discard"))
        responder.answer(DialogAnswer::button(QMessageBox::Discard));
    else if (answer == QLatin1String("cancel"))
        responder.answer(DialogAnswer::button(QMessageBox::Cancel));
    else if (answer == QLatin1String("escape"))
        responder.answer(DialogAnswer::escape());
    else
        responder.answer(DialogAnswer::close());
    // A new project has no file of its own yet, so Save leads to a second dialog that asks for
    // one. It gets the second answer, in the order in which the answers were queued.
    if (state == QLatin1String("new") && answer == QLatin1String("save"))
        responder.answer(DialogAnswer::cancel());
    QCOMPARE(mManager->closeDocument(nullptr), result);
    // value(0) gives an empty record when no question came up, so the test fails on the text below
    // instead of reading past the end.
    const DialogRecord question = responder.records().value(0);
    QCOMPARE(question.text, QStringLiteral("The document has been modified."));
    QCOMPARE(question.informativeText, QStringLiteral("Do you want to save your changes?"));
    QCOMPARE(question.defaultButton, QStringLiteral("Save"));
    // After a successful close the project may already be deleted. Only the pointer value is
    // compared here, and the object is not touched.
    QCOMPARE(mManager->projects().contains(project), !result);
    QCOMPARE(responder.unexpectedCount(), 0);
}

void TestDocumentRegistry::typingIsKeptBySaveAndClose_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("save") << "save";
    QTest::newRow("close, answering Save") << "close";
}

// Text typed into a box of an unchanged project is in the model only once the editing ends: the
// save and the question before closing see it.
void TestDocumentRegistry::typingIsKeptBySaveAndClose()
{
    QFETCH(QString, how);
    const QString path = RegistryFixture::savedProjectFile(QStringLiteral("typing"));
    QVERIFY(mManager->openDocument(path));
    Project *project = mManager->activeProject();
    QVERIFY(project && project->currentSheet());
    auto *text = new TextItem;
    text->initialize(QPointF(20, 20), QSizeF(80, 30));
    // Adding the box must not leave an undo step behind, as the typing is meant to be the only
    // change after the save below.
    project->suspendUndo();
    project->currentSheet()->contentLayer()->addItem(text);
    project->resumeUndo();
    // Puts the empty box into the file and leaves the project unmodified. From here on, only the
    // running editing can make it count as changed.
    QVERIFY(mManager->onSave(project));
    QVERIFY(!project->isModified());
    auto *page = qobject_cast<DrawingProjectWidget *>(mManager->projectWidget(project));
    QVERIFY(page);
    auto *graphics = dynamic_cast<TextItemGraphics *>(text->graphics(page->graphicsScene()));
    QVERIFY(graphics);
    page->graphicsScene()->setEditingItemGraphics(graphics, QPointF(), false);
    QVERIFY(text->isEditing());
    // Writes into the document of the open editor directly, without key events. The model does not
    // have the text yet, since the editing has not ended.
    QTextCursor cursor(graphics->content()->document());
    cursor.insertText(QStringLiteral("Typed"));

    // In the save case no answer is queued. If closing still asked a question after the save, it
    // would count as unexpected and fail the test.
    DialogResponder responder;
    if (how == QLatin1String("save")) {
        QVERIFY(mManager->onSave(project));
        QVERIFY(!text->isEditing());
        QCOMPARE(text->plainText(), QStringLiteral("Typed"));
        QVERIFY(!project->isModified());
        QVERIFY(mManager->closeDocument(project));
    } else {
        responder.answer(DialogAnswer::button(QMessageBox::Save));
        QVERIFY(mManager->closeDocument(project));
        // The question appears although the project was unmodified when the editing began. The
        // close therefore has to end the editing before it looks for changes.
        QCOMPARE(responder.records().size(), 1);
        QCOMPARE(responder.records().constFirst().text, QStringLiteral("The document has been modified."));
    }
    QCOMPARE(responder.unexpectedCount(), 0);
    QCOMPARE(responder.pendingAnswers(), 0);

    // The file holds the typed text.
    QVERIFY(mManager->openDocument(path));
    Project *reopened = mManager->activeProject();
    QVERIFY(reopened && reopened->currentSheet());
    QStringList texts;
    for (Item *item : reopened->currentSheet()->contentLayer()->items()) {
        if (auto *box = qobject_cast<TextItem *>(item))
            texts.append(box->plainText());
    }
    QVERIFY2(texts.contains(QStringLiteral("Typed")), qPrintable(texts.join(QLatin1Char('|'))));
}

void TestDocumentRegistry::destroyLogsAndTemporaryFiles()
{
    const QString path = RegistryFixture::savedProjectFile(QStringLiteral("destroyed"));
    QVERIFY(mManager->openDocument(path));
    Project *temporary = RegistryFixture::newProject();
    QVERIFY(mManager->addDocument(temporary, false));
    // Noted before the destruction, since the project is gone when the log lines are compared with
    // it.
    const QString temporaryPath = temporary->dbFile()->fileName();
    LogCapture log;
    mManager->destroyDocument(temporary, false);
    QVERIFY(log.contains(QStringLiteral("[DESTROY] begin destroyDocument, isThemePack: false"), QtInfoMsg));
    QVERIFY(
        log.contains(QStringLiteral("[DESTROY] \"%1\" willRemoveProject, isTempFile: true isThemePack: false")
                         .arg(temporaryPath)));
    // For a project in a temporary file the database is not closed explicitly, and the file is
    // still there afterwards. A saved project does get the closeDatabase line, as checked below.
    QVERIFY(!log.contains(QStringLiteral("closeDatabase")));
    QVERIFY(log.contains(QStringLiteral("[DESTROY] \"%1\" delete Project").arg(temporaryPath)));
    QVERIFY(QFileInfo::exists(temporaryPath));
    log.clear();
    mManager->destroyDocument(mManager->projects().first(), false);
    QVERIFY(log.contains(QStringLiteral("[DESTROY] \"%1\" willRemoveProject, isTempFile: false").arg(path)));
    QVERIFY(log.contains(QStringLiteral("[DESTROY] \"%1\" closeDatabase").arg(path)));
    QVERIFY(log.contains(QStringLiteral("[DESTROY] destroyDocument finished")));
    QVERIFY(mManager->projects().isEmpty());
    // Removing from a theme pack with none open is refused.
    Project *loose = RegistryFixture::newProject();
    QVERIFY(mManager->addDocument(loose, false));
    // The true asks for removal from a theme pack. As none is open, the call does nothing and the
    // project stays registered.
    mManager->destroyDocument(loose, true);
    QCOMPARE(mManager->projects().size(), 1);
}

void TestDocumentRegistry::destroyThemePack()
{
    QVERIFY(mManager->openDocument(themePackFile(QStringLiteral("destroyPack"), 3)));
    ThemePack *pack = mManager->themePack();
    // The navigators belong to the document, not to the designs: three designs share one pair,
    // while two separate projects have two pairs.
    QCOMPARE(mManager->navigatorCount(), 2);
    // A QPointer turns null when its widget is deleted, so the check after closing can tell
    // deleted pages from pages merely taken out of the stack.
    QList<QPointer<QWidget>> pages;
    for (Project *project : mManager->projects()) {
        pages << mManager->projectWidget(project);
        // With the designs and the pack marked as unchanged, closing asks no save question, and no
        // responder is needed.
        project->setModified(false);
    }
    pack->setModified(false);
    LogCapture log;
    QVERIFY(mManager->closeDocument(pack));
    QVERIFY(!mManager->themePack());
    QVERIFY(mManager->projects().isEmpty());
    QCOMPARE(mManager->navigatorCount(), 0);
    for (const QPointer<QWidget> &page : pages)
        QVERIFY(!page);
    // One line for each of the three designs. The registry lets go of them without deleting them
    // itself, which would free objects that the pack still refers to.
    QCOMPARE(log.countContaining(QStringLiteral("themepack project, skip delete")), 3);
    QVERIFY(!log.contains(QStringLiteral("closeDatabase")));
    for (const QString &line : log.texts())
        QVERIFY2(!line.endsWith(QStringLiteral("delete Project")), qPrintable(line));
    QVERIFY(log.contains(QStringLiteral("[DESTROY] delete ThemePack")));
}

// A project may be used by a background thread when it is closed. It leaves the registry at once,
// but the object lives on until the thread has ended, even when the wait for the thread runs out.
void TestDocumentRegistry::destroyWaitsForGuardedThread()
{
    const QString path = RegistryFixture::savedProjectFile(QStringLiteral("guarded"));
    QVERIFY(mManager->openDocument(path));
    Project *project = mManager->activeProject();
    QPointer<Project> guard(project);
    std::atomic<bool> release{false};
    std::atomic<bool> touchedAfterRelease{false};
    // The project is passed as the last argument to tie the thread to it. The thread then hangs
    // until the test sets release, which makes the length of its life independent of the speed of
    // the machine.
    SingleBackgroundThread::runInBackground(
        QThread::NormalPriority,
        [&release, &touchedAfterRelease, project] {
            while (!release)
                QThread::msleep(5);
            // The project is still alive while its guarded thread ends.
            touchedAfterRelease = !project->documentId().isEmpty();
        },
        {}, nullptr, project);
    // Shortened before the destruction, so that the wait is sure to run out while the thread is
    // still held.
    DocumentManager::setBackgroundStopTimeoutForTesting(50);
    SignalRecorder recorder;
    recorder.record(QStringLiteral("removed"), mManager, &DocumentManager::willRemoveProject);
    mManager->destroyDocument(project, false);
    // For the user the project is already closed: the signal is sent, and the list, the page and
    // the navigators are cleared. Only the object itself remains, counted as awaiting deletion.
    QCOMPARE(recorder.count(QStringLiteral("removed")), 1);
    QVERIFY(mManager->projects().isEmpty());
    QVERIFY(!mManager->projectWidget(project));
    QCOMPARE(mManager->navigatorCount(), 0);
    QVERIFY(guard);
    QCOMPARE(mManager->projectsAwaitingDeletion(), 1);
    // Three times the timeout of 50 ms, with the event loop running. A deletion that was merely
    // put off until after the wait would happen here and be noticed.
    QTest::qWait(150);
    QVERIFY(guard);
    release = true;
    // The loop has to keep running while waiting, so that the end of the thread can be handled and
    // the project deleted.
    QVERIFY(QTest::qWaitFor([&guard] { return !guard; }, 5000));
    // True only if the thread could still read a document id after its release, that is, if the
    // deletion came after its last use.
    QVERIFY(touchedAfterRelease);
    QCOMPARE(mManager->projectsAwaitingDeletion(), 0);
}

void TestDocumentRegistry::navigatorsPerDocument()
{
    Project *a = RegistryFixture::newProject(QStringLiteral("A"));
    Project *b = RegistryFixture::newProject(QStringLiteral("B"));
    QVERIFY(mManager->addDocument(a, false));
    QVERIFY(mManager->addDocument(b, false));
    // Two navigators per project, one for albums and one for designs.
    QCOMPARE(mManager->navigatorCount(), 4);
    QCOMPARE(mManager->currentAlbumNavigator(), mManager->albumNavigator(b));
    QCOMPARE(mManager->currentDesignNavigator(), mManager->designNavigator(b));
    NavigationWidget *album = mManager->albumNavigator(a);
    QVERIFY(album);
    auto *page = qobject_cast<AlbumOverviewNavigator *>(album->pages().value(0));
    QVERIFY(page);
    QCOMPARE(page->document(), static_cast<Document *>(a));
    SignalRecorder recorder;
    recorder.record(QStringLiteral("doubleClicked"), mManager, &DocumentManager::indexDoubleClicked);
    LinkInformation link;
    link.url = QUrl(QStringLiteral("file:///photos/b.jpg"));
    // Sent by the page of the project in the background. The manager passes it on all the same,
    // with the link unchanged.
    emit page->indexDoubleClicked(link);
    QCOMPARE(recorder.count(QStringLiteral("doubleClicked")), 1);
    QCOMPARE(recorder.lastArguments(QStringLiteral("doubleClicked")).value(0).value<LinkInformation>().url,
             link.url);
    // Closes a project that is not the active one. Only its pair of navigators goes, and asking
    // for them afterwards gives null.
    QVERIFY(mManager->closeDocument(a));
    QCOMPARE(mManager->navigatorCount(), 2);
    QVERIFY(!mManager->albumNavigator(a));
}

void TestDocumentRegistry::themePackCommandWarnings_data()
{
    QTest::addColumn<bool>("create");
    QTest::addColumn<QString>("text");
    QTest::newRow("new project")
        << true
        << "No Project can be created when a ThemePack is open. Please close your opened "
           "ThemePack first!";
    QTest::newRow("open project")
        << false
        << "No Project can be opened while a ThemePack is open. Please close your opened "
           "ThemePack first!";
}

// Both commands stop at the warning while a pack is open. The start screen must not appear behind
// it, since its result could not be added anyway.
void TestDocumentRegistry::themePackCommandWarnings()
{
    QFETCH(bool, create);
    QFETCH(QString, text);
    QVERIFY(mManager->openDocument(themePackFile(QStringLiteral("warn"), 1)));
    DialogResponder responder;
    responder.answer(DialogAnswer::button(QMessageBox::Ok));
    if (create)
        mManager->onCreateNewProject();
    else
        mManager->onOpenProject();
    QCOMPARE(responder.records().size(), 1);
    QCOMPARE(responder.lastRecord().title, QStringLiteral("ThemePack is open"));
    QCOMPARE(responder.lastRecord().text, text);
    QVERIFY(!mFixture->window->isStartScreenVisible());
}

// A project from the start screen takes over the albums of the open projects. C brings "album-two"
// itself and gains "album-one". The albums that A and B share, or that C already has, are not
// added twice, so there are 2 and not 4.
void TestDocumentRegistry::startScreenResultGetsAlbums()
{
    Project *a = RegistryFixture::newProject(QStringLiteral("A"));
    Project *b = RegistryFixture::newProject(QStringLiteral("B"));
    AlbumLink one;
    one.setKey(QStringLiteral("album-one"));
    one.setLastUsedName(QStringLiteral("One"));
    AlbumLink two;
    two.setKey(QStringLiteral("album-two"));
    two.setLastUsedName(QStringLiteral("Two"));
    a->addAlbum(one);
    b->addAlbum(one);
    b->addAlbum(two);
    QVERIFY(mManager->addDocument(a, false));
    QVERIFY(mManager->addDocument(b, false));
    MainWindow *window = mFixture->window.get();
    window->switchToNewProjectMode(false);
    // The start screen has to be fully in before it can finish. The same wait after the finish
    // lets it slide out, and the result is added only then.
    QVERIFY(mFixture->settleStartScreen());
    Project *result = RegistryFixture::newProject(QStringLiteral("C"));
    result->addAlbum(two);
    window->startScreenWidget()->finish(result);
    QVERIFY(mFixture->settleStartScreen());
    QVERIFY(QTest::qWaitFor([this, result] { return mManager->projects().contains(result); }, 5000));
    QCOMPARE(mManager->activeProject(), result);
    QCOMPARE(result->albums().size(), 2);
}

// A path that cannot be opened shows one error box and then brings the start screen back, so the
// user is not left with an empty window.
void TestDocumentRegistry::failingStartScreenPathReopensStartScreen()
{
    MainWindow *window = mFixture->window.get();
    window->switchToNewProjectMode(false);
    QVERIFY(mFixture->settleStartScreen());
    DialogResponder responder;
    responder.answer(DialogAnswer::button(QMessageBox::Ok));
    // No file of this name is created in the projects folder, so the opening has to fail.
    window->startScreenWidget()->finishWithProjectPath(RegistryFixture::projectsFolder() +
                                                       QStringLiteral("/gone.velmora"));
    QVERIFY(QTest::qWaitFor([&responder] { return responder.records().size() == 1; }, 5000));
    QVERIFY(QTest::qWaitFor([window] { return window->isStartScreenVisible(); }, 5000));
    QVERIFY(mFixture->settleStartScreen());
    QCOMPARE(window->startScreenWidget()->mode(), 1);
}

// What each flow does with its result once the start screen has slid out, with a project
// already open: a document is added and made active, a path is opened; the theme-pack flows
// hand the project to their callback instead.
void TestDocumentRegistry::startScreenResultsAreOpened_data()
{
    QTest::addColumn<QString>("flow");
    QTest::addColumn<bool>("byPath");
    QTest::newRow("new project, document") << "new" << false;
    QTest::newRow("new project, saved file") << "new" << true;
    QTest::newRow("format change, document") << "format" << false;
    QTest::newRow("format change, saved file") << "format" << true;
    QTest::newRow("theme-pack project") << "themepack" << false;
}

void TestDocumentRegistry::startScreenResultsAreOpened()
{
    QFETCH(QString, flow);
    QFETCH(bool, byPath);
    Project *open = RegistryFixture::newProject(QStringLiteral("open"));
    QVERIFY(mManager->addDocument(open, false));
    MainWindow *window = mFixture->window.get();
    // Filled by the callback and declared in the test itself, so it is still there when the
    // callback runs after the animation.
    QPointer<Project> handedOver;
    if (flow == QLatin1String("new"))
        window->switchToNewProjectMode(false);
    else if (flow == QLatin1String("format"))
        window->startFormatChange();
    else
        window->startAddThemePackProject([&handedOver](Project *project) { handedOver = project; });
    QVERIFY(mFixture->settleStartScreen());
    Project *result = nullptr;
    const QString path = byPath ? RegistryFixture::savedProjectFile(QStringLiteral("result")) : QString();
    if (byPath) {
        window->startScreenWidget()->finishWithProjectPath(path);
    } else {
        result = RegistryFixture::newProject(QStringLiteral("result"));
        window->startScreenWidget()->finish(result);
    }
    QVERIFY(mFixture->settleStartScreen());
    if (flow == QLatin1String("themepack")) {
        QVERIFY(QTest::qWaitFor([&handedOver] { return !handedOver.isNull(); }, 5000));
        QCOMPARE(handedOver.data(), result);
        // The theme-pack flow only hands the project on. It does not enter the registry, so the
        // open project is still the only one.
        QCOMPARE(mManager->projects(), (QList<Project *>{open}));
        // Nobody else has taken the project over in this flow, so the test frees it.
        delete result;
        return;
    }
    QVERIFY(QTest::qWaitFor([this] { return mManager->projects().size() == 2; }, 5000));
    Project *active = mManager->activeProject();
    QVERIFY(active && active != open);
    // The opened path may be written differently from the one passed in, for example through a
    // symbolic link. The canonical paths name the same file in both cases.
    if (byPath)
        QCOMPARE(QFileInfo(active->dbFile()->fileName()).canonicalFilePath(), QFileInfo(path).canonicalFilePath());
    else
        QCOMPARE(active, result);
    QVERIFY(!window->isStartScreenVisible());
}

// Supplies the main function. The class with Q_OBJECT is declared in a source file and not in a
// header, so the moc output has to be included after it.
VELMORA_TEST_MAIN(TestDocumentRegistry)
#include "tst_documentregistry.moc"
