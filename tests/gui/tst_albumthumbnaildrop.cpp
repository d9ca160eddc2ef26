// The album refresh service's listing with "drop cached thumbnails": the pixmaps and bytes cached
// for the listed photos' thumbnails go, on the GUI thread, for the document current at that moment
// (the controller's active project); without a current document they stay. A listing on a worker
// leaves the caches alone until the GUI thread runs the queued drop.
#include "RegistryFixture.h"
#include "TestMain.h"

#include "services/AlbumRefreshManager.h"
#include "util/AlbumLink.h"
#include "util/ImageCache.h"
#include "util/ImageManager.h"
#include "util/LinkInformation.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QThread>

#include <memory>

using namespace velmora::test;

namespace {

constexpr QSize kThumbSize(40, 30);

} // namespace

class TestAlbumThumbnailDrop : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void dropsTheListedThumbnails_data();
    void dropsTheListedThumbnails();

private:
    // Caches the photo's bytes and a pixmap of it as a shown thumbnail would have them.
    static void cacheThumbnail(ImageManager *images, const QUrl &url);
    static bool isCached(const QUrl &url);

    QTemporaryDir mDir;
    std::unique_ptr<RegistryFixture> mFixture;
};

void TestAlbumThumbnailDrop::initTestCase()
{
    QVERIFY(mDir.isValid());
    RegistryFixture::setUpProcess();
    RegistryFixture::manager()->setStartupFinishedForTesting(true);
    QImage photo(120, 90, QImage::Format_RGB32);
    for (const QString &name : {QStringLiteral("first.jpg"), QStringLiteral("second.jpg")}) {
        photo.fill(name.startsWith(QLatin1Char('f')) ? Qt::red : Qt::blue);
        QVERIFY(photo.save(mDir.filePath(name), "JPEG"));
    }
}

void TestAlbumThumbnailDrop::cleanup()
{
    mFixture.reset();
    ImageCache::instance().clear();
}

void TestAlbumThumbnailDrop::cacheThumbnail(ImageManager *images, const QUrl &url)
{
    const Link link = images->ensureLink(url);
    QVERIFY(!link.data.isEmpty() && link.size.isValid());
    QImage picture(kThumbSize, QImage::Format_RGB32);
    picture.fill(Qt::green);
    QVERIFY(!ImageCache::instance().cacheImageAsLinkPixmap(link, picture).isNull());
}

bool TestAlbumThumbnailDrop::isCached(const QUrl &url)
{
    bool substitute = false;
    const QPixmap pixmap =
        ImageCache::instance().linkPixmap(url, kThumbSize, Qt::KeepAspectRatio, &substitute);
    Link link;
    return !pixmap.isNull() && ImageCache::instance().linkCache().peek(url, link) && !link.data.isEmpty();
}

void TestAlbumThumbnailDrop::dropsTheListedThumbnails_data()
{
    QTest::addColumn<bool>("current");
    QTest::addColumn<bool>("onWorker");
    QTest::addColumn<bool>("dropped");
    QTest::newRow("no current document") << false << false << false;
    QTest::newRow("on the GUI thread") << true << false << true;
    QTest::newRow("on a worker") << true << true << true;
}

void TestAlbumThumbnailDrop::dropsTheListedThumbnails()
{
    QFETCH(bool, current);
    QFETCH(bool, onWorker);
    QFETCH(bool, dropped);
    mFixture = std::make_unique<RegistryFixture>();
    Project *project = RegistryFixture::newProject();
    QVERIFY(project);
    // Bytes come through a document's image manager, also when the project is not opened.
    std::unique_ptr<Project> unopened;
    if (current) {
        QVERIFY(RegistryFixture::manager()->addDocument(project, false));
        RegistryFixture::manager()->setActiveProject(project);
        QCOMPARE(RegistryFixture::manager()->currentDocument(), project);
    } else {
        unopened.reset(project);
        QVERIFY(!RegistryFixture::manager()->currentDocument());
    }

    AlbumRefreshManager *manager = AlbumRefreshManager::instance();
    AlbumLink album;
    album.type = AlbumLink::Local;
    album.key = mDir.path();
    QCOMPARE(manager->refreshAlbum(album, true, QString(), nullptr), Available);
    QList<LinkInformation> listed;
    manager->linkInformations(album, AlbumDataTypes::All, AlbumDataTypes::NameAscending, {}, {}, false,
                              &listed);
    QCOMPARE(listed.size(), 2);
    for (const LinkInformation &photo : std::as_const(listed)) {
        cacheThumbnail(project->imageManager(), photo.thumbnailUrl);
        QVERIFY(isCached(photo.thumbnailUrl));
    }
    // A photo the listing does not name keeps its thumbnail.
    QImage other(60, 40, QImage::Format_RGB32);
    other.fill(Qt::yellow);
    const QString otherPath = QDir(QDir::tempPath()).filePath(QStringLiteral("elsewhere.jpg"));
    QVERIFY(other.save(otherPath, "JPEG"));
    const QUrl otherUrl = QUrl::fromLocalFile(otherPath);
    cacheThumbnail(project->imageManager(), otherUrl);

    QList<LinkInformation> again;
    auto list = [&] {
        manager->linkInformations(album, AlbumDataTypes::All, AlbumDataTypes::NameAscending, {}, {}, true,
                                  &again);
    };
    if (onWorker) {
        std::unique_ptr<QThread> worker(QThread::create(list));
        worker->start();
        QVERIFY(worker->wait(10000));
        // Pixmap caches belong to the GUI thread: nothing is dropped before it runs the drop.
        for (const LinkInformation &photo : std::as_const(listed))
            QVERIFY(isCached(photo.thumbnailUrl));
        QCoreApplication::processEvents();
    } else {
        list();
    }
    QCOMPARE(again.size(), 2);
    for (const LinkInformation &photo : std::as_const(listed))
        QCOMPARE(isCached(photo.thumbnailUrl), !dropped);
    QVERIFY(isCached(otherUrl));
    QFile::remove(otherPath);
}

VELMORA_TEST_MAIN(TestAlbumThumbnailDrop)
#include "tst_albumthumbnaildrop.moc"
