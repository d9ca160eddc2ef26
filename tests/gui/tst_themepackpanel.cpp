// The theme-pack panel on a pack opened through the controller from a file the program's own
// theme-pack code wrote: filling without marking, the version check, every keystroke of a title,
// the category table, and the thumbnail drop with the files and addresses it must refuse.
#include "TestMain.h"

#include "RegistryFixture.h"

#include "core/AsyncRunnerList.h"
#include "core/DbFile.h"
#include "core/SingleBackgroundThread.h"
#include "gui/ComboBox.h"
#include "gui/DrawingProjectWidget.h"
#include "gui/EditorSelectionState.h"
#include "gui/PropertyWidgetRegistry.h"
#include "gui/SideBarContainerWidget.h"
#include "gui/ThemePackPropertyWidget.h"
#include "gui/ThumbnailLabel.h"
#include "gui/WidgetStyles.h"
#include "model/ThemePack.h"
#include "util/ThemePackManager.h"
#include "util/Utilities.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <memory>

using namespace velmora::test;

namespace {

// The eight edits' properties, in the panel's order.
const char *const kEditNames[] = {"titleEN", "titleDE",    "titleFR",    "titleIT",
                                  "version", "minVersion", "versionIos", "minVersionIos"};

// The index is the position in kEditNames and in the panel's edits(), so a test can compare a
// control with the pack by one number. Index 7, and any index outside 0 to 6, ends in the default
// branch and gives minVersionIos.
QString propertyText(const ThemePack *pack, int edit)
{
    switch (edit) {
    case 0:
        return pack->titleEN();
    case 1:
        return pack->titleDE();
    case 2:
        return pack->titleFR();
    case 3:
        return pack->titleIT();
    case 4:
        return pack->version().toString();
    case 5:
        return pack->minVersion().toString();
    case 6:
        return pack->versionIos().toString();
    default:
        return pack->minVersionIos().toString();
    }
}

// Types the text as key presses; characters beyond Latin-1 carry their text only.
void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        // The border is 0x80, not 0x100: 'a' goes through keyClick() as a char, while U+FF11 from
        // the full-width row, and also an umlaut, is sent as text with an unknown key.
        if (c.unicode() < 0x80)
            QTest::keyClick(widget, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Encodes in memory so that the test holds the exact bytes it writes to disk and can compare their
// MD5 and the stored data with them later.
QByteArray pngBytes(const QColor &color, const QSize &size = QSize(40, 30))
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Bitwise CRC-32 with the reflected polynomial, as PNG chunks need it: the register starts with
// all bits set and is inverted at the end, so empty input gives 0.
quint32 crc32Of(const QByteArray &data)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : data) {
        // Without the cast a signed char of 0x80 or more would be sign-extended and flip the upper
        // 24 bits of the register too.
        crc ^= quint8(byte);
        for (int k = 0; k < 8; ++k)
            crc = (crc & 1u) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return crc ^ 0xFFFFFFFFu;
}

// Builds length, type, data and checksum in that order. The length counts the data alone, while
// the checksum covers type and data, so IEND without data has length 0 and 12 bytes in all.
// QDataStream writes big-endian by default, which is the byte order PNG asks for.
QByteArray pngChunk(const QByteArray &type, const QByteArray &data)
{
    QByteArray chunk;
    QDataStream stream(&chunk, QIODevice::WriteOnly);
    stream << quint32(data.size());
    // Appended to the array itself, because streaming a QByteArray would put another length before
    // its bytes. The stream must not be written to after this, as its position is still 4.
    chunk += type + data;
    QByteArray crc;
    QDataStream crcStream(&crc, QIODevice::WriteOnly);
    crcStream << crc32Of(type + data);
    return chunk + crc;
}

// A PNG whose header declares 40000 x 40000 RGBA pixels (6.4 GB decoded) with a token of data.
QByteArray hugePngBytes()
{
    // The 13 bytes of IHDR: width and height with four bytes each, then bit depth 8, colour type 6
    // for RGBA, and zero for compression, filter and interlacing.
    QByteArray header;
    QDataStream stream(&header, QIODevice::WriteOnly);
    stream << quint32(40000) << quint32(40000) << quint8(8) << quint8(6) << quint8(0) << quint8(0)
           << quint8(0);
    // qCompress() puts a four-byte length before the zlib stream, and IDAT wants the bare stream,
    // hence mid(4). The 4096 zero bytes do not fill even one row, which would take 1 + 40000 * 4 =
    // 160001 bytes.
    const QByteArray pixels = qCompress(QByteArray(4096, '\0')).mid(4);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", pixels) +
           pngChunk("IEND", QByteArray());
}

// WriteOnly truncates, so a file left by an earlier row is replaced. A short write counts as
// failure, and the destructor closes the file before the caller uses it.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Sends a synthetic drag event of the kind to the label; whether it was accepted.
bool sendDrag(QWidget *label, QEvent::Type type, const QMimeData *data)
{
    const QPointF pos = label->rect().center();
    // Whatever is neither enter nor move is sent as a drop. sendEvent() delivers at once, so the
    // event can live on the stack and be asked for its answer straight afterwards. Drag and drop
    // events start out ignored, so true means that a handler accepted.
    switch (type) {
    case QEvent::DragEnter: {
        QDragEnterEvent event(pos.toPoint(), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(label, &event);
        return event.isAccepted();
    }
    case QEvent::DragMove: {
        QDragMoveEvent event(pos.toPoint(), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(label, &event);
        return event.isAccepted();
    }
    default: {
        QDropEvent event(pos, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(label, &event);
        return event.isAccepted();
    }
    }
}

// Enter, move and drop of the URLs: the three answers.
QList<bool> dragAndDrop(QWidget *label, const QList<QUrl> &urls)
{
    // One data object serves all three events and is gone when the function returns, so work that
    // outlasts the drop cannot rely on it.
    QMimeData data;
    data.setUrls(urls);
    // A braced list is evaluated from left to right, which guarantees the order enter, move, drop.
    // The order matters because QApplication passes move and drop on to the widget that accepted
    // the enter.
    return {sendDrag(label, QEvent::DragEnter, &data), sendDrag(label, QEvent::DragMove, &data),
            sendDrag(label, QEvent::Drop, &data)};
}

// Waits until the background work of drops has ended: the checks' threads and the pack's jobs.
bool backgroundWorkEnded(const ThemePack *pack)
{
    // qWaitFor() runs the event loop between its checks, so results queued by the threads can
    // arrive while it waits. After ten seconds it gives up and the function returns false.
    const bool ended = QTest::qWaitFor(
        [pack] {
            // A null pack, or one without a runner list, counts as having no jobs; then the thread
            // count alone decides.
            return SingleBackgroundThread::instanceCount() == 0 &&
                   (!pack || !pack->runnerList() || pack->runnerList()->isEmpty());
        },
        10000);
    // One more round delivers what the last job posted just before it ended, so a caller can check
    // the label directly.
    QCoreApplication::processEvents();
    return ended;
}

// QImage comparison depends on the format, so the shown and the expected picture are both brought
// to the same one before a test compares them.
QImage shownPicture(const ThumbnailLabel *label)
{
    return label->pixmap().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The expected side of a picture comparison, in the format that shownPicture() uses.
QImage asImage(const QPixmap &pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

// initTestCase() writes one template pack, and init() opens a fresh copy of it for each test and
// each data row, so no row sees another's changes. cleanup() closes the copy without saving. Tests
// may change the pack before showPanel(), which then fills the panel from it.
class TestThemePackPanel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void fillingMarksNothing();
    void englishTexts();
    void versionEdits_data();
    void versionEdits();
    void versionEditFinishedByLeavingIt();
    void everyTitleKeystrokeIsStored_data();
    void everyTitleKeystrokeIsStored();
    void longAndMultiLineTitles_data();
    void longAndMultiLineTitles();
    void categories_data();
    void categories();
    void choosingACategoryStoresItsKey();
    void packWithoutThumbnailShowsTheDropHint();
    void droppedPictureBecomesTheThumbnail();
    void severalFilesUseTheFirst();
    void dataWithoutUrlsIsRefused();
    void dragLeaveIsRefused();
    void refusedDrops_data();
    void refusedDrops();
    void withoutThemePackNothingHappens();
    void closedPackIsNotWritten();

private:
    // The panel filled from the open pack.
    void showPanel();

    // Lives from initTestCase() to cleanupTestCase(), which resets it by hand so that it goes
    // before the test object does.
    std::unique_ptr<RegistryFixture> mFixture;
    // Shared by all tests: it holds the template and the pictures they drop, and is removed
    // together with the test object.
    QTemporaryDir mFiles;
    QString mTemplatePath;
    // Counts up in init(), so each test or row opens a path of its own: pack1, pack2 and so on.
    int mPackCount = 0;
    // Borrowed from the manager, not owned. A test that closes the pack itself must set this to
    // null, because the dirty-flag hook compares documents with it.
    ThemePack *mPack = nullptr;
    std::unique_ptr<ThemePackPropertyWidget> mPanel;
    // The modified state of mPack at each hook call since init(). One entry of true means the pack
    // was marked once; an empty list means the hook did not run for it at all, which isModified()
    // alone could not show.
    QList<bool> mDirtyFlags;
};

void TestThemePackPanel::initTestCase()
{
    RegistryFixture::setUpProcess();
    setThemePackDesignerModeForTesting(true);
    mFixture = std::make_unique<RegistryFixture>();

    // The pack as the program writes it: its defaults and one design.
    QString error;
    std::unique_ptr<ThemePack> pack(ThemePack::createNew(error));
    QVERIFY2(pack, qPrintable(error));
    // showPanel() takes the editor of the pack's first project, so the template must contain at
    // least one design.
    std::unique_ptr<Project> design(RegistryFixture::newProject(QStringLiteral("Design")));
    QVERIFY(design && pack->addProject(design.get()));
    mTemplatePath = mFiles.filePath(QStringLiteral("template.themepack"));
    QVERIFY2(pack->saveAs(mTemplatePath, error), qPrintable(error));
}

void TestThemePackPanel::cleanupTestCase()
{
    mFixture.reset();
    // Takes back the designer mode that initTestCase() and init() set for the tests.
    setThemePackDesignerModeForTesting(std::nullopt);
}

void TestThemePackPanel::init()
{
    setThemePackDesignerModeForTesting(true);
    const QString path = QDir(RegistryFixture::projectsFolder())
                             .filePath(QStringLiteral("pack%1.themepack").arg(++mPackCount));
    // QFile::copy() does not overwrite, so a file of the same name from an earlier run has to go
    // first.
    QFile::remove(path);
    QVERIFY(QFile::copy(mTemplatePath, path));
    QVERIFY(RegistryFixture::manager()->openDocument(path));
    mPack = RegistryFixture::manager()->themePack();
    QVERIFY(mPack);
    // Each test starts from an unmodified pack, so a later isModified() can be put down to what
    // the test did.
    QVERIFY(!mPack->isModified());
    // Cleared after opening and before the recording hook is set, so the list holds nothing that
    // came from opening the pack.
    mDirtyFlags.clear();
    Document::setDirtyFlagHook([this](Document *document) {
        if (document == mPack)
            mDirtyFlags.append(document->isModified());
        // The hook is replaced as a whole, so the call to the manager has to be repeated here or
        // it would no longer learn of changed documents.
        DocumentManager::instance()->onDirtyFlagChanged(document);
    });
}

void TestThemePackPanel::cleanup()
{
    // The panel goes before its pack is closed, so closing cannot reach a panel that is half taken
    // down.
    mPanel.reset();
    // The recording hook captures this and must not outlive the test. Its replacement captures
    // nothing and asks for the manager first, since it stays set after the last test, when the
    // manager may be gone.
    Document::setDirtyFlagHook([](Document *document) {
        if (DocumentManager::hasInstance())
            DocumentManager::instance()->onDirtyFlagChanged(document);
    });
    // Asks the manager instead of using mPack, because some tests have closed the pack already;
    // then there is nothing left to do here.
    if (ThemePack *pack = RegistryFixture::manager()->themePack()) {
        // Clearing the flag first leaves closeDocument() no unsaved changes to deal with.
        pack->setModified(false);
        QVERIFY(RegistryFixture::manager()->closeDocument(pack));
    }
    mPack = nullptr;
}

void TestThemePackPanel::showPanel()
{
    // Made by name through the registry, so the test also covers the panel's registration; an
    // unknown or wrong type ends at the check below.
    std::unique_ptr<PropertyWidget> made(
        PropertyWidgetRegistry::create(QStringLiteral("ThemePackPropertyWidget")));
    mPanel.reset(qobject_cast<ThemePackPropertyWidget *>(made.release()));
    QVERIFY(mPanel);
    // As the Details side bar of the design's editor hands it over.
    auto *editor = qobject_cast<DrawingProjectWidget *>(
        RegistryFixture::manager()->projectWidget(mPack->projects().value(0)));
    QVERIFY(editor);
    const EditorSelectionState state(editor);
    mPanel->setSelectionState(state);
    mPanel->updateFromSelection(state);
    applyStyleSheet(mPanel.get());
    mPanel->show();
    // Key presses and drops that follow need a window that is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(mPanel.get()));
}

void TestThemePackPanel::fillingMarksNothing()
{
    // These setters run before the panel exists, and the test still expects an unmodified pack at
    // the end. Setting a value in the model therefore does not mark it; marking belongs to edits
    // made in the panel.
    mPack->setTitleIT(QStringLiteral("Vacanze"));
    mPack->setVersionIos(Version("2.5"));
    showPanel();
    QCOMPARE(mPanel->themePack(), mPack);
    QCOMPARE(mPanel->section()->title(), QStringLiteral("Themepack"));
    const QList<QLineEdit *> edits = mPanel->edits();
    QCOMPARE(edits.size(), 8);
    for (int i = 0; i < edits.size(); ++i)
        QCOMPARE(edits.at(i)->text(), propertyText(mPack, i));
    // Fixed texts next to the loop above: the loop alone would also pass if panel and pack agreed
    // on a wrong value.
    QCOMPARE(edits.at(3)->text(), QStringLiteral("Vacanze"));
    QCOMPARE(edits.at(6)->text(), QStringLiteral("2.5"));
    QCOMPARE(mPanel->categoryBox()->currentData().toString(), QStringLiteral("holiday"));
    QCOMPARE(mPanel->thumbnailLabel()->size(), QSize(100, 100));
    QVERIFY(mPanel->thumbnailLabel()->acceptDrops());

    // A second fill, as every rebuild of the side bar does.
    mPanel->updateFromSelection(EditorSelectionState());
    // Holds for both fills. The empty list also rules out a flag that was set and taken back in
    // between.
    QVERIFY(!mPack->isModified());
    QCOMPARE(mDirtyFlags, QList<bool>());
}

void TestThemePackPanel::englishTexts()
{
    QTranslator english;
    QVERIFY(english.load(QStringLiteral(":/translations/Orvane_en.qm")));
    QCoreApplication::installTranslator(&english);
    // The panel takes its texts while it is constructed, so the translator needs to be installed
    // just around this line and is removed before other tests can see it.
    ThemePackPropertyWidget panel;
    QCoreApplication::removeTranslator(&english);
    // Only the section's title reads otherwise in English; the captions lose their colon.
    QCOMPARE(panel.section()->title(), QStringLiteral("Theme pack"));
    QStringList captions;
    for (const QLabel *label : panel.section()->contentWidget()->findChildren<QLabel *>())
        captions << label->text();
    for (const char *caption : {"Category", "Title (EN)", "Title (IT)", "Min App Version Ios", "Thumbnail"})
        QVERIFY2(captions.contains(QLatin1String(caption)), caption);
}

void TestThemePackPanel::versionEdits_data()
{
    QTest::addColumn<int>("edit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("stored");

    // Two to four groups of ASCII digits are to be stored; the other rows each break this in one
    // way. The full-width digits are digits to Unicode, so a check by character class alone would
    // let them through.
    const struct
    {
        const char *name;
        const char *text;
        bool stored;
    } texts[] = {
        {"two groups", "1.2", true}, {"four groups", "1.2.3.4", true},
        {"one group", "1", false},   {"five groups", "1.2.3.4.5", false},
        {"letter", "v1.2", false},   {"trailing blank", "1.2 ", false},
        {"empty", "", false},        {"full-width digits", "\uFF11.\uFF12", false},
    };
    // Edits 4 to 7 are the version fields. With eight texts each this gives 32 rows, named for
    // instance "version two groups".
    for (int edit = 4; edit < 8; ++edit) {
        for (const auto &row : texts)
            QTest::addRow("%s %s", kEditNames[edit], row.name)
                << edit << QString::fromUtf8(row.text) << row.stored;
    }
}

void TestThemePackPanel::versionEdits()
{
    QFETCH(int, edit);
    QFETCH(QString, text);
    QFETCH(bool, stored);

    showPanel();
    QLineEdit *line = mPanel->edits().at(edit);
    const QString before = propertyText(mPack, edit);
    // Without a stored value the "empty" row could not tell a refused text from a stored one.
    QVERIFY(!before.isEmpty());
    line->selectAll();
    // Deletes explicitly because the "empty" row types nothing, and the selected old text would
    // otherwise stay.
    QTest::keyClick(line, Qt::Key_Delete);
    typeText(line, text);
    // Refused texts must also arrive in the field unchanged: the check comes when the edit is
    // finished, not while typing.
    QCOMPARE(line->text(), text);
    QTest::keyClick(line, Qt::Key_Return);

    // Return finishes the edit. Accepted text reaches the pack; for "v1.2" the pack keeps its
    // value and the field goes back to it.
    QCOMPARE(propertyText(mPack, edit), stored ? text : before);
    QCOMPARE(line->text(), stored ? text : before);
    QCOMPARE(mPack->isModified(), stored);
    QCOMPARE(mDirtyFlags, stored ? QList<bool>{true} : QList<bool>());
    // The other properties stay as they were.
    for (int other = 0; other < 8; ++other) {
        if (other != edit)
            QCOMPARE(mPanel->edits().at(other)->text(), propertyText(mPack, other));
    }
}

void TestThemePackPanel::versionEditFinishedByLeavingIt()
{
    showPanel();
    // Focus changes reach the widgets only in an active window, and this test depends on them to
    // finish the edits.
    mPanel->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(mPanel.get()));
    QLineEdit *version = mPanel->edits().at(4);
    QLineEdit *minimum = mPanel->edits().at(5);
    const QString before = mPack->minVersion().toString();

    version->setFocus();
    version->selectAll();
    typeText(version, QStringLiteral("3.1"));
    // Moving the focus away finishes the version edit, as Return does in versionEdits().
    minimum->setFocus();
    QTRY_COMPARE(mPack->version().toString(), QStringLiteral("3.1"));
    QVERIFY(mPack->isModified());

    minimum->selectAll();
    // The second group is missing, so leaving the field must bring back the earlier minimum
    // version instead of storing a part of one.
    typeText(minimum, QStringLiteral("3."));
    version->setFocus();
    QTRY_COMPARE(minimum->text(), before);
    QCOMPARE(mPack->minVersion().toString(), before);
}

void TestThemePackPanel::everyTitleKeystrokeIsStored_data()
{
    QTest::addColumn<int>("edit");
    for (int edit = 0; edit < 4; ++edit)
        QTest::newRow(kEditNames[edit]) << edit;
}

void TestThemePackPanel::everyTitleKeystrokeIsStored()
{
    QFETCH(int, edit);

    showPanel();
    QLineEdit *line = mPanel->edits().at(edit);
    const QString before = propertyText(mPack, edit);
    // The edited property gets an empty placeholder, so that the positions still match the edit
    // indexes in the last loop.
    QStringList others;
    for (int other = 0; other < 8; ++other)
        others << (other == edit ? QString() : propertyText(mPack, other));

    QTest::keyClick(line, Qt::Key_End);
    QTest::keyClick(line, 'a');
    QCOMPARE(propertyText(mPack, edit), before + QLatin1Char('a'));
    QVERIFY(mPack->isModified());
    // Checked after the first key: one stored character marks the pack once, without Return or a
    // change of focus.
    QCOMPARE(mDirtyFlags, QList<bool>{true});
    QTest::keyClick(line, 'b');
    QCOMPARE(propertyText(mPack, edit), before + QStringLiteral("ab"));
    QTest::keyClick(line, Qt::Key_Backspace);
    QCOMPARE(propertyText(mPack, edit), before + QLatin1Char('a'));
    for (int other = 0; other < 8; ++other) {
        if (other != edit)
            QCOMPARE(propertyText(mPack, other), others.at(other));
    }
}

void TestThemePackPanel::longAndMultiLineTitles_data()
{
    QTest::addColumn<QString>("title");
    // QLineEdit cuts its text at 32767 characters by default, so this row passes only if the
    // panel's title fields allow more.
    QTest::newRow("100 000 characters") << QString(100000, QLatin1Char('t'));
    QTest::newRow("line breaks") << QStringLiteral("First line\nSecond line\r\nThird");
}

void TestThemePackPanel::longAndMultiLineTitles()
{
    QFETCH(QString, title);

    mPack->setTitleEN(title);
    // The limit covers building and filling the panel and one keystroke, so work that grows badly
    // with the title's length shows up here.
    QElapsedTimer timer;
    timer.start();
    showPanel();
    QLineEdit *line = mPanel->edits().at(0);
    QCOMPARE(line->text(), title);
    QTest::keyClick(line, Qt::Key_End);
    QTest::keyClick(line, 'x');
    QCoreApplication::processEvents();
    // The typed character must come on top of the complete title: a cut text or a lost line break
    // would be written back to the pack with it.
    QCOMPARE(mPack->titleEN(), title + QLatin1Char('x'));
    QVERIFY2(timer.elapsed() < 3000, qPrintable(QString::number(timer.elapsed())));
}

void TestThemePackPanel::categories_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("selected");
    QTest::newRow("holiday") << "holiday"
                             << "holiday";
    QTest::newRow("a later one") << "moments"
                                 << "moments";
    QTest::newRow("not in the table") << "no-such-category"
                                      << "";
    // The table's key is "Family"; the lookup distinguishes case, so "family" selects nothing.
    QTest::newRow("other case") << "family"
                                << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestThemePackPanel::categories()
{
    QFETCH(QString, category);
    QFETCH(QString, selected);

    mPack->setCategory(category);
    showPanel();
    ComboBox *box = mPanel->categoryBox();
    // The expected keys in the order of the box. The visible names are compared with the manager's
    // table instead, entry by entry.
    const QStringList keys = {"holiday",     "sport",   "Family",    "festivals and parties",
                              "photography", "seasons", "countries", "others",
                              "moments"};
    QCOMPARE(box->count(), keys.size());
    const QList<ThemePackCategory> table = ThemePackManager::instance()->categories(nullptr);
    for (int i = 0; i < box->count(); ++i) {
        QCOMPARE(box->itemData(i, Qt::UserRole).toString(), keys.at(i));
        QCOMPARE(box->itemText(i), table.at(i).name);
    }
    // An unknown or empty category leaves the box without a selection, and the pack keeps its
    // value: showing the panel must not replace a key it does not know.
    QCOMPARE(box->currentIndex(), selected.isEmpty() ? -1 : keys.indexOf(selected));
    QCOMPARE(mPack->category(), category);
    QVERIFY(!mPack->isModified());
}

void TestThemePackPanel::choosingACategoryStoresItsKey()
{
    showPanel();
    ComboBox *box = mPanel->categoryBox();
    // The new pack has "holiday" at index 0 and "sport" is at index 1, so the index really
    // changes; setting the current index again would emit nothing.
    box->setCurrentIndex(box->findData(QStringLiteral("sport")));
    QCOMPARE(mPack->category(), QStringLiteral("sport"));
    QVERIFY(mPack->isModified());
    QCOMPARE(mDirtyFlags, QList<bool>{true});
}

void TestThemePackPanel::packWithoutThumbnailShowsTheDropHint()
{
    QVERIFY(mPack->thumbnailImageId().isEmpty());
    showPanel();
    const QImage hint = asImage(loadPixmap(QStringLiteral(":/images/drop_thumbnail.png")));
    // If the resource were missing, two null images would compare equal and the test would prove
    // nothing.
    QVERIFY(!hint.isNull());
    QCOMPARE(shownPicture(mPanel->thumbnailLabel()), hint);
    // A null pixmap has to bring the hint back, not an empty label.
    mPanel->showThumbnail(QPixmap());
    QCOMPARE(shownPicture(mPanel->thumbnailLabel()), hint);
}

void TestThemePackPanel::droppedPictureBecomesTheThumbnail()
{
    showPanel();
    const QString path = mFiles.filePath(QStringLiteral("red.png"));
    // Twice as wide as high, so the preview for 100 shows that the proportions are kept: 200 x 100
    // becomes 100 x 50.
    const QByteArray bytes = pngBytes(Qt::red, QSize(200, 100));
    QVERIFY(writeFile(path, bytes));

    const QImage hint = shownPicture(mPanel->thumbnailLabel());
    QCOMPARE(dragAndDrop(mPanel->thumbnailLabel(), {QUrl::fromLocalFile(path)}),
             (QList<bool>{true, true, true}));
    // Stored in the background: the label shows the new picture once it is in the pack.
    QTRY_COMPARE(mPack->thumbnailImageId(), md5Hex(bytes));
    // The pack keeps the file's bytes as they are, not a newly encoded picture, and their MD5 is
    // the id.
    QCOMPARE(mPack->dbFile()->imageData(mPack->thumbnailImageId()), bytes);
    const QImage preview = asImage(mPack->previewPixmap(100));
    QCOMPARE(preview.size(), QSize(100, 50));
    QTRY_COMPARE(shownPicture(mPanel->thumbnailLabel()), preview);
    // Makes sure the comparison above could not pass with the hint still showing.
    QVERIFY(preview != hint);
    // The picture lies in the pack's working file only until the pack is saved.
    QVERIFY(mPack->isModified());

    // The pack keeps it through a save and a new opening.
    const QString packPath = mPack->dbFile()->fileName();
    QVERIFY(mPack->save());
    QVERIFY(RegistryFixture::manager()->closeDocument(mPack));
    QString error;
    // Opened directly and not through the manager, so cleanup() does not find this document and
    // the test deletes it itself.
    Document *reopened = Document::createFromFile(packPath, error);
    QVERIFY2(reopened, qPrintable(error));
    QCOMPARE(reopened->thumbnailImageId(), md5Hex(bytes));
    delete reopened;
    mPack = nullptr;
}

void TestThemePackPanel::severalFilesUseTheFirst()
{
    showPanel();
    QList<QUrl> urls;
    QByteArray first;
    for (const QColor &color : {QColor(Qt::green), QColor(Qt::blue), QColor(Qt::yellow)}) {
        // color.name() is "#00ff00" for green, so mid(1) gives the file name 00ff00.png.
        const QString path = mFiles.filePath(color.name().mid(1) + QStringLiteral(".png"));
        const QByteArray bytes = pngBytes(color);
        QVERIFY(writeFile(path, bytes));
        if (first.isEmpty())
            first = bytes;
        urls << QUrl::fromLocalFile(path);
    }
    QCOMPARE(dragAndDrop(mPanel->thumbnailLabel(), urls), (QList<bool>{true, true, true}));
    // Waiting for all work, and not just for the expected id, gives a second or third file the
    // time to show up if it were stored as well.
    QVERIFY(backgroundWorkEnded(mPack));
    QCOMPARE(mPack->thumbnailImageId(), md5Hex(first));
    QTRY_COMPARE(shownPicture(mPanel->thumbnailLabel()), asImage(mPack->previewPixmap(100)));
}

void TestThemePackPanel::dataWithoutUrlsIsRefused()
{
    showPanel();
    QMimeData data;
    // The address of a picture as plain text and a finished image are both offered; neither
    // counts, because the label goes by the URL list.
    data.setText(QUrl::fromLocalFile(mFiles.filePath(QStringLiteral("red.png"))).toString());
    data.setImageData(QImage(10, 10, QImage::Format_ARGB32));
    for (QEvent::Type type : {QEvent::DragEnter, QEvent::DragMove, QEvent::Drop})
        QVERIFY(!sendDrag(mPanel->thumbnailLabel(), type, &data));
    QVERIFY(mPack->thumbnailImageId().isEmpty());
    QVERIFY(!mPack->isModified());
}

void TestThemePackPanel::dragLeaveIsRefused()
{
    showPanel();
    const QString path = mFiles.filePath(QStringLiteral("leave.png"));
    QVERIFY(writeFile(path, pngBytes(Qt::red)));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    // The enter has to be accepted first, or QApplication has no drag target to which it could
    // deliver the leave.
    QVERIFY(sendDrag(mPanel->thumbnailLabel(), QEvent::DragEnter, &data));
    QDragLeaveEvent leave;
    // A leave event starts out accepted, unlike enter, move and drop, so the false answer below
    // must come from the label.
    QVERIFY(leave.isAccepted());
    QApplication::sendEvent(mPanel->thumbnailLabel(), &leave);
    QVERIFY(!leave.isAccepted());
    QVERIFY(mPack->thumbnailImageId().isEmpty());
}

void TestThemePackPanel::refusedDrops_data()
{
    QTest::addColumn<QString>("kind");
    // Tells whether the label accepts the drag. The huge picture is accepted there and fails
    // later, in the background; the others are refused at the first event.
    QTest::addColumn<bool>("takenByLabel");
    QTest::newRow("text file named like a picture") << "text" << false;
    QTest::newRow("folder") << "folder" << false;
    QTest::newRow("link to a device") << "device" << false;
    QTest::newRow("missing file") << "missing" << false;
    QTest::newRow("https address") << "https" << false;
    QTest::newRow("http address") << "http" << false;
    QTest::newRow("picture behind a refused first entry") << "second" << false;
    QTest::newRow("picture beyond the allocation limit") << "huge" << true;
}

void TestThemePackPanel::refusedDrops()
{
    QFETCH(QString, kind);
    QFETCH(bool, takenByLabel);

    showPanel();
    // An earlier thumbnail that must stay.
    const QString good = mFiles.filePath(QStringLiteral("earlier.png"));
    const QByteArray goodBytes = pngBytes(Qt::darkCyan);
    QVERIFY(writeFile(good, goodBytes));
    QCOMPARE(dragAndDrop(mPanel->thumbnailLabel(), {QUrl::fromLocalFile(good)}),
             (QList<bool>{true, true, true}));
    QTRY_COMPARE(mPack->thumbnailImageId(), md5Hex(goodBytes));
    const QString earlierId = mPack->thumbnailImageId();
    const QImage earlierPicture = asImage(mPack->previewPixmap(100));
    QTRY_COMPARE(shownPicture(mPanel->thumbnailLabel()), earlierPicture);
    // Storing the earlier picture marked the pack. Clearing that lets the last check speak for the
    // refused drop alone.
    mPack->setModified(false);

    // A new folder per row, so that x.png can be a file, a folder, a link or nothing without
    // meeting an earlier one.
    QTemporaryDir dir;
    QList<QUrl> urls;
    const QString path = dir.filePath(QStringLiteral("x.png"));
    if (kind == QLatin1String("text")) {
        QVERIFY(writeFile(path, "just some text, no picture\n"));
        urls << QUrl::fromLocalFile(path);
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(path));
        urls << QUrl::fromLocalFile(path);
    } else if (kind == QLatin1String("device")) {
        // Reading the device would not come to an end, so it has to be refused by its kind and not
        // by its contents.
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        urls << QUrl::fromLocalFile(path);
    } else if (kind == QLatin1String("missing")) {
        urls << QUrl::fromLocalFile(path);
    } else if (kind == QLatin1String("https")) {
        // The address points to this machine, so the row needs no network, even if something tried
        // to load it.
        urls << QUrl(QStringLiteral("https://127.0.0.1:1/thumbnail.png"));
    } else if (kind == QLatin1String("http")) {
        urls << QUrl(QStringLiteral("http://127.0.0.1:1/thumbnail.png"));
    } else if (kind == QLatin1String("second")) {
        QVERIFY(writeFile(path, pngBytes(Qt::magenta)));
        // The second entry is a good picture; the drop must still be refused, as the first entry
        // decides and the list is not searched for a usable one.
        urls << QUrl(QStringLiteral("https://127.0.0.1:1/thumbnail.png")) << QUrl::fromLocalFile(path);
    } else {
        QVERIFY(writeFile(path, hugePngBytes()));
        urls << QUrl::fromLocalFile(path);
    }

    const QList<bool> answers = dragAndDrop(mPanel->thumbnailLabel(), urls);
    QCOMPARE(answers, (QList<bool>{takenByLabel, takenByLabel, takenByLabel}));
    // Without the wait the checks below could pass before a wrongly stored picture had reached the
    // pack.
    QVERIFY(backgroundWorkEnded(mPack));
    QCOMPARE(mPack->thumbnailImageId(), earlierId);
    QCOMPARE(shownPicture(mPanel->thumbnailLabel()), earlierPicture);
    QVERIFY(!mPack->isModified());
}

void TestThemePackPanel::withoutThemePackNothingHappens()
{
    mPack->setModified(false);
    QVERIFY(RegistryFixture::manager()->closeDocument(mPack));
    mPack = nullptr;
    QVERIFY(!RegistryFixture::manager()->themePack());

    ThemePackPropertyWidget panel;
    panel.setSelectionState(EditorSelectionState());
    panel.updateFromSelection(EditorSelectionState());
    QVERIFY(!panel.themePack());
    for (const QLineEdit *edit : panel.edits())
        QVERIFY(edit->text().isEmpty());
    // A panel that has had no pack shows not even the drop hint.
    QVERIFY(panel.thumbnailLabel()->pixmap().isNull());
    // The controls have nothing to write into.
    QTest::keyClick(panel.edits().at(0), 'z');
    typeText(panel.edits().at(4), QStringLiteral("1.2"));
    QTest::keyClick(panel.edits().at(4), Qt::Key_Return);
    // With a pack the field would be set from the stored version; without one the typed text
    // simply stays.
    QCOMPARE(panel.edits().at(4)->text(), QStringLiteral("1.2"));
    panel.categoryBox()->setCurrentIndex(2);
    QVERIFY(!panel.themePack());
}

void TestThemePackPanel::closedPackIsNotWritten()
{
    // Unlike the test before, the panel is filled first and then loses its pack while it is still
    // on screen.
    showPanel();
    const QString title = mPanel->edits().at(0)->text();
    mPack->setModified(false);
    QVERIFY(RegistryFixture::manager()->closeDocument(mPack));
    mPack = nullptr;
    // The guarded pack is gone before any new update.
    QVERIFY(!mPanel->themePack());
    // Typing, finishing a version, choosing a category and dropping a picture each start a write
    // in normal use; here they must pass without touching the closed pack.
    QTest::keyClick(mPanel->edits().at(0), 'z');
    QTest::keyClick(mPanel->edits().at(4), Qt::Key_Return);
    mPanel->categoryBox()->setCurrentIndex(2);
    const QString path = mFiles.filePath(QStringLiteral("late.png"));
    QVERIFY(writeFile(path, pngBytes(Qt::gray)));
    // The label still accepts the picture, since its check looks at the file and not at the pack.
    QCOMPARE(dragAndDrop(mPanel->thumbnailLabel(), {QUrl::fromLocalFile(path)}),
             (QList<bool>{true, true, true}));
    // There is no pack whose jobs could be asked for, so this waits for the checking threads
    // alone.
    QVERIFY(backgroundWorkEnded(nullptr));

    // An update without a pack leaves the controls as they are.
    mPanel->updateFromSelection(EditorSelectionState());
    QVERIFY(!mPanel->themePack());
    // The typed z is still there, so neither the closing nor the update has emptied or refilled
    // the field.
    QCOMPARE(mPanel->edits().at(0)->text(), title + QLatin1Char('z'));
}

// The test class is defined in this source file, so the code moc generates for its Q_OBJECT is
// included below, where the class is complete.
VELMORA_TEST_MAIN(TestThemePackPanel)
#include "tst_themepackpanel.moc"
