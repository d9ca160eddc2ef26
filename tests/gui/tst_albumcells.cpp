// The album cells: the description and picture of every state and source, the refresh each cell
// starts once when first shown, the answers of online albums, the cover loads (failed ones for
// good), check mode (the delayed toggle, double clicks, linked albums and hovering) and unlinking
// with its question, also while a table reload deletes the cell. Albums are temporary folders of
// generated JPEGs linked to a project with a file; refreshes are answered by the test.
#include "TestMain.h"

#include "AlbumListFixture.h"
#include "DialogResponder.h"
#include "LogCapture.h"

#include "core/UserDefault.h"
#include "gui/AlbumCell.h"
#include "gui/AnimationContentLabel.h"
#include "gui/AnimationLabel.h"
#include "gui/ApplicationStyleLoader.h"
#include "gui/CheckBox.h"
#include "gui/IconAndLabelCell.h"
#include "gui/ListWidgetDescriptionLabel.h"
#include "gui/ListWidgetHeadlineLabel.h"
#include "gui/NoDataCell.h"
#include "gui/SvgImageButton.h"
#include "gui/TableViewDelegate.h"
#include "model/ThemePack.h"
#include "util/AnimationTiming.h"
#include "util/Utilities.h"

#include <QEnterEvent>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

using namespace velmora::test;

namespace {

// Album cells for a list of albums, with chosen flags, on a shown table.
class CellDelegate : public TableViewDelegate
{
public:
    // Follows the album list alone, so a test decides the number of rows by the list it hands to
    // CellFixture.
    int numberOfRows() override { return int(albums.size()); }
    TableViewCell *cellForRow(int row) override
    {
        // The table is handed to the cell, so the table pointer has to be set before the first
        // reload. A row beyond the list would get a default AlbumLink from value() instead of an
        // out-of-range access.
        auto *cell = new AlbumCell(document, albums.value(row), table);
        if (flags)
            cell->setFlag(AlbumCell::AlbumCellFlag(flags));
        // A reload calls this again for the same row and insert() replaces the entry, so cell(row)
        // gives the newest cell. Pointers fetched before a reload have to be fetched again.
        cells.insert(row, cell);
        return cell;
    }
    // The removed rows are ignored and the albums list keeps its entries, so the reload builds a
    // cell for each listed album again.
    void tableViewDidRemoveRows(QList<int>) override { table->reloadData(); }
    AlbumCell *cell(int row) const { return cells.value(row); }

    Document *document = nullptr;
    QList<AlbumLink> albums;
    int flags = 0;
    TableView *table = nullptr;
    // Guarded pointers: the table may delete a cell at a reload, and its entry then reads as null
    // instead of dangling.
    QMap<int, QPointer<AlbumCell>> cells;
};

// Puts cells straight on a table without the album list page around them. The constructor returns
// after the table was shown, filled and settled, so the requests that the cells send on being
// shown are already logged.
struct CellFixture
{
    // The order matters: the delegate needs its document, albums, flags and table pointer before
    // reloadData(), because cellForRow() passes them on to each cell. The height of 600 is what
    // makes exactly ten rows of 60 visible.
    CellFixture(Document *document, const QList<AlbumLink> &albums, int flags = 0)
    {
        delegate.document = document;
        delegate.albums = albums;
        delegate.flags = flags;
        table = std::make_unique<TableView>(&delegate);
        delegate.table = table.get();
        table->resize(310, 600);
        table->show();
        shown = QTest::qWaitForWindowExposed(table.get());
        table->reloadData();
        AlbumListFixture::settle();
    }
    // The table goes first because it was built with a pointer to the delegate. Sending the
    // deferred deletes afterwards gets rid of cells released with deleteLater() before the next
    // test starts.
    ~CellFixture()
    {
        table.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    AlbumCell *cell(int row = 0) const { return delegate.cell(row); }
    // The item rectangle is in viewport coordinates, while the clicks are sent to the window of
    // the table, so the centre of the row is mapped from one to the other.
    QPoint windowPoint(int row = 0) const
    {
        return table->viewport()->mapTo(table.get(), table->visualItemRect(table->item(row)).center());
    }

    // Declared before the table, so that it is also destroyed after it.
    CellDelegate delegate;
    std::unique_ptr<TableView> table;
    bool shown = false;
};

// Comparing two QImage objects takes the format into account, so both sides of a comparison are
// brought to the same one first.
QImage imageOf(const QPixmap &pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The expected side of a picture comparison: it takes the same conversion as the actual cover, so
// QCOMPARE sees a difference only in the pixels or the size.
QImage pictureOf(const QString &path)
{
    return imageOf(loadPixmap(path));
}

// A JPEG of one colour.
QUrl colouredJpeg(const QTemporaryDir &folder, const QString &name, const QColor &colour)
{
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = QDir(folder.path()).filePath(name);
    writeFile(path, jpegWithExif(image, {}, 95));
    return QUrl::fromLocalFile(path);
}

// Reads one pixel in the middle, for example (20, 20) of a 40 by 40 picture. The pixmap must not
// be null, which is why the callers first wait for the cover.
QColor centreColour(const QPixmap &pixmap)
{
    const QImage image = pixmap.toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// JPEG does not keep colours exactly, so each channel may be off by up to 29. Red and blue stay
// well apart: they differ by 255 in two channels.
bool near(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) < 30 && qAbs(a.green() - b.green()) < 30 && qAbs(a.blue() - b.blue()) < 30;
}

} // namespace

// Qt Test runs init() and cleanup() around each test and around each row of a _data function, so
// no row sees the folders or cached covers of another. The usual course of a test is to create a
// RefreshLog, build a fixture, answer the logged request and look at the cell.
class TestAlbumCells : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void imageCountText_data();
    void imageCountText();
    void descriptions_data();
    void descriptions();
    void refreshStartsOnceWhenFirstShown();
    void onlineAnswers_data();
    void onlineAnswers();
    void coverLoads();
    void failedCoverIsNeverLoadedAgain();
    void checkMode();
    void checkModeDoubleClickTogglesNothing();
    void linkedAlbumShowsTheTrashWhileHovered();
    void clickTimerOfADeletedCell();
    void unlinking_data();
    void unlinking();
    void unlinkingFromAThemePack();
    void cellDeletedWhileTheQuestionIsOpen();
    void simpleCells();
    void labelColoursFromTheStyle();

private:
    // Holds the photo folders and pictures of the current test. The directory is deleted with the
    // object, so it is only reset in cleanup(), when the local fixtures are gone.
    std::unique_ptr<QTemporaryDir> mFolders;
};

void TestAlbumCells::initTestCase()
{
    // Set once for the whole class, before the first cell is built.
    setAnimationTimeFactorForTesting(1.0);
}

void TestAlbumCells::cleanupTestCase()
{
    ImageCache::instance().clear();
}

// The cache has to be empty as well as the folder new: a cover left from an earlier test would be
// there at once, and the tests that wait for a load would prove nothing.
void TestAlbumCells::init()
{
    mFolders = std::make_unique<QTemporaryDir>();
    ImageCache::instance().clear();
}

// The empty token undoes the one set in cellDeletedWhileTheQuestionIsOpen(). Done here, it also
// happens when that test returns early at a failed check.
void TestAlbumCells::cleanup()
{
    mFolders.reset();
    UserDefault::instance()->setFacebookToken(QString(), true);
}

// Zero is written as dashes, not as a number, and only a count of one takes the singular.
void TestAlbumCells::imageCountText_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << 0 << "-- images";
    QTest::newRow("one") << 1 << "1 image";
    QTest::newRow("two") << 2 << "2 images";
    QTest::newRow("twelve") << 12 << "12 images";
}

void TestAlbumCells::imageCountText()
{
    QFETCH(int, count);
    QFETCH(QString, text);
    QCOMPARE(AlbumCell::imageCountText(count), text);
}

void TestAlbumCells::descriptions_data()
{
    // The album type as a number. The rows use 0 for Facebook, 1 for a local album, 4 for
    // Aperture, 5 for Instagram, 6 for Dropbox, 7 for Flickr, 8 and 9 for the photo library and 10
    // for Google Photos.
    QTest::addColumn<int>("type");
    // State 0 means that the request is left unanswered. Any other number is sent as the answer
    // and has to be the state of the cell afterwards.
    QTest::addColumn<int>("state");
    // The last known number of images; -1 stands for an album that was not counted.
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("picture"); // expected cover, empty: none
    // Whether the cover label still pulses when the description is checked.
    QTest::addColumn<bool>("busy");

    const QString warning = ":/images/ic_warning_red_24px.png";
    const QString folder = ":/images/placeholder_photos_folder.png";
    // Local albums: the cover URL names no file, so no cover comes.
    QTest::newRow("local of 12") << 1 << 1 << 12 << "Local - 12 images"
                                 << "" << true;
    QTest::newRow("local of 1") << 1 << 1 << 1 << "Local - 1 image"
                                << "" << true;
    QTest::newRow("local of 0") << 1 << 1 << 0 << "Local - -- images"
                                << "" << true;
    // The album knows its 12 images, but the number is held back until a refresh has confirmed the
    // album.
    QTest::newRow("local not refreshed") << 1 << 0 << 12 << "Local - -- images"
                                         << "" << true;
    // The unavailable state replaces the count, and the warning picture counts as a cover, so the
    // pulsing ends.
    QTest::newRow("local unavailable") << 1 << 2 << 12 << "Local - Unavailible" << warning << false;
    QTest::newRow("Dropbox unavailable") << 6 << 2 << 3 << "Dropbox - Unavailible" << warning << false;
    QTest::newRow("Aperture") << 4 << 1 << 2 << "Aperture Album - 2 images"
                              << "" << true;
    // Zero reads "No Images" here, while the same count of a local album gives "-- images".
    QTest::newRow("library of 0") << 9 << 1 << 0 << "Photos Album - No Images" << folder << false;
    QTest::newRow("old library of 5") << 8 << 1 << 5 << "Photos Album - 5 images" << folder << false;
    // With -1 the count is left out together with its dash, so only the name of the source
    // remains.
    QTest::newRow("library uncounted") << 9 << 1 << -1 << "Photos Album" << folder << false;
    QTest::newRow("picker uncounted") << 10 << 1 << -1 << "Google Photos" << folder << false;
    QTest::newRow("picker of 0") << 10 << 1 << 0 << "Google Photos - No Images" << folder << false;
    // The count of 4 appears in none of the Instagram rows; this source never shows one.
    QTest::newRow("Instagram not refreshed") << 5 << 0 << 4 << "Instagram"
                                             << "" << true;
    QTest::newRow("Instagram available") << 5 << 1 << 4 << "Instagram"
                                         << ":/images/instagram.png" << false;
    // An Instagram album gets no message in state 4, though a Dropbox album in the same state
    // does, as a row further down shows.
    QTest::newRow("Instagram not connected") << 5 << 4 << 4 << "Instagram"
                                             << ":/images/instagram.png" << false;
    QTest::newRow("Instagram unavailable") << 5 << 2 << 4 << "Instagram - Unavailible" << warning << false;
    QTest::newRow("Facebook not connected") << 0 << 3 << 4 << "Facebook - Not connected to Facebook"
                                            << ":/images/facebook.png" << false;
    // State 3 has its message and picture only for Facebook albums. A local album falls back to
    // its bare source name, with no cover and no pulsing.
    QTest::newRow("state 3 of a local album") << 1 << 3 << 4 << "Local"
                                              << "" << false;
    // Unlike state 3, state 4 is not tied to its own source: the Dropbox album takes over the
    // Instagram message and picture.
    QTest::newRow("state 4 of a Dropbox album") << 6 << 4 << 4 << "Dropbox - Not connected to Instagram"
                                                << ":/images/instagram.png" << false;
    QTest::newRow("Flickr not connected") << 7 << 5 << 4 << "Flickr - Not connected to Flickr"
                                          << ":/images/flickr.png" << false;
    QTest::newRow("picker not connected") << 10 << 6 << 4 << "Google Photos - Not connected to Google"
                                          << ":/images/google.png" << false;
    // A missing count does not suppress the message; compare the uncounted picker in state 1,
    // which shows the name alone.
    QTest::newRow("uncounted picker not connected")
        << 10 << 6 << -1 << "Google Photos - Not connected to Google"
        << ":/images/google.png" << false;
    // State 6 behaves like state 3: for an album of another source neither message nor picture
    // appears.
    QTest::newRow("state 6 of a Dropbox album") << 6 << 6 << 4 << "Dropbox"
                                                << "" << false;
}

void TestAlbumCells::descriptions()
{
    QFETCH(int, type);
    QFETCH(int, state);
    QFETCH(int, size);
    QFETCH(QString, description);
    QFETCH(QString, picture);
    QFETCH(bool, busy);

    AlbumProject p;
    AlbumLink album = albumOf(type, QStringLiteral("album"), QStringLiteral("Holidays"), size);
    if (type == AlbumLink::Local || type == AlbumLink::Dropbox || type == AlbumLink::ApertureAlbum)
        album.coverLink = QUrl::fromLocalFile(QDir(mFolders->path()).filePath("missing.jpg"));
    // Has to exist before the fixture, because the cell sends its request while the fixture is
    // being built.
    RefreshLog refreshes;
    CellFixture f(&p.project, {album});
    QVERIFY(f.shown);
    QCOMPARE(refreshes.requests.size(), 1);
    if (state != 0)
        RefreshLog::answer(refreshes.requests.first(), state);
    AlbumCell *cell = f.cell();
    QCOMPARE(cell->state(), state);
    QCOMPARE(cell->nameLabel()->text(), QString("Holidays"));
    QCOMPARE(cell->descriptionLabel()->text(), description);
    if (picture.isEmpty())
        QVERIFY(cell->cover().isNull());
    else
        QCOMPARE(imageOf(cell->cover()), pictureOf(picture));
    // Checked apart from the cover, since no cover does not always mean busy: state 3 of a local
    // album has neither a picture nor an animation.
    QCOMPARE(cell->coverLabel()->isAnimating(), busy);
}

void TestAlbumCells::refreshStartsOnceWhenFirstShown()
{
    AlbumProject p;
    QList<AlbumLink> albums;
    // Forty rows of 60 are far more than the window holds. The numbers are padded to two digits,
    // so row 7 has the key "album-07".
    for (int i = 0; i < 40; ++i)
        albums.append(albumOf(AlbumLink::Dropbox, QStringLiteral("album-%1").arg(i, 2, 10, QChar('0')),
                              QStringLiteral("Album %1").arg(i, 2, 10, QChar('0')), 1));
    RefreshLog refreshes;
    CellFixture f(&p.project, albums);
    // 600 px hold ten rows of 60: only they ask, and only once however often they are told.
    const QStringList first = refreshes.keys();
    QCOMPARE(first.size(), 10);
    QCOMPARE(first.first(), QString("album-00"));
    // Calling the slot with the unchanged value tells the visible cells again that they are shown,
    // without any scrolling.
    for (int i = 0; i < 3; ++i)
        f.table->onScrollBarValueChanged(f.table->verticalScrollBar()->value());
    QCOMPARE(refreshes.keys(), first);
    for (int row = 10; row < 30; ++row)
        QVERIFY(!f.cell(row)->loadStarted());

    // Scrolled by five rows: the five new ones ask.
    f.table->verticalScrollBar()->setValue(300);
    AlbumListFixture::settle();
    // 300 px are five rows of 60, so rows 5 to 14 are visible now. Rows 5 to 9 have asked before,
    // which leaves rows 10 to 14 to be added in row order.
    QStringList expected = first;
    for (int i = 10; i < 15; ++i)
        expected.append(QStringLiteral("album-%1").arg(i));
    QCOMPARE(refreshes.keys(), expected);
    // Each request is addressed to its cell with a copy of the album.
    for (int i = 0; i < refreshes.requests.size(); ++i) {
        // The index of a request equals its row, because the rows asked in order from 0 to 14.
        QCOMPARE(refreshes.requests.at(i).receiver(), f.cell(i));
        QCOMPARE(refreshes.requests.at(i).album, albums.at(i));
        QVERIFY(!refreshes.requests.at(i).force);
    }
}

void TestAlbumCells::onlineAnswers_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("sentSize");
    QTest::addColumn<bool>("replaced"); // the cover reloaded and the document's copy replaced
    // A replacement needs both an online source and a request sent with the count -1. The counted
    // picker and the uncounted local album each lack one of the two.
    QTest::newRow("picker, uncounted") << 10 << -1 << true;
    QTest::newRow("picker, counted") << 10 << 4 << false;
    QTest::newRow("library, uncounted") << 9 << -1 << true;
    QTest::newRow("Facebook, uncounted") << 0 << -1 << true;
    QTest::newRow("local, uncounted") << 1 << -1 << false;
}

void TestAlbumCells::onlineAnswers()
{
    QFETCH(int, type);
    QFETCH(int, sentSize);
    QFETCH(bool, replaced);

    AlbumProject p;
    const QUrl red = colouredJpeg(*mFolders, "red.jpg", Qt::red);
    const QUrl blue = colouredJpeg(*mFolders, "blue.jpg", Qt::blue);
    AlbumLink album = albumOf(type, QStringLiteral("album"), QStringLiteral("Holidays"), 4);
    album.coverLink = red;
    // The project gets its own copy of the album, whose cover and count are compared after the
    // second answer.
    p.project.addAlbum(album);
    // Cleared after adding the album, so that the last check of the test speaks only about the
    // answers.
    p.project.setModified(false);
    RefreshLog refreshes;
    CellFixture f(&p.project, {album});
    AlbumCell *cell = f.cell();

    // The first answer shows the red cover.
    RefreshLog::answer(refreshes.requests.first(), Available);
    QVERIFY(QTest::qWaitFor([&] { return !cell->cover().isNull(); }, 5000));
    QVERIFY(near(centreColour(cell->cover()), Qt::red));

    // A later answer brings another cover and count.
    AlbumRefreshPayload request = refreshes.requests.first();
    // It is the count in the request's copy of the album that decides about the replacement, not
    // the count that comes back, which is 9 in each row.
    request.album.lastKnownSize = sentSize;
    AlbumLink refreshed = album;
    refreshed.coverLink = blue;
    refreshed.lastKnownSize = 9;
    refreshed.lastUsedName = QStringLiteral("Holidays 2");
    RefreshLog::answer(request, Available, &refreshed);
    // The cell takes over the new count and name in each row, whether or not the cover and the
    // document's copy are replaced.
    QCOMPARE(cell->albumLink().lastKnownSize, 9);
    QCOMPARE(cell->nameLabel()->text(), QString("Holidays 2"));
    if (replaced) {
        // This works only because the cell drops the red cover as soon as the answer arrives.
        // Otherwise the wait would end at once and the next check would still find red.
        QVERIFY(QTest::qWaitFor([&] { return !cell->cover().isNull(); }, 5000));
        QVERIFY(near(centreColour(cell->cover()), Qt::blue));
        QCOMPARE(p.project.albums().first().lastKnownSize, 9);
        QCOMPARE(p.project.albums().first().coverLink, blue);
    } else {
        // There is no event to wait for when nothing should happen, so an unwanted reload gets a
        // fixed time to show itself.
        QTest::qWait(100);
        QVERIFY(near(centreColour(cell->cover()), Qt::red));
        QCOMPARE(p.project.albums().first().lastKnownSize, 4);
    }
    // Replacing the document's copy after a refresh must not count as a change by the user.
    QVERIFY(!p.project.isModified());
}

void TestAlbumCells::coverLoads()
{
    AlbumProject p;
    const AlbumLink album = AlbumLink::fromFolder(makePhotoFolder(*mFolders, "Trips", 2));
    RefreshLog refreshes;
    CellFixture f(&p.project, {album});
    AlbumCell *cell = f.cell();
    QVERIFY(cell->coverLabel()->isAnimating());
    RefreshLog::answer(refreshes.requests.first(), Available);
    // Pulsing while the cover loads, still at rest once it shows.
    QVERIFY(QTest::qWaitFor([&] { return !cell->cover().isNull(); }, 5000));
    QVERIFY(!cell->coverLabel()->isAnimating());
    QVERIFY(!cell->coverLabel()->contentLabel()->pixmap().isNull());
    QVERIFY(!cell->testFlag(AlbumCell::NoCover));
    QCOMPARE(cell->descriptionLabel()->text(), QString("Local - 2 images"));
}

void TestAlbumCells::failedCoverIsNeverLoadedAgain()
{
    AlbumProject p;
    const QString path = QDir(mFolders->path()).filePath("broken.jpg");
    QVERIFY(writeFile(path, "these bytes are no picture"));
    // A Google Photos album is used because an uncounted answer makes this source drop its cover
    // and load again, which is the path that has to be blocked after a failure.
    AlbumLink album = albumOf(AlbumLink::GooglePhotos, QStringLiteral("picked"), QStringLiteral("Picked"), 3);
    album.coverLink = QUrl::fromLocalFile(path);
    RefreshLog refreshes;
    CellFixture f(&p.project, {album});
    AlbumCell *cell = f.cell();
    RefreshLog::answer(refreshes.requests.first(), Available);
    QVERIFY(QTest::qWaitFor([&] { return cell->testFlag(AlbumCell::NoCover); }, 5000));
    QCOMPARE(imageOf(cell->cover()), pictureOf(":/images/no_album_cover.png"));
    QVERIFY(!cell->coverLabel()->isAnimating());

    // The file is a picture now, and an uncounted answer clears the cover: the placeholder stays.
    writeFile(path, jpegWithExif(greyImage(QSize(40, 30)), {}));
    // With the cache empty, the outcome rests on what the cell itself remembers about the failed
    // load.
    ImageCache::instance().clear();
    AlbumRefreshPayload request = refreshes.requests.first();
    request.album.lastKnownSize = -1;
    RefreshLog::answer(request, Available);
    QTest::qWait(300);
    QCOMPARE(imageOf(cell->cover()), pictureOf(":/images/no_album_cover.png"));
}

void TestAlbumCells::checkMode()
{
    AlbumProject p;
    const AlbumLink album = AlbumLink::fromFolder(makePhotoFolder(*mFolders, "Trips", 2));
    RefreshLog refreshes;
    CellFixture f(&p.project, {album}, AlbumCell::CheckMode);
    // In check mode the cell loads its cover instead of refreshing.
    QVERIFY(refreshes.requests.isEmpty());
    QVERIFY(QTest::qWaitFor([&] { return !f.cell()->cover().isNull(); }, 5000));
    // The state is available although no refresh was answered; in check mode the loaded cover is
    // enough.
    QCOMPARE(f.cell()->state(), int(Available));

    // A cached cover gives state 1 at once.
    f.table->reloadData();
    // Fetched after the reload, which has built a new cell for the row. The checks that follow do
    // not wait, since the cover has to come from the cache.
    AlbumCell *cell = f.cell();
    QCOMPARE(cell->state(), int(Available));
    QVERIFY(!cell->cover().isNull());
    QVERIFY(cell->checkBox()->isVisible());
    QVERIFY(!cell->checkBox()->isChecked());

    // One click toggles 200 ms later and selects the album; a second one deselects it.
    QTest::mouseClick(f.table->windowHandle(), Qt::LeftButton, {}, f.windowPoint());
    // The click has only started the timer so far; the box changes when it runs out, which leaves
    // time for a second click to make it a double click.
    QVERIFY(cell->clickTimer()->isActive());
    QVERIFY(!cell->checkBox()->isChecked());
    QVERIFY(QTest::qWaitFor([&] { return cell->checkBox()->isChecked(); }, 2000));
    QCOMPARE(f.table->selectedLinks(), QList<AlbumLink>{album});
    QTest::mouseClick(f.table->windowHandle(), Qt::LeftButton, {}, f.windowPoint());
    QVERIFY(QTest::qWaitFor([&] { return !cell->checkBox()->isChecked(); }, 2000));
    QVERIFY(f.table->selectedLinks().isEmpty());

    // The check box itself selects at once.
    QTest::mouseClick(cell->checkBox(), Qt::LeftButton, {}, QPoint(5, 5));
    // Checked without waiting: a click on the box itself does not go through the click timer.
    QVERIFY(cell->checkBox()->isChecked());
    QCOMPARE(f.table->selectedLinks(), QList<AlbumLink>{album});
}

void TestAlbumCells::checkModeDoubleClickTogglesNothing()
{
    AlbumProject p;
    const AlbumLink album = AlbumLink::fromFolder(makePhotoFolder(*mFolders, "Trips", 1));
    RefreshLog refreshes;
    CellFixture f(&p.project, {album}, AlbumCell::CheckMode);
    AlbumCell *cell = f.cell();
    QTest::mouseDClick(f.table->windowHandle(), Qt::LeftButton, {}, f.windowPoint());
    // Waits beyond the click interval, because a toggle that was merely delayed would not be
    // visible any earlier.
    QTest::qWait(AlbumCell::kClickIntervalMs + 150);
    QVERIFY(!cell->checkBox()->isChecked());
    QVERIFY(f.table->selectedLinks().isEmpty());
    // The next single click toggles again.
    QTest::mouseClick(f.table->windowHandle(), Qt::LeftButton, {}, f.windowPoint());
    QVERIFY(QTest::qWaitFor([&] { return cell->checkBox()->isChecked(); }, 2000));
}

void TestAlbumCells::linkedAlbumShowsTheTrashWhileHovered()
{
    AlbumProject p;
    const AlbumLink album = AlbumLink::fromFolder(makePhotoFolder(*mFolders, "Trips", 1));
    // Linked before the fixture is built, so the cell finds its album in the project from the
    // start. The other album stays unlinked for comparison.
    p.project.addAlbum(album);
    const AlbumLink other = AlbumLink::fromFolder(makePhotoFolder(*mFolders, "Other", 1));
    RefreshLog refreshes;
    CellFixture f(&p.project, {album, other}, AlbumCell::CheckMode);
    AlbumCell *linked = f.cell(0);
    QVERIFY(linked->testFlag(AlbumCell::AlreadyLinked));
    // The fixture asked for check mode on both rows; the cell of the linked album has given it up.
    QVERIFY(!linked->testFlag(AlbumCell::CheckMode));
    QVERIFY(!linked->checkBox()->isVisible());
    QCOMPARE(linked->deleteButton()->objectName(), QString("toolbarTrashButton"));
    // Not in check mode any more: it refreshes like a list row.
    QCOMPARE(refreshes.keys(), QStringList{album.key});

    // Starting with a leave event gives a known state, wherever the real mouse pointer happens to
    // be.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(linked, &leave);
    QVERIFY(!linked->deleteButton()->isVisible());
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(linked, &enter);
    QVERIFY(linked->deleteButton()->isVisible());
    QCoreApplication::sendEvent(linked, &leave);
    QVERIFY(!linked->deleteButton()->isVisible());

    // A row not linked yet never shows the trash button.
    QCoreApplication::sendEvent(f.cell(1), &enter);
    QVERIFY(!f.cell(1)->deleteButton()->isVisible());
    QVERIFY(f.cell(1)->checkBox()->isVisible());
}

void TestAlbumCells::clickTimerOfADeletedCell()
{
    AlbumProject p;
    const AlbumLink album = AlbumLink::fromFolder(makePhotoFolder(*mFolders, "Trips", 1));
    RefreshLog refreshes;
    CellFixture f(&p.project, {album}, AlbumCell::CheckMode);
    QPointer<AlbumCell> cell = f.cell();
    QTest::mouseClick(f.table->windowHandle(), Qt::LeftButton, {}, f.windowPoint());
    QVERIFY(cell->clickTimer()->isActive());
    f.table->reloadData();
    // The reload may only schedule the old cell for deletion, so the deletion is carried out here,
    // while the click interval is still running.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!cell);
    QTest::qWait(AlbumCell::kClickIntervalMs + 100);
    QVERIFY(f.table->selectedLinks().isEmpty());
    // The new cell in the same row must not inherit the pending toggle either.
    QVERIFY(!f.cell()->checkBox()->isChecked());
}

void TestAlbumCells::unlinking_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("No") << false;
    QTest::newRow("Yes") << true;
}

void TestAlbumCells::unlinking()
{
    QFETCH(bool, yes);
    AlbumProject p;
    const AlbumLink album = AlbumLink::fromFolder(makePhotoFolder(*mFolders, "Trips", 1));
    const AlbumLink other = AlbumLink::fromFolder(makePhotoFolder(*mFolders, "Winter", 1));
    p.project.addAlbum(album);
    p.project.addAlbum(other);
    RefreshLog refreshes;
    AlbumListFixture f(&p.project);
    // Row 0 of the list page is not an album cell, so the first album, Trips, is in row 1.
    QPointer<AlbumCell> cell = qobject_cast<AlbumCell *>(f.table()->cellAt(1));
    QVERIFY(cell);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(cell, &enter);
    QVERIFY(cell->deleteButton()->isVisible());

    DialogResponder responder;
    // Recorded while the question is open, because after a "No" the flag is cleared again.
    bool removingWhileAsked = false;
    // Prepared before the click, since the question opened by the click has to find its answer
    // waiting. A failed check inside leaves only this function, not the test.
    responder.answer(DialogAnswer::run([&](QWidget *window) {
        removingWhileAsked = cell && cell->testFlag(AlbumCell::Removing);
        auto *box = qobject_cast<QMessageBox *>(window);
        QVERIFY(box);
        box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
    }));
    // Created after the list was built, so it counts only the signals caused by the unlinking.
    QSignalSpy counts(f.page, &AlbumNavigator::albumContentCountChanged);
    QTest::mouseClick(cell->deleteButton(), Qt::LeftButton);
    AlbumListFixture::settle();

    QCOMPARE(responder.records().size(), 1);
    const DialogRecord question = responder.lastRecord();
    QCOMPARE(question.title, QString("Remove Favorite"));
    QCOMPARE(question.text, QString("Do you really want to remove Trips from your favourites?"));
    QCOMPARE(question.buttons.size(), 2);
    QCOMPARE(question.defaultButton, QString("&No").remove('&'));
    QVERIFY(removingWhileAsked);
    if (yes) {
        QCOMPARE(p.project.albums(), QList<AlbumLink>{other});
        QVERIFY(!cell);
        // The leading row and Winter, which has moved up to row 1.
        QCOMPARE(f.table()->count(), 2);
        QCOMPARE(qobject_cast<AlbumCell *>(f.table()->cellAt(1))->albumLink(), other);
        QVERIFY(!counts.isEmpty());
    } else {
        QCOMPARE(p.project.albums(), (QList<AlbumLink>{album, other}));
        QVERIFY(cell);
        // The button is hidden although no leave event was sent: answering "No" also ends the
        // hover display.
        QVERIFY(!cell->deleteButton()->isVisible());
        QVERIFY(!cell->testFlag(AlbumCell::Removing));
        QVERIFY(counts.isEmpty());
    }
}

void TestAlbumCells::unlinkingFromAThemePack()
{
    ThemePack pack;
    const AlbumLink album = AlbumLink::fromFolder(makePhotoFolder(*mFolders, "Trips", 1));
    pack.addAlbum(album);
    RefreshLog refreshes;
    AlbumListFixture f(&pack);
    QPointer<AlbumCell> cell = qobject_cast<AlbumCell *>(f.table()->cellAt(1));
    QVERIFY(cell);
    DialogResponder responder;
    responder.answer(DialogAnswer::button(QMessageBox::Yes));
    // Calls the slot directly, so neither hovering nor a visible button is needed here.
    cell->onDeleteButtonClicked();
    AlbumListFixture::settle();
    QVERIFY(pack.albums().isEmpty());
    // No album notification reaches the list: the cell's own row removal rebuilds it.
    QVERIFY(!cell);
    // Only the leading row is left, and the table and the page have to agree on that.
    QCOMPARE(f.table()->count(), 1);
    QCOMPARE(f.page->numberOfRows(), 1);
}

void TestAlbumCells::cellDeletedWhileTheQuestionIsOpen()
{
    AlbumProject p;
    const AlbumLink album = AlbumLink::fromFolder(makePhotoFolder(*mFolders, "Trips", 1));
    p.project.addAlbum(album);
    RefreshLog refreshes;
    AlbumListFixture f(&p.project);
    QPointer<AlbumCell> cell = qobject_cast<AlbumCell *>(f.table()->cellAt(1));
    QVERIFY(cell);
    DialogResponder responder;
    responder.answer(DialogAnswer::run([&](QWidget *window) {
        // A token change rebuilds the list while the question is open.
        UserDefault::instance()->setFacebookToken(QStringLiteral("token"));
        auto *box = qobject_cast<QMessageBox *>(window);
        // The delay gives the event loop time to rebuild the list and delete the cell before "Yes"
        // is clicked. With the box as context, the click is dropped if the box is gone by then.
        QTimer::singleShot(50, box, [box] { box->button(QMessageBox::Yes)->click(); });
    }));
    cell->onDeleteButtonClicked();
    AlbumListFixture::settle();
    QVERIFY(!cell);
    // The answer came for a row that is gone: nothing is removed.
    QCOMPARE(p.project.albums(), QList<AlbumLink>{album});
    // The leading row and the album that is still linked.
    QCOMPARE(f.table()->count(), 2);
}

void TestAlbumCells::simpleCells()
{
    // Declared before the cells that receive its address, so it outlives them when the function
    // ends.
    TableView table(nullptr);
    IconAndLabelCell icon(":/images/no_album_cover.png", "Local file", &table);
    QCOMPARE(icon.sizeHint(), QSize(310, 60));
    QCOMPARE(icon.textLabel()->text(), QString("Local file"));
    auto *picture = qobject_cast<QLabel *>(icon.iconWidget());
    QVERIFY(picture);
    QCOMPARE(picture->maximumSize(), QSize(50, 50));
    QCOMPARE(imageOf(picture->pixmap()), pictureOf(":/images/no_album_cover.png"));

    NoDataCell none("No albums", &table);
    QCOMPARE(none.sizeHint(), QSize(310, 200));
    QVERIFY(none.textLabel()->wordWrap());
    QCOMPARE(none.textLabel()->text(), QString("No albums"));
}

void TestAlbumCells::labelColoursFromTheStyle()
{
    AlbumProject p;
    const AlbumLink album = albumOf(AlbumLink::Dropbox, QStringLiteral("album"), QStringLiteral("Trips"), 2);
    RefreshLog refreshes;
    CellFixture f(&p.project, {album});
    const ApplicationStyle style = ApplicationStyleLoader::instance()->currentStyle();
    f.table->setStyleSheet(style.styleSheet);
    AlbumListFixture::settle();
    AlbumCell *cell = f.cell();
    // Polishing applies the style sheet to a label; before that its palette may still hold the
    // default colours.
    cell->nameLabel()->ensurePolished();
    cell->descriptionLabel()->ensurePolished();
    // The expected colours are looked up by name in the same style, so the test holds for
    // whichever style is current.
    QCOMPARE(cell->nameLabel()->palette().color(QPalette::WindowText), style.color("$sidebarTitleColor"));
    QCOMPARE(cell->descriptionLabel()->palette().color(QPalette::WindowText),
             style.color("$sidebarSubTitleColor"));
}

VELMORA_TEST_MAIN(TestAlbumCells)
#include "tst_albumcells.moc"
