// External image editing through the edit command handler: a photo is written to a file of its
// own, a stand-in editor (tests/support/programs/editor_standin) is started on it and saves over it
// on the test's orders, and every new picture comes back into the box as its edited image. Also
// the "Open external with..." submenu, the program dialog and the stored program list.
#include "DialogResponder.h"
#include "EditCommandPage.h"
#include "LogCapture.h"
#include "ProjectFileFixtures.h"
#include "TestMain.h"

#include "core/ApplicationFolders.h"
#include "core/PlatformServices.h"
#include "core/TempFileManager.h"
#include "core/UserDefault.h"
#include "gui/ExternalEditorRegistry.h"
#include "gui/Menu.h"
#include "model/Layer.h"
#include "util/AnimationTiming.h"
#include "util/Utilities.h"

#include <QDir>
#include <QFileSystemWatcher>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace velmora::test;
using H = ActionHandler;

namespace {

// QStringLiteral takes only a string literal, so the macro must expand to a quoted path when the
// test is built.
const QString kEditor = QStringLiteral(VELMORA_EDITOR_STANDIN);

// CRC-32 as PNG chunks carry it, computed bit by bit without a table. The register starts at all
// ones and is complemented at the end, so empty input gives 0.
quint32 crc32Of(const QByteArray &bytes)
{
    quint32 crc = 0xffffffffu;
    for (const char byte : bytes) {
        // The cast matters where char is signed: a byte such as 0x89 would otherwise be
        // sign-extended and disturb the upper 24 bits of the register.
        crc ^= quint8(byte);
        // 0u - (crc & 1u) is a mask of all ones when the lowest bit is set and 0 otherwise, so the
        // polynomial is mixed in only for a set bit, without a branch.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A PNG whose header declares the size, with an image chunk that holds no pixels.
QByteArray pngHeaderOnly(quint32 width, quint32 height)
{
    // PNG stores its integers with the highest byte first, whatever the host's byte order: 30000
    // is 0x7530 and becomes the bytes 00 00 75 30.
    const auto be32 = [](quint32 v) {
        QByteArray b(4, Qt::Uninitialized);
        b[0] = char(v >> 24);
        b[1] = char(v >> 16);
        b[2] = char(v >> 8);
        b[3] = char(v);
        return b;
    };
    // The length counts the data alone, while the checksum covers type and data. An IEND chunk
    // therefore has length 0 but still a checksum over its four type letters.
    const auto chunk = [&](const QByteArray &type, const QByteArray &data) {
        return be32(quint32(data.size())) + type + data + be32(crc32Of(type + data));
    };
    // Width and height take 8 bytes and the 5 fixed ones make up the 13 of an IHDR: 8 bits per
    // channel, RGB, no interlacing. The explicit length is needed because the literal contains
    // zero bytes, at the first of which a plain C string would end.
    QByteArray header = be32(width) + be32(height);
    header += QByteArray("\x08\x02\x00\x00\x00", 5);
    // The checksums are right, so a reader gets as far as the declared size. At 30000 x 30000 that
    // means 900 million pixels, some 2.7 GB as RGB, from a file of well under 100 bytes.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", QByteArray(16, 'x')) +
           chunk("IEND", QByteArray());
}

// The stand-in editor's folder of orders and records, and the pictures it writes.
class EditorDesk
{
public:
    EditorDesk() { qputenv("VELMORA_EDITOR_STANDIN_DIR", QFile::encodeName(mDir.path())); }
    ~EditorDesk()
    {
        // Every stand-in still running ends.
        QFile quit(mDir.filePath(QStringLiteral("quit")));
        if (quit.open(QIODevice::WriteOnly))
            quit.close();
        // The wait has to happen inside the destructor body: mDir is a member and deletes the
        // folder, and the quit file with it, as soon as the body has ended.
        QTest::qWait(30);
    }
    bool isValid() const { return mDir.isValid(); }
    QString path(const QString &name) const { return mDir.filePath(name); }

    // A file of the folder with these bytes; its path.
    QString source(const QString &name, const QByteArray &bytes) const
    {
        // Opening for writing truncates, so a name used again gets the new bytes only, and empty
        // bytes still create an empty file. The QFile closes on return, which flushes the data
        // before the caller passes the path on.
        QFile file(path(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        return file.fileName();
    }
    // A file that does not exist yet reads as no lines, so callers can poll for a record before
    // the first one is written. Skipping empty parts keeps the newline at the end from counting as
    // a line: "a\nb\n" gives two entries.
    QStringList lines(const QString &name) const
    {
        QFile file(path(name));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    QStringList started() const { return lines(QStringLiteral("started.txt")); }

    // Hands the orders to the stand-in editing `file` and waits until it has carried them out.
    bool order(const QString &file, const QString &commands) const
    {
        const QString name = QFileInfo(file).fileName();
        // The records pile up over the life of the desk and one file can get several orders, so
        // completion is seen as a rise in the count. For the third order on a file, before is 2
        // and the wait ends at 3.
        const int before = int(lines(QStringLiteral("done.txt")).count(name));
        const QString target = path(name + QStringLiteral(".cmd"));
        // The orders are written under another name and renamed when complete, so a file ending in
        // .cmd never appears half written. QFile::rename does not overwrite: if an earlier order
        // still lies there, this returns false.
        QFile partial(target + QStringLiteral(".part"));
        if (!partial.open(QIODevice::WriteOnly) || partial.write(commands.toUtf8()) < 0)
            return false;
        // Closing writes out the buffered bytes. It must come before the rename, or the final name
        // could appear with its content still missing.
        partial.close();
        if (!QFile::rename(partial.fileName(), target))
            return false;
        // qWaitFor runs the event loop, so the handler's file watcher and debounce timers work
        // during this wait. By the time order() returns, the change may already have been noticed
        // or even handled, so callers take their reference counts before calling it.
        return QTest::qWaitFor([&] { return lines(QStringLiteral("done.txt")).count(name) > before; }, 10000);
    }

private:
    QTemporaryDir mDir;
};

// The editor page with one image box whose photo is stored in the project file.
struct PhotoPage
{
    // The picture is registered first because the box refers to it by the returned id, and the box
    // is selected last because openInExternalEditor is given only a program and no box.
    PhotoPage()
    {
        // 64 x 48 has the same 4:3 proportions as the box of 160 x 120, so the photo fills it
        // undistorted and uncropped at the start.
        original = pngBytes(QSize(64, 48), Qt::red);
        originalId = page.project().imageManager()->registerImageData(original, 0, QString());
        box = page.editor.addBox<ImageItem>(QStringLiteral("photo"), QRectF(20, 20, 160, 120));
        page.givePhoto(box, originalId, QSize(64, 48));
        page.select({box});
    }
    EditCommandPage page;
    QByteArray original;
    QString originalId;
    // The pointer turns null when the box is deleted, which lets a test ask whether the box still
    // exists, even after it has taken the box away itself.
    QPointer<ImageItem> box;
};

// The list serves only this call and is dropped; the test needs just the returned entry, to hand
// to openInExternalEditor or to compare with a session's program.
ExternalApplication standInEditor()
{
    ExternalApplicationList list;
    return addExternalApplication(list, kEditor, false);
}

// Asks the handler's own watcher, so it shows what is really being watched and not what the
// registry of sessions believes. The order of the paths is not guaranteed.
QStringList watchedFiles()
{
    return EditCommandPage::handler()->externalFileWatcher()->files();
}

QStringList externalImageFiles()
{
    return QDir(externalAppImageDirectory()).entryList(QDir::Files);
}

// Counts the command slots and steps the handler reports.
class CommandCounter
{
public:
    // The observer is one static hook that captures this object, so only one counter can be active
    // at a time, and the destructor has to unset it before the captured pointer dangles.
    CommandCounter()
    {
        ActionHandler::setCommandObserverForTesting([this](const char *command) { names.append(command); });
    }
    ~CommandCounter() { ActionHandler::setCommandObserverForTesting({}); }
    int count(const char *name) const { return int(names.count(QString::fromLatin1(name))); }
    // Counts the looks at a file's content. This is not the same as counting timer timeouts: when
    // the box is gone, the timeout still runs but no look follows.
    int checks() const { return count("applyExternalFileState"); }

    QStringList names;
};

// The visible entries of the submenu as "text" ("-" a separator, "~" before a disabled one).
QStringList entriesOf(const QMenu *menu)
{
    QStringList entries;
    for (const QAction *action : menu->actions()) {
        if (action->isSeparator())
            entries.append(QStringLiteral("-"));
        else
            entries.append((action->isEnabled() ? QString() : QStringLiteral("~")) + action->text());
    }
    return entries;
}

// Sends the signal that Qt sends just before a menu opens. The handler's refresh thus runs without
// a popup on the screen, which would block the test or need closing.
QMenu *refreshedSubmenu()
{
    emit EditCommandPage::handler()->editMenu()->aboutToShow();
    return EditCommandPage::handler()->menu(H::OpenExternalMenu);
}

// A copy of the stand-in under another name in the folder, executable or not.
QString programCopy(const QString &folder, const QString &name, bool executable = true)
{
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name;
    // QFile::copy refuses to overwrite an existing file, so an older copy has to go first. If the
    // copy fails, the null string returned is the sign for the caller.
    QFile::remove(path);
    if (!QFile::copy(kEditor, path))
        return QString();
    QFile::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (executable)
        permissions |= QFileDevice::ExeOwner;
    QFile::setPermissions(path, permissions);
    return path;
}

} // namespace

// Qt Test calls the private slots by name: initTestCase once at the start, cleanup after each test
// row, even a failed one, and a slot ending in _data to supply the rows of its namesake. The
// command handler, the editor registry and the user defaults are shared by the whole process, so
// what one row leaves there would reach the next.
class TestExternalEditing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void openWritesAnOwnerOnlyCopy();
    void savesAreTakenBack_data();
    void savesAreTakenBack();
    void resetThenLaterSave_data();
    void resetThenLaterSave();
    void saveWhileCut();
    void openingTwiceFeedsOneBox();
    void boxGoneWhileOpen_data();
    void boxGoneWhileOpen();
    void nothingOpened_data();
    void nothingOpened();
    void submenu_data();
    void submenu();
    void chooseProgram_data();
    void chooseProgram();
    void removeOwnPrograms();

private:
    // Opens the box's photo in the stand-in and waits for it to start; the file's path.
    QString openInStandIn(EditorDesk &desk);
};

void TestExternalEditing::initTestCase()
{
    QVERIFY(QFileInfo(kEditor).isExecutable());
    // Reporting has to be on for the checks of recorded events to mean something: with it off, the
    // empty list expected in chooseProgram would prove nothing.
    UserDefault::setGoogleAnalyticsAllowed(true);
    QVERIFY(GoogleAnalyticsManager::instance()->isEnabled());
    // The debounce shrinks with the animation factor: 300 ms here.
    setAnimationTimeFactorForTesting(0.3);
}

// Puts the shared state back after each row. The watcher lets go of its files before the folder is
// deleted; in the other order, the deletion itself would be reported as changes to watched files.
void TestExternalEditing::cleanup()
{
    UserDefault::clearExternalApplications();
    ExternalEditorRegistry::instance()->resetForTesting();
    QFileSystemWatcher *watcher = EditCommandPage::handler()->externalFileWatcher();
    // QFileSystemWatcher prints a warning when it is asked to remove an empty list of paths, so
    // this is skipped if nothing is watched.
    if (!watcher->files().isEmpty())
        watcher->removePaths(watcher->files());
    QDir(externalAppImageDirectory()).removeRecursively();
}

// Works on the selected box. A null string means that no new start was recorded within ten
// seconds, so each caller checks the path before using it.
QString TestExternalEditing::openInStandIn(EditorDesk &desk)
{
    // A desk can see several starts, so the wait is for one more than before. The last line is
    // then the new file, provided that only one program is started at a time.
    const int before = int(desk.started().size());
    EditCommandPage::handler()->openInExternalEditor(standInEditor());
    if (!QTest::qWaitFor([&] { return desk.started().size() > before; }, 10000))
        return QString();
    return QDir::fromNativeSeparators(desk.started().constLast());
}

void TestExternalEditing::openWritesAnOwnerOnlyCopy()
{
    EditorDesk desk;
    PhotoPage photo;
    QVERIFY(desk.isValid() && photo.page.exposed && !photo.originalId.isEmpty());

    const QString path = openInStandIn(desk);
    QVERIFY(!path.isEmpty());
    const QFileInfo file(path);
    QCOMPARE(file.absolutePath(), QDir(externalAppImageDirectory()).absolutePath());
    QVERIFY2(QRegularExpression(QStringLiteral("^[A-Za-z0-9]{6}\\.png$")).match(file.fileName()).hasMatch(),
             qPrintable(file.fileName()));
    QFile copy(path);
    QVERIFY(copy.open(QIODevice::ReadOnly));
    // The file holds the stored bytes themselves, not a re-encoded picture. The hash and size
    // recorded in the session can therefore be compared with those of the original.
    QCOMPARE(copy.readAll(), photo.original);
    struct stat st
    {
    };
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
    // st_mode also holds the file type, which the mask cuts off. 0600 leaves reading and writing
    // to the owner and nothing to group and others.
    QCOMPARE(int(st.st_mode & 0777), 0600);
    // The start-up clean-up of the next run knows the name.
    QVERIFY(UserDefault::lastUsedTempFiles().contains(path));

    const ExternalEditSession *session = ExternalEditorRegistry::instance()->session(path);
    QVERIFY(session);
    QCOMPARE(session->url, QUrl::fromLocalFile(path));
    // Hash, size and time describe the file as it was written. They are what a later look starts
    // from: with the same hash, a save counts as no change.
    QCOMPARE(session->contentHash, md5Hex(photo.original));
    QCOMPARE(session->fileSize, qint64(photo.original.size()));
    QCOMPARE(session->lastModified, file.lastModified());
    QCOMPARE(session->imageBox.data(), photo.box.data());
    QCOMPARE(session->application.path, standInEditor().path);
    QVERIFY(session->timer);
    QVERIFY(session->timer->isSingleShot());
    // The timer carries the file's path as a property, which ties a timeout to the session it
    // belongs to.
    QCOMPARE(session->timer->property("Handle").toString(), path);
    QCOMPARE(watchedFiles(), QStringList{path});
    // At the factor 1 the debounce is one second.
    setAnimationTimeFactorForTesting(1.0);
    // Creates a separate session just to read its interval, since the one opened above got its
    // timer at factor 0.3. The factor is then set back, because it applies to the whole process
    // and the later tests count on 300 ms.
    QCOMPARE(ExternalEditSession::create().timer->interval(), 1000);
    setAnimationTimeFactorForTesting(0.3);
    // Opening is no change of the project.
    QCOMPARE(photo.page.stack()->count(), 0);
    // The next start's clean-up removes the copy.
    TempFileManager::removeTempFiles();
    QVERIFY(!QFileInfo::exists(path));
    QVERIFY(!UserDefault::lastUsedTempFiles().contains(path));
}

void TestExternalEditing::savesAreTakenBack_data()
{
    QTest::addColumn<QStringList>("batches");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QList<int>>("steps");

    // Each batch is one burst of writes that ends in one look at the file. After each, `shown`
    // names the source whose picture the box shows ("" the original) and `steps` counts the undo
    // steps.
    QTest::newRow("one save") << QStringList{"write blue"} << QStringList{"blue"} << QList<int>{1};
    // The pause of 60 ms is well below the debounce of 300 ms, so the second write falls into the
    // wait started by the first. One look follows, finds green, and blue never becomes a step.
    QTest::newRow("two saves within the debounce")
        << QStringList{"write blue\nsleep 60\nwrite green"} << QStringList{"green"} << QList<int>{1};
    QTest::newRow("a second save later")
        << QStringList{"write blue", "write green"} << QStringList{"blue", "green"} << QList<int>{1, 2};
    // A save is compared with the last picture taken back, not with all the earlier ones, so the
    // return to blue is a change again and gives the third step.
    QTest::newRow("back to an earlier picture")
        << QStringList{"write blue", "write green", "write blue"} << QStringList{"blue", "green", "blue"}
        << QList<int>{1, 2, 3};
    QTest::newRow("same bytes, new time") << QStringList{"touch"} << QStringList{""} << QList<int>{0};
    QTest::newRow("saved again unchanged")
        << QStringList{"write blue", "touch"} << QStringList{"blue", "blue"} << QList<int>{1, 1};
    // Content that can't be read as a picture is passed over without ending the session, so the
    // good save after it is still taken.
    QTest::newRow("no picture, then a picture")
        << QStringList{"write junk", "write green"} << QStringList{"", "green"} << QList<int>{0, 1};
    QTest::newRow("empty file") << QStringList{"write empty"} << QStringList{""} << QList<int>{0};
    QTest::newRow("truncated jpeg") << QStringList{"write truncated"} << QStringList{""} << QList<int>{0};
    QTest::newRow("gigantic png header") << QStringList{"write gigantic"} << QStringList{""} << QList<int>{0};
    // Here the file is exchanged for a new one instead of being written in place.
    // QFileSystemWatcher stops watching a path whose file was removed or renamed, so the second
    // and third save arrive only if the path is added to the watcher again.
    QTest::newRow("replaced on every save") << QStringList{"replace blue", "replace green", "replace blue"}
                                            << QStringList{"blue", "green", "blue"} << QList<int>{1, 2, 3};
    QTest::newRow("cropped square, then the whole picture again")
        << QStringList{"write square", "write blue"} << QStringList{"square", "blue"} << QList<int>{1, 2};
}

void TestExternalEditing::savesAreTakenBack()
{
    QFETCH(QStringList, batches);
    QFETCH(QStringList, shown);
    QFETCH(QList<int>, steps);

    EditorDesk desk;
    PhotoPage photo;
    QVERIFY(desk.isValid() && photo.page.exposed);
    // The keys are the names used in the rows, both in the orders and in the expected pictures.
    // Green is a JPEG of 80 x 60: it lands in a file ending in .png, so its format must be told
    // from the content, and it is 4:3 like the photo.
    const QHash<QString, QByteArray> pictures{
        {QStringLiteral("blue"), pngBytes(QSize(64, 48), Qt::blue)},
        {QStringLiteral("green"), jpegBytes(QSize(80, 60), Qt::green)},
        {QStringLiteral("square"), pngBytes(QSize(48, 48), Qt::magenta)},
        {QStringLiteral("junk"), QByteArray("this is no picture at all")},
        {QStringLiteral("empty"), QByteArray()},
        {QStringLiteral("truncated"), jpegBytes(QSize(64, 48), Qt::yellow).left(40)},
        {QStringLiteral("gigantic"), pngHeaderOnly(30000, 30000)},
    };
    for (auto it = pictures.cbegin(); it != pictures.cend(); ++it)
        desk.source(it.key(), it.value());

    const QString path = openInStandIn(desk);
    QVERIFY(!path.isEmpty());
    // Created only after the file has been opened, so that the commands run for the opening are
    // not counted.
    CommandCounter counter;
    for (int i = 0; i < batches.size(); ++i) {
        QString commands = batches.at(i);
        // Turns the names into full paths, so "write blue" becomes "write" followed by the path of
        // blue in the desk's folder. Orders without a picture name, such as "touch", stay as they
        // are.
        for (auto it = pictures.cbegin(); it != pictures.cend(); ++it)
            commands.replace(QRegularExpression(QStringLiteral("\\b%1\\b").arg(it.key())),
                             desk.path(it.key()));
        // Read before the order is given, because the look may already take place while order() is
        // waiting.
        const int checks = counter.checks();
        QVERIFY(desk.order(path, commands));
        QTRY_COMPARE_WITH_TIMEOUT(counter.checks(), checks + 1, 10000);
        // A picture taken back arrives from the registration in the background.
        const QString expected = shown.at(i).isEmpty() ? QString() : md5Hex(pictures.value(shown.at(i)));
        // For a row that expects no new step this passes at once, so it can't show that nothing
        // more will come; the wait after the loop does that.
        QTRY_COMPARE_WITH_TIMEOUT(photo.page.stack()->count(), steps.at(i), 10000);
        QCOMPARE(photo.box->externalImageHash(), expected);
        // The stored photo stays the box's image. The edited one is kept beside it as the external
        // image, which is what makes a reset possible.
        QCOMPARE(photo.box->imageHash(), photo.originalId);
        // The picture is shown undistorted: its placement has the picture's proportions.
        const QSize pixels = shown.at(i) == QLatin1String("square") ? QSize(48, 48) : QSize(64, 48);
        // Scales the placed width to the picture's height. A placement of 160 x 120 gives 160 * 48
        // / 120 = 64, the width of a 64 x 48 picture; a square placement gives 48. Rounding
        // absorbs small floating-point differences.
        QCOMPARE(qRound(photo.box->imageSize().width() * pixels.height() / photo.box->imageSize().height()),
                 pixels.width());
        if (steps.at(i) > 0)
            QCOMPARE(photo.page.stack()->undoText(), QStringLiteral("Image assigned"));
        // The file stays watched, however it was saved.
        QCOMPARE(watchedFiles(), QStringList{path});
    }
    // Nothing arrives late, and each burst was one look after the debounce.
    QTest::qWait(300);
    QCOMPARE(photo.page.stack()->count(), steps.constLast());
    // One timeout for each batch shows that writes of one burst were merged: the row with two
    // writes in a single batch must give 1, not 2.
    QCOMPARE(counter.count("onExternalTimerTimeout"), int(batches.size()));
}

void TestExternalEditing::resetThenLaterSave_data()
{
    QTest::addColumn<QSize>("edited");
    QTest::newRow("same size as the photo") << QSize(64, 48);
    QTest::newRow("cropped square") << QSize(48, 48);
}

void TestExternalEditing::resetThenLaterSave()
{
    QFETCH(QSize, edited);
    // Width over height in thousandths, so placements of different sizes can be compared: 64 x 48
    // and 160 x 120 both give 1333, a square 1000.
    const auto proportions = [](const QSizeF &s) { return qRound(1000 * s.width() / s.height()); };
    EditorDesk desk;
    PhotoPage photo;
    QVERIFY(desk.isValid() && photo.page.exposed);
    const QSizeF placed = photo.box->imageSize();
    const QByteArray blue = pngBytes(edited, Qt::blue);
    const QByteArray green = pngBytes(QSize(64, 48), Qt::green);
    const QString path = openInStandIn(desk);
    QVERIFY(!path.isEmpty());

    QVERIFY(desk.order(path, QStringLiteral("write ") + desk.source(QStringLiteral("blue"), blue)));
    QTRY_COMPARE_WITH_TIMEOUT(photo.box->externalImageHash(), md5Hex(blue), 10000);
    // The enabled state of the actions is brought up to date when the menu is about to open, so
    // the signal must come before the state is read.
    emit EditCommandPage::handler()->editMenu()->aboutToShow();
    QVERIFY(EditCommandPage::handler()->action(H::ResetToOriginalImageAction)->isEnabled());

    const int steps = photo.page.stack()->count();
    EditCommandPage::trigger(H::ResetToOriginalImageAction);
    QCOMPARE(photo.box->externalImageHash(), QString());
    QCOMPARE(photo.box->effectiveImageHash(), photo.originalId);
    QCOMPARE(photo.page.stack()->count(), steps + 1);
    QCOMPARE(photo.page.stack()->undoText(), QStringLiteral("Image changed"));
    // The stored photo is placed in its own proportions again, the way it was first placed.
    QCOMPARE(proportions(photo.box->imageSize()), proportions(placed));
    // Undo has to bring back the picture and its placement together. For the cropped square this
    // means going from 1333 to 1000 and, with redo, back to 1333.
    photo.page.stack()->undo();
    QCOMPARE(photo.box->externalImageHash(), md5Hex(blue));
    QCOMPARE(proportions(photo.box->imageSize()), proportions(edited));
    photo.page.stack()->redo();
    QCOMPARE(photo.box->externalImageHash(), QString());
    QCOMPARE(proportions(photo.box->imageSize()), proportions(placed));
    // Nothing left to reset: no further step.
    EditCommandPage::trigger(H::ResetToOriginalImageAction);
    QCOMPARE(photo.page.stack()->count(), steps + 1);

    // The program is still open, and its next save comes back.
    QVERIFY(desk.order(path, QStringLiteral("write ") + desk.source(QStringLiteral("green"), green)));
    QTRY_COMPARE_WITH_TIMEOUT(photo.box->externalImageHash(), md5Hex(green), 10000);
    QCOMPARE(photo.box->imageHash(), photo.originalId);
}

void TestExternalEditing::saveWhileCut()
{
    EditorDesk desk;
    PhotoPage photo;
    QVERIFY(desk.isValid() && photo.page.exposed);
    const QByteArray blue = pngBytes(QSize(64, 48), Qt::blue);
    const QString path = openInStandIn(desk);
    QVERIFY(!path.isEmpty());
    CommandCounter counter;

    // Saved while the box is cut from its page: nothing to take it.
    EditCommandPage::trigger(H::CutAction);
    // The cut box is still alive, since undo needs it, but belongs to no layer. That sets this
    // case apart from a deleted box, for which the pointer would be null.
    QVERIFY(photo.box && !photo.box->layer());
    // Counted after the cut, which is a step itself, so that any further step could only come from
    // the save.
    const int steps = photo.page.stack()->count();
    QVERIFY(desk.order(path, QStringLiteral("write ") + desk.source(QStringLiteral("blue"), blue)));
    QTRY_COMPARE_WITH_TIMEOUT(counter.checks(), 1, 10000);
    // The look is over by now, but a picture taken by mistake would be registered in the
    // background and arrive later. This pause gives it time to show up.
    QTest::qWait(100);
    QCOMPARE(photo.page.stack()->count(), steps);
    QCOMPARE(photo.box->externalImageHash(), QString());

    // Back on its page, the program's next save of the same picture is taken.
    photo.page.stack()->undo();
    QVERIFY(photo.box->layer());
    // Only the file's time changes; the bytes are still blue. It is taken because the look during
    // the cut did not mark blue as known to the session. Had it done so, this would count as saved
    // again unchanged and bring no step.
    QVERIFY(desk.order(path, QStringLiteral("touch")));
    QTRY_COMPARE_WITH_TIMEOUT(photo.box->externalImageHash(), md5Hex(blue), 10000);
    QCOMPARE(photo.page.stack()->undoText(), QStringLiteral("Image assigned"));
}

void TestExternalEditing::openingTwiceFeedsOneBox()
{
    EditorDesk desk;
    PhotoPage photo;
    QVERIFY(desk.isValid() && photo.page.exposed);
    const QByteArray blue = pngBytes(QSize(64, 48), Qt::blue);
    const QByteArray green = pngBytes(QSize(64, 48), Qt::green);
    const QByteArray cyan = pngBytes(QSize(64, 48), Qt::cyan);

    const QString first = openInStandIn(desk);
    QVERIFY(!first.isEmpty());
    QVERIFY(desk.order(first, QStringLiteral("write ") + desk.source(QStringLiteral("blue"), blue)));
    QTRY_COMPARE_WITH_TIMEOUT(photo.box->externalImageHash(), md5Hex(blue), 10000);

    // The second file holds the edited picture, the one the box shows now.
    const QString second = openInStandIn(desk);
    QVERIFY(!second.isEmpty());
    QVERIFY(second != first);
    QFile copy(second);
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), blue);
    QCOMPARE(ExternalEditorRegistry::instance()->sessionCount(), 2);
    // Compared as sets because the watcher promises no order for its paths.
    QCOMPARE(QSet<QString>(watchedFiles().cbegin(), watchedFiles().cend()), (QSet<QString>{first, second}));

    QVERIFY(desk.order(second, QStringLiteral("write ") + desk.source(QStringLiteral("green"), green)));
    QTRY_COMPARE_WITH_TIMEOUT(photo.box->externalImageHash(), md5Hex(green), 10000);
    // The first session must still work after the second has changed the box: both feed the same
    // box, and whichever saves last decides what it shows.
    QVERIFY(desk.order(first, QStringLiteral("write ") + desk.source(QStringLiteral("cyan"), cyan)));
    QTRY_COMPARE_WITH_TIMEOUT(photo.box->externalImageHash(), md5Hex(cyan), 10000);
    QCOMPARE(photo.box->imageHash(), photo.originalId);
}

void TestExternalEditing::boxGoneWhileOpen_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("beforeTheSave");

    // Before the save the change finds the box gone; after it, the pending timeout does.
    QTest::newRow("emptied, then saved") << "emptied" << true;
    QTest::newRow("deleted, then saved") << "deleted" << true;
    QTest::newRow("saved, then emptied") << "emptied" << false;
    QTest::newRow("saved, then deleted") << "deleted" << false;
    QTest::newRow("saved, then the project closed") << "closed" << false;
}

void TestExternalEditing::boxGoneWhileOpen()
{
    QFETCH(QString, how);
    QFETCH(bool, beforeTheSave);

    EditorDesk desk;
    // Held by pointer so that the "closed" case can destroy the page, its project and the box in
    // the middle of the test.
    auto photo = std::make_unique<PhotoPage>();
    QVERIFY(desk.isValid() && photo->page.exposed);
    const QString path = openInStandIn(desk);
    QVERIFY(!path.isEmpty());
    // Fetched now because the session can't be asked for it once it has ended. When this pointer
    // turns null, the timer has been deleted, which is how the test sees the end of the session.
    QPointer<QTimer> timer = ExternalEditorRegistry::instance()->session(path)->timer;
    QVERIFY(timer);
    const QString blue = desk.source(QStringLiteral("blue"), pngBytes(QSize(64, 48), Qt::blue));
    CommandCounter counter;

    const auto takeAway = [&] {
        if (how == QLatin1String("emptied")) {
            photo->box->clearContent();
        } else if (how == QLatin1String("deleted")) {
            // Keeps the address, as the box is needed after it has left its layer. Undo is
            // suspended for the removal so that no undo step keeps hold of the box, and the test
            // can then delete it itself.
            ImageItem *box = photo->box;
            photo->page.scene()->clearSelection();
            photo->page.project().suspendUndo();
            box->layer()->removeItem(box);
            photo->page.project().resumeUndo();
            delete box;
        } else {
            photo.reset();
        }
    };
    if (beforeTheSave) {
        takeAway();
        QVERIFY(desk.order(path, QStringLiteral("write ") + blue));
        QTRY_VERIFY_WITH_TIMEOUT(counter.count("onExternalFileChanged") > 0, 10000);
    } else {
        QVERIFY(desk.order(path, QStringLiteral("write ") + blue));
        QTRY_VERIFY_WITH_TIMEOUT(counter.count("onExternalFileChanged") > 0, 10000);
        // Makes sure that the debounce is still running. If it had already ended, the box would be
        // taken away after the look, and the row would test something else.
        QVERIFY(timer->isActive());
        takeAway();
        QTRY_COMPARE_WITH_TIMEOUT(counter.count("onExternalTimerTimeout"), 1, 10000);
    }
    // The timer may be deleted only after control returns to the event loop, so this waits instead
    // of checking once.
    QTRY_VERIFY(!timer);
    QVERIFY(watchedFiles().isEmpty());
    QCOMPARE(counter.checks(), 0);
    // Both can be null by now: photo after closing, the box after deletion. Only an emptied box is
    // left to be asked.
    if (photo && photo->box)
        QCOMPARE(photo->box->externalImageHash(), QString());

    // Later saves reach nobody.
    QVERIFY(desk.order(path, QStringLiteral("touch")));
    // Longer than the debounce of 300 ms, so a timer started by this save would have fired before
    // the count is checked.
    QTest::qWait(500);
    QCOMPARE(counter.checks(), 0);
}

void TestExternalEditing::nothingOpened_data()
{
    // "failure" picks what the test breaks before opening. "warning" is a part of the message
    // expected in the log; an empty one means that none is checked.
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("warning");

    QTest::newRow("folder under a regular file") << "folder"
                                                 << "can not create";
    QTest::newRow("bytes missing in the project file") << "bytes"
                                                       << "not in the project file";
    QTest::newRow("no program") << "program"
                                << "";
}

void TestExternalEditing::nothingOpened()
{
    QFETCH(QString, failure);
    QFETCH(QString, warning);

    EditorDesk desk;
    PhotoPage photo;
    QVERIFY(desk.isValid() && photo.page.exposed);
    const QString folder = externalAppImageDirectory();
    ExternalApplication program = standInEditor();
    if (failure == QLatin1String("folder")) {
        // Every name in the folder then fails with ENOTDIR.
        QVERIFY(QDir(folder).removeRecursively());
        // A regular file takes the place of the folder, so neither the folder nor a file below it
        // can be created.
        QFile plain(folder);
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
    } else if (failure == QLatin1String("bytes")) {
        // Gives the box an id under which this project has registered no bytes, so it seems to
        // have a photo that can't be read.
        photo.page.givePhoto(photo.box, QStringLiteral("0123456789abcdef0123456789abcdef"), QSize(64, 48));
    } else {
        program = ExternalApplication();
    }
    // Taken before the opening, to show that missing bytes are noticed before a file name is
    // recorded for the next start's clean-up.
    const QStringList recorded = UserDefault::lastUsedTempFiles();
    LogCapture log;

    EditCommandPage::handler()->openInExternalEditor(program);
    // That nothing happens can't be polled for, so the test waits a fixed time in which a late
    // start or session would appear.
    QTest::qWait(300);
    QCOMPARE(ExternalEditorRegistry::instance()->sessionCount(), 0);
    QVERIFY(watchedFiles().isEmpty());
    QVERIFY(desk.started().isEmpty());
    if (QFileInfo(folder).isDir())
        QCOMPARE(externalImageFiles(), QStringList());
    if (!warning.isEmpty())
        QVERIFY2(log.contains(warning, QtWarningMsg), qPrintable(log.texts().join(QLatin1Char('\n'))));
    if (failure == QLatin1String("bytes"))
        QCOMPARE(UserDefault::lastUsedTempFiles(), recorded);
    // The file must go before the next test needs the folder; cleanup() removes the path only as a
    // folder and would leave a regular file in place.
    if (failure == QLatin1String("folder"))
        QVERIFY(QFile::remove(folder));
}

void TestExternalEditing::submenu_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("kept");

    // Paths are relative to a folder of the test; "dir/" a folder, "-x" a file without execute bit.
    QTest::newRow("no programs") << QStringList()
                                 << QStringList{"Define Own Program...", "~Remove Own Programs"}
                                 << QStringList();
    QTest::newRow("two programs") << QStringList{"a/alpha", "b/beta"}
                                  << QStringList{"alpha", "beta", "-", "Define Own Program...",
                                                 "Remove Own Programs"}
                                  << QStringList{"a/alpha", "b/beta"};
    // The vanished file, the folder and the file without execute bit are dropped from the store.
    // b/alpha is a valid program and stays stored, but the menu shows each name once and a/alpha
    // comes first, so three kept programs give two entries.
    QTest::newRow("bad entries") << QStringList{"a/alpha", "gone/vanished", "folder/",
                                                "plain-x", "b/alpha",       "c/gamma"}
                                 << QStringList{"alpha", "gamma", "-", "Define Own Program...",
                                                "Remove Own Programs"}
                                 << QStringList{"a/alpha", "b/alpha", "c/gamma"};
}

void TestExternalEditing::submenu()
{
    QFETCH(QStringList, stored);
    QFETCH(QStringList, entries);
    QFETCH(QStringList, kept);

    PhotoPage photo;
    QVERIFY(photo.page.exposed);
    QTemporaryDir programs;
    // Turns a row's notation into a real path below the test's folder: "plain-x" becomes "plain"
    // and "folder/" becomes "folder".
    const auto full = [&programs](const QString &relative) {
        QString path = programs.filePath(relative);
        path.remove(QStringLiteral("-x"));
        if (path.endsWith(QLatin1Char('/')))
            path.chop(1);
        return path;
    };
    // Stored last first: the list has the first entry at its front.
    for (auto it = stored.crbegin(); it != stored.crend(); ++it) {
        const QString path = full(*it);
        if (it->endsWith(QLatin1Char('/')))
            QVERIFY(QDir().mkpath(path));
        else if (!it->startsWith(QLatin1String("gone/")))
            QVERIFY(!programCopy(QFileInfo(path).path(), QFileInfo(path).fileName(),
                                 !it->endsWith(QLatin1String("-x")))
                         .isEmpty());
        else
            QVERIFY(!programCopy(QFileInfo(path).path(), QFileInfo(path).fileName()).isEmpty());
        // Even the program that is to vanish exists when it is stored. It is deleted only in the
        // next loop, so the refresh, not the storing, has to notice that it is gone.
        UserDefault::addExternalApplication(path);
    }
    for (const QString &entry : std::as_const(stored)) {
        if (entry.startsWith(QLatin1String("gone/")))
            QVERIFY(QFile::remove(full(entry)));
    }

    QMenu *menu = refreshedSubmenu();
    QVERIFY(menu);
    QVERIFY(EditCommandPage::handler()->action(H::OpenExternalMenuAction)->isVisible());
    QCOMPARE(entriesOf(menu), entries);
    QStringList expectedStore;
    // The store keeps paths with symbolic links resolved, and the temporary folder may itself be
    // reached through a link, so the expected paths are resolved in the same way.
    for (const QString &entry : std::as_const(kept))
        expectedStore.append(QFileInfo(full(entry)).canonicalFilePath());
    QCOMPARE(UserDefault::externalApplications(), expectedStore);
    for (const QAction *entry : menu->actions()) {
        // Separators and the two fixed commands carry no program, so value() returns a default one
        // with an empty name, and they are skipped.
        const ExternalApplication program = entry->data().value<ExternalApplication>();
        if (program.name.isEmpty())
            continue;
        QCOMPARE(program.name, entry->text());
        QVERIFY(QFileInfo(program.path).isExecutable());
        QVERIFY(!entry->icon().isNull());
        QCOMPARE(entry->icon().availableSizes(), QList<QSize>{QSize(16, 16)});
    }
    // The same entries again after another refresh, not twice.
    QCOMPARE(entriesOf(refreshedSubmenu()), entries);
}

void TestExternalEditing::chooseProgram_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QStringList>("entries");

    const QString define = QStringLiteral("Define Own Program...");
    const QString remove = QStringLiteral("Remove Own Programs");
    // The store puts the new program in front, while the menu adds it behind the one already
    // listed. The two expected lists are therefore in opposite order.
    QTest::newRow("an executable file")
        << "program" << true << QStringList{"chosen", "earlier"}
        << QStringList{"earlier-editor", "chosen-editor", "-", define, remove};
    // A name already listed adds nothing, and the photo opens in the chosen file all the same.
    QTest::newRow("another file of a listed name") << "same name" << true << QStringList{"earlier"}
                                                   << QStringList{"earlier-editor", "-", define, remove};
    QTest::newRow("a file without execute bit")
        << "plain" << false << QStringList{"earlier"} << QStringList{"earlier-editor", "-", define, remove};
    QTest::newRow("cancelled") << "" << false << QStringList{"earlier"}
                               << QStringList{"earlier-editor", "-", define, remove};
}

void TestExternalEditing::chooseProgram()
{
    QFETCH(QString, answer);
    QFETCH(bool, opened);
    QFETCH(QStringList, stored);
    QFETCH(QStringList, entries);

    EditorDesk desk;
    PhotoPage photo;
    QVERIFY(desk.isValid() && photo.page.exposed);
    const QString earlier =
        programCopy(desk.path(QStringLiteral("earlier")), QStringLiteral("earlier-editor"));
    UserDefault::addExternalApplication(earlier);
    QString chosen;
    if (answer == QLatin1String("program"))
        chosen = programCopy(desk.path(QStringLiteral("chosen")), QStringLiteral("chosen-editor"));
    else if (answer == QLatin1String("same name"))
        chosen = programCopy(desk.path(QStringLiteral("chosen")), QStringLiteral("earlier-editor"));
    else if (answer == QLatin1String("plain"))
        chosen = programCopy(desk.path(QStringLiteral("chosen")), QStringLiteral("plain"), false);
    // Lists the earlier program before the dialog opens, so that the row with the same name meets
    // an entry that is already there.
    QMenu *menu = refreshedSubmenu();
    QVERIFY(menu);
    EventRecorder events;
    DialogResponder responder;
    // The answer must be set up before the action is triggered: the dialog runs inside trigger(),
    // which returns only after it has been closed.
    responder.answer(answer.isEmpty() ? DialogAnswer::cancel() : DialogAnswer::path(chosen));

    EditCommandPage::trigger(H::DefineOwnProgramAction);
    QCOMPARE(responder.records().size(), 1);
    QCOMPARE(responder.lastRecord().kind, QStringLiteral("QFileDialog"));
    QStringList expectedStore;
    for (const QString &name : std::as_const(stored))
        expectedStore.append(
            QFileInfo(name == QLatin1String("chosen") ? chosen : earlier).canonicalFilePath());
    QCOMPARE(UserDefault::externalApplications(), expectedStore);
    if (opened) {
        QTRY_COMPARE_WITH_TIMEOUT(desk.started().size(), 1, 10000);
        QCOMPARE(ExternalEditorRegistry::instance()->sessionCount(), 1);
        // The names can be equal, so the path decides: in the row with the same name, the photo
        // must open in the file just chosen and not in the listed one.
        QCOMPARE(ExternalEditorRegistry::instance()
                     ->session(QDir::fromNativeSeparators(desk.started().constFirst()))
                     ->application.path,
                 QFileInfo(chosen).absoluteFilePath());
    } else {
        QTest::qWait(300);
        QVERIFY(desk.started().isEmpty());
        QCOMPARE(ExternalEditorRegistry::instance()->sessionCount(), 0);
    }
    QCOMPARE(entriesOf(refreshedSubmenu()), entries);
    // Choosing a program sends no event.
    QVERIFY(events.events.isEmpty());
}

void TestExternalEditing::removeOwnPrograms()
{
    EditorDesk desk;
    PhotoPage photo;
    QVERIFY(desk.isValid() && photo.page.exposed);
    const QString program = programCopy(desk.path(QStringLiteral("p")), QStringLiteral("own-editor"));
    UserDefault::addExternalApplication(program);
    QMenu *menu = refreshedSubmenu();
    QVERIFY(menu);
    QCOMPARE(entriesOf(menu),
             (QStringList{"own-editor", "-", "Define Own Program...", "Remove Own Programs"}));

    // A program entry opens the photo in it and reports it with the program's name.
    EventRecorder events;
    // Programs come before the separator, so with one stored program the first action is its
    // entry.
    menu->actions().constFirst()->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(desk.started().size(), 1, 10000);
    QCOMPARE(events.events,
             QStringList{EventRecorder::event(AnalyticsCategory::App, QStringLiteral("LaunchExternalApp"),
                                              QStringLiteral("own-editor"))});

    EditCommandPage::trigger(H::RemoveOwnProgramsAction);
    QCOMPARE(UserDefault::externalApplications(), QStringList());
    QCOMPARE(entriesOf(refreshedSubmenu()), (QStringList{"Define Own Program...", "~Remove Own Programs"}));
    // The session of the open photo stays.
    QCOMPARE(ExternalEditorRegistry::instance()->sessionCount(), 1);
}

// The class with Q_OBJECT is defined in a .cpp file, so its generated moc code has to be included
// after it; without that, the meta-object symbols are missing at link time.
VELMORA_TEST_MAIN(TestExternalEditing)
#include "tst_externalediting.moc"
