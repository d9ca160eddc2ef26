// The theme-pack designer commands of the controller and its design commands: refusals and
// their texts, adding and removing designs, a theme pack made from the open projects, the export
// and its failures, the Design tab and the layout switcher of a page position.
#include "TestMain.h"

#include "DialogResponder.h"
#include "LogCapture.h"
#include "ProjectFileFixtures.h"
#include "RegistryFixture.h"

#include "core/ApplicationConstants.h"
#include "core/ApplicationFolders.h"
#include "core/DbFile.h"
#include "graphics/ButtonGraphicsItem.h"
#include "graphics/ControlActor.h"
#include "graphics/GraphicsScene.h"
#include "graphics/SheetOrbit.h"
#include "gui/DrawingProjectWidget.h"
#include "gui/ProjectSelector.h"
#include "model/ImageItem.h"
#include "model/Layer.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "model/ThemePack.h"
#include "util/ImageManager.h"

#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QUrl>

using namespace velmora::test;

namespace {

// A theme pack file holding `designs` designs of the book and a thumbnail; its path.
QString themePackFile(const QString &name, int designs)
{
    QString error;
    std::unique_ptr<ThemePack> pack(ThemePack::createNew(error));
    if (!pack)
        return QString();
    for (int i = 0; i < designs; ++i) {
        std::unique_ptr<Project> source(RegistryFixture::newProject(QStringLiteral("Design %1").arg(i)));
        if (!source || !pack->addProject(source.get()))
            return QString();
    }
    const QString thumbnail = QDir(RegistryFixture::projectsFolder()).filePath(QStringLiteral("thumb.png"));
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    if (!image.save(thumbnail))
        return QString();
    pack->setThumbnail(QUrl::fromLocalFile(thumbnail));
    const QString path =
        QDir(RegistryFixture::projectsFolder()).filePath(name + QStringLiteral(".themepack"));
    QFile::remove(path);
    return pack->saveAs(path, error) ? path : QString();
}

QStringList boxTexts(const DialogResponder &responder)
{
    QStringList texts;
    for (const DialogRecord &record : responder.records())
        texts << record.title + QStringLiteral("|") + record.text;
    return texts;
}

} // namespace

class TestThemePackCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void newThemePackInStandardBuild();
    void newThemePackInDesignerVariant();
    void newDocumentIds();
    void secondThemePackRefused_data();
    void secondThemePackRefused();
    void commandsWithoutThemePack_data();
    void commandsWithoutThemePack();
    void addedDesignRegistered();
    void refusedCopyLeavesNoEntry();
    void removeActiveDesign_data();
    void removeActiveDesign();
    void themePackFromProjects();
    void exportTargets_data();
    void exportTargets();
    void presetCommandDoesNothing();
    void designTab();
    void layoutSwitcherOfPosition_data();
    void layoutSwitcherOfPosition();

private:
    // Opens a theme-pack file of `designs` designs as the designer does.
    ThemePack *openPack(int designs, QString *path = nullptr);
    // Runs the add flow of the main window to its end with a new book design as its result.
    void finishAddFlow();

    std::unique_ptr<RegistryFixture> mFixture;
    DialogResponder *mResponder = nullptr;
};

void TestThemePackCommands::initTestCase()
{
    RegistryFixture::setUpProcess();
    // The export's folder dialog starts there, as on a user's machine.
    QVERIFY(QDir().mkpath(desktopDirectory()));
}

void TestThemePackCommands::init()
{
    mFixture = std::make_unique<RegistryFixture>();
    mResponder = new DialogResponder;
}

void TestThemePackCommands::cleanup()
{
    QCOMPARE(mResponder->unexpectedCount(), 0);
    delete mResponder;
    mResponder = nullptr;
    DocumentManager::setAdmissionCheckForTesting({});
    mFixture.reset();
}

ThemePack *TestThemePackCommands::openPack(int designs, QString *path)
{
    const QString file = themePackFile(QStringLiteral("pack%1").arg(designs), designs);
    if (file.isEmpty())
        return nullptr;
    if (path)
        *path = file;
    DocumentManager *manager = RegistryFixture::manager();
    if (!manager->openDocument(file))
        return nullptr;
    return manager->themePack();
}

void TestThemePackCommands::finishAddFlow()
{
    QVERIFY(mFixture->settleStartScreen());
    mFixture->window->startScreenWidget()->finish(RegistryFixture::newProject(QStringLiteral("New Design")));
    QVERIFY(mFixture->settleStartScreen());
    QCoreApplication::processEvents();
}

void TestThemePackCommands::newThemePackInStandardBuild()
{
    DocumentManager *manager = RegistryFixture::manager();
    mResponder->answer(DialogAnswer::button(QMessageBox::Ok));
    manager->onNewThemePack();
    QCOMPARE(boxTexts(*mResponder), QStringList{"ThemePack error|"});
    QVERIFY(!manager->themePack());
    QVERIFY(manager->projects().isEmpty());
}

void TestThemePackCommands::newThemePackInDesignerVariant()
{
    DocumentManager *manager = RegistryFixture::manager();
    setThemePackDesignerModeForTesting(true);
    manager->onNewThemePack();
    QVERIFY(mResponder->records().isEmpty());
    QVERIFY(manager->themePack());
    QVERIFY(DocumentManager::worksOnTemporaryFile(manager->themePack()));
    QVERIFY(manager->projects().isEmpty());
}

void TestThemePackCommands::newDocumentIds()
{
    DocumentManager *manager = RegistryFixture::manager();
    setThemePackDesignerModeForTesting(true);
    ThemePack *pack = openPack(2);
    QVERIFY(pack);
    const QString packId = pack->documentId();
    QStringList before;
    for (const ThemePack::ProjectInfo &entry : pack->projectEntries())
        before << entry.documentId;
    manager->onChangeDocumentIds();
    QVERIFY(pack->documentId() != packId);
    QStringList after;
    for (const ThemePack::ProjectInfo &entry : pack->projectEntries())
        after << entry.documentId;
    QCOMPARE(after.size(), 2);
    for (const QString &id : after)
        QVERIFY(!before.contains(id));
    for (Project *design : manager->projects())
        QVERIFY(after.contains(design->documentId()));
}

void TestThemePackCommands::secondThemePackRefused_data()
{
    QTest::addColumn<bool>("open");
    QTest::newRow("new") << false;
    QTest::newRow("open") << true;
}

void TestThemePackCommands::secondThemePackRefused()
{
    QFETCH(bool, open);
    DocumentManager *manager = RegistryFixture::manager();
    setThemePackDesignerModeForTesting(true);
    ThemePack *pack = openPack(1);
    QVERIFY(pack);
    mResponder->answer(DialogAnswer::button(QMessageBox::Ok));
    if (open)
        manager->onOpenThemePack();
    else
        manager->onNewThemePack();
    QCOMPARE(
        boxTexts(*mResponder),
        QStringList{"ThemePack is open|Only one ThemePack can be opened. Please close your opened ThemePack "
                    "first!"});
    QCOMPARE(manager->themePack(), pack);
}

void TestThemePackCommands::commandsWithoutThemePack_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("line");
    QTest::newRow("add") << "onAddThemePackProject"
                         << "No ThemePack is open!";
    QTest::newRow("copy") << "onCopyThemePackProjectToNewFormat"
                          << "No ThemePack is open!";
    QTest::newRow("remove") << "onRemoveThemePackProject"
                            << "No ThemePack is open!";
    QTest::newRow("export") << "onExportThemePack"
                            << "";
    QTest::newRow("export to folder") << "onExportThemePackToFolder"
                                      << "";
    QTest::newRow("document ids") << "onChangeDocumentIds"
                                  << "";
}

void TestThemePackCommands::commandsWithoutThemePack()
{
    QFETCH(QString, command);
    QFETCH(QString, line);
    DocumentManager *manager = RegistryFixture::manager();
    QVERIFY(manager->addDocument(RegistryFixture::newProject(), false));
    LogCapture log;
    QVERIFY(QMetaObject::invokeMethod(manager, command.toLatin1().constData()));
    QCoreApplication::processEvents();
    if (!line.isEmpty())
        QCOMPARE(log.countContaining(line), 1);
    QVERIFY(mResponder->records().isEmpty());
    QVERIFY(!mFixture->window->isStartScreenVisible());
    QCOMPARE(manager->projects().size(), 1);
}

void TestThemePackCommands::addedDesignRegistered()
{
    DocumentManager *manager = RegistryFixture::manager();
    setThemePackDesignerModeForTesting(true);
    ThemePack *pack = openPack(1);
    QVERIFY(pack);
    manager->onAddThemePackProject();
    finishAddFlow();
    QCOMPARE(pack->projectEntries().size(), 2);
    QCOMPARE(manager->projects().size(), 2);
    Project *copy = manager->projects().last();
    QCOMPARE(copy->owningThemePack(), pack);
    QCOMPARE(pack->projectEntries().last().documentId, copy->documentId());
}

void TestThemePackCommands::refusedCopyLeavesNoEntry()
{
    DocumentManager *manager = RegistryFixture::manager();
    setThemePackDesignerModeForTesting(true);
    ThemePack *pack = openPack(1);
    QVERIFY(pack);
    const QString kept = pack->projectEntries().first().documentId;
    DocumentManager::setAdmissionCheckForTesting([](const Document *) { return false; });
    manager->onAddThemePackProject();
    finishAddFlow();
    QCOMPARE(pack->projectEntries().size(), 1);
    QCOMPARE(pack->projectEntries().first().documentId, kept);
    QCOMPARE(manager->projects().size(), 1);
}

void TestThemePackCommands::removeActiveDesign_data()
{
    QTest::addColumn<int>("designs");
    QTest::newRow("two open") << 2;
    QTest::newRow("only one") << 1;
}

void TestThemePackCommands::removeActiveDesign()
{
    QFETCH(int, designs);
    DocumentManager *manager = RegistryFixture::manager();
    setThemePackDesignerModeForTesting(true);
    ThemePack *pack = openPack(designs);
    QVERIFY(pack);
    QCOMPARE(manager->projects().size(), designs);
    manager->setActiveProject(manager->projects().last());
    Project *removed = manager->activeProject();
    const QString removedId = removed->documentId();
    manager->onRemoveThemePackProject();

    QCOMPARE(manager->themePack(), pack);
    QCOMPARE(manager->projects().size(), designs - 1);
    for (const ThemePack::ProjectInfo &entry : pack->projectEntries())
        QVERIFY(entry.documentId != removedId);
    QCOMPARE(pack->projectEntries().size(), designs - 1);
    if (designs == 2) {
        QCOMPARE(manager->activeProject(), manager->projects().first());
    } else {
        QVERIFY(!manager->activeProject());
        QVERIFY(!manager->projectSelector() || !manager->projectSelector()->isVisible());
    }
}

void TestThemePackCommands::themePackFromProjects()
{
    DocumentManager *manager = RegistryFixture::manager();
    QList<Project *> open;
    for (const QString &title : {QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")}) {
        Project *project = RegistryFixture::newProject(title);
        QVERIFY(manager->addDocument(project, false));
        open << project;
    }
    // A photo of the first project, kept in that project's own file.
    Project *withPhoto = open.constFirst();
    QVERIFY(withPhoto->imageManager());
    const QString hash = withPhoto->imageManager()->registerImageData(pngBytes(QSize(64, 48), Qt::darkCyan),
                                                                      DbFile::PhotoImage, QString());
    QVERIFY(!hash.isEmpty());
    {
        auto *box = new ImageItem;
        box->initialize(QPointF(10, 10), QSizeF(40, 30));
        withPhoto->suspendUndo();
        withPhoto->sheets().constFirst()->contentLayer()->addItem(box);
        box->setImageHash(hash);
        withPhoto->resumeUndo();
    }
    // The written XML, without the time of writing.
    const auto written = [](Project *project) {
        return QString::fromUtf8(project->toXmlData(Storable::File))
            .remove(QRegularExpression(QStringLiteral(" lastModificationDate=\"[^\"]*\"")));
    };
    QList<QString> before;
    for (Project *project : open)
        before << written(project);
    const QString target = QDir(RegistryFixture::projectsFolder()).filePath(QStringLiteral("made.themepack"));
    QFile::remove(target);
    mResponder->answer(DialogAnswer::path(target));
    manager->onCreateThemePackFromProjects();

    QCOMPARE(mResponder->records().size(), 1);
    QCOMPARE(mResponder->records().first().kind, QStringLiteral("QFileDialog"));
    QVERIFY(
        mResponder->records().first().buttons.join(QLatin1Char(' ')).contains(QStringLiteral("*.themepack")));
    QCOMPARE(manager->projects(), open);
    QVERIFY(!manager->themePack());
    for (qsizetype i = 0; i < open.size(); ++i) {
        QVERIFY(!open.at(i)->owningThemePack());
        QCOMPARE(written(open.at(i)), before.at(i));
    }
    QString error;
    Document *saved = Document::createFromFile(target, error);
    auto *pack = dynamic_cast<ThemePack *>(saved);
    QVERIFY2(pack, qPrintable(error));
    QCOMPARE(pack->projectEntries().size(), 3);
    // The designs keep their pictures in the pack's own file.
    QVERIFY(pack->dbFile()->hasImage(hash));
    delete saved;
}

void TestThemePackCommands::exportTargets_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("box");
    QTest::newRow("own folder")
        << "own"
        << "The ThemePack could not be exported.|You must export to a location different "
           "to the orignal themepack.";
    QTest::newRow("elsewhere") << "other"
                               << "ThemePack export|ThemePack successfully exported.";
    QTest::newRow("below a file") << "file"
                                  << "The ThemePack could not be exported.|";
    QTest::newRow("theme-pack folder") << "folder"
                                       << "ThemePack export|ThemePack successfully exported.";
}

void TestThemePackCommands::exportTargets()
{
    QFETCH(QString, where);
    QFETCH(QString, box);
    DocumentManager *manager = RegistryFixture::manager();
    setThemePackDesignerModeForTesting(true);
    QString path;
    ThemePack *pack = openPack(1, &path);
    QVERIFY(pack);
    QTemporaryDir other;
    QString folder = other.path();
    if (where == QLatin1String("own"))
        folder = QFileInfo(path).absolutePath();
    // The application's theme-pack folder replaced by a regular file: the export's files would
    // go below it.
    const QString packs = QDir::cleanPath(themePacksDirectory());
    const QString aside = packs + QStringLiteral("-aside");
    auto restore = qScopeGuard([packs, aside] {
        if (QFileInfo(aside).isDir()) {
            QFile::remove(packs);
            QDir().rename(aside, packs);
        }
    });
    if (where == QLatin1String("file")) {
        QVERIFY(QDir().rename(packs, aside));
        QFile blocker(packs);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        folder = packs;
        mResponder->answer(DialogAnswer::button(QMessageBox::Ok));
        manager->onExportThemePackToFolder();
    } else if (where == QLatin1String("folder")) {
        mResponder->answer(DialogAnswer::button(QMessageBox::Ok));
        manager->onExportThemePackToFolder();
        folder = themePacksDirectory();
    } else {
        mResponder->answer(DialogAnswer::path(folder));
        mResponder->answer(DialogAnswer::button(QMessageBox::Ok));
        manager->onExportThemePack();
    }
    const QStringList texts = boxTexts(*mResponder);
    const bool dialog = where == QLatin1String("own") || where == QLatin1String("other");
    QCOMPARE(texts.size(), dialog ? 2 : 1);
    if (where == QLatin1String("file"))
        QVERIFY2(texts.last().startsWith(box) && texts.last().size() > box.size(), qPrintable(texts.last()));
    else
        QCOMPARE(texts.last(), box);
    const QString copy = QDir(folder).filePath(QFileInfo(path).fileName().toLower());
    QCOMPARE(QFileInfo(copy).isFile(),
             box.startsWith(QLatin1String("ThemePack export")) || where == QLatin1String("own"));
    if (dialog) {
        QCOMPARE(mResponder->records().first().kind, QStringLiteral("QFileDialog"));
        QCOMPARE(mResponder->records().first().title, QStringLiteral("get Export directory"));
    }
    if (where == QLatin1String("file"))
        QCOMPARE(mResponder->records().first().icon, QMessageBox::Critical);
}

void TestThemePackCommands::presetCommandDoesNothing()
{
    DocumentManager *manager = RegistryFixture::manager();
    setThemePackDesignerModeForTesting(true);
    ThemePack *pack = openPack(1);
    QVERIFY(pack);
    pack->setModified(false);
    const QList<Project *> projects = manager->projects();
    RegistryFixture::events().clear();
    manager->onChangeThemePackPreset();
    QCoreApplication::processEvents();
    QVERIFY(!pack->isModified());
    QCOMPARE(manager->projects(), projects);
    QVERIFY(RegistryFixture::events().isEmpty());
    QVERIFY(mResponder->records().isEmpty());
}

void TestThemePackCommands::designTab()
{
    DocumentManager *manager = RegistryFixture::manager();
    QList<int> tabs;
    connect(manager, &DocumentManager::onSideBarTabChangeRequested, this,
            [&tabs](DataTypes::ActivatedTab tab) { tabs << int(tab); });
    // Without an editor page nothing happens.
    manager->onChangeThemePack();
    QVERIFY(tabs.isEmpty());
    QVERIFY(manager->addDocument(RegistryFixture::newProject(), false));
    RegistryFixture::events().clear();
    manager->onChangeThemePack();
    QCOMPARE(tabs, QList<int>{2});
    QCOMPARE(RegistryFixture::events(), QStringList{"0/OpenChangeThemePack/"});
    disconnect(manager, &DocumentManager::onSideBarTabChangeRequested, this, nullptr);
}

void TestThemePackCommands::layoutSwitcherOfPosition_data()
{
    QTest::addColumn<int>("location");
    QTest::addColumn<bool>("onFirstPage");
    QTest::addColumn<QString>("event");
    QTest::newRow("left") << 0 << false << "6/OpenChangeThemePackLeft/";
    QTest::newRow("right") << 1 << false << "6/OpenChangeThemePackDouble/";
    QTest::newRow("double") << 2 << false << "6/OpenChangeThemePackDouble/";
    // The first page stands alone on the right: it has no change-layout button of a left page.
    QTest::newRow("first page, left") << 0 << true << "6/OpenChangeThemePackLeft/";
}

void TestThemePackCommands::layoutSwitcherOfPosition()
{
    QFETCH(int, location);
    QFETCH(bool, onFirstPage);
    QFETCH(QString, event);
    DocumentManager *manager = RegistryFixture::manager();
    Project *project = RegistryFixture::newProject();
    QVERIFY(manager->addDocument(project, false));
    auto *page = qobject_cast<DrawingProjectWidget *>(manager->projectWidget(project));
    QVERIFY(page);
    // A double page: it has the change-layout buttons of both pages and of the whole sheet.
    Sheet *doublePage = nullptr;
    for (Sheet *sheet : project->sheets()) {
        if (sheet->type() == Sheet::DoublePage) {
            doublePage = sheet;
            break;
        }
    }
    QVERIFY(doublePage);
    if (onFirstPage)
        doublePage = project->sheets().at(1);
    project->setCurrentSheet(doublePage);
    QCoreApplication::processEvents();
    SheetOrbit *orbit = page->graphicsScene()->sheetOrbit(doublePage);
    QVERIFY(orbit && orbit->controlActor());
    ButtonGraphicsItem *button = orbit->controlActor()->layoutButtons().value(location);
    QCOMPARE(button == nullptr, onFirstPage);
    RegistryFixture::events().clear();
    const qsizetype before = page->layoutSwitcherRequests().size();

    switch (location) {
    case 0:
        manager->onChangeLeftTemplate();
        break;
    case 1:
        manager->onChangeRightTemplate();
        break;
    default:
        manager->onChangeDoubleTemplate();
        break;
    }
    QCOMPARE(RegistryFixture::events(), QStringList{event});
    const QList<QPair<int, QPointF>> requests = page->layoutSwitcherRequests().mid(before);
    if (!button) {
        // A position without a button does nothing more.
        QVERIFY(requests.isEmpty());
        return;
    }
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.first().first, button->elementType());
    QCOMPARE(requests.first().second, button->scenePos());
}

VELMORA_TEST_MAIN(TestThemePackCommands)
#include "tst_themepackcommands.moc"
