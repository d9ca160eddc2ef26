// The theme preset editor: the window built from a generated theme pack opened in the
// controller, its colour, image, identifier and notes edits, the buttons that add, clone and
// delete presets, the preview over a copy of the active project, and a pack that closes under
// the window.
#include "DialogResponder.h"
#include "LogCapture.h"
#include "PresetEditorFixture.h"
#include "RegistryFixture.h"
#include "TestMain.h"

#include "graphics/DrawingView.h"
#include "graphics/GraphicsScene.h"
#include "graphics/OverviewDisplayGraphics.h"
#include "gui/ChangePresetsWidget.h"
#include "gui/ColorPicker.h"
#include "gui/DocumentManager.h"
#include "gui/PresetDeleteButton.h"
#include "gui/PreviewDialog.h"
#include "gui/ThemePackPresetColorPicker.h"
#include "gui/ThemePackPresetImage.h"
#include "gui/ThemePackPresetWidget.h"
#include "model/ThemePackChangeElement.h"
#include "util/DragMimeData.h"
#include "util/ImageCache.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>

#include <memory>

using namespace velmora::test;

namespace {

// The search goes through the whole subtree and takes the first button whose text matches exactly,
// so a call on the window would find the first preset's "Preview". Tests that need one preset's
// button pass that preset's box. The result is null when nothing matches, which the tests also use
// to show that a button is absent.
QPushButton *buttonIn(QWidget *widget, const QString &text)
{
    for (QPushButton *button : widget->findChildren<QPushButton *>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// The titles come back in the order of the boxes, so one comparison checks their number, order and
// numbering together.
QStringList titles(const ChangePresetsWidget *window)
{
    QStringList list;
    for (const ThemePackPresetWidget *widget : window->presetWidgets())
        list << widget->title();
    return list;
}

// Runs the posted deletions (the window lets go of its old widgets from the event loop).
void settle()
{
    // A rebuild asked for from a button runs two queued hops later.
    for (int i = 0; i < 4; ++i) {
        // Without a running event loop, processEvents() leaves deferred deletions pending, so they
        // are sent explicitly. Queued calls go first in each pass because they may be what
        // schedules the deletions; later passes pick up work posted by earlier ones.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace

// Qt Test calls init() and cleanup() around each test function and each row of its _data table, so
// every row works on its own registry, pack and window. Most tests start with openWindow(), which
// leaves the pack unmodified, and then compare the widgets with the pack model.
class TestChangePresets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void windowOfTheOpenPack();
    void developerNotesAndIdentifier();
    void developerNotesReadNoFiles();
    void colours_data();
    void colours();
    void imageDrops_data();
    void imageDrops();
    void buttons();
    void previewNeedsASavedPack_data();
    void previewNeedsASavedPack();
    void previewOnACopy();
    void previewNavigation();
    void closedPackEmptiesTheWindow();
    void badPacks_data();
    void badPacks();

private:
    // Opens a written pack in the controller and shows the window; null on failure.
    ChangePresetsWidget *openWindow(const PresetPackSpec &spec = PresetPackSpec());
    // Asks the manager each time instead of caching, so it turns null as soon as the pack is
    // closed.
    ThemePack *pack() const { return RegistryFixture::manager()->themePack(); }

    // Replaced before each test; the manager that the tests reach through
    // RegistryFixture::manager() belongs to its lifetime.
    std::unique_ptr<RegistryFixture> mFixture;
    // Describes the pack written for the current test: its path, its image and sticker hashes, and
    // in `unsaved` a pack this record owns until it is released to the manager.
    PresetPack mPack;
};

void TestChangePresets::initTestCase()
{
    RegistryFixture::setUpProcess();
}

void TestChangePresets::init()
{
    mFixture = std::make_unique<RegistryFixture>();
}

void TestChangePresets::cleanup()
{
    // The order matters: the fixture goes first, then the deletions it left in the event queue
    // run, and only then is the record of the written pack replaced. The widgets are thus gone
    // before the data they were built from.
    mFixture.reset();
    settle();
    mPack = PresetPack();
}

void TestChangePresets::cleanupTestCase()
{
    // The cache is shared by the whole process and outlives each fixture, so it is emptied once
    // after the last test.
    ImageCache::instance().clear();
}

ChangePresetsWidget *TestChangePresets::openWindow(const PresetPackSpec &spec)
{
    // The pack goes through openDocument(), as a real file would. A pack that could not be
    // written, opened or made current gives null, which callers turn into a failure with QVERIFY.
    mPack = writePresetPack(spec);
    if (mPack.path.isEmpty() || !RegistryFixture::manager()->openDocument(mPack.path) || !pack())
        return nullptr;
    // Cleared before the window is built, so a later isModified() reflects only the window or the
    // test's own edits.
    pack()->setModified(false);
    RegistryFixture::manager()->onChangePresets();
    ChangePresetsWidget *window = RegistryFixture::manager()->changePresetsWidget();
    // Waiting for exposure is best effort: its result is dropped, and a test that depends on
    // visibility checks it itself.
    if (window)
        (void)QTest::qWaitForWindowExposed(window);
    return window;
}

void TestChangePresets::windowOfTheOpenPack()
{
    DocumentManager *manager = RegistryFixture::manager();
    // Without a pack the window has nothing to show.
    manager->onChangePresets();
    // The pointer is kept to show below that opening a pack fills this same window instead of
    // making a second one.
    ChangePresetsWidget *window = manager->changePresetsWidget();
    QVERIFY(window);
    QVERIFY(window->presetWidgets().isEmpty());
    // Having no parent makes it a top-level window of its own.
    QVERIFY(!window->parent());
    QCOMPARE(window->size(), QSize(800, 600));

    QVERIFY(openWindow());
    QCOMPARE(manager->changePresetsWidget(), window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->themePack(), pack());
    // The further presets are numbered from zero in pack order, so box i + 1 shows
    // presets().at(i); the tests below rely on this offset.
    QCOMPARE(titles(window), (QStringList{"Main Preset", "Preset 0", "Preset 1"}));

    // The main preset: its colours and images, read-only, without identifier or buttons.
    ThemePackPresetWidget *main = window->presetWidgets().at(0);
    QVERIFY(main->isMainPresetBox());
    QCOMPARE(main->preset(), pack()->mainPreset());
    QVERIFY(!main->identifierEdit());
    // The main preset can be neither deleted, cloned nor previewed from its box.
    QVERIFY(!buttonIn(main, "Delete Preset") && !buttonIn(main, "Clone Preset") &&
            !buttonIn(main, "Preview"));
    const QList<ThemePackPresetColorPicker *> mainColours =
        main->findChildren<ThemePackPresetColorPicker *>();
    QStringList names;
    for (ThemePackPresetColorPicker *picker : mainColours) {
        QVERIFY(!picker->isEnabled());
        QCOMPARE(picker->colorPicker()->size(), QSize(75, 75));
        names << picker->colorLabel()->text();
    }
    // Only membership is checked, so the order and number of the colour elements may change. All
    // names are joined into the failure message.
    QVERIFY2(names.contains("#336699") && names.contains("#cc3300"), qPrintable(names.join(',')));
    const QList<ThemePackPresetImage *> mainImages = main->findChildren<ThemePackPresetImage *>();
    QCOMPARE(mainImages.size(), 1);
    QVERIFY(!mainImages.at(0)->acceptDrops());
    // The name label shows the hash. For the pixmap below, the width sets the scale: 75 / 40 times
    // the height 20 gives 37.5, of which 37 pixels remain.
    QCOMPARE(mainImages.at(0)->nameLabel()->text(), mPack.imageHashes.at(0));
    // 40 x 20 fitted into 75 x 75.
    QCOMPARE(mainImages.at(0)->imageLabel()->pixmap().size(), QSize(75, 37));
    QVERIFY(!mainImages.at(0)->gridLabel()->pixmap().isNull());

    // The further presets: editable, with their identifier and the three buttons.
    ThemePackPresetWidget *first = window->presetWidgets().at(1);
    // Box 1 belongs to preset 0, because box 0 is the main preset.
    QCOMPARE(first->preset(), pack()->presets().at(0));
    QVERIFY(first->identifierEdit());
    QCOMPARE(first->identifierEdit()->text(), QStringLiteral("preset-0"));
    QVERIFY(buttonIn(first, "Delete Preset") && buttonIn(first, "Clone Preset") &&
            buttonIn(first, "Preview"));
    for (ThemePackPresetColorPicker *picker : first->findChildren<ThemePackPresetColorPicker *>())
        QVERIFY(picker->isEnabled());
    QVERIFY(first->findChildren<ThemePackPresetImage *>().at(0)->acceptDrops());
    QVERIFY(buttonIn(window, "Add Preset") && buttonIn(window, "Reload"));
    // Building the boxes sets texts, colours and notes in code; none of that may count as an edit.
    QVERIFY(!pack()->isModified());

    // Every call rebuilds.
    manager->onChangePresets();
    settle();
    QCOMPARE(titles(window), (QStringList{"Main Preset", "Preset 0", "Preset 1"}));
    // Only the address is compared. The old box may already be deleted after settle(), so it must
    // not be dereferenced here.
    QVERIFY(!window->presetWidgets().contains(main));
}

void TestChangePresets::developerNotesReadNoFiles()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString picture = folder.filePath(QStringLiteral("outside.png"));
    // The real picture measures 40 x 30, so the size found later tells whether it was read.
    QVERIFY(QImage(40, 30, QImage::Format_RGB32).save(picture));
    const QUrl url = QUrl::fromLocalFile(picture);
    PresetPackSpec spec;
    // The notes refer to the picture through a file URL, the form in which a rich text document
    // would look for a local resource.
    spec.developerNotes = QStringLiteral("<p>Read me</p><img src=\"%1\">").arg(url.toString());
    ChangePresetsWidget *window = openWindow(spec);
    QVERIFY(window);
    QTextEdit *notes = window->developerNotesEdit();
    QVERIFY(notes);
    // "Read me" is seven characters long; the image adds a placeholder character to the plain
    // text, which left(7) cuts off.
    QCOMPARE(notes->toPlainText().trimmed().left(7), QStringLiteral("Read me"));
    // The picture the notes name stays unread: an empty stand-in takes its place.
    const QVariant loaded = notes->document()->resource(QTextDocument::ImageResource, url);
    // Neither the raw bytes of the file nor a decoded 40 x 30 picture may come back; a 1 x 1 image
    // can come from neither.
    QVERIFY(loaded.userType() != QMetaType::QByteArray);
    QCOMPARE(loaded.value<QImage>().size(), QSize(1, 1));
    QVERIFY(!pack()->isModified());
}

void TestChangePresets::developerNotesAndIdentifier()
{
    ChangePresetsWidget *window = openWindow();
    QVERIFY(window);
    QTextEdit *notes = window->developerNotesEdit();
    QVERIFY(notes);
    QCOMPARE(notes->toPlainText(), QStringLiteral("Read me"));
    QVERIFY(!pack()->isModified());
    // The keys must reach the editor, and the cursor must be at the end for the text to become
    // "Read me!?".
    notes->setFocus();
    notes->moveCursor(QTextCursor::End);
    // Every change marks the pack modified.
    for (const char *key : {"!", "?"}) {
        pack()->setModified(false);
        QTest::keyClicks(notes, QString::fromLatin1(key));
        QVERIFY(pack()->isModified());
    }
    // The pack stores rich text, so the words are looked up as a part of it. The bold formatting
    // must survive the edit, in whichever of the two notations the HTML uses.
    QVERIFY(pack()->developerNotes().contains(QStringLiteral("Read me!?")));
    QVERIFY(pack()->developerNotes().contains(QStringLiteral("<b>")) ||
            pack()->developerNotes().contains(QStringLiteral("font-weight")));

    pack()->setModified(false);
    ThemePackPresetWidget *first = window->presetWidgets().at(1);
    // setText() emits textChanged but not textEdited, so the identifier has to follow changes made
    // by code as well as typing.
    first->identifierEdit()->setText(QStringLiteral("winter"));
    QCOMPARE(pack()->presets().at(0)->identifier(), QStringLiteral("winter"));
    QVERIFY(pack()->isModified());
}

void TestChangePresets::colours_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("label");

    // The stored value is eight hex digits with alpha first, while the label shows # and the six
    // colour digits without alpha.
    QTest::newRow("opaque") << QColor(0x12, 0x34, 0x56) << "ff123456"
                            << "#123456";
    // Alpha 128 is 0x80, which gives "80010203"; the small channels also check that 1 is written
    // as 01 and not as a single digit.
    QTest::newRow("half transparent") << QColor(1, 2, 3, 128) << "80010203"
                                      << "#010203";
    QTest::newRow("black") << QColor(Qt::black) << "ff000000"
                           << "#000000";
}

void TestChangePresets::colours()
{
    QFETCH(QColor, color);
    QFETCH(QString, value);
    QFETCH(QString, label);
    ChangePresetsWidget *window = openWindow();
    QVERIFY(window);
    ThemePackPresetWidget *first = window->presetWidgets().at(1);
    // The first picker of the first further preset stands for the editable ones; the main preset's
    // pickers are disabled.
    ThemePackPresetColorPicker *picker = first->findChildren<ThemePackPresetColorPicker *>().at(0);
    ThemePackChangeElement *element = picker->element();
    QVERIFY(element);
    QCOMPARE(element->type(), ThemePackChangeElement::ColorElement);
    // The signal is emitted directly, as if a colour had been chosen, which leaves the picker's
    // menu out of this test.
    emit picker->colorPicker()->colorChanged(color);
    QCOMPARE(element->value(), value);
    QCOMPARE(picker->colorLabel()->text(), label);
    // The edit has to reach the pack's flag, not only the element and the label.
    QVERIFY(pack()->isModified());
    // The main preset's element keeps its colour.
    QVERIFY(pack()->mainPreset()->elementWithValue(element->originalValue()));
}

void TestChangePresets::imageDrops_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("sticker") << "sticker" << true;
    QTest::newRow("background") << "background" << true;
    // Acceptance goes by the kind of drag data, not by whether the pack knows the hash, so this
    // row is accepted too.
    QTest::newRow("unknown sticker") << "unknown" << true;
    QTest::newRow("files") << "files" << false;
    // This row carries the hash of a real sticker, but as plain text, and is still refused.
    QTest::newRow("text") << "text" << false;
}

void TestChangePresets::imageDrops()
{
    QFETCH(QString, kind);
    QFETCH(bool, accepted);
    ChangePresetsWidget *window = openWindow();
    QVERIFY(window);
    ThemePackPresetImage *image = window->presetWidgets().at(1)->findChildren<ThemePackPresetImage *>().at(0);
    ThemePackPresetImage *mainImage =
        window->presetWidgets().at(0)->findChildren<ThemePackPresetImage *>().at(0);
    // Kept so that a refused drag can be shown to leave the element as it was.
    const QString before = image->element()->value();

    QString hash;
    // The drag events hold only a plain pointer to the data, so it has to outlive all of them;
    // this owner lives to the end of the function.
    std::unique_ptr<QMimeData> data;
    if (kind == QLatin1String("sticker")) {
        hash = mPack.stickerHash;
        data = std::make_unique<StickerDragMimeData>(hash, pack());
    } else if (kind == QLatin1String("background")) {
        // The background row uses the sticker's hash as well, so the two accepted rows differ only
        // in the type of the drag data.
        hash = mPack.stickerHash;
        data = std::make_unique<BackgroundDragMimeData>(hash, pack());
    } else if (kind == QLatin1String("unknown")) {
        hash = QStringLiteral("0123456789abcdef");
        data = std::make_unique<StickerDragMimeData>(hash, pack());
    } else if (kind == QLatin1String("files")) {
        data = std::make_unique<QMimeData>();
        data->setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/photo.jpg"))});
    } else {
        data = std::make_unique<QMimeData>();
        data->setText(mPack.stickerHash);
    }

    // The main preset's image refuses every drag.
    QDragEnterEvent mainEnter(QPoint(10, 10), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    // sendEvent() delivers at once and bypasses the platform's drag handling, so the answer can be
    // read from the event on the next line.
    QCoreApplication::sendEvent(mainImage, &mainEnter);
    QVERIFY(!mainEnter.isAccepted());

    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(image, &enter);
    QCOMPARE(enter.isAccepted(), accepted);
    // The red in the style sheet is the drop highlight: present after an accepted enter, absent
    // after a refused one.
    QCOMPARE(image->styleSheet().contains(QStringLiteral("red")), accepted);
    // A refused enter is never followed by a drop, so the row ends after checking that nothing
    // changed.
    if (!accepted) {
        QCOMPARE(image->element()->value(), before);
        QVERIFY(!pack()->isModified());
        return;
    }
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(image, &drop);
    QVERIFY(drop.isAccepted());
    // The highlight has to go with the drop, not only when the drag leaves.
    QVERIFY(!image->styleSheet().contains(QStringLiteral("red")));
    QCOMPARE(image->element()->value(), hash);
    QCOMPARE(image->nameLabel()->text(), hash);
    // A new image is a change to keep.
    QVERIFY(pack()->isModified());
    // An unknown hash is stored and shown by name, but there is no picture for it. The known
    // sticker is taller than wide, so here the height fills the 75 pixels and the width comes to
    // 37.
    if (kind == QLatin1String("unknown"))
        QVERIFY(image->imageLabel()->pixmap().isNull());
    else
        QCOMPARE(image->imageLabel()->pixmap().size(), QSize(37, 75));
}

void TestChangePresets::buttons()
{
    // No answers are queued; the responder is here so that a dialog opened by any of these buttons
    // would show up in its records.
    DialogResponder responder;
    ChangePresetsWidget *window = openWindow();
    QVERIFY(window);
    // Held by address to show later that the deletion moves this very preset to the front and does
    // not replace it by a copy.
    ThemePackPreset *second = pack()->presets().at(1);

    // Clone: a copy at the end, titled with the next number.
    pack()->setModified(false);
    QTest::mouseClick(buttonIn(window->presetWidgets().at(1), "Clone Preset"), Qt::LeftButton);
    QCOMPARE(pack()->presets().size(), 3);
    // The clone keeps its source's identifier, so two presets may carry the same one.
    QCOMPARE(pack()->presets().at(2)->identifier(), QStringLiteral("preset-0"));
    QVERIFY(!pack()->presets().at(2)->isMainPreset());
    QVERIFY(pack()->isModified());
    // The pack has already changed when the click returns, but the boxes are rebuilt from the
    // event loop; the titles are current only after this.
    settle();
    QCOMPARE(titles(window), (QStringList{"Main Preset", "Preset 0", "Preset 1", "Preset 2"}));

    // Add: a copy of the recomputed main preset, not main.
    pack()->setModified(false);
    QTest::mouseClick(buttonIn(window, "Add Preset"), Qt::LeftButton);
    QCOMPARE(pack()->presets().size(), 4);
    ThemePackPreset *added = pack()->presets().at(3);
    QVERIFY(!added->isMainPreset());
    QVERIFY(added != pack()->mainPreset());
    // Only the number of elements is compared with the main preset; the pointer check above shows
    // that it is a separate object.
    QCOMPARE(added->elements().size(), pack()->mainPreset()->elements().size());
    QVERIFY(pack()->isModified());
    settle();
    // One main box and four further presets.
    QCOMPARE(window->presetWidgets().size(), 5);

    // Delete: at once, no question, the window rebuilt after the click.
    pack()->setModified(false);
    // Both guarded pointers turn null on deletion, which is how the test sees when the preset and
    // its box go: the preset during the click, the box only in settle().
    QPointer<ThemePackPresetWidget> firstBox = window->presetWidgets().at(1);
    QPointer<ThemePackPreset> first = pack()->presets().at(0);
    auto *deleteButton = qobject_cast<PresetDeleteButton *>(buttonIn(firstBox, "Delete Preset"));
    QVERIFY(deleteButton);
    QTest::mouseClick(deleteButton, Qt::LeftButton);
    QVERIFY(first.isNull());
    // The button survives its own click, because its box is deleted later. Until then it must not
    // keep a pointer to the deleted preset.
    QVERIFY(!deleteButton->preset());
    QCOMPARE(pack()->presets().size(), 3);
    QCOMPARE(pack()->presets().at(0), second);
    QVERIFY(pack()->isModified());
    settle();
    QVERIFY(firstBox.isNull());
    // Titles come from the position and not from the preset: the three that remain are numbered 0
    // to 2 again.
    QCOMPARE(titles(window), (QStringList{"Main Preset", "Preset 0", "Preset 1", "Preset 2"}));
    QVERIFY(responder.records().isEmpty());

    // Reload: new boxes for the same presets.
    QPointer<ThemePackPresetWidget> box = window->presetWidgets().at(1);
    QTest::mouseClick(buttonIn(window, "Reload"), Qt::LeftButton);
    settle();
    QVERIFY(box.isNull());
    // Reload replaces the widgets only; the preset objects in the pack stay the same.
    QCOMPARE(window->presetWidgets().at(1)->preset(), second);
}

void TestChangePresets::previewNeedsASavedPack_data()
{
    QTest::addColumn<bool>("withActiveProject");

    // Each row breaks one condition and keeps the other: here a project is active but the pack has
    // no file, in the next the pack is saved but no project is active. Both must lead to the same
    // message.
    QTest::newRow("never saved") << true;
    QTest::newRow("no active project") << false;
}

void TestChangePresets::previewNeedsASavedPack()
{
    QFETCH(bool, withActiveProject);
    DocumentManager *manager = RegistryFixture::manager();
    PresetPackSpec spec;
    spec.save = withActiveProject ? false : true;
    if (withActiveProject) {
        mPack = writePresetPack(spec);
        QVERIFY(mPack.unsaved);
        // The manager gets the plain pointer first, and the record gives up ownership only once
        // addDocument() has succeeded. If it fails, the record still deletes the pack.
        QVERIFY(manager->addDocument(mPack.unsaved.get(), false));
        (void)mPack.unsaved.release();
        QVERIFY(pack());
    } else {
        mPack = writePresetPack(spec);
        QVERIFY(manager->openDocument(mPack.path));
        manager->setActiveProject(nullptr);
    }
    manager->onChangePresets();
    ChangePresetsWidget *window = manager->changePresetsWidget();
    // At least the main box and one further preset are needed, since the click below uses box 1.
    QVERIFY(window->presetWidgets().size() >= 2);
    DialogResponder responder;
    // Queued before the click, because mouseClick() does not return while the message box waits
    // for an answer.
    responder.answer(DialogAnswer::escape());
    QTest::mouseClick(buttonIn(window->presetWidgets().at(1), "Preview"), Qt::LeftButton);
    QCOMPARE(responder.records().size(), 1);
    QCOMPARE(responder.records().at(0).title, QStringLiteral("Error"));
    QCOMPARE(responder.records().at(0).text, QStringLiteral("Please save your themepack first!"));
}

void TestChangePresets::previewOnACopy()
{
    ChangePresetsWidget *window = openWindow();
    QVERIFY(window);
    Project *active = RegistryFixture::manager()->activeProject();
    QVERIFY(active);
    // Compared after the preview to show that trying out a preset leaves the active project's
    // choice alone.
    const QString activePreset = active->usedThemePackPreset();
    QPointer<Project> shown;
    QString recorded;
    bool modal = false;
    // The click below blocks inside the modal dialog, so its inspection has to be scheduled
    // beforehand and runs from the event loop. It waits up to five seconds, because the timer may
    // fire before the dialog is up.
    QTimer::singleShot(0, this, [&] {
        (void)QTest::qWaitFor(
            [] { return qobject_cast<PreviewDialog *>(QApplication::activeModalWidget()) != nullptr; }, 5000);
        auto *dialog = qobject_cast<PreviewDialog *>(QApplication::activeModalWidget());
        // Returning here leaves `modal` false, so the check after the click fails.
        if (!dialog)
            return;
        modal = dialog->isModal();
        // Project and preset are read while the dialog is open, because neither can be asked for
        // after it closes. Escape then ends the dialog and lets the click return.
        shown = dialog->project();
        recorded = shown ? shown->usedThemePackPreset() : QString();
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    // Box 2 is preset 1, hence the expected "preset-1".
    QTest::mouseClick(buttonIn(window->presetWidgets().at(2), "Preview"), Qt::LeftButton);
    QVERIFY(modal);
    QCOMPARE(recorded, QStringLiteral("preset-1"));
    QCOMPARE(active->usedThemePackPreset(), activePreset);
    settle();
    // The project shown was a copy made for the preview, and it is destroyed with it.
    QVERIFY(shown.isNull());
    QCOMPARE(RegistryFixture::manager()->activeProject(), active);
}

void TestChangePresets::previewNavigation()
{
    ChangePresetsWidget *window = openWindow();
    QVERIFY(window);
    Project *active = RegistryFixture::manager()->activeProject();
    QString error;
    // The preview project is built directly, as input for the dialog; on failure it is null and
    // `error` holds the reason.
    Project *copy = Project::loadFromThemePack(active->documentId(), pack(), error);
    QVERIFY2(copy, qPrintable(error));
    const QList<Sheet *> sheets = copy->sheets();
    // The steps below need a sheet before and a sheet after sheets.at(1).
    QVERIFY(sheets.size() >= 3);
    QPointer<Project> guard(copy);
    {
        // The inner block ends the dialog's life before the checks that follow it. The dialog
        // takes the copy along, which `guard` confirms.
        PreviewDialog dialog(copy);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.activateWindow();
        // Shortcuts work only in the active window, so exposure alone is not enough for the key
        // presses below.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QCOMPARE(dialog.size(), QSize(1920, 1080));
        GraphicsScene *scene = dialog.scene();
        QCOMPARE(scene->displayMode(), int(GraphicsScene::OverviewMode));
        QVERIFY(!dialog.previousButton()->isEnabled());
        QVERIFY(!dialog.nextButton()->isEnabled());
        // "Back" in the overview does nothing.
        dialog.onBack();
        QCOMPARE(scene->displayMode(), int(GraphicsScene::OverviewMode));

        // Stands for picking a sheet in the overview: the scene switches to that sheet, and both
        // navigation buttons become available.
        emit scene->overviewDisplay()->displaySheet(sheets.at(1));
        QCOMPARE(scene->displayMode(), int(GraphicsScene::SingleSheetMode));
        QCOMPARE(copy->currentSheet(), sheets.at(1));
        QVERIFY(dialog.previousButton()->isEnabled() && dialog.nextButton()->isEnabled());

        // A button's shortcut clicks it a moment later.
        QTest::keyClick(&dialog, Qt::Key_Right);
        QTRY_COMPARE(copy->currentSheet(), sheets.at(2));
        QTest::keyClick(&dialog, Qt::Key_Left);
        QTRY_COMPARE(copy->currentSheet(), sheets.at(1));
        QTest::keyClick(&dialog, Qt::Key_Left);
        QTRY_COMPARE(copy->currentSheet(), sheets.at(0));
        // Before the first and after the last nothing changes.
        dialog.onPrevious();
        QCOMPARE(copy->currentSheet(), sheets.at(0));
        emit scene->overviewDisplay()->displaySheet(sheets.constLast());
        dialog.onNext();
        QCOMPARE(copy->currentSheet(), sheets.constLast());

        QTest::keyClick(&dialog, Qt::Key_Backspace);
        QTRY_COMPARE(scene->displayMode(), int(GraphicsScene::OverviewMode));
        QVERIFY(!dialog.previousButton()->isEnabled() && !dialog.nextButton()->isEnabled());

        // The close shortcut ends the dialog.
        const QKeySequence close(QKeySequence::Close);
        // A platform may bind no key to Close; the sequence is then empty and this part is
        // skipped.
        if (!close.isEmpty()) {
            QTest::keySequence(&dialog, close);
            QCOMPARE(dialog.result(), 0);
            QVERIFY(!dialog.isVisible());
        }
    }
    settle();
    QVERIFY(guard.isNull());

    // Without a project there is nothing to show: the dialog ends at once.
    PreviewDialog empty(nullptr);
    // exec() has to return by itself; a dialog that stayed open would block the test here.
    QCOMPARE(empty.exec(), 0);
    QVERIFY(!empty.isVisible());
}

void TestChangePresets::closedPackEmptiesTheWindow()
{
    ChangePresetsWidget *window = openWindow();
    QVERIFY(window);
    // All pointers are collected before the close, because afterwards the window no longer lists
    // the boxes. They are guarded, since the widgets may disappear at any point from then on.
    ThemePackPresetWidget *first = window->presetWidgets().at(1);
    QPointer<ThemePackPresetColorPicker> picker = first->findChildren<ThemePackPresetColorPicker *>().at(0);
    QPointer<ThemePackPresetImage> image = first->findChildren<ThemePackPresetImage *>().at(0);
    QPointer<PresetDeleteButton> deleteButton =
        qobject_cast<PresetDeleteButton *>(buttonIn(first, "Delete Preset"));
    QPointer<ThemePackPresetWidget> box = first;
    QPointer<QTextEdit> notes = window->developerNotesEdit();

    pack()->setModified(false);
    // The window lets go of the pack and of its boxes during the close itself; the checks that
    // follow need no event loop.
    QVERIFY(RegistryFixture::manager()->closeDocument(pack()));
    QVERIFY(!pack());
    QVERIFY(!window->themePack());
    QVERIFY(window->presetWidgets().isEmpty());
    // Until the event loop deletes them, the old widgets act on nothing.
    if (picker)
        emit picker->colorPicker()->colorChanged(QColor(Qt::green));
    // Slots and signals are called directly on the widgets that are left over. Each of these paths
    // normally reaches the pack or a preset, which no longer exists.
    if (deleteButton)
        deleteButton->onClicked();
    if (box) {
        box->clonePreset();
        box->descriptionChanged();
    }
    if (image)
        image->updateImage();
    if (notes)
        notes->setPlainText(QStringLiteral("late"));
    // The window itself stays and can still be asked to add a preset; with no pack it has nothing
    // to copy.
    window->onAddPreset();
    settle();
    QVERIFY(box.isNull() && picker.isNull() && notes.isNull());
    // Without a pack a rebuild leaves the window empty.
    window->rebuildPresetList();
    QVERIFY(window->presetWidgets().isEmpty());
}

void TestChangePresets::badPacks_data()
{
    QTest::addColumn<int>("presets");
    QTest::addColumn<int>("images");
    QTest::addColumn<int>("notesBytes");

    // The columns give the further presets, the images per preset and the length of the notes; the
    // main preset is not counted.
    QTest::newRow("30 presets") << 30 << 2 << 20;
    QTest::newRow("1 MB of notes") << 1 << 1 << 1024 * 1024;
    // A preset without images still gets its box, only without image widgets.
    QTest::newRow("no images") << 2 << 0 << 20;
}

void TestChangePresets::badPacks()
{
    QFETCH(int, presets);
    QFETCH(int, images);
    QFETCH(int, notesBytes);
    PresetPackSpec spec;
    spec.presets = presets;
    spec.images = images;
    // The notes are one unbroken run of a Latin-1 letter, so their length in characters equals
    // notesBytes, and the plain text must come back with 1,048,576 characters in the largest row.
    spec.developerNotes = QString(notesBytes, QLatin1Char('n'));
    ChangePresetsWidget *window = openWindow(spec);
    QVERIFY(window);
    // The main preset adds one box: 30 presets give 31 boxes, the last titled "Preset 29".
    QCOMPARE(window->presetWidgets().size(), presets + 1);
    QCOMPARE(window->presetWidgets().constLast()->title(), QStringLiteral("Preset %1").arg(presets - 1));
    QCOMPARE(window->developerNotesEdit()->toPlainText().size(), notesBytes);
    // The main box is included, so every box must show the same number of images.
    for (ThemePackPresetWidget *box : window->presetWidgets())
        QCOMPARE(box->findChildren<ThemePackPresetImage *>().size(), images);
    QVERIFY(!pack()->isModified());
}

// The test class is declared in a .cpp, so the moc output has to be included after it.
VELMORA_TEST_MAIN(TestChangePresets)
#include "tst_changepresets.moc"
