// The clipboard and drag format names and the editor's cursors: their pictures, hot spots, the
// single load shared by every caller, the retry after a failed load, the "@2x" pictures on
// high-density screens, and the generator that writes the pictures.
#include "TestMain.h"

#include "util/DisplayRatio.h"
#include "util/EditorCursors.h"
#include "util/MimeTypes.h"

#include <QCursor>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

using NameFunction = QString (*)();
using CursorFunction = QCursor (*)();

// Compares names and cursors with expected values, passing the functions themselves as test data
// so that one body serves every row. The cursor tests work on state outside the class: overrides
// for the picture and the pixel ratio, the cursors already loaded, and a load count that each test
// compares with its own starting value. init resets the overrides and cursors before each row. The
// last test runs the Python generator against the pictures in the source tree. The order here is
// rotate, move image, move page, and the rows pick their pictures by that index.
const QStringList kPictures{QStringLiteral("cursor_rotate_windows"),
                            QStringLiteral("cursor_overview_move_image"),
                            QStringLiteral("cursor_overview_move_page")};

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Test data columns store their values by meta-type, so these function pointer types have to be
// declared to it; the macro must stand outside the unnamed namespace.
Q_DECLARE_METATYPE(NameFunction)
Q_DECLARE_METATYPE(CursorFunction)

class TestMimeTypesAndCursors : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        setEditorCursorPictureForTesting(QString());
        setDevicePixelRatioOverrideForTesting(0);
        // Cursors stay loaded between tests, so without this a later row could be handed one from
        // an earlier row, and a check that expects exactly one load would fail.
        resetEditorCursorsForTesting();
    }

    void names_data()
    {
        QTest::addColumn<NameFunction>("function");
        QTest::addColumn<QString>("name");
        // The parameter types turn function names into pointers of exactly the column's type,
        // which QTest checks for each value. The CursorFunction casts in cursors_data do the same.
        const auto row = [](const char *tag, NameFunction function, const char *name) {
            QTest::newRow(tag) << function << QString::fromLatin1(name);
        };
        row("copy sheet", mimeTypeCopySheet, "application/velmora.copy.sheet");
        row("copy item", mimeTypeCopyItem, "application/velmora.copy.item");
        row("copy item screenshot", mimeTypeCopyItemScreenshot, "application/velmora.copy.itemScreenshot");
        row("copy image data", mimeTypeCopyImageData, "application/velmora.copy.imageData");
        row("copy clip data", mimeTypeCopyClipData, "application/velmora.copy.clipData");
        row("copy application html", mimeTypeCopyApplicationHtml, "application/velmora.copy.applicationHtml");
        row("drag background", mimeTypeDragBackground, "application/velmora.drag.background");
        row("drag image data", mimeTypeDragImageData, "application/velmora.drag.imageData");
        row("drag image item content", mimeTypeDragImageItemContent,
            "application/velmora.drag.imageItemContent");
        row("drag item", mimeTypeDragItem, "application/velmora.drag.item");
        row("drag reference line", mimeTypeDragReferenceLine, "application/velmora.drag.referenceLine");
        row("drag sheet", mimeTypeDragSheet, "application/velmora.drag.sheet");
        row("drag sticker", mimeTypeDragSticker, "application/velmora.drag.sticker");
        row("grid sort", mimeTypeGridSort, "application/velmora.gridSort");
    }

    void names()
    {
        QFETCH(NameFunction, function);
        QFETCH(QString, name);
        QCOMPARE(function(), name);
        QCOMPARE(function(), function());
    }

    void cursors_data()
    {
        QTest::addColumn<CursorFunction>("function");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QPoint>("hotSpot");
        QTest::newRow("rotate") << CursorFunction(rotateCursor) << kPictures.at(0) << QPoint(16, 16);
        QTest::newRow("overview move image")
            << CursorFunction(overviewMoveImageCursor) << kPictures.at(1) << QPoint(1, 2);
        QTest::newRow("overview move page")
            << CursorFunction(overviewMovePageCursor) << kPictures.at(2) << QPoint(1, 2);
    }

    void cursors()
    {
        QFETCH(CursorFunction, function);
        QFETCH(QString, picture);
        QFETCH(QPoint, hotSpot);
        const int loads = editorCursorLoadCountForTesting();
        const QCursor first = function();
        QCOMPARE(editorCursorLoadCountForTesting(), loads + 1);
        QCOMPARE(first.shape(), Qt::BitmapCursor);
        QCOMPARE(first.hotSpot(), hotSpot);
        // QImage compares the format as well as the pixels, so both sides are brought to one
        // format first.
        QCOMPARE(first.pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
                 QImage(":/images/" + picture + ".png").convertToFormat(QImage::Format_ARGB32));
        // Later calls share it without loading again.
        const QCursor second = function();
        QCOMPARE(editorCursorLoadCountForTesting(), loads + 1);
        QCOMPARE(second.shape(), Qt::BitmapCursor);
        QCOMPARE(second.hotSpot(), hotSpot);
        // Equal cache keys mean that the two pixmaps share their data; comparing pixels could not
        // tell that from a second copy.
        QCOMPARE(second.pixmap().cacheKey(), first.pixmap().cacheKey());
    }

    void failedLoadIsRetried()
    {
        setEditorCursorPictureForTesting(QStringLiteral(":/images/no_such_cursor.png"));
        const int loads = editorCursorLoadCountForTesting();
        QCOMPARE(rotateCursor().shape(), Qt::ArrowCursor);
        QCOMPARE(overviewMovePageCursor().shape(), Qt::ArrowCursor);
        QCOMPARE(rotateCursor().shape(), Qt::ArrowCursor);
        // A failure is not kept, so each of the three calls tried the missing picture again. Once
        // the override is lifted, the next call loads the real picture and the last one reuses it:
        // the count ends at 4, not 5.
        QCOMPARE(editorCursorLoadCountForTesting(), loads + 3);
        setEditorCursorPictureForTesting(QString());
        QCOMPARE(rotateCursor().shape(), Qt::BitmapCursor);
        QCOMPARE(rotateCursor().shape(), Qt::BitmapCursor);
        QCOMPARE(editorCursorLoadCountForTesting(), loads + 4);
    }

    void highDensityPicture_data() { cursors_data(); }

    void highDensityPicture()
    {
        QFETCH(CursorFunction, function);
        QFETCH(QString, picture);
        QFETCH(QPoint, hotSpot);
        // Has to come before the cursor is asked for, because a loaded cursor is handed out again
        // without another load.
        setDevicePixelRatioOverrideForTesting(2.0);
        const QCursor cursor = function();
        // 64 real pixels at ratio 2 are 32 logical ones, so the cursor appears as large as the
        // plain one. The hot spot is in logical units and stays the same, for example (16, 16).
        QCOMPARE(cursor.pixmap().size(), QSize(64, 64));
        QCOMPARE(cursor.pixmap().devicePixelRatio(), 2.0);
        QCOMPARE(cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
                 QImage(":/images/" + picture + "@2x.png").convertToFormat(QImage::Format_ARGB32));
        QCOMPARE(cursor.hotSpot(), hotSpot);
    }

    void picturesFitTheirHotSpots_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QPoint>("hotSpot");
        QTest::newRow("rotate") << kPictures.at(0) << QPoint(16, 16);
        QTest::newRow("overview move image") << kPictures.at(1) << QPoint(1, 2);
        QTest::newRow("overview move page") << kPictures.at(2) << QPoint(1, 2);
    }

    void picturesFitTheirHotSpots()
    {
        QFETCH(QString, picture);
        QFETCH(QPoint, hotSpot);
        for (const int scale : {1, 2}) {
            const QImage image(":/images/" + picture + (scale == 2 ? "@2x.png" : ".png"));
            QCOMPARE(image.size(), QSize(32, 32) * scale);
            QVERIFY(image.hasAlphaChannel());
            // Drawn where the hot spot points, see-through in the far corner.
            QCOMPARE(image.pixelColor(hotSpot * scale).alpha(), 255);
            QCOMPARE(image.pixelColor(0, image.height() - 1).alpha(), 0);
        }
    }

    void generatorWritesTheSameBytes()
    {
        const QString python = QStandardPaths::findExecutable("python3");
        QVERIFY2(!python.isEmpty(), "python3 is needed to run the generator");
        const QString source = qEnvironmentVariable("VELMORA_SOURCE_DIR");
        QTemporaryDir out;
        QProcess process;
        // Merged so that the failure message below also shows what Python writes to its error
        // output.
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(python, {source + "/tools/make_cursors.py", "--out", out.path()});
        QVERIFY(process.waitForFinished(60000));
        QVERIFY2(process.exitCode() == 0, process.readAll().constData());
        for (const QString &picture : kPictures) {
            for (const QString &name : {picture + ".png", picture + "@2x.png"}) {
                const QByteArray committed = readAll(source + "/resources/builtin/images/" + name);
                // readAll returns an empty array for a file it cannot open, so two missing files
                // would count as equal without this check.
                QVERIFY2(!committed.isEmpty(), qPrintable(name));
                // The match is byte for byte, so a change to the generator's output, even one that
                // leaves the pixels alone, needs the pictures in the source tree written anew.
                QVERIFY2(readAll(out.filePath(name)) == committed, qPrintable(name));
            }
        }
    }
};

VELMORA_TEST_MAIN(TestMimeTypesAndCursors)
#include "tst_mimetypesandcursors.moc"
