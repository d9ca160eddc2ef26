// The look commands of the edit command handler on an editor page, run with the Edit menu's
// entries as senders: copying a box's look, pasting the held image style and effects and the
// held text style onto the scopes, the designer's transfer to boxes of the same type, and held
// styles that do not read back.
#include "EditCommandPage.h"
#include "PairTranslator.h"
#include "TestMain.h"

#include "core/ApplicationConstants.h"
#include "core/UserDefault.h"
#include "model/BackgroundImageItem.h"
#include "model/DefaultImageItemStyle.h"
#include "model/DefaultTextItemStyle.h"
#include "model/EmbossingTextItem.h"
#include "model/ImageEffects/ImageEffect.h"
#include "model/ImageEffects/ImageEffectFactory.h"
#include "model/ItemGroup.h"
#include "model/StickerItem.h"
#include "model/TextItem.h"
#include "util/ApplicationClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QSet>

using namespace velmora::test;
using H = ActionHandler;

namespace {

ApplicationClipboard *clipboard()
{
    return ApplicationClipboard::instance();
}

// A missing item or a style of another kind gives an invalid colour. Two such results are equal,
// so boxes without a fill can still be compared before and after a command.
QColor fillOf(const Item *item)
{
    const auto *style = item ? qobject_cast<const DefaultItemStyle *>(item->itemStyle()) : nullptr;
    return style ? style->fillColor() : QColor();
}

// -1 stands for a missing box or style. No test uses it as a size, so it cannot be mistaken for a
// pasted one.
double pointSizeOf(const TextItem *item)
{
    return item && item->textItemStyle() ? item->textItemStyle()->format().fontPointSize() : -1;
}

QStringList effectClassesOf(const ImageItem *box)
{
    QStringList names;
    // The container stays in a local for the whole loop, because the loop works with pointers to
    // the effects it holds.
    const ImageEffectContainer effects = box->imageEffects();
    for (const ImageEffect *effect : effects.effects())
        names.append(QString::fromLatin1(effect->metaObject()->className()));
    return names;
}

ImageEffectContainer greyscale()
{
    ImageEffectContainer effects;
    effects.addEffect(ImageEffectFactory::createEffect(QStringLiteral("GreyscaleEffect")));
    return effects;
}

// Puts an image style of that fill (and, when asked, the greyscale effect) into the clipboard.
void holdImageLook(const QColor &fill, bool withEffects)
{
    DefaultImageItemStyle style;
    style.initDefaults();
    style.setFillColor(fill);
    // The parts are set between begin() and commit(), so style and effects are put into the
    // clipboard together.
    clipboard()->begin();
    clipboard()->setImageStyle(&style);
    // The effects are set in both cases. The empty container replaces effects from an earlier
    // call, so a style can be held without any.
    clipboard()->setImageEffects(withEffects ? greyscale() : ImageEffectContainer());
    clipboard()->commit();
    // The content flags follow at this refresh. Without it a test could still see the flags of the
    // previous content.
    clipboard()->updateFromSystemClipboard();
}

void holdTextLook(double pointSize)
{
    DefaultTextItemStyle style;
    style.initDefaults();
    // Starts from the default format and changes only the size, so the point size is what tells
    // the held style from the others.
    QTextCharFormat format = style.format();
    format.setFontPointSize(pointSize);
    style.setFormat(format);
    clipboard()->begin();
    clipboard()->setTextStyle(&style);
    clipboard()->commit();
    clipboard()->updateFromSystemClipboard();
}

// A style whose written element names another class: one the factory does not know, or one that
// is no item style.
class StrayImageStyle : public DefaultImageItemStyle
{
    Q_OBJECT

public:
    explicit StrayImageStyle(const QString &name) : mName(name) {}
    // The name is what the held style is read back by. With a foreign name the write succeeds and
    // the reading yields no style, the state that heldStyleThatDoesNotReadBack() needs.
    QString className() const override { return mName; }

private:
    QString mName;
};

// Two poster sheets: on the first the boxes "a" and "b", a group holding "grouped", a sticker
// and a text box; on the second "far". Every image box starts white without effects.
struct Book
{
    // setup() is static because it is called while the first member is being built, when the rest
    // of the book does not exist yet.
    Book() : page(setup())
    {
        auto &f = page.editor;
        boxes = {f.addBox<ImageItem>(QStringLiteral("a"), QRectF(10, 10, 50, 40)),
                 f.addBox<ImageItem>(QStringLiteral("b"), QRectF(70, 10, 50, 40))};
        auto *grouped = new ImageItem;
        grouped->initialize(QPointF(0, 0), QSizeF(30, 30));
        auto *group = f.addBox<ItemGroup>(QStringLiteral("group"), QRectF(10, 100, 80, 80));
        // Adding to the group is kept off the undo stack. The tests count steps from zero and read
        // the command at index 0.
        page.project().suspendUndo();
        group->addItem(grouped);
        page.project().resumeUndo();
        groupedBox = grouped;
        sticker = f.addBox<StickerItem>(QStringLiteral("sticker"), QRectF(200, 10, 40, 40));
        page.givePhoto(sticker, QStringLiteral("stickerphoto"));
        text = f.addBox<TextItem>(QStringLiteral("text"), QRectF(200, 100, 80, 30));
        far = f.addBox<ImageItem>(QStringLiteral("far"), QRectF(10, 10, 50, 40), 1);
        // Taken last, when all boxes are in place. These are the colours that untouched boxes must
        // still have after a paste and all boxes after an undo.
        for (Item *item : page.project().imageItems())
            itemsBefore.insert(item, fillOf(item));
    }
    static EditorSetup setup()
    {
        EditorSetup s;
        s.sheetCount = 2;
        return s;
    }
    // The name of a box of the book; empty for stickers, backgrounds and unnamed boxes.
    QString nameOf(const ImageItem *box) const
    {
        // The box in the group has no name to look up, so it is recognised by its pointer.
        if (box == groupedBox)
            return QStringLiteral("grouped");
        for (const char *name : {"a", "b", "far"}) {
            if (image(name) == box)
                return QString::fromLatin1(name);
        }
        // The empty name is in none of the expected lists, so every box that ends here is expected
        // to stay unchanged.
        return QString();
    }
    ImageItem *image(const char *name) const
    {
        // Gives null for a box that is no image box, such as "text".
        return qobject_cast<ImageItem *>(page.editor.box(QString::fromLatin1(name)));
    }

    // Has to stay the first member: the constructor body uses it to add the boxes, and they are
    // gone from use before it is destroyed.
    EditCommandPage page;
    QList<ImageItem *> boxes;
    ImageItem *groupedBox = nullptr;
    StickerItem *sticker = nullptr;
    TextItem *text = nullptr;
    ImageItem *far = nullptr;
    QHash<Item *, QColor> itemsBefore;
};

} // namespace

class TestActionHandlerStyles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void copyTheLook_data();
    void copyTheLook();
    void copyKeepsTheSystemClipboard();
    void textBoxFormOfTheCopy();
    void pasteImageParts_data();
    void pasteImageParts();
    void pasteImageStyleToAllProjects();
    void bothPartsEntryWithOnlyAStyleHeld();
    void pasteWithoutTargetsOrHeldParts_data();
    void pasteWithoutTargetsOrHeldParts();
    void pasteTextStyle_data();
    void pasteTextStyle();
    void imageStyleToSameTypes();
    void textStyleToSameTypes_data();
    void textStyleToSameTypes();
    void heldStyleThatDoesNotReadBack_data();
    void heldStyleThatDoesNotReadBack();

private:
    // Installed by init() and removed by cleanup(). As a member it outlives each test in which the
    // application refers to it.
    PairTranslator mTranslator;
};

void TestActionHandlerStyles::initTestCase()
{
    UserDefault::setGoogleAnalyticsAllowed(true);
    QVERIFY(GoogleAnalyticsManager::instance()->isEnabled());
    // The expected undo texts are compared with the translator's markers. A command that skips
    // translation or uses another context would show the plain text and fail.
    for (const char *text : {"Image style and effects changed", "Image effects changed", "Image style changed",
                             "Text style changed", "Text style and format changed", "multi Style Change"})
        mTranslator.map("ActionHandler", text);
}

void TestActionHandlerStyles::init()
{
    QCoreApplication::installTranslator(&mTranslator);
    // Held styles are reported only while the system clipboard holds something.
    QGuiApplication::clipboard()->setText(QStringLiteral("elsewhere"));
}

void TestActionHandlerStyles::cleanup()
{
    QCoreApplication::removeTranslator(&mTranslator);
    // The list points to projects that live inside a single test, so it must not be carried into
    // the next one.
    DocumentManager::instance()->setProjectsForTesting({});
    setThemePackDesignerModeForTesting(std::nullopt);
}

void TestActionHandlerStyles::copyTheLook_data()
{
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("entry");
    // These two columns tell whether the copied look replaces the one held before. False means
    // that the earlier look has to be still there afterwards, not that the clipboard is empty.
    QTest::addColumn<bool>("imageHeld");
    QTest::addColumn<bool>("textHeld");
    QTest::newRow("one image box") << "image" << int(H::CopyImageStyleAction) << true << false;
    QTest::newRow("one text box") << "text" << int(H::CopyTextStyleAction) << false << true;
    // An embossing text is not accepted as a source. The command still reports its event, but the
    // text style held before stays.
    QTest::newRow("an embossing text") << "embossing" << int(H::CopyTextStyleAction) << false << false;
    QTest::newRow("nothing selected") << "" << int(H::CopyImageStyleAction) << false << false;
}

void TestActionHandlerStyles::copyTheLook()
{
    QFETCH(QString, selected);
    QFETCH(int, entry);
    QFETCH(bool, imageHeld);
    QFETCH(bool, textHeld);
    EditCommandPage page;
    auto *image = page.editor.addBox<ImageItem>(QStringLiteral("image"), QRectF(10, 10, 50, 40));
    auto *text = page.editor.addBox<TextItem>(QStringLiteral("text"), QRectF(70, 10, 50, 40));
    page.editor.addBox<EmbossingTextItem>(QStringLiteral("embossing"), QRectF(130, 10, 50, 40));
    const QColor fill(12, 34, 56);
    const double size = 29;
    // The boxes are prepared without recording, since the test later expects an empty undo stack
    // after the copy.
    page.project().suspendUndo();
    qobject_cast<DefaultItemStyle *>(image->itemStyle())->setFillColor(fill);
    image->setImageEffects(greyscale());
    QTextCharFormat format = text->textItemStyle()->format();
    format.setFontPointSize(size);
    text->textItemStyle()->setFormat(format);
    page.project().resumeUndo();
    // An earlier look is held first, black and size 8 without effects, so that the test can tell a
    // replaced part from one that was left alone.
    holdImageLook(Qt::black, false);
    holdTextLook(8);
    if (!selected.isEmpty())
        page.select({page.editor.box(selected)});
    EventRecorder recorder;

    EditCommandPage::trigger(H::ActionId(entry));
    QCOMPARE(recorder.events, QStringList{EventRecorder::event(AnalyticsCategory::Detailview, "CopyItemStyle")});
    // Copying changes nothing in the project and so must not leave an undo step.
    QCOMPARE(page.stack()->count(), 0);

    // The flags follow at the next refresh.
    clipboard()->updateFromSystemClipboard();
    const auto held = clipboard()->contentFlags();
    QVERIFY(held.testFlag(ApplicationClipboard::HasImageStyle));
    // The earlier look had no effects, so this flag can only be set by the copy of the image box.
    QCOMPARE(held.testFlag(ApplicationClipboard::HasImageEffects), imageHeld);
    QVERIFY(held.testFlag(ApplicationClipboard::HasTextStyle));
    // The clipboard hands out a style that the caller has to delete, which the smart pointer takes
    // care of.
    std::unique_ptr<ItemStyle> heldImage(clipboard()->imageStyle());
    std::unique_ptr<ItemStyle> heldText(clipboard()->textStyle());
    QCOMPARE(qobject_cast<DefaultItemStyle *>(heldImage.get())->fillColor(), imageHeld ? fill : QColor(Qt::black));
    QCOMPARE(qobject_cast<DefaultTextItemStyle *>(heldText.get())->format().fontPointSize(), textHeld ? size : 8.0);
    if (imageHeld)
        QCOMPARE(clipboard()->imageEffects().effects().size(), 1);
}

void TestActionHandlerStyles::copyKeepsTheSystemClipboard()
{
    EditCommandPage page;
    auto *image = page.editor.addBox<ImageItem>(QStringLiteral("image"), QRectF(10, 10, 50, 40));
    QGuiApplication::clipboard()->setText(QStringLiteral("copied before"));
    const QMimeData *before = QGuiApplication::clipboard()->mimeData();
    page.select({image});
    EditCommandPage::trigger(H::CopyImageStyleAction);
    // Compares the address of the data, not its content. Writing the same text back would pass the
    // next line but fail here.
    QCOMPARE(QGuiApplication::clipboard()->mimeData(), before);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("copied before"));
    // What a paste into a text box reads.
    clipboard()->updateFromSystemClipboard();
    QVERIFY(clipboard()->contentFlags().testFlag(ApplicationClipboard::HasText));
    QVERIFY(clipboard()->contentFlags().testFlag(ApplicationClipboard::HasImageStyle));
    QCOMPARE(clipboard()->text(), QStringLiteral("copied before"));
}

void TestActionHandlerStyles::textBoxFormOfTheCopy()
{
    EditCommandPage page;
    auto *text = page.editor.addBox<TextItem>(QStringLiteral("text"), QRectF(70, 10, 50, 40));
    auto *embossing = page.editor.addBox<EmbossingTextItem>(QStringLiteral("embossing"), QRectF(130, 10, 50, 40));
    // The cast gives both entries the same type, as a braced list in a loop requires.
    for (TextItem *box : {text, static_cast<TextItem *>(embossing)}) {
        QTextCharFormat format = box->textItemStyle()->format();
        // The sizes 31 and 47 and the held 9 are all different, so each result below tells which
        // style is held.
        format.setFontPointSize(box == text ? 31 : 47);
        page.project().suspendUndo();
        box->textItemStyle()->setFormat(format);
        page.project().resumeUndo();
    }
    holdTextLook(9);
    EventRecorder recorder;
    // Refreshes before reading, so that each check sees the outcome of the call just before it.
    const auto heldSize = [] {
        clipboard()->updateFromSystemClipboard();
        std::unique_ptr<ItemStyle> held(clipboard()->textStyle());
        return qobject_cast<DefaultTextItemStyle *>(held.get())->format().fontPointSize();
    };

    EditCommandPage::handler()->onCopyItemAppearance(embossing);
    QCOMPARE(heldSize(), 9.0);
    // A null box is accepted and leaves the held style as it is.
    EditCommandPage::handler()->onCopyItemAppearance(static_cast<TextItem *>(nullptr));
    QCOMPARE(heldSize(), 9.0);
    EditCommandPage::handler()->onCopyItemAppearance(text);
    QCOMPARE(heldSize(), 31.0);
    // Called directly, the copy reports no event, unlike the menu entries in copyTheLook().
    QVERIFY(recorder.events.isEmpty());
}

void TestActionHandlerStyles::pasteImageParts_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<bool>("style");
    QTest::addColumn<bool>("effects");
    QTest::addColumn<QStringList>("changed");
    QTest::addColumn<QString>("event");
    // The three scopes contain one another: the selected box, the boxes of its sheet including the
    // grouped one, and those of the second sheet as well. The sticker is in none of them.
    const QStringList selection{"b"};
    const QStringList sheet{"a", "b", "grouped"};
    const QStringList project{"a", "b", "grouped", "far"};
    struct Menu
    {
        const char *name;
        // The entry for the selection. The rows reach the sheet and the project by adding 1 and 2,
        // so the three entries of a menu have to keep consecutive values in this order.
        int first;
        bool style;
        bool effects;
    };
    for (const Menu &menu : {Menu{"style and effects", H::PasteImageStyleOrEffectsToSelection, true, true},
                             Menu{"effects", H::PasteImageEffectsToSelection, false, true},
                             Menu{"style", H::PasteImageStyleToSelection, true, false}}) {
        QTest::addRow("%s, selection", menu.name)
            << menu.first << menu.style << menu.effects << selection << "PasteImageStyleToSelection";
        QTest::addRow("%s, sheet", menu.name)
            << menu.first + 1 << menu.style << menu.effects << sheet << "PasteImageStyleToSheet";
        QTest::addRow("%s, project", menu.name)
            << menu.first + 2 << menu.style << menu.effects << project << "PasteImageStyleToProject";
    }
}

void TestActionHandlerStyles::pasteImageParts()
{
    QFETCH(int, entry);
    QFETCH(bool, style);
    QFETCH(bool, effects);
    QFETCH(QStringList, changed);
    QFETCH(QString, event);
    Book book;
    QVERIFY(book.page.exposed);
    book.page.select({book.image("b")});
    // Style and effects are both held for every row, so an entry for one part also has to show
    // that it leaves the other part out.
    holdImageLook(Qt::red, true);
    EventRecorder recorder;

    EditCommandPage::trigger(H::ActionId(entry));
    QCOMPARE(recorder.events, QStringList{EventRecorder::event(AnalyticsCategory::Detailview, event)});

    // One step, with the parts as its children when both are pasted.
    QUndoStack *stack = book.page.stack();
    QCOMPARE(stack->count(), 1);
    const QUndoCommand *step = stack->command(0);
    if (style && effects) {
        QCOMPARE(step->text(), PairTranslator::marker("ActionHandler", "Image style and effects changed"));
        // Effects come first and the style second. The two lines below depend on this order.
        QCOMPARE(step->childCount(), 2);
        QCOMPARE(step->child(0)->text(), PairTranslator::marker("ActionHandler", "Image effects changed"));
        QCOMPARE(step->child(1)->text(), PairTranslator::marker("ActionHandler", "Image style changed"));
    } else {
        QCOMPARE(step->text(),
                 PairTranslator::marker("ActionHandler", style ? "Image style changed" : "Image effects changed"));
    }

    QSet<const ItemStyle *> styles;
    const QList<ImageItem *> all = book.page.project().imageItems();
    for (ImageItem *box : all) {
        // All image boxes of the project are visited, not just the targets, so a paste that
        // reaches too far is found too.
        const bool isTarget = changed.contains(book.nameOf(box));
        QCOMPARE(fillOf(box), isTarget && style ? QColor(Qt::red) : book.itemsBefore.value(box));
        QCOMPARE(effectClassesOf(box), isTarget && effects ? QStringList{"GreyscaleEffect"} : QStringList());
        if (isTarget && style) {
            // Each box needs a style object of its own. With a shared one, a later change to one
            // box would also show on the others.
            QVERIFY2(!styles.contains(box->itemStyle()), "two boxes share one style object");
            styles.insert(box->itemStyle());
        }
    }
    // Counts the targets that were really met: 3 for the sheet scope. A target missing from the
    // project's list would otherwise go unnoticed.
    QCOMPARE(styles.size(), style ? changed.size() : 0);

    stack->undo();
    for (ImageItem *box : all) {
        QCOMPARE(fillOf(box), book.itemsBefore.value(box));
        QVERIFY(box->imageEffects().effects().isEmpty());
    }
}

void TestActionHandlerStyles::pasteImageStyleToAllProjects()
{
    setThemePackDesignerModeForTesting(true);
    // A handler of its own, made after the designer mode is switched on, so that it has the entry
    // for all projects whatever the shared handler was made with.
    ActionHandler designer;
    Book book;
    EditorFixture other;
    auto *otherBox = other.addBox<ImageItem>(QStringLiteral("other"), QRectF(10, 10, 40, 40));
    DocumentManager::instance()->setProjectsForTesting({&book.page.project(), &other.project});
    holdImageLook(Qt::green, true);
    EventRecorder recorder;

    QAction *entry = designer.action(H::PasteImageStyleToAllProjects);
    QVERIFY(entry);
    entry->setEnabled(true);
    entry->trigger();
    QCOMPARE(recorder.events,
             QStringList{EventRecorder::event(AnalyticsCategory::Detailview, "PasteImageStyleToAllProjects")});
    QCOMPARE(fillOf(otherBox), QColor(Qt::green));
    QCOMPARE(fillOf(book.far), QColor(Qt::green));
    // The sticker keeps its fill even in the widest scope.
    QCOMPARE(fillOf(book.sticker), book.itemsBefore.value(book.sticker));
    // Each project records its own boxes in one step of its own.
    for (Project *project : {&book.page.project(), &other.project}) {
        QCOMPARE(project->undoStack()->count(), 1);
        QCOMPARE(project->undoStack()->text(0), PairTranslator::marker("ActionHandler", "Image style changed"));
    }
    // The projects are undone independently: going back in the second one leaves the pasted colour
    // in the first.
    other.project.undoStack()->undo();
    // Both are new image boxes with the same starting look, so the recorded fill of "far" serves
    // as the expected value here.
    QCOMPARE(fillOf(otherBox), book.itemsBefore.value(book.far));
    QCOMPARE(fillOf(book.far), QColor(Qt::green));
}

void TestActionHandlerStyles::bothPartsEntryWithOnlyAStyleHeld()
{
    Book book;
    holdImageLook(Qt::blue, false);
    QVERIFY(!clipboard()->contentFlags().testFlag(ApplicationClipboard::HasImageEffects));
    EditCommandPage::trigger(H::PasteImageStyleOrEffectsToSheet);
    QCOMPARE(book.page.stack()->count(), 1);
    // With one part held, the entry for both behaves like the entry for the style alone, including
    // its undo text.
    QCOMPARE(book.page.stack()->text(0), PairTranslator::marker("ActionHandler", "Image style changed"));
    // The children here are the boxes, one each for "a", "b" and the grouped one. When both parts
    // are pasted, the children are the parts instead.
    QCOMPARE(book.page.stack()->command(0)->childCount(), 3);
    QCOMPARE(fillOf(book.groupedBox), QColor(Qt::blue));
    QCOMPARE(fillOf(book.far), book.itemsBefore.value(book.far));
}

void TestActionHandlerStyles::pasteWithoutTargetsOrHeldParts_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<bool>("holdEffects");
    QTest::addColumn<bool>("selectText");
    QTest::addColumn<int>("events");
    // The held style is fine, but the selection has no image box. The event is sent and nothing is
    // changed.
    QTest::newRow("selection of a text box") << int(H::PasteImageStyleToSelection) << true << true << 1;
    // The part the entry asks for is not held, so the command ends before it reports an event.
    QTest::newRow("effects entry, only a style held") << int(H::PasteImageEffectsToProject) << false << false << 0;
    // -1 means that the slot is called without an action behind it. The scope comes from the
    // sending entry, so without one nothing may happen.
    QTest::newRow("no sender") << -1 << true << false << 0;
}

void TestActionHandlerStyles::pasteWithoutTargetsOrHeldParts()
{
    QFETCH(int, entry);
    QFETCH(bool, holdEffects);
    QFETCH(bool, selectText);
    QFETCH(int, events);
    Book book;
    holdImageLook(Qt::magenta, holdEffects);
    // The cast to the common base is needed because the two sides of the condition have different
    // pointer types.
    book.page.select({selectText ? static_cast<Item *>(book.text) : book.image("a")});
    EventRecorder recorder;
    if (entry >= 0)
        EditCommandPage::trigger(H::ActionId(entry));
    else
        QVERIFY(QMetaObject::invokeMethod(EditCommandPage::handler(), "onPasteImageStyleOrEffects"));
    QCOMPARE(book.page.stack()->count(), 0);
    QCOMPARE(recorder.events.size(), events);
    for (ImageItem *box : book.page.project().imageItems())
        QCOMPARE(fillOf(box), book.itemsBefore.value(box));
}

void TestActionHandlerStyles::pasteTextStyle_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QStringList>("changed");
    // The plain text, which the test turns into the translator's marker. It stays empty where no
    // step is expected.
    QTest::addColumn<QString>("undoText");
    const QString plain = QStringLiteral("Text style changed");
    const QString wrapped = QStringLiteral("Text style and format changed");
    QTest::newRow("selection") << int(H::PasteTextStyleToSelection) << QStringList{"t1"} << plain;
    QTest::newRow("sheet") << int(H::PasteTextStyleToSheet) << QStringList{"t1", "t2", "grouped"} << plain;
    QTest::newRow("project") << int(H::PasteTextStyleToProject) << QStringList{"t1", "t2", "grouped", "far"}
                             << plain;
    QTest::newRow("all projects") << int(H::PasteTextStyleToAllProjects)
                                  << QStringList{"t1", "t2", "grouped", "far", "other"} << plain;
    QTest::newRow("hidden entry, selection") << int(H::PasteTextStyleOrFormatToSelection) << QStringList{"t1"}
                                             << wrapped;
    QTest::newRow("hidden entry, project") << int(H::PasteTextStyleOrFormatToProject)
                                           << QStringList{"t1", "t2", "grouped", "far"} << wrapped;
    // A text style is held, but the entry for the format alone has nothing to paste, so neither a
    // box nor the undo stack may change.
    QTest::newRow("format entry: nothing") << int(H::PasteTextFormatToProject) << QStringList() << QString();
}

void TestActionHandlerStyles::pasteTextStyle()
{
    QFETCH(int, entry);
    QFETCH(QStringList, changed);
    QFETCH(QString, undoText);
    EditorSetup setup;
    setup.sheetCount = 2;
    EditCommandPage page(setup);
    EditorFixture other;
    QHash<QString, TextItem *> boxes;
    for (const char *name : {"t1", "t2"})
        boxes.insert(name, page.editor.addBox<TextItem>(name, QRectF(10 + 100 * boxes.size(), 10, 80, 30)));
    auto *group = page.editor.addBox<ItemGroup>(QStringLiteral("group"), QRectF(10, 100, 80, 80));
    auto *grouped = new TextItem;
    grouped->initialize(QPointF(0, 0), QSizeF(60, 30));
    page.project().suspendUndo();
    group->addItem(grouped);
    page.project().resumeUndo();
    boxes.insert("grouped", grouped);
    boxes.insert("far", page.editor.addBox<TextItem>(QStringLiteral("far"), QRectF(10, 10, 80, 30), 1));
    boxes.insert("other", other.addBox<TextItem>(QStringLiteral("other"), QRectF(10, 10, 80, 30)));
    // Left out of the list of boxes on purpose of the check: an embossing text must keep its size
    // in every scope, even on the sheet that is pasted to.
    auto *spine = page.editor.addBox<EmbossingTextItem>(QStringLiteral("embossing"), QRectF(10, 200, 80, 30));
    DocumentManager::instance()->setProjectsForTesting({&page.project(), &other.project});
    // 44 is used by no other box here, so finding it on a box proves the paste. The check is made
    // in both directions, for targets and for all others.
    holdTextLook(44);
    page.select({boxes.value("t1")});
    EventRecorder recorder;

    EditCommandPage::trigger(H::ActionId(entry));
    // Unlike pasting an image look, pasting a text style reports no event.
    QVERIFY(recorder.events.isEmpty());
    for (auto it = boxes.cbegin(); it != boxes.cend(); ++it) {
        if (changed.contains(it.key()))
            QCOMPARE(pointSizeOf(it.value()), 44.0);
        else
            QVERIFY2(pointSizeOf(it.value()) != 44.0, qPrintable(it.key()));
    }
    QVERIFY(pointSizeOf(spine) != 44.0);
    QCOMPARE(page.stack()->count(), changed.isEmpty() ? 0 : 1);
    if (!changed.isEmpty())
        QCOMPARE(page.stack()->text(0), PairTranslator::marker("ActionHandler", undoText));
    // The second project records its own step, and only in the row for all projects. Otherwise its
    // stack stays empty.
    QCOMPARE(other.project.undoStack()->count(), changed.contains("other") ? 1 : 0);
}

void TestActionHandlerStyles::imageStyleToSameTypes()
{
    setThemePackDesignerModeForTesting(true);
    ActionHandler designer;
    EditCommandPage page;
    EditorFixture other;
    // Adds a box of the given type without recording the type change, so each project's stack can
    // be expected to hold just the command's step.
    const auto typed = [](EditorFixture &f, const QString &name, int type) {
        auto *box = f.addBox<ImageItem>(name, QRectF(10, 10, 40, 40));
        f.project.suspendUndo();
        box->setTypeNumber(type);
        f.project.resumeUndo();
        return box;
    };
    ImageItem *source = typed(page.editor, "source", 3);
    ImageItem *same = typed(page.editor, "same", 3);
    ImageItem *otherType = typed(page.editor, "otherType", 2);
    ImageItem *elsewhere = typed(other, "elsewhere", 3);
    auto *sticker = page.editor.addBox<StickerItem>(QStringLiteral("sticker"), QRectF(10, 10, 40, 40));
    page.project().suspendUndo();
    // The sticker gets the same type number as the source. That it keeps its fill shows that the
    // number alone does not make a box a target.
    sticker->setTypeNumber(3);
    qobject_cast<DefaultItemStyle *>(source->itemStyle())->setFillColor(Qt::cyan);
    page.project().resumeUndo();
    // Remembered by address: the source must keep its own style object, and the other boxes must
    // get copies and not this one.
    const ItemStyle *sourceStyle = source->itemStyle();
    DocumentManager::instance()->setProjectsForTesting({&page.project(), &other.project});
    page.select({source});

    QAction *entry = designer.action(H::ApplyImageStyleToSameTypesAction);
    QVERIFY(entry);
    entry->setEnabled(true);
    entry->trigger();
    QCOMPARE(source->itemStyle(), sourceStyle);
    QCOMPARE(fillOf(same), QColor(Qt::cyan));
    QCOMPARE(fillOf(elsewhere), QColor(Qt::cyan));
    QVERIFY(same->itemStyle() != sourceStyle && elsewhere->itemStyle() != sourceStyle);
    QVERIFY(fillOf(otherType) != QColor(Qt::cyan));
    QVERIFY(fillOf(sticker) != QColor(Qt::cyan));
    // One step in each project that has a box of the type, so each can be undone by itself.
    for (Project *project : {&page.project(), &other.project}) {
        QCOMPARE(project->undoStack()->count(), 1);
        QCOMPARE(project->undoStack()->text(0), PairTranslator::marker("ActionHandler", "multi Style Change"));
    }
}

void TestActionHandlerStyles::textStyleToSameTypes_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("applied");
    QTest::newRow("headline") << int(TextItem::HeadlineText) << true;
    // Free text is excluded even when another box has the very same kind. The entry then leaves no
    // undo step either.
    QTest::newRow("free text: never") << int(TextItem::FreeText) << false;
}

void TestActionHandlerStyles::textStyleToSameTypes()
{
    QFETCH(int, kind);
    QFETCH(bool, applied);
    setThemePackDesignerModeForTesting(true);
    ActionHandler designer;
    EditCommandPage page;
    EditorFixture other;
    const auto typed = [](EditorFixture &f, const QString &name, int type, double size) {
        auto *box = f.addBox<TextItem>(name, QRectF(10, 10, 80, 30));
        f.project.suspendUndo();
        box->setTypeNumber(type);
        QTextCharFormat format = box->textItemStyle()->format();
        format.setFontPointSize(size);
        box->textItemStyle()->setFormat(format);
        f.project.resumeUndo();
        return box;
    };
    // The source has size 27 and the others 11, so a box with 27 afterwards must have taken it
    // from the source.
    TextItem *source = typed(page.editor, "source", kind, 27);
    TextItem *same = typed(page.editor, "same", kind, 11);
    // BodyText is neither of the two kinds in the rows, so this box must stay at 11 in both.
    TextItem *otherKind = typed(page.editor, "otherKind", TextItem::BodyText, 11);
    TextItem *elsewhere = typed(other, "elsewhere", kind, 11);
    DocumentManager::instance()->setProjectsForTesting({&page.project(), &other.project});
    page.select({source});

    QAction *entry = designer.action(H::ApplyTextStyleToSameTypesAction);
    QVERIFY(entry);
    entry->setEnabled(true);
    entry->trigger();
    QCOMPARE(pointSizeOf(same), applied ? 27.0 : 11.0);
    QCOMPARE(pointSizeOf(otherKind), 11.0);
    // The edited project only.
    QCOMPARE(pointSizeOf(elsewhere), 11.0);
    QCOMPARE(page.stack()->count(), applied ? 1 : 0);
    if (applied) {
        QCOMPARE(page.stack()->text(0), PairTranslator::marker("ActionHandler", "multi Style Change"));
        QVERIFY(same->itemStyle() != source->itemStyle());
    }
}

void TestActionHandlerStyles::heldStyleThatDoesNotReadBack_data()
{
    QTest::addColumn<QString>("className");
    QTest::newRow("unknown class") << "NoSuchStyleClass";
    QTest::newRow("no item style") << "ImageItem";
}

void TestActionHandlerStyles::heldStyleThatDoesNotReadBack()
{
    QFETCH(QString, className);
    Book book;
    StrayImageStyle stray(className);
    stray.initDefaults();
    stray.setFillColor(Qt::yellow);
    clipboard()->begin();
    clipboard()->setImageStyle(&stray);
    clipboard()->setImageEffects(greyscale());
    clipboard()->commit();
    clipboard()->updateFromSystemClipboard();
    // The flag says that a style is held, although the next line shows that none can be read. Code
    // that relies on the flag still has to handle a null style.
    QVERIFY(clipboard()->contentFlags().testFlag(ApplicationClipboard::HasImageStyle));
    QCOMPARE(clipboard()->imageStyle(), nullptr);

    book.page.select({book.image("a")});
    EditCommandPage::trigger(H::PasteImageStyleToProject);
    QCOMPARE(book.page.stack()->count(), 0);
    // The same null style, now through the direct call with a list of boxes: again there must be
    // no step, not even an empty one.
    EditCommandPage::handler()->pasteImageStyle(book.boxes);
    QCOMPARE(book.page.stack()->count(), 0);
    for (ImageItem *box : book.page.project().imageItems())
        QCOMPARE(fillOf(box), book.itemsBefore.value(box));

    // The effects held with it still paste: only the style is left out.
    EditCommandPage::trigger(H::PasteImageStyleOrEffectsToSelection);
    QCOMPARE(book.page.stack()->count(), 1);
    // A single child, the effects. The missing style must not leave an empty part behind in the
    // step.
    QCOMPARE(book.page.stack()->command(0)->childCount(), 1);
    QCOMPARE(effectClassesOf(book.image("a")), QStringList{"GreyscaleEffect"});
    QCOMPARE(fillOf(book.image("a")), book.itemsBefore.value(book.image("a")));
}

VELMORA_TEST_MAIN(TestActionHandlerStyles)
#include "tst_actionhandlerstyles.moc"
