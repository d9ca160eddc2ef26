// The design chooser: the grid following the design list of a loopback theme server, the tiles'
// thumbnails through the network loader's shared cache, their looks (reference pictures), the
// addresses a press opens, and bad lists and thumbnails.
#include "InstallationConfigFixture.h"
#include "LogCapture.h"
#include "ReferenceImage.h"
#include "StandInHttpServer.h"
#include "TestMain.h"

#include "graphics/AutoScrollGraphicsView.h"
#include "graphics/GridContainerGraphics.h"
#include "graphics/GridGraphics.h"
#include "graphics/GridThumbGraphics.h"
#include "gui/DesignGrid.h"
#include "gui/DesignGridItem.h"
#include "gui/DesignNavigator.h"
#include "gui/NavigationWidget.h"
#include "util/DesignManager.h"
#include "util/GenericNetworkLoader.h"
#include "util/ImageCache.h"

#include <QBuffer>
#include <QDesktopServices>
#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QStyleOptionGraphicsItem>

#include <memory>

using namespace velmora::test;

namespace {

const QString kFolder = QStringLiteral("/theme_server/orvane-designs/");
const QString kListPath = kFolder + QStringLiteral("designs.json");

// Records the addresses handed to the desktop.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    void record(const QUrl &url) { urls.append(url); }
};

QByteArray pngOf(const QSize &size, const QColor &color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    // A frame, so that a picture cut at the tile's edges shows it.
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 4));
    painter.drawRect(QRect(QPoint(0, 0), size).adjusted(2, 2, -2, -2));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A PNG head announcing 20 000 x 20 000 pixels, whose decoding the allocation limit refuses.
QByteArray hugePngHead()
{
    auto chunk = [](const QByteArray &kind, const QByteArray &data) {
        QByteArray out;
        QDataStream stream(&out, QIODevice::WriteOnly);
        stream << quint32(data.size());
        out += kind + data;
        QByteArray crcInput = kind + data;
        // CRC-32 as PNG wants it.
        quint32 crc = 0xFFFFFFFFu;
        for (char c : crcInput) {
            crc ^= quint8(c);
            for (int k = 0; k < 8; ++k)
                crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        crc ^= 0xFFFFFFFFu;
        QByteArray tail;
        QDataStream tailStream(&tail, QIODevice::WriteOnly);
        tailStream << crc;
        return out + tail;
    };
    QByteArray header;
    QDataStream stream(&header, QIODevice::WriteOnly);
    stream << quint32(20000) << quint32(20000) << quint8(8) << quint8(2) << quint8(0) << quint8(0)
           << quint8(0);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", QByteArray(16, '\0')) +
           chunk("IEND", QByteArray());
}

QByteArray designJson(const QList<DesignInfo> &designs)
{
    QByteArray entries;
    for (const DesignInfo &design : designs) {
        if (!entries.isEmpty())
            entries += ',';
        entries += QStringLiteral(R"({"title_en": "%1", "thumbnailUrl": "%2", "targetUrl": "%3"})")
                       .arg(design.title, design.thumbnailUrl.path().mid(kFolder.size()),
                            design.targetUrl.toString())
                       .toUtf8();
    }
    return "{\"designs\": [" + entries + "]}";
}

// The tile painted alone, at the width the grid gives it in the side bar.
QImage paintTile(DesignGridItem *item)
{
    const QRectF rect = item->rect();
    QImage image(rect.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QStyleOptionGraphicsItem option;
    item->paint(&painter, &option, nullptr);
    painter.end();
    return image;
}

} // namespace

class TestDesignChooser : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void lists_data();
    void lists();
    void secondListKeepsSelection();
    void thumbnailsSharedBetweenChoosers();
    void looks_data();
    void looks();
    void hoverAndSelectionSign();
    void undecodableThumbnail();
    void presses_data();
    void presses();
    void badThumbnails_data();
    void badThumbnails();
    void manyDesigns();

private:
    // A manager of its own that read the list now served; it stands in for the process-wide one.
    bool useList(const StandInHttpServer::Response &response);
    // A thumbnail address of this test run in the list's folder, served with `body`.
    QUrl thumbnail(const QString &name, const QByteArray &body, int delayMs = 0);
    DesignInfo design(const QString &title, const QUrl &thumbnailUrl, const QString &target = QString());
    // A chooser page on a stack of its own, shown in the side bar's size.
    struct Chooser
    {
        std::unique_ptr<NavigationWidget> stack;
        DesignNavigator *page = nullptr;
        DesignGrid *grid() const { return page->designGrid(); }
        GridGraphics *gridGraphics() const { return grid()->gridGraphics(); }
        DesignGridItem *tile(int index) const
        {
            const QList<GridContainerGraphics *> containers = gridGraphics()->containers();
            if (index < 0 || index >= containers.size())
                return nullptr;
            for (QGraphicsItem *child : containers.at(index)->childItems()) {
                for (QGraphicsItem *inner : child->childItems()) {
                    if (auto *item = dynamic_cast<DesignGridItem *>(inner))
                        return item;
                }
            }
            return nullptr;
        }
    };
    Chooser makeChooser();
    // Waits until every tile shown has its picture or its error.
    bool waitForThumbnails(const Chooser &chooser);
    // A tile alone in a scene of its own, 250 pixels wide.
    DesignGridItem *standaloneTile(QGraphicsScene &scene, const DesignInfo &info);

    StandInHttpServer mServer;
    std::unique_ptr<DesignManager> mManager;
    UrlRecorder mUrls;
    int mRun = 0;
};

void TestDesignChooser::initTestCase()
{
    QVERIFY(mServer.start());
    QVERIFY(useServiceHost(mServer.baseUrl(), 1500));
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &mUrls, "record");
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &mUrls, "record");
}

void TestDesignChooser::init()
{
    mUrls.urls.clear();
    mServer.clearRequests();
    ++mRun;
}

void TestDesignChooser::cleanup()
{
    DesignManager::setInstanceForTesting(nullptr);
    mManager.reset();
}

void TestDesignChooser::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    ImageCache::instance().clear();
}

bool TestDesignChooser::useList(const StandInHttpServer::Response &response)
{
    mServer.setResponse(kListPath, response);
    LogCapture logs;
    mManager.reset(DesignManager::createForTesting());
    DesignManager::setInstanceForTesting(mManager.get());
    return QTest::qWaitFor(
        [&] {
            return logs.contains(QStringLiteral("Designs loaded:")) ||
                   logs.contains(QStringLiteral("Error loading design list:"));
        },
        5000);
}

QUrl TestDesignChooser::thumbnail(const QString &name, const QByteArray &body, int delayMs)
{
    // In the design folder, where the list's names point.
    const QString path = kFolder + QStringLiteral("thumbs/%1-%2.png").arg(mRun).arg(name);
    mServer.setResponse(path, StandInHttpServer::Response(200, body, "image/png", delayMs));
    return mServer.url(path);
}

DesignInfo TestDesignChooser::design(const QString &title, const QUrl &thumbnailUrl, const QString &target)
{
    return DesignInfo{
        title, thumbnailUrl,
        QUrl(target.isEmpty() ? QStringLiteral("https://designs.example.org/%1").arg(title) : target)};
}

TestDesignChooser::Chooser TestDesignChooser::makeChooser()
{
    Chooser chooser;
    chooser.stack = std::make_unique<NavigationWidget>();
    chooser.page = new DesignNavigator(nullptr, chooser.stack.get());
    chooser.stack->push(chooser.page, false);
    chooser.stack->resize(310, 900);
    chooser.stack->show();
    (void)QTest::qWaitForWindowExposed(chooser.stack.get());
    QCoreApplication::processEvents();
    return chooser;
}

bool TestDesignChooser::waitForThumbnails(const Chooser &chooser)
{
    return QTest::qWaitFor(
        [&] {
            QCoreApplication::processEvents();
            const int count = int(chooser.gridGraphics()->containers().size());
            for (int i = 0; i < count; ++i) {
                DesignGridItem *tile = chooser.tile(i);
                if (!tile || tile->isLoading())
                    return false;
                if (!tile->hasPixmapError() &&
                    GenericNetworkLoader::instance()->cachedPixmap(tile->thumbnailUrl()).isNull())
                    return false;
            }
            return count > 0;
        },
        5000);
}

DesignGridItem *TestDesignChooser::standaloneTile(QGraphicsScene &scene, const DesignInfo &info)
{
    auto *item = new DesignGridItem(0, nullptr, info);
    item->setRect(0, 0, 250, 250 / item->aspectRatio());
    scene.addItem(item);
    return item;
}

void TestDesignChooser::lists_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("designs");

    QTest::newRow("failed list") << 500 << -1;
    QTest::newRow("empty list") << 200 << 0;
    QTest::newRow("three designs") << 200 << 3;
}

void TestDesignChooser::lists()
{
    QFETCH(int, status);
    QFETCH(int, designs);
    QList<DesignInfo> list;
    for (int i = 0; i < designs; ++i)
        list << design(QStringLiteral("D%1").arg(i),
                       thumbnail(QString::number(i), pngOf(QSize(200, 140), Qt::green)));
    QVERIFY(useList(StandInHttpServer::Response(status, status == 200 ? designJson(list) : "broken",
                                                "application/json")));
    Chooser chooser = makeChooser();
    QCOMPARE(chooser.page->title(), QStringLiteral("Design"));
    if (designs <= 0) {
        // Nothing at all: not even an empty grid.
        QVERIFY(!chooser.grid()->isVisible());
        QCOMPARE(chooser.gridGraphics()->containers().size(), 0);
        return;
    }
    QVERIFY(chooser.grid()->isVisible());
    QCOMPARE(chooser.gridGraphics()->containers().size(), designs);
    QCOMPARE(chooser.gridGraphics()->columns(), 1);
    QVERIFY(!chooser.gridGraphics()->showsCaptions());
    for (int i = 0; i < designs; ++i) {
        DesignGridItem *tile = chooser.tile(i);
        QVERIFY(tile);
        QCOMPARE(tile->title(), QStringLiteral("D%1").arg(i));
        QVERIFY2(tile->rect().width() <= 275.0, qPrintable(QString::number(tile->rect().width())));
        QVERIFY(tile->rect().width() > 100.0);
        QVERIFY(qAbs(tile->rect().width() / tile->rect().height() - 500.0 / 355.0) < 0.01);
    }
    // Tiles in list order, one below the other.
    QVERIFY(chooser.gridGraphics()->containers().at(1)->pos().y() >
            chooser.gridGraphics()->containers().at(0)->pos().y());
}

void TestDesignChooser::secondListKeepsSelection()
{
    QList<DesignInfo> list;
    for (int i = 0; i < 3; ++i)
        list << design(QStringLiteral("S%1").arg(i),
                       thumbnail(QString::number(i), pngOf(QSize(100, 70), Qt::blue)));
    QVERIFY(useList(StandInHttpServer::Response(200, designJson(list), "application/json")));
    Chooser chooser = makeChooser();
    chooser.gridGraphics()->selectIndexes({2});
    DesignGridItem *before = chooser.tile(0);
    emit mManager->designsChanged();
    QCoreApplication::processEvents();
    QCOMPARE(chooser.gridGraphics()->containers().size(), 3);
    QVERIFY(chooser.tile(0) != before);
    QCOMPARE(chooser.gridGraphics()->selectedIndexes(), QList<int>{2});
}

void TestDesignChooser::thumbnailsSharedBetweenChoosers()
{
    QList<DesignInfo> list;
    QStringList paths;
    for (int i = 0; i < 3; ++i) {
        const QUrl url = thumbnail(QString::number(i), pngOf(QSize(120, 80), Qt::yellow));
        paths << url.path();
        list << design(QStringLiteral("T%1").arg(i), url);
    }
    QVERIFY(useList(StandInHttpServer::Response(200, designJson(list), "application/json")));
    Chooser first = makeChooser();
    QVERIFY(waitForThumbnails(first));
    // Repaints while a thumbnail loads ask for it again: still one download per thumbnail.
    first.grid()->graphicsView()->viewport()->repaint();
    Chooser second = makeChooser();
    for (int i = 0; i < 3; ++i) {
        DesignGridItem *tile = second.tile(i);
        QVERIFY(tile);
        QVERIFY(!tile->loadPixmap(tile->rect().size().toSize()).isNull());
        QVERIFY(!tile->isLoading());
    }
    QTest::qWait(50);
    for (const QString &path : paths)
        QCOMPARE(mServer.hits(path), 1);
}

void TestDesignChooser::looks_data()
{
    QTest::addColumn<QSize>("thumbnailSize");
    QTest::addColumn<QString>("reference");

    QTest::newRow("centred at its own size") << QSize(200, 120) << "design_tile_small.png";
    QTest::newRow("600 wide cut at the edges") << QSize(600, 150) << "design_tile_wide.png";
    QTest::newRow("tall keeps the tile's shape") << QSize(80, 400) << "design_tile_tall.png";
}

void TestDesignChooser::looks()
{
    QFETCH(QSize, thumbnailSize);
    QFETCH(QString, reference);
    const QUrl url = thumbnail(reference, pngOf(thumbnailSize, QColor(0x40, 0x80, 0xC0)));
    QGraphicsScene scene;
    DesignGridItem *tile = standaloneTile(scene, design(QStringLiteral("Summer Garden"), url));
    paintTile(tile);
    QVERIFY(QTest::qWaitFor([&] { return !tile->isLoading(); }, 5000));
    QVERIFY(!tile->hasPixmapError());
    QCOMPARE(tile->aspectRatio(), 500.0 / 355.0);
    VELMORA_COMPARE_REFERENCE(paintTile(tile), QStringLiteral("gui/reference/") + reference);
}

void TestDesignChooser::hoverAndSelectionSign()
{
    QList<DesignInfo> list;
    for (int i = 0; i < 2; ++i)
        list << design(QStringLiteral("H%1").arg(i),
                       thumbnail(QString::number(i), pngOf(QSize(100, 60), Qt::white)));
    QVERIFY(useList(StandInHttpServer::Response(200, designJson(list), "application/json")));
    Chooser chooser = makeChooser();
    QVERIFY(waitForThumbnails(chooser));
    DesignGridItem *tile = chooser.tile(1);
    QVERIFY(!tile->showsDownloadSign());

    QGraphicsScene *scene = chooser.grid()->graphicsScene();
    QGraphicsSceneHoverEvent enter(QEvent::GraphicsSceneHoverEnter);
    scene->sendEvent(tile, &enter);
    QVERIFY(tile->showsDownloadSign());
    QCOMPARE(tile->cursor().shape(), Qt::PointingHandCursor);
    const QImage hovered = paintTile(tile);
    QGraphicsSceneHoverEvent leave(QEvent::GraphicsSceneHoverLeave);
    scene->sendEvent(tile, &leave);
    QVERIFY(!tile->showsDownloadSign());
    QCOMPARE(tile->cursor().shape(), Qt::ArrowCursor);
    const QImage plain = paintTile(tile);
    // The accent circle in the middle while hovered, the thumbnail's white once left.
    const QPoint centre(hovered.width() / 2, hovered.height() / 2 + 17);
    QCOMPARE(QColor(hovered.pixel(centre)).rgb(), QColor(0xFF, 0x60, 0x14).rgb());
    QVERIFY(QColor(plain.pixel(centre)).rgb() != QColor(0xFF, 0x60, 0x14).rgb());

    // Selected, the sign stays without the pointer.
    chooser.gridGraphics()->selectIndexes({1});
    QVERIFY(tile->showsDownloadSign());
    VELMORA_COMPARE_REFERENCE(paintTile(tile).scaled(200, 142),
                              QStringLiteral("gui/reference/design_tile_selected.png"));
}

void TestDesignChooser::undecodableThumbnail()
{
    LogCapture logs;
    const QUrl url = thumbnail(QStringLiteral("broken"), QByteArray("not a picture"));
    QGraphicsScene scene;
    DesignGridItem *tile = standaloneTile(scene, design(QStringLiteral("Broken"), url));
    paintTile(tile);
    QVERIFY(QTest::qWaitFor([&] { return !tile->isLoading(); }, 5000));
    QVERIFY(tile->hasPixmapError());
    QVERIFY(logs.contains(QStringLiteral("Image load error:"), QtWarningMsg));
    QVERIFY(logs.contains(QStringLiteral("Invalid image data"), QtWarningMsg));
    // The error tile asks no more.
    paintTile(tile);
    paintTile(tile);
    QTest::qWait(50);
    QCOMPARE(mServer.hits(url.path()), 1);
    VELMORA_COMPARE_REFERENCE(paintTile(tile), QStringLiteral("gui/reference/design_tile_error.png"));

    // It still opens its address.
    QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
    press.setButton(Qt::LeftButton);
    press.setButtons(Qt::LeftButton);
    scene.sendEvent(tile, &press);
    QCOMPARE(mUrls.urls, QList<QUrl>{QUrl(QStringLiteral("https://designs.example.org/Broken"))});
}

void TestDesignChooser::presses_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("opened");

    QTest::newRow("left, https") << "https://designs.example.org/a" << int(Qt::LeftButton) << true;
    QTest::newRow("left, loopback http") << "http://127.0.0.1:9/a" << int(Qt::LeftButton) << true;
    QTest::newRow("right") << "https://designs.example.org/a" << int(Qt::RightButton) << false;
    QTest::newRow("middle") << "https://designs.example.org/a" << int(Qt::MiddleButton) << false;
    QTest::newRow("file address") << "file:///usr/bin/xterm" << int(Qt::LeftButton) << false;
    QTest::newRow("custom scheme") << "tavi://open?x=1" << int(Qt::LeftButton) << false;
    QTest::newRow("http to another host") << "http://designs.example.org/a" << int(Qt::LeftButton) << false;
    QTest::newRow("mail address") << "mailto:someone@example.org" << int(Qt::LeftButton) << false;
}

void TestDesignChooser::presses()
{
    QFETCH(QString, target);
    QFETCH(int, button);
    QFETCH(bool, opened);
    QList<DesignInfo> list{design(QStringLiteral("P"),
                                  thumbnail(QStringLiteral("p"), pngOf(QSize(50, 50), Qt::red)),
                                  QStringLiteral("https://designs.example.org/list"))};
    QVERIFY(useList(StandInHttpServer::Response(200, designJson(list), "application/json")));
    Chooser chooser = makeChooser();
    QVERIFY(waitForThumbnails(chooser));
    // A tile of its own for the address under test (the list refuses most of them itself).
    QGraphicsScene scene;
    DesignGridItem *tile = standaloneTile(scene, DesignInfo{QStringLiteral("P"), QUrl(), QUrl(target)});
    LogCapture logs;
    QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
    press.setButton(Qt::MouseButton(button));
    press.setButtons(Qt::MouseButton(button));
    scene.sendEvent(tile, &press);
    QCOMPARE(mUrls.urls, opened ? QList<QUrl>{QUrl(target)} : QList<QUrl>());
    if (!opened && button == Qt::LeftButton)
        QVERIFY(logs.contains(QStringLiteral("design address not opened"), QtWarningMsg));

    // Through the view: a left click on the grid's tile selects it and opens its address.
    mUrls.urls.clear();
    DesignGridItem *listed = chooser.tile(0);
    AutoScrollGraphicsView *view = chooser.grid()->graphicsView();
    const QPoint where = view->mapFromScene(listed->mapToScene(listed->rect().center()));
    QTest::mouseClick(view->viewport(), Qt::MouseButton(button), Qt::NoModifier, where);
    QCOMPARE(mUrls.urls, button == Qt::LeftButton
                             ? QList<QUrl>{QUrl(QStringLiteral("https://designs.example.org/list"))}
                             : QList<QUrl>());
    if (button == Qt::LeftButton)
        QCOMPARE(chooser.gridGraphics()->selectedIndexes(), QList<int>{0});
}

void TestDesignChooser::badThumbnails_data()
{
    QTest::addColumn<QString>("kind");

    QTest::newRow("20000 x 20000 pixels") << "huge";
    QTest::newRow("stalled server") << "stalled";
    QTest::newRow("not https") << "plain";
    QTest::newRow("no address") << "empty";
}

void TestDesignChooser::badThumbnails()
{
    QFETCH(QString, kind);
    StalledTcpServer stalled;
    QUrl url;
    if (kind == QLatin1String("huge")) {
        url = thumbnail(QStringLiteral("huge"), hugePngHead());
    } else if (kind == QLatin1String("stalled")) {
        QVERIFY(stalled.start());
        url = stalled.url(QStringLiteral("/thumb.png"));
    } else if (kind == QLatin1String("plain")) {
        url = QUrl(QStringLiteral("http://designs.example.org/thumb.png"));
    }
    LogCapture logs;
    QGraphicsScene scene;
    DesignGridItem *tile = standaloneTile(scene, design(QStringLiteral("Bad"), url));
    paintTile(tile);
    QVERIFY(QTest::qWaitFor([&] { return !tile->isLoading(); }, 8000));
    QVERIFY(tile->hasPixmapError());
    QVERIFY(logs.contains(QStringLiteral("Image load error:"), QtWarningMsg));
    if (kind == QLatin1String("huge"))
        QVERIFY(logs.contains(QStringLiteral("Invalid image data"), QtWarningMsg));
    // The error paint, not a crash or an endless retry.
    const QImage painted = paintTile(tile);
    QCOMPARE(QColor(painted.pixel(10, painted.height() / 2 - 5)).rgb(), QColor(Qt::red).rgb());
}

void TestDesignChooser::manyDesigns()
{
    QList<DesignInfo> list;
    const QByteArray png = pngOf(QSize(60, 40), Qt::cyan);
    for (int i = 0; i < 500; ++i)
        list << design(QStringLiteral("M%1").arg(i), thumbnail(QString::number(i), png));
    QVERIFY(useList(StandInHttpServer::Response(200, designJson(list), "application/json")));
    Chooser chooser = makeChooser();
    QCOMPARE(chooser.gridGraphics()->containers().size(), 500);
    QTest::qWait(200);
    // Only the tiles painted in the view ask for their thumbnails.
    int requested = 0;
    for (int i = 0; i < 500; ++i)
        requested += mServer.hits(list.at(i).thumbnailUrl.path());
    QVERIFY2(requested > 0 && requested < 20, qPrintable(QString::number(requested)));
}

VELMORA_TEST_MAIN(TestDesignChooser)
#include "tst_designchooser.moc"
