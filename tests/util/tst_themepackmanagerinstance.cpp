// The process-wide theme-pack manager: its first `instance` cleans the user's theme-pack folder and
// loads the built-in packs (the build's master theme pack), once; it becomes the model's
// theme-pack side, so that a new project finds its template design and is laid out from it by the
// real sheet applier.
#include "LogCapture.h"
#include "TestMain.h"
#include "ThemePackFixture.h"

#include "core/ApplicationConstants.h"
#include "core/ApplicationFolders.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "model/ThemePackServices.h"
#include "util/ThemePackDefinition.h"
#include "util/ThemePackManager.h"
#include "util/ThemePackSheetApplier.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace velmora::test;

namespace {

const QString kBook = QStringLiteral("Premium_A4_Portrait");
// A product without automatic layout: its new pages take the template's layouts.
const QString kFoldedCard = QStringLiteral("Folded_Card_A6");

QString userFolder()
{
    return QDir::cleanPath(appDataDirectory() + QStringLiteral("/themepacks"));
}

int loadedDesigns(const ThemePack *pack)
{
    int count = 0;
    for (const ThemePack::ProjectInfo &entry : pack->projectEntries())
        count += entry.project ? 1 : 0;
    return count;
}

} // namespace

class TestThemePackManagerInstance : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void firstUseCleansAndLoadsOnce();
    void modelLaysOutFromTheMaster();
};

void TestThemePackManagerInstance::initTestCase()
{
    qputenv("VELMORA_RESOURCES_DIR", qgetenv("VELMORA_BUILD_DIR"));
    ProductManager::instance()->loadProducts();
    ProductManager::instance()->buildGroups();
    QVERIFY(catalogueProduct(kBook));
    QVERIFY(catalogueProduct(kFoldedCard));
    QVERIFY(!catalogueProduct(kFoldedCard)->supportsAutoLayout());
    QVERIFY2(QFileInfo::exists(masterThemePackPath()), qPrintable(masterThemePackPath()));
    QVERIFY(QDir().mkpath(userFolder() + QStringLiteral("/downloaded")));
    QFile other(userFolder() + QStringLiteral("/Other.themepack"));
    QVERIFY(other.open(QIODevice::WriteOnly) && other.write("copied in") > 0);
    other.close();
}

void TestThemePackManagerInstance::firstUseCleansAndLoadsOnce()
{
    QVERIFY(!ThemePackServices::current());
    LogCapture log;
    ThemePackManager *manager = ThemePackManager::instance();
    QVERIFY(manager);
    QCOMPARE(log.countContaining(QStringLiteral("loadThemePacks")), 1);
    QVERIFY(!log.contains(QStringLiteral("Other.themepack")));
    QCOMPARE(QDir(userFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{layoutThemePackFileName()});

    ThemePack *master = manager->masterThemePack();
    QVERIFY(master);
    QVERIFY(master->isMasterThemePack());
    QVERIFY(manager->layoutThemePack());
    QVERIFY(!master->projectEntries().isEmpty());
    // Nothing of the designs is read until one is asked for.
    QCOMPARE(loadedDesigns(master), 0);
    QCOMPARE(manager->definitions().first()->themePack(), master);

    // Later calls return the same manager and load nothing again.
    QCOMPARE(ThemePackManager::instance(), manager);
    QCOMPARE(log.countContaining(QStringLiteral("loadThemePacks")), 1);
    QVERIFY(ThemePackServices::current());
}

void TestThemePackManagerInstance::modelLaysOutFromTheMaster()
{
    ThemePackManager *manager = ThemePackManager::instance();
    Project *design = manager->masterProjectForProduct(catalogueProduct(kBook));
    QVERIFY(design);
    QCOMPARE(loadedDesigns(manager->masterThemePack()), 1);
    ThemePackServices *services = ThemePackServices::current();
    QVERIFY(services);
    QCOMPARE(services->projectById(design->documentId()), design);
    QVERIFY(!services->projectById(QString()));

    // A new project of the card is laid out from the master's design by the real applier.
    Project *card = manager->masterProjectForProduct(catalogueProduct(kFoldedCard));
    QVERIFY(card);
    int templateItems = 0;
    for (const Sheet *sheet : card->sheets())
        templateItems += int(sheet->itemsOfClass(QStringLiteral("ImageItem")).size());
    QVERIFY(templateItems > 0);
    QString error;
    std::unique_ptr<Project> project(
        Project::createForProduct(catalogueProduct(kFoldedCard), card, false, 0, 0, nullptr, error));
    QVERIFY2(project, qPrintable(error));
    QCOMPARE(project->usedThemePackProject(), card);
    std::unique_ptr<ThemePackServices::SheetApplier> applier =
        services->createSheetApplier(card, project.get());
    QVERIFY(dynamic_cast<ThemePackSheetApplier *>(applier.get()));
    int items = 0;
    for (const Sheet *sheet : project->sheets())
        items += int(sheet->itemsOfClass(QStringLiteral("ImageItem")).size());
    QVERIFY(items > 0);
}

VELMORA_TEST_MAIN(TestThemePackManagerInstance)
#include "tst_themepackmanagerinstance.moc"
