// The drop actors of the editor scene: which actor takes a drag where, with which drop action, and
// which drop handler the drop goes to; page parts, fill targets, guides, sheets and bad input.
#include "DropTestSupport.h"
#include "EditorFixture.h"
#include "TestMain.h"

#include "core/UserDefault.h"
#include "graphics/DragDropActor.h"
#include "graphics/DrawingView.h"
#include "graphics/DropState.h"
#include "graphics/GraphicsScene.h"
#include "graphics/ImageItemGraphics.h"
#include "graphics/OverviewDisplayGraphics.h"
#include "graphics/SheetGraphics.h"
#include "graphics/SheetOrbit.h"
#include "model/BackgroundImageItem.h"
#include "model/Layer.h"
#include "model/MaterialCoverSheet.h"
#include "model/ReferenceLine.h"
#include "util/DragManager.h"

#include <QGraphicsSceneDragDropEvent>
#include <QMimeData>
#include <QPointer>
#include <QTest>

#include <cmath>
#include <limits>

using namespace velmora::test;

// Simulates drags over an editor page and checks, for the upper and the lower drop actor, which
// one accepts, the drop action it answers, the drop state it works out and the handler it names
// after the drop. A typical test builds a DropPage, opens it, sends enter, move, leave or drop
// events with mime data made for the case, and compares the actors' public state. The upper actor
// is the usual taker, and the lower one gets what the upper refuses, such as clipboard items and
// the rims of boxes. The preview setting and the DragManager are shared across tests, so what a
// test changes there has to be undone afterwards.
class TestDropActor : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this slot by its name after each test function, and after each data row of a
    // function that has rows, also when the test failed.
    void cleanup();

    // Qt Test pairs a slot with the one of the same name plus "_data", so the two must be renamed
    // together or the test runs without its rows.
    void decisionSummary_data();
    void decisionSummary();
    void adventCalendarRefusesClipboardItems();
    void materialCoverRefusesAllButItemsSheetsAndGuides_data();
    void materialCoverRefusesAllButItemsSheetsAndGuides();
    void coversWithoutAutoLayout_data();
    void coversWithoutAutoLayout();

    void pagePosition_data();
    void pagePosition();

    void photoAddresses_data();
    void photoAddresses();
    void albumEntriesWithoutAddress();
    void filesOverATextBox_data();
    void filesOverATextBox();

    void fillTargets();
    void dropGoesWhereLetGoWhileEditing_data();
    void dropGoesWhereLetGoWhileEditing();
    void fillTargetsInTheOverview();

    void contentDragOverItsOwnBox_data();
    void contentDragOverItsOwnBox();

    void guidesOnlyInTheSingleSheetView();
    void guideSnapping_data();
    void guideSnapping();

    void sheetDrags_data();
    void sheetDrags();
    void sheetMarkerFollowsTheIndexOnly();

    void leaveDropAndEndOfDragClearBothActors();
    void dropEndsTheDragBeforeTheHandler();
    void everyMoveTellsTheDragManager();

    void badInput();
    void vanishedObjectsAreEmptyDrags();
};

void TestDropActor::cleanup()
{
    // The setting lives in a singleton and outlives the test. A row that failed early with preview
    // mode on would otherwise make the next tests see their drags refused.
    UserDefault::instance()->setPreviewDrawingMode(false);
    // An empty step takes out the function a test installed. That function captures locals of the
    // test by reference, so it must not stay installed after the test returns.
    DragManager::setExecStepForTesting({});
}

// ---- the decision summary

void TestDropActor::decisionSummary_data()
{
    // A row names its drag and its place as text. DragObjects::make() and placeNamed() turn these
    // into mime data and a scene point, so a new name has to be known there as well.
    QTest::addColumn<QString>("drag");
    QTest::addColumn<QString>("place");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("autoLayoutProject");
    QTest::addColumn<bool>("preview");
    // The taker is "upper", "lower" or "none". With "none" the action column is not compared, and
    // the handler must be empty.
    QTest::addColumn<QString>("taker");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("handler");

    const int none = Qt::NoModifier;
    const int ctrl = Qt::ControlModifier;
    // Moves are proposed, so a row whose action is Move without saying so kept the proposal.
    QTest::newRow("preview mode") << "photos"
                                  << "photo centre" << none << false << true << "none"
                                  << int(Qt::IgnoreAction) << "";
    // Clipboard items go to the lower actor in this row and the next two, whether the point is on
    // the page or on a box and whether automatic layout is active or not.
    QTest::newRow("items, free layout")
        << "items"
        << "left page" << none << false << false << "lower" << int(Qt::MoveAction) << "dropClipboardItems";
    QTest::newRow("items over a box")
        << "items"
        << "photo centre" << none << false << false << "lower" << int(Qt::MoveAction) << "dropClipboardItems";
    QTest::newRow("items, automatic layout")
        << "items"
        << "left page" << none << true << false << "lower" << int(Qt::MoveAction) << "dropClipboardItems";
    QTest::newRow("new guide on the sheet")
        << "new guide"
        << "left page" << none << false << false << "upper" << int(Qt::MoveAction) << "dropReferenceLine";
    // A guide that does not exist yet is refused beyond the sheet, while an existing one is still
    // accepted there. The two drags differ in nothing else in these four rows.
    QTest::newRow("new guide off the sheet")
        << "new guide"
        << "off sheet" << none << false << false << "none" << int(Qt::IgnoreAction) << "";
    QTest::newRow("guide on the sheet")
        << "guide"
        << "left page" << none << false << false << "upper" << int(Qt::MoveAction) << "dropReferenceLine";
    // The Link action is what sets the existing guide apart when it is let go off the sheet. The
    // handler is the same as on the sheet.
    QTest::newRow("guide off the sheet")
        << "guide"
        << "off sheet" << none << false << false << "upper" << int(Qt::LinkAction) << "dropReferenceLine";
    // The same photos on the same box take two paths: in the middle they fill the box, at its rim
    // they start automatic layout, as they do on the bare page.
    QTest::newRow("photos, middle of a box") << "photos"
                                             << "photo centre" << none << false << false << "upper"
                                             << int(Qt::CopyAction) << "dropPhotosOnImageBoxes";
    QTest::newRow("photos, rim of a box") << "photos"
                                          << "photo rim" << none << false << false << "upper"
                                          << int(Qt::CopyAction) << "dropPhotosWithAutoLayout";
    QTest::newRow("photos, page") << "photos"
                                  << "left page" << none << false << false << "upper" << int(Qt::CopyAction)
                                  << "dropPhotosWithAutoLayout";
    QTest::newRow("photos, off the sheet")
        << "photos"
        << "off sheet" << none << false << false << "none" << int(Qt::IgnoreAction) << "";
    QTest::newRow("content onto another box")
        << "content"
        << "empty centre" << none << false << false << "upper" << int(Qt::MoveAction) << "dropImageContent";
    QTest::newRow("content onto another box, Ctrl")
        << "content"
        << "empty centre" << ctrl << false << false << "upper" << int(Qt::CopyAction) << "dropImageContent";
    // The photo's own half and the other half differ: on the other half its content is handled
    // like new photos with automatic layout, while on the same half without a box the drag is
    // refused (see the row "content, same half, no box").
    QTest::newRow("content to the other half") << "content"
                                               << "right page" << none << false << false << "upper"
                                               << int(Qt::CopyAction) << "dropPhotosWithAutoLayout";
    // At the rim the upper actor lets the content go and the lower one takes it with the same
    // handler as in the middle. Control turns Move into Copy in both places.
    QTest::newRow("content onto the rim of another box")
        << "content"
        << "empty rim" << none << false << false << "lower" << int(Qt::MoveAction) << "dropImageContent";
    QTest::newRow("content onto the rim of another box, Ctrl")
        << "content"
        << "empty rim" << ctrl << false << false << "lower" << int(Qt::CopyAction) << "dropImageContent";
    QTest::newRow("content, same half, no box")
        << "content"
        << "left page" << none << false << false << "none" << int(Qt::IgnoreAction) << "";
    // Both sticker rows end in the same handler, so only the action tells a drop on an existing
    // sticker (Link) from one on the page (Copy).
    QTest::newRow("sticker onto a sticker")
        << "sticker"
        << "sticker centre" << none << false << false << "upper" << int(Qt::LinkAction) << "dropStickers";
    QTest::newRow("sticker onto the page")
        << "sticker"
        << "left page" << none << false << false << "upper" << int(Qt::CopyAction) << "dropStickers";
    QTest::newRow("text, middle of a text box")
        << "text"
        << "text centre" << none << false << false << "upper" << int(Qt::MoveAction) << "dropText";
    // As with image content, the rim of a text box is left to the lower actor. Unlike photos, text
    // needs a box: on the bare page it is refused.
    QTest::newRow("text, rim of a text box")
        << "text"
        << "text rim" << none << false << false << "lower" << int(Qt::MoveAction) << "dropText";
    QTest::newRow("text, page") << "text"
                                << "left page" << none << false << false << "none" << int(Qt::IgnoreAction)
                                << "";
    QTest::newRow("background onto the page")
        << "background"
        << "left page" << none << false << false << "upper" << int(Qt::MoveAction) << "dropBackground";
    // The handler is the same as on the page. The action changes from Move to Copy when the point
    // is on a box.
    QTest::newRow("background onto a box")
        << "background"
        << "photo centre" << none << false << false << "upper" << int(Qt::CopyAction) << "dropBackground";
}

// Translates the place column into scene coordinates. An unknown name gives the default point (0,
// 0) and no error, so the spelling in the rows must match the keys exactly.
QPointF placeNamed(const QString &place)
{
    // Built on the first call and kept for the later rows, as the points are constants of the test
    // page.
    static const QHash<QString, QPointF> places = {
        {QStringLiteral("photo centre"), photoCentre()},     {QStringLiteral("photo rim"), photoRim()},
        {QStringLiteral("empty centre"), emptyCentre()},     {QStringLiteral("empty rim"), emptyRim()},
        {QStringLiteral("text centre"), textCentre()},       {QStringLiteral("text rim"), textRim()},
        {QStringLiteral("sticker centre"), stickerCentre()}, {QStringLiteral("left page"), leftPage()},
        {QStringLiteral("right page"), rightPage()},         {QStringLiteral("off sheet"), offSheet()},
    };
    return places.value(place);
}

// Runs one row in two steps: the enter decides taker and action, and the drop at the same point
// decides the handler.
void TestDropActor::decisionSummary()
{
    QFETCH(QString, drag);
    QFETCH(QString, place);
    QFETCH(int, modifiers);
    QFETCH(bool, autoLayoutProject);
    QFETCH(bool, preview);
    QFETCH(QString, taker);
    QFETCH(int, action);
    QFETCH(QString, handler);

    DropPage page;
    QVERIFY(page.open());
    if (autoLayoutProject)
        page.editor.project.setAutoLayoutActive(true);
    // Has to be set before the enter event, because the actors decide there whether they take the
    // drag.
    UserDefault::instance()->setPreviewDrawingMode(preview);
    DragObjects objects;
    const auto data = objects.make(drag, page.photo);
    const QPointF point = placeNamed(place);
    const auto mods = Qt::KeyboardModifiers(modifiers);

    const EditorFixture::DropAnswer answer = page.enter(point, data.get(), mods);
    QCOMPARE(page.taker(), taker);
    // The accepted flag of the event and the taker must agree: an actor cannot hold the drag while
    // the event says it was refused.
    QCOMPARE(answer.accepted, taker != QLatin1String("none"));
    if (answer.accepted)
        QCOMPARE(int(answer.dropAction), action);

    page.drop(point, data.get(), mods);
    // With the taker "none" this picks the lower actor, whose handler must then be empty like the
    // one in the row.
    DragDropActor *actor = taker == QLatin1String("upper") ? page.upper() : page.lower();
    QCOMPARE(actor->lastDropHandler(), handler);
    // When the lower actor took the drop, the upper one must not have run a handler too, or the
    // drop would be carried out twice.
    if (taker == QLatin1String("lower"))
        QCOMPARE(page.upper()->lastDropHandler(), QString());
}

// On a project whose editing is locked, clipboard items are refused on the left page, where the
// decision summary has the lower actor take them.
void TestDropActor::adventCalendarRefusesClipboardItems()
{
    DropPage page(dropSetup(31, Sheet::Poster));
    QVERIFY(page.open());
    // Checks the precondition first. If this product were not locked, a refusal further down would
    // have some other cause.
    QVERIFY(page.editor.project.isEditingLocked());
    DragObjects objects;
    const auto data = objects.make(QStringLiteral("items"));
    QVERIFY(!page.enter(leftPage(), data.get()).accepted);
    QCOMPARE(page.taker(), QStringLiteral("none"));
    // Sends the drop although the enter was refused, to show that no handler runs even then.
    page.drop(leftPage(), data.get());
    QCOMPARE(page.lower()->lastDropHandler(), QString());
}

void TestDropActor::materialCoverRefusesAllButItemsSheetsAndGuides_data()
{
    QTest::addColumn<QString>("drag");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("photos") << "photos" << false;
    QTest::newRow("sticker") << "sticker" << false;
    QTest::newRow("background") << "background" << false;
    QTest::newRow("text") << "text" << false;
    QTest::newRow("items") << "items" << true;
    QTest::newRow("guide") << "new guide" << true;
}

// Puts a MaterialCoverSheet into the project and tries one kind of drag per row over its box. Only
// the accepted flag is compared, not the taker or the handler.
void TestDropActor::materialCoverRefusesAllButItemsSheetsAndGuides()
{
    QFETCH(QString, drag);
    QFETCH(bool, accepted);
    EditorSetup setup = dropSetup(3, Sheet::Cover);
    // The setup calls this function to make the sheet, because the case needs this subclass and
    // not a plain Sheet.
    setup.makeSheet = [] {
        auto *cover = new MaterialCoverSheet;
        cover->initializeCover(QSizeF(195, 300), QRectF(0, 0, 195, 300), 10);
        return cover;
    };
    DropPage page(setup);
    QVERIFY(page.editor.isValid());
    // Makes sure the factory was really used. With a plain Sheet the refusals below would be
    // tested on the wrong class.
    QCOMPARE(page.editor.sheet()->metaObject()->className(), "MaterialCoverSheet");
    page.editor.addBox<ImageItem>(QStringLiteral("box"), QRectF(30, 30, 120, 90));
    // The box was added by hand just before, so the page is opened with false here.
    QVERIFY(page.open(false));
    QVERIFY(page.editor.scene->sheetGraphicsAt(leftPage()));
    DragObjects objects;
    const auto data = objects.make(drag);
    QCOMPARE(page.enter(photoCentre(), data.get()).accepted, accepted);
}

void TestDropActor::coversWithoutAutoLayout_data()
{
    QTest::addColumn<int>("productKind");
    QTest::addColumn<int>("sheetType");
    QTest::addColumn<bool>("expectAutoLayout");
    // The exception needs both the product and the sheet type: product 3 refuses automatic layout
    // on its cover but allows it on a double page, and product 1 allows it on its cover.
    QTest::newRow("book cover") << 1 << int(Sheet::Cover) << true;
    QTest::newRow("material cover book, cover") << 3 << int(Sheet::Cover) << false;
    QTest::newRow("material cover book, page") << 3 << int(Sheet::DoublePage) << true;
    QTest::newRow("real photo plus, cover") << 10 << int(Sheet::Cover) << false;
    QTest::newRow("flat book plus, cover") << 19 << int(Sheet::Cover) << false;
}

// Photos on the covers of three products never start automatic layout: on an image box they go
// into the box through the lower actor, on the page background they become the background.
void TestDropActor::coversWithoutAutoLayout()
{
    QFETCH(int, productKind);
    QFETCH(int, sheetType);
    QFETCH(bool, expectAutoLayout);
    DropPage page(dropSetup(productKind, sheetType));
    Sheet *sheet = page.editor.sheet();
    // The background image covers the whole 400 by 300 sheet, so a point beside the boxes lies on
    // it and can find it as a background target.
    auto *background = new BackgroundImageItem;
    background->initialize(QPointF(0, 0), QSizeF(400, 300));
    page.editor.project.suspendUndo();
    sheet->backgroundLayer()->addItem(background);
    page.editor.project.resumeUndo();
    QVERIFY(page.open());
    const auto photos = albumPhotos();

    // The rim is the telling place: in the middle of a box photos fill it anyway, while at the rim
    // they normally start automatic layout.
    page.enter(photoRim(), photos.get());
    if (expectAutoLayout) {
        QCOMPARE(page.taker(), QStringLiteral("upper"));
        QVERIFY(page.upper()->dropState().autoLayout);
        page.drop(photoRim(), photos.get());
        QCOMPARE(page.upper()->lastDropHandler(), QStringLiteral("dropPhotosWithAutoLayout"));
        // The second half of the test is about photos becoming the background, which applies only
        // to the covers that refuse automatic layout.
        return;
    }
    QCOMPARE(page.taker(), QStringLiteral("lower"));
    QVERIFY(!page.lower()->dropState().autoLayout);
    // value(0) gives a null pointer for an empty list where at(0) would stop the program, so a
    // missing target shows up as an ordinary failed comparison.
    QCOMPARE(page.lower()->dropState().fillTargets.value(0), page.photo);
    page.drop(photoRim(), photos.get());
    QCOMPARE(page.lower()->lastDropHandler(), QStringLiteral("dropPhotosOnImageBoxes"));

    // The first page has already received a drop, so the background case starts on a fresh page of
    // the same kind.
    DropPage again(dropSetup(productKind, sheetType));
    auto *secondBackground = new BackgroundImageItem;
    secondBackground->initialize(QPointF(0, 0), QSizeF(400, 300));
    again.editor.project.suspendUndo();
    again.editor.sheet()->backgroundLayer()->addItem(secondBackground);
    again.editor.project.resumeUndo();
    QVERIFY(again.open());
    const EditorFixture::DropAnswer answer = again.enter(leftPage(), photos.get());
    QCOMPARE(again.taker(), QStringLiteral("lower"));
    QVERIFY(answer.accepted);
    QVERIFY(again.lower()->dropState().backgroundTarget);
    again.drop(leftPage(), photos.get());
    QCOMPARE(again.lower()->lastDropHandler(), QStringLiteral("dropBackground"));
}

// ---- page parts

void TestDropActor::pagePosition_data()
{
    QTest::addColumn<int>("sheetType");
    QTest::addColumn<int>("productKind");
    // The halves column is the answer of pagePosition(true), the thirds column that of
    // pagePosition(false), one entry for each of the three points.
    QTest::addColumn<QList<int>>("halves");
    QTest::addColumn<QList<int>>("thirds");

    const int F = DataTypes::FullPage;
    const int L = DataTypes::LeftPage;
    const int R = DataTypes::RightPage;
    // x at 0.3, 0.5 and 0.7 of the width.
    QTest::newRow("cover") << int(Sheet::Cover) << 1 << QList<int>{L, R, R} << QList<int>{L, F, R};
    QTest::newRow("double page") << int(Sheet::DoublePage) << 1 << QList<int>{L, R, R} << QList<int>{L, F, R};
    QTest::newRow("first and last") << int(Sheet::FirstAndLast) << 1 << QList<int>{L, R, R}
                                    << QList<int>{L, F, R};
    // Sheets without backgrounds of their own per page take the outer thirds on the whole one.
    QTest::newRow("single cover") << int(Sheet::SingleCover) << 1 << QList<int>{L, R, R}
                                  << QList<int>{F, F, F};
    // A first page counts as a right page and a last page as a left one wherever the point is, so
    // their halves do not depend on x.
    QTest::newRow("first page") << int(Sheet::FirstPage) << 1 << QList<int>{R, R, R} << QList<int>{F, F, F};
    QTest::newRow("last page") << int(Sheet::LastPage) << 1 << QList<int>{L, L, L} << QList<int>{F, F, F};
    QTest::newRow("back cover") << int(Sheet::BackCover) << 1 << QList<int>{F, F, F} << QList<int>{F, F, F};
    QTest::newRow("poster") << int(Sheet::Poster) << 1 << QList<int>{F, F, F} << QList<int>{F, F, F};
    QTest::newRow("canvas") << int(Sheet::Canvas) << 1 << QList<int>{F, F, F} << QList<int>{F, F, F};
    // The covers of products 27 and 28 are one whole by halves but still split by thirds. The
    // double page of product 27 splits both ways, so the exception belongs to the cover and not to
    // the product.
    QTest::newRow("signature flat cover")
        << int(Sheet::Cover) << 27 << QList<int>{F, F, F} << QList<int>{L, F, R};
    QTest::newRow("cube flat cover") << int(Sheet::Cover) << 28 << QList<int>{F, F, F} << QList<int>{L, F, R};
    QTest::newRow("signature flat double page")
        << int(Sheet::DoublePage) << 27 << QList<int>{L, R, R} << QList<int>{L, F, R};
}

void TestDropActor::pagePosition()
{
    QFETCH(int, sheetType);
    QFETCH(int, productKind);
    QFETCH(QList<int>, halves);
    QFETCH(QList<int>, thirds);
    DropPage page(dropSetup(productKind, sheetType));
    QVERIFY(page.open(false));
    // On the 400 wide sheet the points are x = 120, 200 and 280. By halves the middle, 200,
    // already belongs to the right page. By thirds the limits are about 133 and 267, so 120 is
    // left, 200 the full page and 280 right.
    const QList<double> fractions{0.3, 0.5, 0.7};
    for (int i = 0; i < fractions.size(); ++i) {
        // The state is filled by hand, without a drag event, so that only the computation of the
        // page part is tested. It needs the scene, the point and the sheet under it.
        DropState state;
        state.scene = page.editor.scene;
        state.scenePos = QPointF(400 * fractions.at(i), 150);
        // Also writes the point in sheet coordinates to sheetPos.
        state.sheetGraphics = page.editor.scene->sheetGraphicsAt(state.scenePos, &state.sheetPos);
        QVERIFY(state.sheetGraphics);
        QCOMPARE(int(state.pagePosition(true)), halves.at(i));
        QCOMPARE(int(state.pagePosition(false)), thirds.at(i));
        // Automatic layout works on halves, so the flag overrides the argument: on a double page x
        // = 200 gave the full page by thirds and now gives the right page.
        state.autoLayout = true;
        QCOMPARE(int(state.pagePosition(false)), halves.at(i));
    }
}

// ---- photos

void TestDropActor::photoAddresses_data()
{
    QTest::addColumn<QList<QUrl>>("urls");
    QTest::addColumn<int>("photos");
    // The suffix is compared without regard to case.
    QTest::newRow("upper-case suffix") << QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/p/A.JPG"))} << 1;
    QTest::newRow("png and jpeg") << QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/p/a.png")),
                                                 QUrl::fromLocalFile(QStringLiteral("/p/b.jpeg"))}
                                  << 2;
    QTest::newRow("only pdf") << QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/p/a.pdf"))} << 0;
    // One file that is no photo does not spoil the drag; it is left out and the rest counts.
    QTest::newRow("pdf among photos") << QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/p/a.pdf")),
                                                     QUrl::fromLocalFile(QStringLiteral("/p/b.jpg"))}
                                      << 1;
    QTest::newRow("no suffix") << QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/p/photo"))} << 0;
    // Addresses on the net are judged by scheme and host, not by suffix: this one has none and
    // still counts, while plain http counts only for this machine.
    QTest::newRow("https") << QList<QUrl>{QUrl(QStringLiteral("https://photos.example/a"))} << 1;
    QTest::newRow("http to this machine")
        << QList<QUrl>{QUrl(QStringLiteral("http://127.0.0.1:8080/a.jpg"))} << 1;
    QTest::newRow("http to another host")
        << QList<QUrl>{QUrl(QStringLiteral("http://photos.example/a.jpg"))} << 0;
    QTest::newRow("other scheme") << QList<QUrl>{QUrl(QStringLiteral("ftp://photos.example/a.jpg")),
                                                 QUrl(QStringLiteral("javascript:alert(1)"))}
                                  << 0;
    QTest::newRow("empty") << QList<QUrl>{QUrl()} << 0;
    // Equal addresses are not merged, so the same file twice makes two photos.
    QTest::newRow("duplicates") << QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/p/a.jpg")),
                                               QUrl::fromLocalFile(QStringLiteral("/p/a.jpg"))}
                                << 2;
}

// A drag from the file manager counts local files by their suffix and, of other addresses, only
// those the image manager loads; a drag of nothing else is refused.
void TestDropActor::photoAddresses()
{
    QFETCH(QList<QUrl>, urls);
    QFETCH(int, photos);
    DropPage page;
    QVERIFY(page.open());
    QMimeData data;
    data.setUrls(urls);
    const EditorFixture::DropAnswer answer = page.enter(leftPage(), &data);
    QCOMPARE(answer.accepted, photos > 0);
    // An accepted photo drag is read from the upper actor, which takes it on the page. A refused
    // one is read from the lower actor, which must have found no photo either.
    const DragDropActor *actor = photos > 0 ? page.upper() : page.lower();
    QCOMPARE(int(actor->dropState().urls.size()), photos);
    // Addresses from outside go into urls. The references are for album entries that have only a
    // name.
    QVERIFY(actor->dropState().imageRefs.isEmpty());
}

void TestDropActor::filesOverATextBox_data()
{
    QTest::addColumn<QList<QUrl>>("urls");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("intoText");
    QTest::addColumn<int>("photos");
    QTest::newRow("a photo file") << QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/p/a.jpg"))} << QString()
                                  << true << false << 1;
    QTest::newRow("only a pdf file") << QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/p/a.pdf"))}
                                     << QString() << false << false << 0;
    QTest::newRow("plain text") << QList<QUrl>() << QStringLiteral("Summer") << true << true << 0;
    // The link counts as one photo by its https address, yet it comes with text of its own, so the
    // text box takes it as text. Both can be set in the state at once.
    QTest::newRow("a web link with its text")
        << QList<QUrl>{QUrl(QStringLiteral("https://photos.example/page"))}
        << QStringLiteral("https://photos.example/page") << true << true << 1;
}

// A file manager's drag answers as text too (the files' addresses); over a text box it is still a
// drag of files.
void TestDropActor::filesOverATextBox()
{
    QFETCH(QList<QUrl>, urls);
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(bool, intoText);
    QFETCH(int, photos);
    DropPage page;
    QVERIFY(page.open());
    QMimeData data;
    // Setting an empty list would still announce the address format, and the plain text row would
    // no longer be plain text.
    if (!urls.isEmpty())
        data.setUrls(urls);
    if (!text.isEmpty())
        data.setText(text);
    const EditorFixture::DropAnswer answer = page.enter(textCentre(), &data);
    QCOMPARE(answer.accepted, accepted);
    const DropState &state = page.upper()->dropState();
    QCOMPARE(state.targetText != nullptr, intoText);
    QCOMPARE(int(state.urls.size()), photos);
}

// Shows how album entries are sorted: an address wins over a name, a name alone becomes a
// reference, and an entry with neither is dropped.
void TestDropActor::albumEntriesWithoutAddress()
{
    DropPage page;
    QVERIFY(page.open());
    ImageDragEntry withUrl;
    withUrl.url = QUrl::fromLocalFile(QStringLiteral("/p/a.jpg"));
    withUrl.name = QStringLiteral("ignored");
    ImageDragEntry withName;
    withName.name = QStringLiteral("ref-1");
    ImageDragMimeData data({withUrl, withName, ImageDragEntry()});
    QVERIFY(page.enter(photoCentre(), &data).accepted);
    const DropState &state = page.upper()->dropState();
    QCOMPARE(state.urls, QList<QUrl>{withUrl.url});
    QCOMPARE(state.imageRefs, QList<QString>{QStringLiteral("ref-1")});
    // Addresses and references count together: one of each makes two photos, which fill the box
    // under the point and the next empty one.
    QCOMPARE(state.fillTargets, (QList<ImageItem *>{page.photo, page.empty}));
}

// ---- fill targets

void TestDropActor::fillTargets()
{
    DropPage page;
    QVERIFY(page.open());
    // Stickers and background images are no targets, filled boxes neither.
    auto *filled = page.editor.addBox<ImageItem>(QStringLiteral("filled"), QRectF(160, 250, 30, 30));
    // The box is empty when it is added. The mark makes it filled, so the walk has to pass it by.
    setHasImage(filled);
    auto *background = new BackgroundImageItem;
    background->initialize(QPointF(0, 0), QSizeF(400, 300));
    page.editor.project.suspendUndo();
    page.editor.sheet()->backgroundLayer()->addItem(background);
    page.editor.project.resumeUndo();

    const auto photos = albumPhotos(3);
    QVERIFY(page.enter(photoCentre(), photos.get()).accepted);
    // Three photos find only two targets. The box under the point is taken first although it
    // already has an image; the boxes after it must be empty.
    QCOMPARE(page.upper()->dropState().fillTargets, (QList<ImageItem *>{page.photo, page.empty}));

    // On an empty box the walk starts with it and leaves it out of the rest.
    QVERIFY(page.move(emptyCentre(), photos.get()).accepted);
    // The first box is missing here because it has an image and is no longer under the point, so a
    // single target is left for three photos.
    QCOMPARE(page.upper()->dropState().fillTargets, (QList<ImageItem *>{page.empty}));

    // The walk stops at the photo count.
    for (int i = 0; i < 3; ++i)
        page.editor.addBox<ImageItem>(QStringLiteral("more%1").arg(i), QRectF(160 + 10 * i, 10, 8, 8));
    // Five boxes could take a photo by now, the one under the point and four empty ones, but two
    // photos use only the first two.
    const auto two = albumPhotos(2);
    page.move(photoCentre(), two.get());
    QCOMPARE(page.upper()->dropState().fillTargets, (QList<ImageItem *>{page.photo, page.empty}));
}

void TestDropActor::dropGoesWhereLetGoWhileEditing_data()
{
    QTest::addColumn<QString>("edited");
    QTest::newRow("nothing edited") << QString();
    QTest::newRow("a text box edited") << "text";
    QTest::newRow("another image box edited") << "empty";
}

// A box in edit mode takes every press, but photos dragged from the album go into the box they
// are let go over.
void TestDropActor::dropGoesWhereLetGoWhileEditing()
{
    QFETCH(QString, edited);
    DropPage page;
    QVERIFY(page.open());
    if (!edited.isEmpty()) {
        // The cast gives both branches the type Item *. Without it the conditional has two
        // unrelated pointer types and does not compile.
        Item *item = edited == QLatin1String("text") ? static_cast<Item *>(page.text) : page.empty;
        auto *graphics = dynamic_cast<ItemGraphics *>(item->graphics(page.editor.scene));
        QVERIFY(graphics);
        page.editor.scene->setEditingItemGraphics(graphics, QPointF(), false);
        // Confirms that edit mode is on. Otherwise the row would pass without testing anything
        // beyond the first one.
        QCOMPARE(page.editor.scene->editingItemGraphics(), graphics);
    }
    const auto photos = albumPhotos(1);
    QVERIFY(page.enter(photoCentre(), photos.get()).accepted);
    const DropState &state = page.upper()->dropState();
    QVERIFY(!state.autoLayout);
    QVERIFY(state.targetImage);
    QCOMPARE(state.targetImage->item(), static_cast<Item *>(page.photo));
    // With one photo the list is exactly the box under the point, and the box being edited does
    // not push itself in front.
    QCOMPARE(state.fillTargets, QList<ImageItem *>{page.photo});
}

// Three sheets each have an empty box, and the first two have a filled one as well. The same three
// photos are dragged over the same box in both views, so only the view makes the difference.
void TestDropActor::fillTargetsInTheOverview()
{
    DropPage page(dropSetup(1, Sheet::DoublePage, 3));
    ImageItem *first = page.editor.addBox<ImageItem>(QStringLiteral("first"), QRectF(30, 30, 200, 150), 0);
    setHasImage(first);
    ImageItem *firstEmpty = page.editor.addBox<ImageItem>(QStringLiteral("e0"), QRectF(250, 30, 100, 100), 0);
    ImageItem *secondFilled =
        page.editor.addBox<ImageItem>(QStringLiteral("f1"), QRectF(30, 30, 100, 100), 1);
    setHasImage(secondFilled);
    ImageItem *secondEmpty =
        page.editor.addBox<ImageItem>(QStringLiteral("e1"), QRectF(250, 30, 100, 100), 1);
    page.editor.addBox<ImageItem>(QStringLiteral("e2"), QRectF(250, 30, 100, 100), 2);
    QVERIFY(page.editor.show());
    const auto photos = albumPhotos(3);

    // Single-sheet view: only the page under the point.
    page.editor.setDisplayMode(GraphicsScene::SingleSheetMode);
    page.editor.pinCurrentSheet(1.0);
    // The point (100, 75) is the middle of the 200 by 150 box, away from its rim, where automatic
    // layout would start instead.
    page.enter(page.editor.scenePointOf(first, QPointF(100, 75)), photos.get());
    QCOMPARE(page.upper()->dropState().fillTargets, (QList<ImageItem *>{first, firstEmpty}));
    // Ends the first drag before the display mode changes, so that the overview starts with a new
    // enter and no leftover state.
    page.editor.dragLeave(DropPage::input(photos.get(), Qt::NoModifier, Qt::CopyAction));

    // Overview: the third photo goes to the first empty box of a following sheet.
    page.editor.setDisplayMode(GraphicsScene::OverviewMode);
    // Lets the events queued by the mode change run before positions are read from the scene.
    QCoreApplication::processEvents();
    ItemGraphics *graphics = page.editor.graphicsOf(first);
    QVERIFY(graphics);
    // The box lies elsewhere and at another size in the overview, so its middle is taken from its
    // graphics again.
    const QPointF point = graphics->mapToScene(graphics->boundingRect().center());
    page.enter(point, photos.get());
    // The walk goes on to the second sheet, skips the filled box there and takes the empty one.
    // That makes three targets for three photos, so the third sheet is not reached.
    QCOMPARE(page.upper()->dropState().fillTargets, (QList<ImageItem *>{first, firstEmpty, secondEmpty}));
}

// A photo dragged back over its own box is accepted (the drop then changes nothing) and shows no
// badge.
void TestDropActor::contentDragOverItsOwnBox_data()
{
    QTest::addColumn<int>("sheetType");
    QTest::newRow("double page") << int(Sheet::DoublePage);
    // a cover's halves are laid out apart: the photo stays on its own half
    QTest::newRow("cover") << int(Sheet::Cover);
    QTest::newRow("single cover") << int(Sheet::SingleCover);
}

// Drags the content of a box over the same box and lets it go there.
void TestDropActor::contentDragOverItsOwnBox()
{
    QFETCH(int, sheetType);
    DropPage page(dropSetup(1, sheetType));
    QVERIFY(page.open());
    ImageItemContentDragMimeData data(page.photo);
    QVERIFY(page.enter(photoCentre(), &data).accepted);
    QCOMPARE(page.taker(), QStringLiteral("upper"));
    QVERIFY(page.upper()->dropState().isContentMove());
    // The upper actor must see a move within the box and not fall back to automatic layout, which
    // would treat the photo as a new one.
    QVERIFY(!page.upper()->dropState().autoLayout);
    QVERIFY(page.upper()->dropState().outlinePaths.isEmpty());
    QVERIFY(page.upper()->indicatorItems().isEmpty());
    page.drop(photoCentre(), &data);
    QCOMPARE(page.upper()->lastDropHandler(), QStringLiteral("dropImageContent"));
    // The handler runs, but the box must still have its image: source and target are the same, so
    // clearing the source after the move would lose it.
    QVERIFY(page.photo->hasImage());
}

// ---- guides

void TestDropActor::guidesOnlyInTheSingleSheetView()
{
    DropPage page;
    QVERIFY(page.open(false));
    DragObjects objects;
    const auto data = objects.make(QStringLiteral("new guide"));
    for (int mode : {int(GraphicsScene::OverviewMode), int(GraphicsScene::EffectMode)}) {
        page.editor.setDisplayMode(mode);
        // Without this check a mode that could not be set would leave the single sheet view in
        // place, and the result would say nothing about the mode meant.
        QCOMPARE(page.editor.scene->displayMode(), mode);
        // Each mode lays the scene out anew, so the point is taken from the middle of the viewport
        // and not from the fixed places of the page.
        const QPointF point = page.editor.view->mapToScene(page.editor.view->viewport()->rect().center());
        QVERIFY(!page.enter(point, data.get()).accepted);
        QVERIFY(page.upper()->indicatorItems().isEmpty());
        page.editor.dragLeave(DropPage::input(data.get(), Qt::NoModifier, Qt::MoveAction));
    }
}

void TestDropActor::guideSnapping_data()
{
    QTest::addColumn<double>("y");
    // The snapped place is compared, not the place of the mouse. The two are equal where nothing
    // is near enough.
    QTest::addColumn<double>("expected");
    QTest::addColumn<bool>("inside");
    // Box A: 47.5, 57.5, 67.5; box B: 52.5, 82.5, 112.5; the sheet 0, 150, 300.
    QTest::newRow("far from every line") << 100.0 << 100.0 << true;
    // The distance is 47.5 - 45.0 = 2.5, which still snaps. At 44.9 in the next row it is 2.6, and
    // the guide stays where it is.
    QTest::newRow("exactly at the distance") << 45.0 << 47.5 << true;
    QTest::newRow("just beyond the distance") << 44.9 << 44.9 << true;
    // 50.0 is 2.5 away from both 47.5 and 52.5, and the line found first wins. At 51.0 the
    // distances are 3.5 and 1.5, so the later line is taken.
    QTest::newRow("equal distances: the first line") << 50.0 << 47.5 << true;
    QTest::newRow("nearer the later line") << 51.0 << 52.5 << true;
    // The mouse is 2 above the sheet, but the guide snaps to its top edge at 0 and so counts as
    // inside.
    QTest::newRow("sheet top from outside") << -2.0 << 0.0 << true;
    QTest::newRow("outside the snap distance") << -3.0 << -3.0 << false;
}

// A guide snaps to the nearest line within 2.5 (included); "inside" follows the snapped place.
void TestDropActor::guideSnapping()
{
    QFETCH(double, y);
    QFETCH(double, expected);
    QFETCH(bool, inside);
    DropPage page;
    // A box gives three lines: top, middle and bottom. This one runs from 47.5 to 67.5 with its
    // middle at 57.5; the next one runs from 52.5 to 112.5 with its middle at 82.5.
    page.editor.addBox<ImageItem>(QStringLiteral("a"), QRectF(10, 47.5, 20, 20));
    page.editor.addBox<ImageItem>(QStringLiteral("b"), QRectF(300, 52.5, 20, 60));
    QVERIFY(page.open(false));
    DragObjects objects;
    const auto data = objects.make(QStringLiteral("guide"));
    // x = 175 lies beside both boxes (10 to 30 and 300 to 320), so only y matters.
    const EditorFixture::DropAnswer answer = page.enter(QPointF(175, y), data.get());
    const DropState &state = page.upper()->dropState();
    QCOMPARE(state.referenceLinePos, expected);
    QCOMPARE(state.referenceLineInside, inside);
    QVERIFY(answer.accepted);
    // An existing guide is accepted inside and outside alike, and the action tells the drop which
    // of the two it was.
    QCOMPARE(answer.dropAction, inside ? Qt::MoveAction : Qt::LinkAction);
}

// ---- sheets

void TestDropActor::sheetDrags_data()
{
    QTest::addColumn<int>("pageCountMax");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("action");
    QTest::newRow("move") << 400 << int(Qt::NoModifier) << true << int(Qt::MoveAction);
    QTest::newRow("copy") << 400 << int(Qt::ControlModifier) << true << int(Qt::CopyAction);
    // Four double pages make 8 pages, so a maximum of 8 leaves no room. A move keeps the count and
    // is allowed; a copy would need 10 and is refused.
    QTest::newRow("move at the page count") << 8 << int(Qt::NoModifier) << true << int(Qt::MoveAction);
    QTest::newRow("copy beyond the page count")
        << 8 << int(Qt::ControlModifier) << false << int(Qt::IgnoreAction);
}

// With Control the insert index must allow more sheets, without it a move to that place.
void TestDropActor::sheetDrags()
{
    QFETCH(int, pageCountMax);
    QFETCH(int, modifiers);
    QFETCH(bool, accepted);
    QFETCH(int, action);
    EditorSetup setup = dropSetup(1, Sheet::DoublePage, 4);
    setup.productPageMin = 2;
    setup.productPageMax = pageCountMax;
    DropPage page(setup);
    QVERIFY(page.editor.show());
    page.editor.setDisplayMode(GraphicsScene::OverviewMode);
    QCoreApplication::processEvents();
    OverviewDisplayGraphics *overview = page.editor.scene->overviewDisplay();
    const QList<Sheet *> dragged{page.editor.sheet(1)};
    const QPointF point = pointOfInsertIndex(overview, 3);
    // Rules out that the helper found no point for index 3, which would make the drag run at the
    // scene's origin.
    QVERIFY(!point.isNull());
    const auto mods = Qt::KeyboardModifiers(modifiers);

    SheetDragMimeData data(dragged);
    // Link is proposed on purpose: neither Move nor Copy can then be just the proposal handed
    // back.
    const EditorFixture::DropAnswer answer = page.enter(point, &data, mods, Qt::LinkAction);
    QCOMPARE(answer.accepted, accepted);
    // A refused sheet drag keeps no index, so that no marker and no later drop can use it.
    QCOMPARE(page.upper()->dropState().insertIndex, accepted ? 3 : -1);
    if (accepted)
        QCOMPARE(int(answer.dropAction), action);
    page.drop(point, &data, mods, Qt::LinkAction);
    QCOMPARE(page.upper()->lastDropHandler(), accepted ? QStringLiteral("dropSheets") : QString());

    // Nowhere between tiles: the index is -1 and the drag is refused.
    QVERIFY(!page.enter(QPointF(-5000, -5000), &data, mods).accepted);
}

// Counts how often the overview's marker is updated during one drag. Moves that keep the insert
// index must not cause an update, and the end of the drag must cause one.
void TestDropActor::sheetMarkerFollowsTheIndexOnly()
{
    EditorSetup setup = dropSetup(1, Sheet::DoublePage, 4);
    setup.productPageMin = 2;
    DropPage page(setup);
    QVERIFY(page.editor.show());
    page.editor.setDisplayMode(GraphicsScene::OverviewMode);
    QCoreApplication::processEvents();
    OverviewDisplayGraphics *overview = page.editor.scene->overviewDisplay();
    // Points of two different insert indexes.
    const QList<QPointF> points{pointOfInsertIndex(overview, 2), pointOfInsertIndex(overview, 3)};
    QVERIFY(!points.at(0).isNull() && !points.at(1).isNull());
    SheetDragMimeData data({page.editor.sheet(1)});
    // Later counts are compared with this one, so updates made while the overview was being built
    // do not matter.
    const int before = overview->dragIndicatorUpdateCountForTesting();
    QVERIFY(page.enter(points.at(0), &data).accepted);
    QCOMPARE(overview->dragIndicatorUpdateCountForTesting(), before + 1);
    page.move(points.at(0) + QPointF(0.5, 0), &data);
    page.move(points.at(0), &data);
    // Half a unit to the side and back stays within the same insert index, so the count is still
    // one above the start.
    QCOMPARE(overview->dragIndicatorUpdateCountForTesting(), before + 1);
    page.move(points.at(1), &data);
    QCOMPARE(overview->dragIndicatorUpdateCountForTesting(), before + 2);
    page.editor.dragLeave(DropPage::input(&data, Qt::NoModifier, Qt::MoveAction));
    // The leave is an update of its own, as it takes the marker away: one for the enter, one for
    // the new index, one for the leave.
    QCOMPARE(overview->dragIndicatorUpdateCountForTesting(), before + 3);
    QCOMPARE(page.upper()->dropState().insertIndex, -1);
}

// ---- lifecycle

void TestDropActor::leaveDropAndEndOfDragClearBothActors()
{
    DropPage page;
    QVERIFY(page.open());
    const auto photos = albumPhotos(2);
    // Nothing may be left in either actor: no badges, no outlines, no pending action and no child
    // items in the scene.
    auto bothEmpty = [&page] {
        for (DragDropActor *actor : {page.upper(), page.lower()}) {
            if (!actor->indicatorItems().isEmpty() || !actor->dropState().outlinePaths.isEmpty() ||
                actor->dropState().hasAction() || !actor->childItems().isEmpty())
                return false;
        }
        return true;
    };
    const EditorFixture::DragInput input = DropPage::input(photos.get(), Qt::NoModifier, Qt::CopyAction);

    // Leave.
    page.enter(photoCentre(), photos.get());
    // Checks that there is something to clear; without it the test would also pass if the actor
    // never showed anything.
    QVERIFY(!page.upper()->indicatorItems().isEmpty());
    page.editor.dragLeave(input);
    QVERIFY(bothEmpty());

    // The preview message of both refusing actors goes with the leave too.
    UserDefault::instance()->setPreviewDrawingMode(true);
    page.enter(photoCentre(), photos.get());
    QVERIFY(!page.upper()->indicatorItems().isEmpty());
    QVERIFY(!page.lower()->indicatorItems().isEmpty());
    page.editor.dragLeave(input);
    QVERIFY(bothEmpty());
    // ... and with the end of the drag.
    page.enter(photoCentre(), photos.get());
    QVERIFY(!page.lower()->indicatorItems().isEmpty());
    // Stands for a drag that ends without a leave or a drop reaching the scene. The signal alone
    // must clear both actors.
    emit DragManager::instance()->dragFinished();
    QVERIFY(bothEmpty());
    // Preview mode refuses the drag, so it has to be off again before the drop below can be taken.
    UserDefault::instance()->setPreviewDrawingMode(false);

    // Drop.
    page.enter(photoCentre(), photos.get());
    page.drop(photoCentre(), photos.get());
    QVERIFY(bothEmpty());
}

// Records the state at the moment dragFinished is sent and compares it with the state after the
// drop.
void TestDropActor::dropEndsTheDragBeforeTheHandler()
{
    DropPage page;
    QVERIFY(page.open());
    const auto photos = albumPhotos(2);
    page.enter(photoCentre(), photos.get());
    QVERIFY(!page.upper()->indicatorItems().isEmpty());
    int ends = 0;
    bool clearedFirst = false;
    // The starting text is neither empty nor the name of a handler, so a signal that never came
    // cannot be mistaken for one that came before the handler.
    QString handlerAtEnd = QStringLiteral("unset");
    const QMetaObject::Connection connection =
        QObject::connect(DragManager::instance(), &DragManager::dragFinished, [&] {
            ++ends;
            clearedFirst =
                page.upper()->indicatorItems().isEmpty() && page.lower()->indicatorItems().isEmpty();
            handlerAtEnd = page.upper()->lastDropHandler();
        });
    page.drop(photoCentre(), photos.get());
    // The DragManager outlives this test and the function holds references to its locals, so a
    // later dragFinished would write to variables that are gone.
    QObject::disconnect(connection);
    QCOMPARE(ends, 1);
    QVERIFY(clearedFirst);
    // No handler had run when the drag ended. The name appears only afterwards, so the handler
    // starts with the indicators already cleared.
    QCOMPARE(handlerAtEnd, QString());
    QCOMPARE(page.upper()->lastDropHandler(), QStringLiteral("dropPhotosOnImageBoxes"));
}

// The drag manager hears every enter and move, refused ones too: its cursor flag follows the
// accepted action of the last one.
void TestDropActor::everyMoveTellsTheDragManager()
{
    DropPage page;
    QVERIFY(page.open());
    QList<bool> found;
    // Takes the place of the blocking drag loop: the function gets the drag that the manager built
    // and sends the events of a user moving the mouse.
    DragManager::setExecStepForTesting([&](QDrag *drag, Qt::DropActions, Qt::DropAction) {
        const QMimeData *data = drag->mimeData();
        page.enter(emptyCentre(), data, Qt::ControlModifier);
        found << DragManager::instance()->cursorFound();
        page.move(offSheet(), data, Qt::ControlModifier);
        found << DragManager::instance()->cursorFound();
        page.move(emptyCentre(), data, Qt::ControlModifier);
        found << DragManager::instance()->cursorFound();
        // The drag ends without a drop, so the content of the box stays as it was.
        return Qt::IgnoreAction;
    });
    auto *graphics = qobject_cast<ImageItemGraphics *>(page.editor.graphicsOf(page.photo));
    QVERIFY(graphics);
    // Runs the function above before it returns, so the three flags are complete at the
    // comparison.
    DragManager::instance()->startImageItemContentDrag(graphics);
    // The second move is off the sheet and refused, which turns the flag off. The third is over
    // the empty box again and turns it back on, so a refusal is not remembered.
    QCOMPARE(found, (QList<bool>{true, false, true}));
}

// ---- bad input

void TestDropActor::badInput()
{
    DropPage page;
    QVERIFY(page.open());
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const auto photos = albumPhotos(3);
    for (const QPointF &point : {QPointF(nan, 10), QPointF(10, inf), QPointF(-inf, nan)}) {
        // The event is built by hand and given straight to analyseDrag(), so the point that is not
        // finite reaches the analysis unchanged and is not first turned into a view position.
        QGraphicsSceneDragDropEvent event(QEvent::GraphicsSceneDragMove);
        event.setScenePos(point);
        event.setMimeData(photos.get());
        const DropState state = page.upper()->analyseDrag(&event);
        // A point with even one coordinate that is not finite gives a state without action, so
        // nothing is drawn or dropped from it.
        QVERIFY(!state.hasAction());
        QVERIFY(state.outlinePaths.isEmpty());
    }

    // Data of another program that names our formats without being our record.
    for (const QString &format : {QStringLiteral("application/velmora.drag.imageData"),
                                  QStringLiteral("application/velmora.drag.sheet"),
                                  QStringLiteral("application/velmora.drag.referenceLine")}) {
        QMimeData foreign;
        foreign.setData(format, QByteArray(64, '\xff'));
        // A real photo drag is accepted at this place, so the refusal comes from the data and not
        // from the point.
        QVERIFY(!page.enter(photoCentre(), &foreign).accepted);
        page.editor.dragLeave(DropPage::input(&foreign, Qt::NoModifier, Qt::CopyAction));
    }

    // 10,000 addresses, empty ones and duplicates among them: the walk stops at the boxes.
    QList<QUrl> urls;
    // Every third address is empty, 3334 of 10,000, which leaves 6666. The file names repeat after
    // 100.
    for (int i = 0; i < 10000; ++i)
        urls << (i % 3 == 0 ? QUrl() : QUrl::fromLocalFile(QStringLiteral("/p/%1.jpg").arg(i % 100)));
    QMimeData many;
    many.setUrls(urls);
    QVERIFY(page.enter(photoCentre(), &many).accepted);
    // Only the empty addresses are left out; repeated ones are counted each time.
    QCOMPARE(page.upper()->dropState().photoCount(), 6666);
    QCOMPARE(page.upper()->dropState().fillTargets, (QList<ImageItem *>{page.photo, page.empty}));
}

// Builds drags that refer to objects, deletes the objects while the mime data still exists, and
// checks that such a drag is refused and leads to no handler.
void TestDropActor::vanishedObjectsAreEmptyDrags()
{
    DropPage page;
    QVERIFY(page.open());
    // The dragged box is an extra one, so the boxes of the page itself stay valid for the rest of
    // the test.
    auto *box = page.editor.addBox<ImageItem>(QStringLiteral("gone"), QRectF(160, 250, 30, 30));
    ImageItemContentDragMimeData content(box);
    auto *pack = new ThemePack;
    StickerDragMimeData sticker(QStringLiteral("abc"), pack);
    auto *sheet = new Sheet;
    SheetDragMimeData sheets({sheet});
    auto *entryItem = new TextItem;
    auto *entry = new ItemClipboardEntry(entryItem);
    ItemDragMimeData items({entry});
    page.editor.project.suspendUndo();
    // The box has to leave its layer before it is deleted, or the sheet would keep a pointer to
    // it.
    page.editor.sheet()->contentLayer()->removeItem(box);
    page.editor.project.resumeUndo();
    delete box;
    delete pack;
    delete sheet;
    // The entry is made from the item, so it goes first and does not refer to a deleted item in
    // between.
    delete entry;
    delete entryItem;
    for (const QMimeData *data :
         std::initializer_list<const QMimeData *>{&content, &sticker, &sheets, &items}) {
        QVERIFY(!page.enter(emptyCentre(), data).accepted);
        QCOMPARE(page.taker(), QStringLiteral("none"));
        // The drop is sent in spite of the refusal. Neither actor may run a handler, as it would
        // work on an object that is gone.
        page.drop(emptyCentre(), data);
        QCOMPARE(page.upper()->lastDropHandler(), QString());
        QCOMPARE(page.lower()->lastDropHandler(), QString());
    }
}

// The class with Q_OBJECT is defined in this source file and not in a header, so the generated moc
// file has to be included here; without it the program does not link.
VELMORA_TEST_MAIN(TestDropActor)
#include "tst_dropactor.moc"
