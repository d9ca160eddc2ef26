// The tool row over a selected item, on real projects of catalogue products in an editor page:
// which buttons each kind of item shows in ordinary, automatic-layout and advent-calendar
// projects; what the buttons do after their click (queued), with the usage events they send;
// nothing once the item's graphics are gone.
#include "PanelFixture.h"
#include "TestMain.h"

#include "core/UserDefault.h"
#include "graphics/DrawingView.h"
#include "graphics/GraphicsScene.h"
#include "graphics/ImageItemGraphics.h"
#include "graphics/ItemGraphics.h"
#include "graphics/ToastGraphicsItem.h"
#include "gui/DocumentManager.h"
#include "gui/DrawingProjectWidget.h"
#include "gui/ItemWidget.h"
#include "gui/SvgImageButton.h"
#include "model/CoverSheet.h"
#include "model/EmbossingTextItem.h"
#include "model/ImageEffects/FaceDetector.h"
#include "model/ImageItem.h"
#include "model/SpineTextItem.h"
#include "model/StickerItem.h"
#include "model/TextItem.h"
#include "services/GoogleAnalyticsManager.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QUndoStack>

#include <functional>
#include <memory>

using namespace velmora::test;

namespace {

// Which item the row serves.
enum class Kind
{
    PhotoBox,
    // An image box with no photo in it. The tool row drops Edit, rotate and face detection for it,
    // and deleting it is the case that sends a usage event.
    EmptyBox,
    Sticker,
    TextBox,
    SpineText,
    // Same item class as the next kind; what differs is the on-spine flag and the sheet the item
    // is put on.
    EmbossingOnSpine,
    EmbossingElsewhere,
};

// One usage event as the sink received it. Events are kept in the order they arrive, so a test can
// compare a whole sequence.
struct Event
{
    AnalyticsCategory category;
    QString action;
    QString label;
    int value;
};

// The one product here for which make() tells cover and inner sheets apart; the poster and the
// advent calendar always use sheet 0.
const QString kBook = QStringLiteral("Premium_A4_Portrait");
const QString kPoster = QStringLiteral("Poster_A3");
const QString kAdvent = QStringLiteral("Advent_Calendar_A3_Portrait");

} // namespace

// Test data columns are stored as QVariant, so the enum has to be a known metatype. The macro has
// to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Kind)

class TestItemWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void toolRow_data();
    void toolRow();
    void emptyRowHasNoVisibleButtons();

    void slotsRunAfterTheClick();
    void goneGraphicsDoNothing_data();
    void goneGraphicsDoNothing();
    void rotateSpineText_data();
    void rotateSpineText();
    void rotateImage();
    void faceDetection_data();
    void faceDetection();
    void deleteReportsOnlyEmptyBoxes_data();
    void deleteReportsOnlyEmptyBoxes();
    void toClipboardHandsTheItem();
    void duplicateAndCut();
    void toggleItemType();

private:
    // A project of the product in an editor page that is the controller's active one, the item of
    // the kind on it (selected) and the row for its graphics.
    struct Setup
    {
        // Declared first and so destroyed last: the row goes before the fixture through which its
        // project, scene and item were reached.
        std::unique_ptr<PanelFixture> fixture;
        // Becomes null when the item is deleted. goneGraphicsDoNothing() uses that to show that
        // only the graphics went, not the item itself.
        QPointer<Item> item;
        std::unique_ptr<ItemWidget> row;
        // A plain pointer, neither owned nor tracked. After the graphics have been removed, ask
        // the row's itemGraphics() instead of this field.
        ItemGraphics *graphics = nullptr;
    };
    // Reports failure by its return value, because a check macro in a helper could end only the
    // helper. Callers wrap each call in QVERIFY.
    bool make(Setup &s, const QString &productId, Kind kind, bool autoLayout = false);
    // Finds a button by tool tip, not by object name: the two rotate buttons share the name
    // ItemWidgetToolButtonImageRotate.
    static SvgImageButton *button(ItemWidget *row, const QString &toolTip);
    QStringList actions() const;

    // Filled by the sink that make() installs, emptied by cleanup(). Two setups in one test write
    // into the same list.
    QList<Event> mEvents;
};

void TestItemWidget::initTestCase()
{
    // Several tests expect an empty event list. With analytics switched off they would pass
    // without proving anything, so the enabled state is checked once up front.
    UserDefault::setGoogleAnalyticsAllowed(true);
    QVERIFY(GoogleAnalyticsManager::instance()->isEnabled());
}

// Runs after each test function and each data row, also after a failed check, so no hook set in
// one test reaches the next.
void TestItemWidget::cleanup()
{
    // The sink captures this object and writes into mEvents; it is taken away before the list is
    // cleared.
    GoogleAnalyticsManager::setEventSinkForTesting({});
    FaceDetector::setResultForTesting(std::nullopt);
    // The Setup was a local of the test function and is destroyed by now, so the manager must not
    // keep the editor page make() gave it.
    DocumentManager::instance()->setActiveProjectWidgetForTesting(nullptr);
    mEvents.clear();
}

// Builds the project, puts one item of the kind on the right sheet, shows and selects it, then
// creates the row for its graphics. Returns false as soon as a step fails; the Setup is then only
// partly filled and must not be used.
bool TestItemWidget::make(Setup &s, const QString &productId, Kind kind, bool autoLayout)
{
    PanelSetup setup;
    setup.productId = productId;
    s.fixture = std::make_unique<PanelFixture>(setup);
    if (!s.fixture->isValid()) {
        qWarning() << s.fixture->error();
        return false;
    }
    PanelFixture &f = *s.fixture;
    // Spine texts stand on the cover, everything else on the first inner sheet of a book.
    const bool onCover = kind == Kind::SpineText || kind == Kind::EmbossingOnSpine;
    // A photo box in the book goes to sheet 1, a spine text in the book to sheet 0, and an item in
    // a poster to sheet 0 whatever its kind.
    const int sheetIndex = productId == kBook && !onCover ? 1 : 0;
    // The cover kinds need a real cover. For a product whose first sheet is something else the
    // setup fails here instead of testing a wrong case.
    if (onCover && !qobject_cast<CoverSheet *>(f.sheet(0)))
        return false;
    const QRectF rect(20, 20, 60, 40);
    switch (kind) {
    case Kind::PhotoBox: {
        auto *box = f.addBox<ImageItem>(rect, sheetIndex);
        if (!f.assignPhoto(box, QSize(120, 80)))
            return false;
        s.item = box;
        break;
    }
    case Kind::EmptyBox:
        s.item = f.addBox<ImageItem>(rect, sheetIndex);
        break;
    case Kind::Sticker:
        s.item = f.addBox<StickerItem>(rect, sheetIndex);
        break;
    case Kind::TextBox:
        s.item = f.addBox<TextItem>(rect, sheetIndex);
        break;
    case Kind::SpineText:
        s.item = f.addBox<SpineTextItem>(QRectF(0, 0, 10, 40), sheetIndex);
        break;
    case Kind::EmbossingOnSpine:
    case Kind::EmbossingElsewhere: {
        auto *text = f.addBox<EmbossingTextItem>(rect, sheetIndex);
        // The flag is part of the preparation. With undo suspended it leaves no step that a test
        // could mistake for one made by the tool row.
        f.project()->suspendUndo();
        text->setIsOnSpine(kind == Kind::EmbossingOnSpine);
        f.project()->resumeUndo();
        s.item = text;
        break;
    }
    }
    // Catalogue projects may start with automatic layout on.
    f.project()->setAutoLayoutActive(autoLayout);
    // The order matters: the sheet is shown and the item selected before its graphics are looked
    // up in the editor's scene, and the slots work on that selection.
    f.showSheet(sheetIndex);
    f.selectItems({s.item.data()});
    DocumentManager::instance()->setActiveProjectWidgetForTesting(f.editor());
    s.graphics = dynamic_cast<ItemGraphics *>(s.item->cachedGraphics(f.scene()));
    // The cast gives null both when the scene holds no graphics for the item and when they are of
    // another type. A row built on null would be an empty one.
    if (!s.graphics)
        return false;
    s.row = std::make_unique<ItemWidget>(s.graphics);
    // Installed last, so events sent while the project is built and the item selected are not
    // recorded. A second make() replaces the sink with an equal one.
    GoogleAnalyticsManager::setEventSinkForTesting(
        [this](AnalyticsCategory category, const QString &action, const QString &label, int value) {
            mEvents << Event{category, action, label, value};
        });
    return true;
}

// Returns the first button with exactly this tool tip, or null when the row has none; callers
// check the result before they click.
SvgImageButton *TestItemWidget::button(ItemWidget *row, const QString &toolTip)
{
    const QList<SvgImageButton *> buttons = row->findChildren<SvgImageButton *>();
    for (SvgImageButton *each : buttons) {
        if (each->toolTip() == toolTip)
            return each;
    }
    return nullptr;
}

QStringList TestItemWidget::actions() const
{
    QStringList names;
    for (const Event &event : mEvents)
        names << event.action;
    return names;
}

// ---- the row

void TestItemWidget::toolRow_data()
{
    QTest::addColumn<QString>("productId");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<bool>("autoLayout");
    // "tool tip:object name" in the row's order.
    QTest::addColumn<QStringList>("expected");

    const QString edit = QStringLiteral("Edit:ItemWidgetToolButtonEdit");
    // This and the next entry have the same object name but different tool tips. Comparing both
    // parts is what tells the spine rotation from the image rotation.
    const QString spin = QStringLiteral("rotate by 180°:ItemWidgetToolButtonImageRotate");
    const QString rotate = QStringLiteral("Image rotate 90:ItemWidgetToolButtonImageRotate");
    const QString duplicate = QStringLiteral("Duplicate:ItemWidgetToolButtonCopy");
    const QString cut = QStringLiteral("Cut:ItemWidgetToolButtonCut");
    const QString faces = QStringLiteral("Face Detection:ItemWidgetToolButtonToFaceDetection");
    const QString clip = QStringLiteral("To Clipboard:ItemWidgetToolButtonToClipboard");
    const QString del = QStringLiteral("Delete:ItemWidgetToolButtonDelete");
    const QString toText = QStringLiteral("Change to Text:ItemWidgetToolButtonChangteToText");
    const QString toImage = QStringLiteral("Change to Image:ItemWidgetToolButtonChangteToImage");

    // The fullest row, seven buttons. An empty box loses edit, rotate and face detection from it
    // and keeps the other four.
    QTest::newRow("photo box") << kPoster << Kind::PhotoBox << false
                               << QStringList{edit, rotate, duplicate, cut, faces, clip, del};
    QTest::newRow("empty box") << kPoster << Kind::EmptyBox << false
                               << QStringList{duplicate, cut, clip, del};
    QTest::newRow("sticker") << kPoster << Kind::Sticker << false << QStringList{duplicate, cut, clip, del};
    QTest::newRow("text box") << kPoster << Kind::TextBox << false
                              << QStringList{edit, duplicate, cut, clip, del};
    // With automatic layout a text box loses Duplicate and To Clipboard, while the photo box in
    // the next row loses only To Clipboard.
    QTest::newRow("auto layout, text box") << kBook << Kind::TextBox << true << QStringList{edit, cut, del};
    QTest::newRow("auto layout, photo box")
        << kBook << Kind::PhotoBox << true << QStringList{edit, rotate, duplicate, cut, faces, del};
    // A spine text can be neither duplicated, cut nor deleted. Embossing on the spine adds Delete,
    // and elsewhere it gets Duplicate and Cut but no rotation.
    QTest::newRow("spine text") << kBook << Kind::SpineText << false << QStringList{edit, spin};
    QTest::newRow("embossing on the spine")
        << kBook << Kind::EmbossingOnSpine << false << QStringList{edit, spin, del};
    QTest::newRow("embossing elsewhere")
        << kBook << Kind::EmbossingElsewhere << false << QStringList{edit, duplicate, cut, del};
    // Advent calendar boxes are never duplicated, cut or deleted here; in place of those buttons
    // they offer the change to the other type.
    QTest::newRow("advent, text box") << kAdvent << Kind::TextBox << false << QStringList{edit, toImage};
    QTest::newRow("advent, photo box")
        << kAdvent << Kind::PhotoBox << false << QStringList{edit, rotate, faces, toText};
    QTest::newRow("advent, empty box") << kAdvent << Kind::EmptyBox << false << QStringList{toText};
}

void TestItemWidget::toolRow()
{
    QFETCH(QString, productId);
    QFETCH(Kind, kind);
    QFETCH(bool, autoLayout);
    QFETCH(QStringList, expected);
    Setup s;
    QVERIFY(make(s, productId, kind, autoLayout));
    QCOMPARE(s.row->objectName(), QStringLiteral("ItemWidget"));
    auto *layout = qobject_cast<QHBoxLayout *>(s.row->layout());
    QVERIFY(layout);
    QStringList shown;
    // Walks the layout instead of searching for children, because the order of the buttons is part
    // of what is checked.
    for (int i = 0; i < layout->count(); ++i) {
        auto *each = qobject_cast<SvgImageButton *>(layout->itemAt(i)->widget());
        // A spacer has no widget, so a stretch or gap among the buttons fails here as well as a
        // widget of another class.
        QVERIFY(each);
        QVERIFY(each->text().isEmpty());
        QCOMPARE(each->focusPolicy(), Qt::NoFocus);
        QCOMPARE(layout->itemAt(i)->alignment(), Qt::AlignLeft);
        shown << each->toolTip() + QLatin1Char(':') + each->objectName();
    }
    // Both lists are compared as a whole: one button too many, one missing or two swapped all
    // fail.
    QCOMPARE(shown, expected);
    QCOMPARE(layout->contentsMargins(), QMargins(5, 5, 5, 5));
    QCOMPARE(layout->spacing(), 0);
    QVERIFY(s.row->hasVisibleButtons());
}

void TestItemWidget::emptyRowHasNoVisibleButtons()
{
    // Built without graphics, the row must still construct and simply count as empty.
    ItemWidget none(nullptr);
    QVERIFY(!none.hasVisibleButtons());
    // A row whose buttons are all hidden counts as empty too.
    Setup s;
    QVERIFY(make(s, kPoster, Kind::EmptyBox));
    for (QWidget *each : s.row->findChildren<SvgImageButton *>())
        each->hide();
    // make() never calls show() on the row, yet toolRow() gets true from it. Here an explicit
    // hide() on each button turns the answer to false.
    QVERIFY(!s.row->hasVisibleButtons());
}

// ---- the slots

void TestItemWidget::slotsRunAfterTheClick()
{
    Setup s;
    QVERIFY(make(s, kPoster, Kind::PhotoBox));
    auto *image = qobject_cast<ImageItem *>(s.item.data());
    const double before = image->imageRotation();
    SvgImageButton *rotate = button(s.row.get(), QStringLiteral("Image rotate 90"));
    QVERIFY(rotate);
    // click() emits its signal before it returns. With a direct connection the image would already
    // be rotated on the next line.
    rotate->click();
    // Queued: nothing has happened when the click returns.
    QCOMPARE(image->imageRotation(), before);
    QVERIFY(mEvents.isEmpty());
    // Runs the event loop until the queued slot has sent its event, or fails after the macro's
    // time limit.
    QTRY_COMPARE(actions(), QStringList{QStringLiteral("ItemMenuRotateImage")});
    QVERIFY(image->imageRotation() != before);
    QCOMPARE(mEvents.constFirst().category, AnalyticsCategory::Detailview);
    QVERIFY(mEvents.constFirst().label.isEmpty());
    QCOMPARE(mEvents.constFirst().value, -1);
}

void TestItemWidget::goneGraphicsDoNothing_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("productId");
    QTest::addColumn<QString>("toolTip");
    // Each row pairs a button with an item and product for which toolRow() expects that button;
    // otherwise the lookup would find nothing to press.
    QTest::newRow("edit") << Kind::PhotoBox << kPoster << "Edit";
    QTest::newRow("rotate image") << Kind::PhotoBox << kPoster << "Image rotate 90";
    QTest::newRow("duplicate") << Kind::PhotoBox << kPoster << "Duplicate";
    QTest::newRow("cut") << Kind::PhotoBox << kPoster << "Cut";
    QTest::newRow("face detection") << Kind::PhotoBox << kPoster << "Face Detection";
    QTest::newRow("to clipboard") << Kind::PhotoBox << kPoster << "To Clipboard";
    QTest::newRow("delete") << Kind::EmptyBox << kPoster << "Delete";
    QTest::newRow("rotate spine text") << Kind::SpineText << kBook << "rotate by 180°";
    QTest::newRow("change to text") << Kind::EmptyBox << kAdvent << "Change to Text";
}

void TestItemWidget::goneGraphicsDoNothing()
{
    QFETCH(Kind, kind);
    QFETCH(QString, productId);
    QFETCH(QString, toolTip);
    Setup s;
    QVERIFY(make(s, productId, kind));
    SvgImageButton *pressed = button(s.row.get(), toolTip);
    QVERIFY(pressed);
    // Both counts are taken before the click, so anything the queued slot might still do shows up
    // as a difference.
    const int steps = s.fixture->undoStack()->count();
    const qsizetype requests = DocumentManager::instance()->itemClipboardRequests().size();
    pressed->click();
    // The graphics go before the queued slot runs (the selection changed, the page was rebuilt).
    s.item->removeAllGraphics();
    // processEvents() alone would not carry out these deferred deletions. Asking for this one
    // event type also leaves the queued slot call waiting, so the graphics are surely gone before
    // it runs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!s.row->itemGraphics());
    // Now the waiting slot runs and finds no graphics. The second pass delivers whatever the first
    // one may have posted.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QVERIFY(mEvents.isEmpty());
    QCOMPARE(s.fixture->undoStack()->count(), steps);
    QCOMPARE(DocumentManager::instance()->itemClipboardRequests().size(), requests);
    // The item is still there, so the slot did nothing because of the missing graphics and not
    // because its item was deleted.
    QVERIFY(s.item);
}

void TestItemWidget::rotateSpineText_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<bool>("onCover");
    QTest::newRow("spine text") << Kind::SpineText << true;
    QTest::newRow("embossing on the spine") << Kind::EmbossingOnSpine << true;
    // Here the row still has its rotate button, but at the time of the call the item is on sheet
    // 1, which has no spine to turn.
    QTest::newRow("embossing on the spine, moved to a page") << Kind::EmbossingOnSpine << false;
}

void TestItemWidget::rotateSpineText()
{
    QFETCH(Kind, kind);
    QFETCH(bool, onCover);
    Setup s;
    QVERIFY(make(s, kBook, kind));
    auto *cover = qobject_cast<CoverSheet *>(s.fixture->sheet(0));
    QVERIFY(cover);
    if (!onCover) {
        // The row was built for a spine text; its sheet is no cover by the time of the click.
        Project *project = s.fixture->project();
        // Moving the item is preparation too: recorded as a step, it would mix with what the slot
        // does.
        project->suspendUndo();
        cover->contentLayer()->removeItem(s.item);
        s.fixture->sheet(1)->contentLayer()->addItem(s.item);
        project->resumeUndo();
    }
    const bool before = cover->spineTextRotatedBy180();
    s.fixture->markUndo();
    // Called directly and not through the button, so the result can be checked on the next line
    // without an event loop.
    s.row->onRotateSpineText();
    if (!onCover) {
        QCOMPARE(cover->spineTextRotatedBy180(), before);
        QCOMPARE(s.fixture->stepsSinceMark(), 0);
        QVERIFY(mEvents.isEmpty());
        return;
    }
    // The rotation is a property of the cover and not of the text item, so both kinds of spine
    // text turn the same flag.
    QCOMPARE(cover->spineTextRotatedBy180(), !before);
    QCOMPARE(s.fixture->stepTextsSinceMark(), QStringList{QStringLiteral("Spine text rotated by 180°")});
    QCOMPARE(actions(), QStringList{QStringLiteral("ItemMenuRotateSpineTextBy180")});
    s.fixture->undo();
    QCOMPARE(cover->spineTextRotatedBy180(), before);
}

void TestItemWidget::rotateImage()
{
    Setup s;
    QVERIFY(make(s, kPoster, Kind::PhotoBox));
    s.fixture->markUndo();
    s.row->onRotateImage();
    QCOMPARE(s.fixture->stepTextsSinceMark(), QStringList{QStringLiteral("Rotate 90 Degrees")});
    QCOMPARE(actions(), QStringList{QStringLiteral("ItemMenuRotateImage")});
}

void TestItemWidget::faceDetection_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("toast");
    // State 2 stands for a search that found nothing, state 3 for one that found a face; only the
    // second gives a centre.
    QTest::newRow("no face") << 2 << true;
    QTest::newRow("a face") << 3 << false;
}

void TestItemWidget::faceDetection()
{
    QFETCH(int, state);
    QFETCH(bool, toast);
    Setup s;
    QVERIFY(make(s, kPoster, Kind::PhotoBox));
    FaceDetector::Result result;
    result.state = state;
    if (state == 3)
        result.center = QPointF(0.2, 0.3);
    FaceDetector::setResultForTesting(result);
    // Forced: it runs even with face detection switched off.
    UserDefault::setUseFaceDetection(false);
    s.fixture->markUndo();
    s.row->onFaceDetection();
    QCOMPARE(actions(), QStringList{QStringLiteral("ItemMenuFaceDetection")});
    // Called on the spot so that the list can be const. The scene hands out plain graphics items,
    // hence the cast for each of them.
    const QList<ToastGraphicsItem *> toasts = [&] {
        QList<ToastGraphicsItem *> found;
        for (QGraphicsItem *each : s.fixture->scene()->items()) {
            if (auto *t = dynamic_cast<ToastGraphicsItem *>(each))
                found << t;
        }
        return found;
    }();
    if (toast) {
        QCOMPARE(toasts.size(), 1);
        QCOMPARE(toasts.constFirst()->message(), QStringLiteral("No Face detected !"));
        QCOMPARE(toasts.constFirst()->holdTime(), 1500.0);
        QCOMPARE(s.fixture->stepsSinceMark(), 0);
    } else {
        QVERIFY(toasts.isEmpty());
        // A found face changes the photo in one undoable step; a failed search shows the message
        // and leaves the undo stack alone. The usage event is sent in both cases.
        QCOMPARE(s.fixture->stepTextsSinceMark(), QStringList{QStringLiteral("Face Detection")});
    }
}

void TestItemWidget::deleteReportsOnlyEmptyBoxes_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QStringList>("events");
    QTest::newRow("empty box") << Kind::EmptyBox << QStringList{QStringLiteral("ItemMenuDelete")};
    QTest::newRow("photo box") << Kind::PhotoBox << QStringList();
}

void TestItemWidget::deleteReportsOnlyEmptyBoxes()
{
    QFETCH(Kind, kind);
    QFETCH(QStringList, events);
    Setup s;
    QVERIFY(make(s, kPoster, kind));
    s.fixture->markUndo();
    s.row->onDelete();
    QStringList itemEvents;
    // The delete command may send events of other names. Only those with the ItemMenu prefix are
    // compared, so the photo box can expect an empty list.
    for (const Event &event : std::as_const(mEvents)) {
        if (event.action.startsWith(QLatin1String("ItemMenu")))
            itemEvents << event.action;
    }
    QCOMPARE(itemEvents, events);
    // The command ran on the selection: a step for the empty box (removed) or the photo (emptied).
    QCOMPARE(s.fixture->stepsSinceMark(), 1);
}

void TestItemWidget::toClipboardHandsTheItem()
{
    Setup s;
    QVERIFY(make(s, kPoster, Kind::TextBox));
    // The request list belongs to a manager shared by all tests and may already hold entries, so
    // the check is for one more than before.
    const qsizetype before = DocumentManager::instance()->itemClipboardRequests().size();
    s.row->onAddToClipboard();
    const QList<QStringList> requests = DocumentManager::instance()->itemClipboardRequests();
    QCOMPARE(requests.size(), before + 1);
    QCOMPARE(requests.constLast(), QStringList{s.item->uniqueId()});
    QVERIFY(actions().contains(QStringLiteral("ItemMenuAddToClipboard")));
}

void TestItemWidget::duplicateAndCut()
{
    Setup s;
    QVERIFY(make(s, kPoster, Kind::TextBox));
    Layer *layer = s.item->sheet()->contentLayer();
    const qsizetype count = layer->items().size();
    s.row->onCopy();
    QCOMPARE(layer->items().size(), count + 1);
    QVERIFY(actions().contains(QStringLiteral("ItemMenuCopy")));

    // A second project, so that cutting does not work on the page that just received a copy. The
    // event of the copy is still in mEvents, hence contains() and not a full comparison.
    Setup t;
    QVERIFY(make(t, kPoster, Kind::TextBox));
    Layer *other = t.item->sheet()->contentLayer();
    QVERIFY(other->items().contains(t.item.data()));
    t.row->onCut();
    // Also holds if the cut deleted the item: the pointer is then null and the layer does not
    // contain it.
    QVERIFY(!other->items().contains(t.item.data()));
    QVERIFY(actions().contains(QStringLiteral("ItemMenuCut")));
}

void TestItemWidget::toggleItemType()
{
    Setup s;
    QVERIFY(make(s, kAdvent, Kind::EmptyBox));
    Layer *layer = s.item->sheet()->contentLayer();
    s.fixture->markUndo();
    s.row->onToggleItemType();
    QCOMPARE(s.fixture->stepsSinceMark(), 1);
    // The change of type puts a different object on the page, so the text is searched for in the
    // layer and not through s.item.
    bool hasText = false;
    for (Item *each : layer->items())
        hasText = hasText || qobject_cast<TextItem *>(each);
    QVERIFY(hasText);
    // No usage event of its own.
    QVERIFY(!actions().join(QLatin1Char(' ')).contains(QLatin1String("ItemMenu")));
}

// The Q_OBJECT class stands in this source file, so its generated moc code has to be included
// here, after the class.
VELMORA_TEST_MAIN(TestItemWidget)
#include "tst_itemwidget.moc"
