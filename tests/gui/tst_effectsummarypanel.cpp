// The image effect summary panel on a real editor page with a generated photo in an image box: the
// tile and button for no effects, a built-in preset, a changed preset and a user preset, the
// refresh on the shown box's effects only, the deferred summary of a hidden panel, the tile's
// painting against a reference picture, the presses that open the effect editor, and boxes
// without size, project or with a huge effect list.
#include "PanelFixture.h"
#include "ReferenceImage.h"
#include "TestMain.h"

#include "core/UserDefault.h"
#include "gui/ActionHandler.h"
#include "gui/BackgroundClickLabel.h"
#include "gui/EffectPropertyWidget.h"
#include "gui/PropertyWidgetRegistry.h"
#include "gui/SvgImageButton.h"
#include "model/ImageEffects/ImageEffect.h"
#include "model/ImageEffects/ImageEffectContainer.h"
#include "model/ImageEffects/ImageEffectFactory.h"
#include "model/ImageItem.h"
#include "model/StickerItem.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>
#include <QTranslator>
#include <QVBoxLayout>

#include <memory>

using namespace velmora::test;

namespace {

// Looks the preset up by its exact name among the factory's containers and passes over those that
// are not built in. When none matches, the caller gets a default-constructed container instead of
// an error, which is why summaryOfTheBox() checks the number of effects before it builds on the
// result.
ImageEffectContainer builtInPreset(const QString &name)
{
    for (const ImageEffectContainer &preset : ImageEffectFactory::effectContainerList()) {
        if (preset.isBuiltIn() && preset.name() == name)
            return preset;
    }
    return ImageEffectContainer();
}

// A user preset of one Sepia effect with its own threshold, which no built-in preset has.
ImageEffectContainer warmPreset(const QString &name)
{
    ImageEffectContainer preset(false, name);
    ImageEffect *sepia = ImageEffectFactory::createEffect(QStringLiteral("SepiaEffect"));
    // The property is addressed by a string. QObject::setProperty() returns false and merely adds
    // a dynamic property when the class declares none of that name, so the spelling here has to be
    // the effect's own.
    sepia->setProperty("treshhold", 0.93);
    preset.addEffect(sepia);
    return preset;
}

// The first effect of the list switched off.
ImageEffectContainer withFirstEffectOff(const ImageEffectContainer &effects)
{
    ImageEffectContainer changed(effects);
    // constFirst() requires a list with at least one effect. The callers pass the Greyscale preset
    // or the effects of a box that was just given it.
    changed.effects().constFirst()->setEnabled(false);
    return changed;
}

// Both pixmaps are brought to one format first, because QImage's comparison reports images of
// different formats as unequal even when they look the same. Two null pixmaps compare equal, so a
// match alone does not prove that there is a picture; summaryOfTheBox() tests for null separately.
bool sameImage(const QPixmap &a, const QPixmap &b)
{
    return a.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied) ==
           b.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

// Tests that need a panel call make() themselves instead of leaving it to init(), since some have
// to register user presets or install a translator before the panel is created. init() and
// cleanup() run around each data row, so a row never works with the box or panel of another.
class TestEffectSummaryPanel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void cleanupTestCase();

    void summaryOfTheBox_data();
    void summaryOfTheBox();
    void englishTexts();
    void followsTheShownBoxOnly();
    void hiddenPanelSummarisesWhenShown();
    void previewRectangle_data();
    void previewRectangle();
    void tilePainting();
    void pressesOpenTheEffectEditor();
    void boxesWithoutPicture_data();
    void boxesWithoutPicture();
    void hugeEffectList();

private:
    // The fixture with a 100 x 75 mm box holding a 400 x 300 photo, and the panel (made by class
    // name) shown in a host of the side bar's width.
    void make();
    void showPanelFor(const QList<QObject *> &objects)
    {
        panel->updateFromSelection(fixture->selectionState(objects));
    }
    // Sets the effects with undo suspended, so that preparing a box leaves no step. A test that
    // needs a step to take back calls setImageEffects() directly, as followsTheShownBoxOnly()
    // does. The project comes from the fixture, so make() must have run.
    void setEffects(ImageItem *target, const ImageEffectContainer &effects)
    {
        fixture->project()->suspendUndo();
        target->setImageEffects(effects);
        fixture->project()->resumeUndo();
    }

    // Declared before host, so that the panel would be destroyed ahead of the project in the
    // members' own destruction order too.
    std::unique_ptr<PanelFixture> fixture;
    std::unique_ptr<QWidget> host;
    // Not owned through this pointer: the layout makes the panel a child of host, which deletes
    // it. Likewise box belongs to the fixture's side, so cleanup() nulls both pointers along with
    // their owners.
    EffectPropertyWidget *panel = nullptr;
    ImageItem *box = nullptr;
    QStringList mCommands;
};

void TestEffectSummaryPanel::init()
{
    mCommands.clear();
    // The callback captures this test object, so cleanup() replaces it with an empty one. Commands
    // arrive as text with their argument, in the order they were given.
    ActionHandler::setCommandObserverForTesting(
        [this](const char *command) { mCommands.append(QString::fromLatin1(command)); });
    // A user preset left over from an earlier row could match the effects of a later one, and the
    // rows that expect "User" rely on there being none.
    UserDefault::setUserEffectPresets({}, true);
}

void TestEffectSummaryPanel::cleanup()
{
    ActionHandler::setCommandObserverForTesting({});
    // The host goes first and takes the panel with it while the box the panel follows and its
    // project still exist.
    host.reset();
    panel = nullptr;
    box = nullptr;
    fixture.reset();
}

void TestEffectSummaryPanel::cleanupTestCase()
{
    // init() clears the presets before a row, not after it, so those of the last row would
    // otherwise outlive the tests.
    UserDefault::setUserEffectPresets({}, true);
}

void TestEffectSummaryPanel::make()
{
    fixture = std::make_unique<PanelFixture>();
    QVERIFY2(fixture->isValid(), qPrintable(fixture->error()));
    fixture->showSheet(0);
    box = fixture->addBox<ImageItem>(QRectF(10, 10, 100, 75));
    QVERIFY(fixture->assignPhoto(box, QSize(400, 300)));
    host = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(host.get());
    // The registry hands out the base class. A name registered for some other widget would make
    // the cast give null, which the check below reports.
    panel = qobject_cast<EffectPropertyWidget *>(
        PropertyWidgetRegistry::create(QStringLiteral("EffectPropertyWidget")));
    QVERIFY(panel);
    layout->addWidget(panel);
    host->resize(298, 200);
    host->show();
    // The panel puts its summary off while it is hidden, so tests that read the tile right after
    // showPanelFor() need the host on the screen first.
    QVERIFY(QTest::qWaitForWindowExposed(host.get()));
    panel->setSelectionState(fixture->selectionState());
}

void TestEffectSummaryPanel::summaryOfTheBox_data()
{
    QTest::addColumn<QString>("effects");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("background");
    QTest::addColumn<bool>("preview");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QString>("button");
    // Taken from the panel class, so the table tells the two backgrounds apart without repeating
    // their paths.
    const QString none = EffectPropertyWidget::backgroundWithoutEffects();
    const QString set = EffectPropertyWidget::backgroundWithEffects();
    const int centred = int(Qt::AlignCenter);
    const int left = int(Qt::AlignLeft | Qt::AlignVCenter);
    const QString edit = QStringLiteral("Open image in effect editor");
    QTest::newRow("no effects") << "none"
                                << "" << none << false << centred << "Add Image effect";
    QTest::newRow("built-in Greyscale") << "greyscale"
                                        << "Greyscale" << set << true << left << edit;
    // The effects still come from Greyscale, but one switched-off effect is enough for the tile to
    // stop showing the preset's name.
    QTest::newRow("Greyscale with its effect switched off") << "greyscale changed"
                                                            << "User" << set << true << left << edit;
    QTest::newRow("a user preset") << "user"
                                   << "Warm" << set << true << left << edit;
    // Two matches must not count as no match: the tile shows the name "Warm" and does not fall
    // back to "User".
    QTest::newRow("two equal user presets") << "two users"
                                            << "Warm" << set << true << left << edit;
    // The box gets the same Sepia effect as in the user preset rows, but no user preset is
    // registered here. The container's own name, "Nameless", must not reach the tile.
    QTest::newRow("effects of no preset") << "unknown"
                                          << "User" << set << true << left << edit;
}

void TestEffectSummaryPanel::summaryOfTheBox()
{
    QFETCH(QString, effects);
    QFETCH(QString, text);
    QFETCH(QString, background);
    QFETCH(bool, preview);
    QFETCH(int, alignment);
    QFETCH(QString, button);
    // Registered before make(), so the presets are in place when the panel is created. The box
    // later gets a freshly built container, so a match has to come from equal values and not from
    // shared effect objects.
    if (effects == QLatin1String("user"))
        UserDefault::setUserEffectPresets({warmPreset(QStringLiteral("Warm"))}, false);
    if (effects == QLatin1String("two users"))
        UserDefault::setUserEffectPresets(
            {warmPreset(QStringLiteral("Warm")), warmPreset(QStringLiteral("Warm"))}, false);
    make();
    const ImageEffectContainer greyscale = builtInPreset(QStringLiteral("Greyscale"));
    // Fails early if the factory has no such preset, and guarantees the one effect that
    // withFirstEffectOff() needs.
    QCOMPARE(greyscale.effects().size(), 1);
    if (effects == QLatin1String("greyscale"))
        setEffects(box, greyscale);
    else if (effects == QLatin1String("greyscale changed"))
        setEffects(box, withFirstEffectOff(greyscale));
    else if (effects == QLatin1String("user") || effects == QLatin1String("two users"))
        setEffects(box, warmPreset(QStringLiteral("Warm")));
    else if (effects == QLatin1String("unknown"))
        setEffects(box, warmPreset(QStringLiteral("Nameless")));
    // Marked after the box has been prepared, so the count of zero steps below covers just the
    // selection and the summary.
    fixture->markUndo();
    showPanelFor({box});
    QCOMPARE(panel->imageBox(), box);
    BackgroundClickLabel *tile = panel->previewTile();
    QCOMPARE(tile->text(), text);
    QCOMPARE(tile->backgroundImage(), background);
    QCOMPARE(!tile->previewPixmap().isNull(), preview);
    // The expected picture is rendered from the box itself, so the comparison holds for whatever
    // the effects do to the photo.
    if (preview)
        QVERIFY(sameImage(tile->previewPixmap(), box->renderToPixmap(false)));
    QCOMPARE(int(tile->alignment()), alignment);
    QCOMPARE(panel->effectButton()->text(), button);
    QCOMPARE(fixture->stepsSinceMark(), 0);
    // The look of the tile: its size, name and cursor for the style sheet.
    QCOMPARE(tile->objectName(), QStringLiteral("effectLabel"));
    QCOMPARE(tile->height(), 70);
    QCOMPARE(tile->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(panel->effectButton()->objectName(), QStringLiteral("EffectPropertyWidgetAddEffectButton"));
    QCOMPARE(panel->effectButton()->toolTip(), QStringLiteral("add an effect to image"));
}

void TestEffectSummaryPanel::englishTexts()
{
    QTranslator english;
    QVERIFY(english.load(QStringLiteral(":/translations/Orvane_en.qm")));
    // Installed before make(), so that texts the panel sets once while it is built are translated
    // as well.
    QCoreApplication::installTranslator(&english);
    make();
    showPanelFor({box});
    QCOMPARE(panel->effectButton()->text(), QStringLiteral("Add image effect"));
    setEffects(box, builtInPreset(QStringLiteral("Greyscale")));
    // There is no new selection in between: the panel has to notice the changed effects of the
    // shown box and exchange the button's text by itself.
    QCOMPARE(panel->effectButton()->text(), QStringLiteral("Edit image effects"));
    setEffects(box, warmPreset(QStringLiteral("Nameless")));
    QCOMPARE(panel->previewTile()->text(), QStringLiteral("User"));
    // A second panel, created while the translator is active, is used for the tool tip. It has no
    // parent, hence the unique_ptr.
    std::unique_ptr<PropertyWidget> another(
        PropertyWidgetRegistry::create(QStringLiteral("EffectPropertyWidget")));
    QCOMPARE(static_cast<EffectPropertyWidget *>(another.get())->effectButton()->toolTip(),
             QStringLiteral("Add image effect"));
    // A failed comparison above returns before this line. That leaves no dangling translator,
    // because QTranslator's destructor removes it from the application too.
    QCoreApplication::removeTranslator(&english);
}

void TestEffectSummaryPanel::followsTheShownBoxOnly()
{
    make();
    ImageItem *other = fixture->addBox<ImageItem>(QRectF(150, 10, 80, 60));
    QVERIFY(fixture->assignPhoto(other, QSize(400, 300)));
    showPanelFor({box});
    QCOMPARE(panel->previewTile()->text(), QString());
    // The user's change (one step) shows at once.
    box->setImageEffects(builtInPreset(QStringLiteral("Greyscale")));
    QCOMPARE(panel->previewTile()->text(), QStringLiteral("Greyscale"));
    // Two steps now lie on the stack, "Greyscale" and the switched-off copy. The single undo below
    // takes back just the second, so the tile must return to "Greyscale" and not to the empty
    // text.
    box->setImageEffects(withFirstEffectOff(box->imageEffects()));
    QCOMPARE(panel->previewTile()->text(), QStringLiteral("User"));
    fixture->undo();
    QCOMPARE(panel->previewTile()->text(), QStringLiteral("Greyscale"));
    // The effects of another box, and other keys of the shown one, leave the tile.
    other->setImageEffects(ImageEffectContainer());
    other->setImageEffects(warmPreset(QStringLiteral("Nameless")));
    box->setRotation(5);
    QCOMPARE(panel->previewTile()->text(), QStringLiteral("Greyscale"));
    QCOMPARE(panel->effectButton()->text(), QStringLiteral("Open image in effect editor"));

    // A selection without a plain image box leaves the panel as it was and follows no box.
    auto *sticker = fixture->addBox<StickerItem>(QRectF(10, 100, 40, 40));
    showPanelFor({sticker});
    QCOMPARE(panel->imageBox(), static_cast<ImageItem *>(nullptr));
    QCOMPARE(panel->previewTile()->text(), QStringLiteral("Greyscale"));
    QVERIFY(!panel->previewTile()->previewPixmap().isNull());
    // If the panel still followed the box, emptying its effects would clear the tile's text.
    box->setImageEffects(ImageEffectContainer());
    QCOMPARE(panel->previewTile()->text(), QStringLiteral("Greyscale"));

    // A deleted box is forgotten.
    showPanelFor({other});
    QCOMPARE(panel->previewTile()->text(), QStringLiteral("User"));
    // The removal is kept off the undo stack, so that no step is recorded for an item that the
    // test deletes by hand right afterwards.
    fixture->project()->suspendUndo();
    fixture->sheet(0)->contentLayer()->removeItem(other);
    fixture->project()->resumeUndo();
    delete other;
    QCOMPARE(panel->imageBox(), static_cast<ImageItem *>(nullptr));
    // Called without a box, the summary must neither touch the deleted item nor clear the tile:
    // the last text stays.
    panel->updateSummary();
    QCOMPARE(panel->previewTile()->text(), QStringLiteral("User"));
}

void TestEffectSummaryPanel::hiddenPanelSummarisesWhenShown()
{
    make();
    showPanelFor({box});
    host->hide();
    QVERIFY(!panel->isVisible());
    // The loop runs from 0 to 4, so Greyscale is set at 0, 2 and 4 and is the final state. Five
    // changes leave one pending summary, and the tile keeps its empty text until the panel is
    // shown.
    for (int i = 0; i < 5; ++i)
        setEffects(box, i % 2 ? warmPreset(QStringLiteral("Nameless"))
                              : builtInPreset(QStringLiteral("Greyscale")));
    QVERIFY(panel->isSummaryPending());
    QCOMPARE(panel->previewTile()->text(), QString());
    host->show();
    // Checked without waiting: the pending summary has to be made while the panel is being shown,
    // not in a later event.
    QVERIFY(!panel->isSummaryPending());
    QCOMPARE(panel->previewTile()->text(), QStringLiteral("Greyscale"));
    QCOMPARE(panel->previewTile()->backgroundImage(), EffectPropertyWidget::backgroundWithEffects());
    QVERIFY(sameImage(panel->previewTile()->previewPixmap(), box->renderToPixmap(false)));
    QCOMPARE(panel->effectButton()->text(), QStringLiteral("Open image in effect editor"));
    // A selection made while hidden is summed up on showing as well.
    host->hide();
    setEffects(box, ImageEffectContainer());
    showPanelFor({box});
    host->show();
    QCOMPARE(panel->previewTile()->backgroundImage(), EffectPropertyWidget::backgroundWithoutEffects());
    QCOMPARE(panel->effectButton()->text(), QStringLiteral("Add Image effect"));
}

void TestEffectSummaryPanel::previewRectangle_data()
{
    QTest::addColumn<QSize>("label");
    QTest::addColumn<QSize>("pixmap");
    QTest::addColumn<QRect>("rect");
    // The height leaves a margin of 2 at top and bottom, 70 - 4 = 66, which gives a width of 400 *
    // 66 / 300 = 88. The right margin is 2 as well: x = 270 - 2 - 88 = 180.
    QTest::newRow("landscape in the side bar") << QSize(270, 70) << QSize(400, 300) << QRect(180, 2, 88, 66);
    // Here the width is the limit, a third of the label: 270 / 3 = 90. The height follows as 90 *
    // 100 / 900 = 10 and is centred at (70 - 10) / 2 = 30.
    QTest::newRow("wide photo") << QSize(270, 70) << QSize(900, 100) << QRect(178, 30, 90, 10);
    QTest::newRow("portrait") << QSize(270, 70) << QSize(300, 600) << QRect(235, 2, 33, 66);
    // 100 / 3 is cut to 33, so x = 100 - 2 - 33 = 65 and y = (71 - 33) / 2 = 19.
    QTest::newRow("odd sizes truncate") << QSize(100, 71) << QSize(10, 10) << QRect(65, 19, 33, 33);
    QTest::newRow("empty pixmap") << QSize(270, 70) << QSize() << QRect();
    // The margins use up the whole height, 4 - 4 = 0, and the result is a null rectangle, not one
    // with a negative size.
    QTest::newRow("label too small") << QSize(2, 4) << QSize(10, 10) << QRect();
}

void TestEffectSummaryPanel::previewRectangle()
{
    QFETCH(QSize, label);
    QFETCH(QSize, pixmap);
    QFETCH(QRect, rect);
    QCOMPARE(BackgroundClickLabel::previewRect(label, pixmap), rect);
}

void TestEffectSummaryPanel::tilePainting()
{
    BackgroundClickLabel tile;
    // Lets show() lay out and polish the label without a window appearing on the screen.
    tile.setAttribute(Qt::WA_DontShowOnScreen);
    tile.setFixedSize(270, 70);
    tile.setStyleSheet(QStringLiteral("QLabel { color: #ffffff; font-size: 14px; }"));
    QPixmap preview(400, 300);
    preview.fill(QColor(200, 30, 40));
    {
        QPainter painter(&preview);
        // A differently coloured upper left quarter makes a mirrored, turned or cropped preview
        // visible, which a plain fill would hide.
        painter.fillRect(0, 0, 200, 150, QColor(30, 160, 60));
    }
    tile.setBackgroundImage(EffectPropertyWidget::backgroundWithEffects());
    tile.setPreviewPixmap(preview);
    tile.setText(QStringLiteral("Greyscale"));
    tile.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    tile.show();
    const QImage painted = tile.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    VELMORA_COMPARE_REFERENCE_TILES(painted, "gui/reference/effect_tile");
    // The preview's corners sit at (180, 2) and (267, 67).
    QCOMPARE(painted.pixelColor(185, 6), QColor(30, 160, 60));
    QCOMPARE(painted.pixelColor(263, 63), QColor(200, 30, 40));
    QVERIFY(painted.pixelColor(178, 35) != QColor(30, 160, 60));
    QVERIFY(painted.pixelColor(269, 35) != QColor(200, 30, 40));

    // Without background path: the text alone, no preview.
    tile.setBackgroundImage(QString());
    const QImage textOnly = tile.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The preview pixmap is still set, so the missing path alone must keep it away. The area right
    // of x = 150 is free of text and includes the preview's place; sampled at every third pixel,
    // it must have one even colour.
    for (int y = 0; y < textOnly.height(); y += 3) {
        for (int x = 150; x < textOnly.width(); x += 3) {
            const QColor colour = textOnly.pixelColor(x, y);
            QVERIFY2(colour != QColor(200, 30, 40) && colour != QColor(30, 160, 60), "preview painted");
            QCOMPARE(colour, textOnly.pixelColor(150, 0));
        }
    }
}

void TestEffectSummaryPanel::pressesOpenTheEffectEditor()
{
    make();
    showPanelFor({box});
    BackgroundClickLabel *tile = panel->previewTile();
    // Two opposite corners and the centre stand for the whole tile, including the parts covered by
    // text and preview.
    const QList<QPoint> points = {QPoint(1, 1), tile->rect().center(),
                                  QPoint(tile->width() - 2, tile->height() - 2)};
    for (const QPoint &point : points) {
        mCommands.clear();
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(point), tile->mapToGlobal(QPointF(point)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        // A new QMouseEvent starts out accepted. Without this call the check after sending it
        // would pass even if the tile did nothing.
        press.ignore();
        QApplication::sendEvent(tile, &press);
        // Accepted here: the label's own handler would have ignored it.
        QVERIFY(press.isAccepted());
        // The command is expected exactly once and on the press alone, since no release is sent.
        QCOMPARE(mCommands, QStringList{QStringLiteral("onShowEffects(false)")});
    }
    mCommands.clear();
    QTest::mouseClick(panel->effectButton(), Qt::LeftButton);
    QCOMPARE(mCommands, QStringList{QStringLiteral("onShowEffects(false)")});
}

void TestEffectSummaryPanel::boxesWithoutPicture_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("box of size 0 x 0") << "empty size";
    QTest::newRow("box without project") << "no project";
}

void TestEffectSummaryPanel::boxesWithoutPicture()
{
    QFETCH(QString, kind);
    make();
    // Belongs to no project and lives on this function's stack, so it is gone before cleanup()
    // runs.
    ImageItem free;
    free.initialize(QPointF(0, 0), QSizeF(100, 80));
    ImageItem *target = &free;
    if (kind == QLatin1String("empty size")) {
        target = fixture->addBox<ImageItem>(QRectF(10, 10, 0, 0));
        setEffects(target, builtInPreset(QStringLiteral("Greyscale")));
    } else {
        // Set directly, because setEffects() would suspend the undo of a project this box is not
        // part of.
        free.setImageEffects(builtInPreset(QStringLiteral("Greyscale")));
    }
    showPanelFor({target});
    QCOMPARE(panel->imageBox(), target);
    QCOMPARE(panel->previewTile()->text(), QStringLiteral("Greyscale"));
    // Only the picture is left out: text and background are the same as for a box that can be
    // rendered.
    QVERIFY(panel->previewTile()->previewPixmap().isNull());
    QCOMPARE(panel->previewTile()->backgroundImage(), EffectPropertyWidget::backgroundWithEffects());
    // Moves the panel back to the fixture's box before the local one is destroyed.
    showPanelFor({box});
}

void TestEffectSummaryPanel::hugeEffectList()
{
    make();
    // As read from a file: a thousand effects under one name.
    ImageEffectContainer effects(false, QStringLiteral("Greyscale"));
    QList<ImageEffect *> list;
    // Even positions get Sepia and odd ones Greyscale, so the list differs from the preset whose
    // name it carries, and the tile must show "User".
    for (int i = 0; i < 1000; ++i)
        list.append(ImageEffectFactory::createEffect(i % 2 ? QStringLiteral("GreyscaleEffect")
                                                           : QStringLiteral("SepiaEffect")));
    effects.appendEffects(list);
    setEffects(box, effects);
    QCOMPARE(box->imageEffects().effects().size(), 1000);
    QElapsedTimer timer;
    timer.start();
    // No box was selected when the list was set, so the work of matching the presets and rendering
    // the preview falls into the measured time.
    showPanelFor({box});
    QCOMPARE(panel->previewTile()->text(), QStringLiteral("User"));
    QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
}

VELMORA_TEST_MAIN(TestEffectSummaryPanel)
#include "tst_effectsummarypanel.moc"
