// The application cart: which cart file it loads and what it does with one it cannot read, the
// format it saves and a failed save, a rendered project becoming an entry with its options and
// statistics, removing entries with their files, totals, and the cart manager.
#include "CartFixture.h"
#include "LogCapture.h"
#include "ProjectFileFixtures.h"
#include "SignalRecorder.h"
#include "TestMain.h"
#include "WrittenXml.h"

#include "cart/CartItem.h"
#include "cart/CartItemFile.h"
#include "cart/CartManager.h"
#include "cart/CartOrder.h"
#include "core/DbFile.h"
#include "core/UserDefault.h"
#include "model/AttributeValueKey.h"
#include "model/BackgroundImageItem.h"
#include "model/DefaultTextItemStyle.h"
#include "model/DoublePageSheet.h"
#include "model/EmbossingTextItem.h"
#include "model/ImageItem.h"
#include "model/Layer.h"
#include "model/MaterialCoverSheet.h"
#include "model/PdfRenderInfo.h"
#include "model/ProductManager.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "model/TextItem.h"
#include "model/ThemePack.h"
#include "model/ThemePackServices.h"
#include "services/GoogleAnalyticsManager.h"
#include "util/ImageManager.h"
#include "util/Utilities.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTimer>

#include <memory>

using namespace velmora::test;

namespace {

// The form of an id that a cart makes up for itself: upper-case hex in groups of 8-4-4-4-12,
// without braces. It is anchored at both ends, so an id taken from a file name such as "A" does
// not match, and the tests use that to tell a new cart from a loaded one.
const QRegularExpression
    kFileIdForm(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));

// The product stays with the manager, which took it over in initTestCase; the pointer is good
// until cleanupTestCase resets the manager.
Product *catalogue(const QString &id)
{
    return ProductManager::instance()->product(id);
}

// Neither the product pointer nor the result of the lookup is checked here, so both ids have to
// exist among the products built in initTestCase.
AttributeValue valueOf(const QString &productId, ProductAttributeKey key, const QString &id)
{
    AttributeValue value;
    catalogue(productId)->findAttributeValue(key, id, value);
    return value;
}

// The next message box, answered with its first button; polls for it for at most two seconds.
struct BoxAnswer
{
    QString title;
    QString text;
    bool seen = false;
};

// Call it before the code that opens the box: a modal box blocks its caller and runs its own event
// loop, and the timer fires inside that loop. The answer is captured by reference, so it must stay
// alive until a box was answered or the polling has run out.
void answerNextBox(BoxAnswer &answer)
{
    auto *timer = new QTimer;
    // The counter is shared with the lambda because it has to outlive this function, which returns
    // before the first tick.
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, &answer] {
        // With no modal widget, or one of another class, the cast gives null and the polling goes
        // on.
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box) {
            answer.title = box->windowTitle();
            answer.text = box->text();
            answer.seen = true;
            // The click comes last because it ends the box's event loop and lets the blocked
            // caller go on; title and text are copied while the box is still open.
            box->buttons().first()->click();
        }
        // A box found on any tick ends the polling; without one, the 201st tick does. The timer is
        // deleted through the event loop, since this code runs inside the timer's own signal.
        if (box || ++*tries > 200) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(10);
}

// An entry element of the cart file.
QString itemXml(const QString &itemId, const QString &productId = QStringLiteral("cartbook"),
                const QString &extra = QString())
{
    // The values go in as they are, without escaping, so callers pass text that is already valid
    // in an XML attribute. Quantity and page count are fixed; totalAmount swaps them by replacing
    // the attribute text.
    return QStringLiteral(
               R"(<item itemId="%1" product="%2" quantity="1" pageCount="20" infoPlacedInCartVersion="6.0.1" %3/>)")
        .arg(itemId, productId, extra);
}

QByteArray cartXml(const QString &items, const QString &rootAttributes = QString(),
                   const QString &root = QStringLiteral("CartOrder"))
{
    // %1 stands in both the start and the end tag, so another root name still gives a well-formed
    // document. The items and attributes are inserted unescaped; cartXml(QString()) gives an empty
    // CartOrder element.
    return QStringLiteral(R"(<?xml version="1.0" encoding="utf-8"?><%1 %2>%3</%1>)")
        .arg(root, rootAttributes, items)
        .toUtf8();
}

// The three sizes differ (300, 200 and 100 bytes) so that a test can tell from a size alone which
// file it was read from. Pass false for a product without a separate cover.
void writeJobFiles(const QString &itemId, bool cover = true)
{
    writeBytes(cartFile(itemId + "_content.vmo"), QByteArray(300, 'c'));
    if (cover)
        writeBytes(cartFile(itemId + "_cover.vmo"), QByteArray(200, 'v'));
    writeBytes(cartFile(itemId + ".png"), QByteArray(100, 'p'));
}

// True as soon as the content or the preview is there, so a negated call proves that both are
// gone. The cover is not looked at; tests that care about it check it themselves.
bool hasJobFiles(const QString &itemId)
{
    return QFileInfo::exists(cartFile(itemId + "_content.vmo")) ||
           QFileInfo::exists(cartFile(itemId + ".png"));
}

// A theme-pack side that knows one template design.
struct TemplateServices : ThemePackServices
{
    // Not owned. The test that sets it points it at a local project, so the services must be
    // withdrawn before they are asked again; cleanup does that.
    Project *design = nullptr;
    Project *projectById(const QString &id) const override
    {
        return id == QLatin1String("tpl") ? design : nullptr;
    }
    std::unique_ptr<SheetApplier> createSheetApplier(Project *, Project *) const override { return nullptr; }
};

// A project of the material-cover book (or of the plain book): the cover with a background photo
// and an embossed text, then a double page with two text boxes in two fonts, an empty text box,
// two photos (one the shop may enhance) and an empty image box.
struct ProjectFixture
{
    explicit ProjectFixture(const QString &productId = QStringLiteral("cartmaterial"),
                            bool serverEnhancement = true)
    {
        QString error;
        // A QVERIFY here would leave the constructor but not the test, so the result is kept for
        // the test to check.
        fileCreated = project.createFile(error);
        project.setProduct(catalogue(productId));
        project.connectToRoot();
        project.suspendUndo();
        // The options start from the product's defaults. addProjectOptions relies on this: it
        // expects "no-giftbox" and "sharedProject-false" to be still selected in the project
        // afterwards.
        for (ProductAttributeKey key : {ProductAttribute::giftBox, ProductAttribute::sharedProject,
                                        ProductAttribute::barcode, ProductAttribute::contentPaper})
            project.setAttributeValue(key, catalogue(productId)->defaultAttributeValue(key));
        project.setAttributeValue(
            ProductAttribute::serverImageEnhancement,
            valueOf(productId, ProductAttribute::serverImageEnhancement,
                    serverEnhancement ? "serverImageEnhancement-true" : "serverImageEnhancement-false"));
        // Set directly and not derived from the sheets below. The numbers differ so that the
        // statistics test notices if the two are swapped: it expects 3 with and 4 without smart
        // layout.
        project.setCountImagesWithAutoLayout(3);
        project.setCountImagesWithoutAutoLayout(4);

        ImageManager *images = project.imageManager();
        // Size and colour differ per picture, so no two have the same bytes. The cover photo is
        // registered for the plain book too, although no sheet uses it there; the tests expect
        // imagesInProject to be 3 for that book and 2 for the material one.
        const QString coverPhoto =
            images->registerImageData(pngBytes(QSize(8, 8), Qt::red), DbFile::PhotoImage, {});
        const QString first =
            images->registerImageData(pngBytes(QSize(9, 9), Qt::green), DbFile::PhotoImage, {});
        const QString second =
            images->registerImageData(pngBytes(QSize(10, 10), Qt::blue), DbFile::PhotoImage, {});

        // Another product skips this block and starts with the double page. It then has no
        // embossed text, which is why its entry carries one statistic fewer.
        if (productId == QLatin1String("cartmaterial")) {
            auto *cover = new MaterialCoverSheet;
            cover->initializeCover(QSizeF(430, 310), QRectF(10, 10, 410, 290), 5);
            project.addSheet(cover);
            if (BackgroundImageItem *background = cover->backgroundImageItem(DataTypes::FullPage))
                background->setImageHash(coverPhoto);
            auto *embossed = new EmbossingTextItem;
            embossed->initialize(QPointF(20, 20), QSizeF(120, 20));
            embossed->setHtmlStringNoUndo(QStringLiteral("<p>Anna</p>"));
            cover->contentLayer()->addItem(embossed);
            // The test expects this value to come back from the entry as "Arial:28;".
            embossed->assignEmbossingFont(valueOf(productId, ProductAttribute::embossingFont, "GR/28"));
            // A text box on the cover is not counted.
            addText(cover, QStringLiteral("Cover"), QStringLiteral("Cover Font"));
        }

        auto *spread = new DoublePageSheet;
        spread->initialize(Sheet::DoublePage, QSizeF(420, 297), QRectF(3, 3, 414, 291));
        project.addSheet(spread);
        addText(spread, QStringLiteral("Hello"), QStringLiteral("Lato"));
        addText(spread, QStringLiteral("World"), QStringLiteral("DejaVu Sans"));
        // The family is set although the box has no text: "Empty Font" must not turn up in the
        // font statistic, and the box must not be counted as a text item.
        addText(spread, QString(), QStringLiteral("Empty Font"));
        // The flags are chosen for the enhancement counts: one photo with it, one without, and an
        // empty box with it. The expected result is YES 1 and NO 1, so the empty box counts on
        // neither side.
        addImage(spread, first, true);
        addImage(spread, second, false);
        addImage(spread, QString(), true);
        project.resumeUndo();
    }

    // The text is placed in the HTML unescaped. With an empty text the HTML is not set at all, so
    // the item stays as initialize left it.
    static void addText(Sheet *sheet, const QString &text, const QString &family)
    {
        auto *item = new TextItem;
        item->initialize(QPointF(10, 10), QSizeF(50, 20));
        if (!text.isEmpty())
            item->setHtmlStringNoUndo(QStringLiteral("<p>%1</p>").arg(text));
        // The format is read, changed in its font family alone and set again, so the other
        // properties of the item's style are kept.
        QTextCharFormat format = item->textItemStyle()->format();
        format.setFontFamilies(QStringList{family});
        item->textItemStyle()->setFormatDirect(format);
        sheet->contentLayer()->addItem(item);
    }

    static void addImage(Sheet *sheet, const QString &hash, bool enhance)
    {
        auto *item = new ImageItem;
        item->initialize(QPointF(100, 10), QSizeF(50, 50));
        sheet->contentLayer()->addItem(item);
        item->setImageHash(hash);
        item->setOptimizeImageInPdf(enhance);
    }

    // Stands in for a finished render: a fresh id as the job name and, if wanted, files of that
    // name in the cart folder. The result holds a pointer to the project of this fixture, so the
    // fixture must outlive it.
    PdfRenderInfo jobInfo(bool withFiles = true)
    {
        PdfRenderInfo info(&project);
        info.name = createUniqueId(true);
        // This flag and the next are set to opposite values so that a mix-up shows: addProject
        // expects infoAutoEnhancement to be true and infoAutoBrightness to be false.
        info.optimizeImages = true;
        info.autoEnhancement = false;
        info.createThumbnail = true;
        info.outputFolder = cartDirectory();
        // The cover file is written just for products with a separate cover, as a real render job
        // would leave it.
        if (withFiles)
            writeJobFiles(info.name, project.product()->hasSeparateCover());
        return info;
    }

    Project project;
    bool fileCreated = false;
};

// One analytics call as it reached the sink, copied so that it can be compared after addProject
// has returned.
struct Event
{
    AnalyticsCategory category;
    QString action;
    QString label;
    int value;
};

} // namespace

// Qt Test runs the slots in the order of their declaration and calls init and cleanup around each
// test function and each data row. The members are shared by all tests: init resets the counters
// and installs the writer and the event sink that fill them, and cleanup takes both away again.
class TestCartOrder : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    // Has to stay first. It checks what happens when the manager is fetched for the first time,
    // and the manager lives on for the later tests.
    void managerWritesTheCartFileAtOnce();
    void loading_data();
    void loading();
    void rootAndItems();
    void checkoutStateDoesNotSurviveConstruction();
    void orderedFlag_data();
    void orderedFlag();
    void unsafeAndUnknownEntriesAreSkipped();
    void unreadableCartFilesAreSetAside_data();
    void unreadableCartFilesAreSetAside();
    void cartFileThatCannotBeOpened();

    void saveFormat();
    void failedSaveKeepsTheFileAndWarns();
    void saveIntoAFolderUnderAFile();

    void addProject();
    void addProjectWithoutServerEnhancement();
    void addProjectWithoutMaterialCover();
    void addProjectOptions_data();
    void addProjectOptions();
    void addProjectWhoseFilesAreGone();

    void removeItem();
    void removeOnlyFilesOfTheCartFolder();
    void removeAllItemsSavesPerEntry();
    void totalAmount_data();
    void totalAmount();
    void clearCart();
    void clearingAnEmptyCartSavesNothing();

private:
    // Counts writes that go through the writer installed by init. A test that installs its own
    // writer is not counted, and most tests set it back to 0 right before the call they measure.
    int mSaves = 0;
    // Saves and signals go into one list, so a test can compare their order and not just their
    // number.
    QStringList mSteps;
    QList<Event> mEvents;
    // A member because the current services are set by pointer and must live until cleanup clears
    // them.
    TemplateServices mServices;
    // The variable's value before the first test, put back by cleanup after each one.
    QByteArray mDataHome;
};

void TestCartOrder::initTestCase()
{
    mDataHome = qgetenv("XDG_DATA_HOME");
    // release() hands each product to the manager. The ids given here are the ones the tests use
    // in their cart files; "cartbook" and "cartcalendar" are the defaults of the two helper
    // functions.
    ProductManager::instance()->adoptProductsForTesting(
        {makeCartBook().release(), makeCartBook("cartmaterial", "materialcoverbook", true, 2).release(),
         makeCartBook("cartnochoice", "book", false).release(), makeCartCalendar().release()});
    // addProject expects one event to arrive in the sink, so analytics is allowed for the whole
    // run.
    UserDefault::setGoogleAnalyticsAllowed(true);
}

// Runs before each data row too, so rows cannot see one another's files, currency or counts.
void TestCartOrder::init()
{
    // A CartOrder loads a cart file that it finds in the folder, so a leftover of an earlier test
    // would change what the next one starts with.
    clearCartFolder();
    UserDefault::setCurrentCurrencyId(QStringLiteral("CHF"));
    mSaves = 0;
    mSteps.clear();
    mEvents.clear();
    // Counts the save and still writes the data, so tests can read the file back afterwards. A
    // short write is reported as a failure.
    CartOrder::setWriterForTesting([this](QSaveFile &file, const QByteArray &data) {
        ++mSaves;
        mSteps << QStringLiteral("save");
        return file.write(data) == data.size();
    });
    GoogleAnalyticsManager::setEventSinkForTesting(
        [this](AnalyticsCategory category, const QString &action, const QString &label, int value) {
            mEvents << Event{category, action, label, value};
        });
}

// A failed QVERIFY returns from the test function at once, so hooks and environment are undone
// here, where it happens in that case too. An empty function brings back the built-in behaviour.
void TestCartOrder::cleanup()
{
    CartOrder::setWriterForTesting({});
    CartOrder::setOpenerForTesting({});
    GoogleAnalyticsManager::setEventSinkForTesting({});
    // The design that the services point to is a local of the test and is gone by now.
    ThemePackServices::setCurrent(nullptr);
    // qgetenv gives an empty array for a variable that was not set, so an empty value is taken to
    // mean unset.
    if (mDataHome.isEmpty())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", mDataHome);
}

void TestCartOrder::cleanupTestCase()
{
    ProductManager::instance()->resetForTesting();
}

// ---- loading

void TestCartOrder::managerWritesTheCartFileAtOnce()
{
    // With nothing in the folder there is no cart to load, so the manager's cart has to get an id
    // of its own.
    QVERIFY(QDir(cartDirectory()).isEmpty());
    CartManager *manager = CartManager::instance();
    QCOMPARE(CartManager::instance(), manager);
    CartOrder *cart = manager->cartOrder();
    QVERIFY(cart);
    QVERIFY(kFileIdForm.match(cart->fileId()).hasMatch());
    QCOMPARE(cart->cartFilePath(), cartDirectory() + QDir::separator() + cart->fileId() + ".cart");
    QVERIFY(QFileInfo(cart->cartFilePath()).isFile());
    // The test has not called save(): the file comes with the manager's cart. A CartOrder made
    // directly does not write one, as clearingAnEmptyCartSavesNothing shows.
    QCOMPARE(mSaves, 1);
    QVERIFY(cart->items().isEmpty());
    QVERIFY(cart->cartId().isEmpty());
}

// The last character of an entry says what to create: "/" a folder, "@" a link to nothing, ">" a
// link to a real cart file in another folder; without a mark it is a cart file. An empty "loaded"
// means that the cart must start new.
void TestCartOrder::loading_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("loaded");
    QTest::newRow("name order ignoring case") << QStringList({"b.cart", "A.cart"}) << "A";
    QTest::newRow("x.y.cart is not a cart file") << QStringList({"x.y.cart"}) << "";
    QTest::newRow("suffix letter case") << QStringList({"c.CART"}) << "";
    QTest::newRow("nothing") << QStringList() << "";
    QTest::newRow("a folder named z.cart") << QStringList({"z.cart/"}) << "";
    QTest::newRow("a folder before a file") << QStringList({"a.cart/", "b.cart"}) << "b";
    QTest::newRow("a dangling link") << QStringList({"y.cart@"}) << "";
    QTest::newRow("a link to a file elsewhere") << QStringList({"y.cart>"}) << "";
}

void TestCartOrder::loading()
{
    QFETCH(QStringList, files);
    QFETCH(QString, loaded);
    QTemporaryDir elsewhere;
    // The link's target is a valid cart with an id of its own, so a cart loaded through the link
    // would be noticed by its non-empty cartId.
    const QString target = elsewhere.filePath("target.cart");
    QVERIFY(writeBytes(target, cartXml(QString(), "cartId=\"elsewhere\"")));
    QHash<QString, QByteArray> contents;
    for (const QString &entry : files) {
        QString name = entry;
        if (name.endsWith('/')) {
            QVERIFY(QDir().mkpath(cartFile(name.chopped(1))));
        } else if (name.endsWith('@')) {
            QVERIFY(QFile::link(elsewhere.filePath("missing"), cartFile(name.chopped(1))));
        } else if (name.endsWith('>')) {
            QVERIFY(QFile::link(target, cartFile(name.chopped(1))));
        } else {
            // Each file carries its own name as the cart id. For {"b.cart", "A.cart"} the loaded
            // cart must answer "A.cart", which proves that the content came from the same file as
            // the id "A".
            const QByteArray bytes = cartXml(QString(), QStringLiteral("cartId=\"%1\"").arg(name));
            QVERIFY(writeBytes(cartFile(name), bytes));
            contents.insert(name, bytes);
        }
    }
    CartOrder cart;
    // Both branches save on purpose: the checks that follow are about which files a save leaves
    // alone.
    if (loaded.isEmpty()) {
        QVERIFY(kFileIdForm.match(cart.fileId()).hasMatch());
        QVERIFY(cart.cartId().isEmpty());
        // Its own new file, written beside whatever lies there.
        QVERIFY(cart.save());
        QVERIFY(QFileInfo(cart.cartFilePath()).isFile());
    } else {
        QCOMPARE(cart.fileId(), loaded);
        QCOMPARE(cart.cartId(), loaded + ".cart");
        QVERIFY(cart.save());
    }
    // The other files are untouched; a link's target too.
    for (auto file = contents.cbegin(); file != contents.cend(); ++file) {
        // The loaded cart's own file was just rewritten, so it is left out. When nothing was
        // loaded, the name left out is ".cart", which no row uses, and each written file is
        // compared.
        if (file.key() != loaded + ".cart")
            QCOMPARE(readBytes(cartFile(file.key())), file.value());
    }
    QCOMPARE(readBytes(target), cartXml(QString(), "cartId=\"elsewhere\""));
}

// The name of the root element decides whether the items are read, but the root's attributes are
// taken from any root.
void TestCartOrder::rootAndItems()
{
    writeJobFiles("E-1");
    const QString attributes =
        "shopURL=\"https://shop.example/cart\" cartId=\"C7\" ordered=\"1\" checkoutState=\"1\"";
    QVERIFY(writeBytes(cartFile("A.cart"), cartXml(itemXml("E-1"), attributes, "OtherRoot")));
    {
        // The block ends this cart's life before A.cart is written anew for the second half.
        CartOrder cart;
        QVERIFY(cart.items().isEmpty());
        QCOMPARE(cart.cartId(), QStringLiteral("C7"));
        QCOMPARE(cart.shopURL(), QStringLiteral("https://shop.example/cart"));
        QVERIFY(cart.ordered());
        QDomDocument document;
        QVERIFY(Storable::parseDocument(cartXml(itemXml("E-1"), attributes, "OtherRoot"), &document));
        // The same document is read again because the constructor leaves checkoutState at 0;
        // reading the node directly shows that the attribute is accepted under another root as
        // well.
        cart.initFromNode(document.documentElement(), Storable::File);
        QCOMPARE(cart.checkoutState(), 1);
    }

    // Only "item" children are entries, in document order.
    QVERIFY(writeBytes(cartFile("A.cart"),
                       cartXml("<CartItem itemId=\"E-9\" product=\"cartbook\"/>" + itemXml("E-1") +
                               "<other/>" + itemXml("E-2", "cartcalendar"))));
    CartOrder cart;
    // Four children give two entries: the CartItem element is passed over although it has an id
    // and a known product, and so is "other".
    QCOMPARE(cart.items().size(), 2);
    QCOMPARE(cart.items().at(0)->itemId(), QStringLiteral("E-1"));
    QCOMPARE(cart.items().at(0)->cartOrder(), &cart);
    // Content, cover and preview. The first is the content file, known by its 300 bytes.
    QCOMPARE(cart.items().at(0)->files().size(), 3);
    QCOMPARE(cart.items().at(0)->files().at(0)->fileSize(), qint64(300));
    QCOMPARE(cart.items().at(1)->itemId(), QStringLiteral("E-2"));
    // No files were written for E-2, so its two paths come from the entry itself and not from what
    // lies on disk.
    QCOMPARE(cart.items().at(1)->pdfFiles().size(), 2);
}

// The same attribute is read in two ways: a cart built from the file starts at 0, while
// initFromNode on an existing cart takes the 1.
void TestCartOrder::checkoutStateDoesNotSurviveConstruction()
{
    QVERIFY(writeBytes(cartFile("A.cart"), cartXml(QString(), "checkoutState=\"1\"")));
    CartOrder cart;
    QCOMPARE(cart.checkoutState(), 0);
    QDomDocument document;
    QVERIFY(Storable::parseDocument(cartXml(QString(), "checkoutState=\"1\""), &document));
    cart.initFromNode(document.documentElement(), Storable::File);
    QCOMPARE(cart.checkoutState(), 1);
    // The cart holds 1 at this point, so the 0 expected below shows that an unreadable number
    // resets the state and does not leave the old value.
    QVERIFY(Storable::parseDocument(cartXml(QString(), "checkoutState=\"x\""), &document));
    cart.initFromNode(document.documentElement(), Storable::File);
    QCOMPARE(cart.checkoutState(), 0);
}

// Both spellings count as ordered on loading; saving writes "1", as saveFormat checks.
void TestCartOrder::orderedFlag_data()
{
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<bool>("expected");
    QTest::newRow("1") << "ordered=\"1\"" << true;
    QTest::newRow("true") << "ordered=\"true\"" << true;
    QTest::newRow("0") << "ordered=\"0\"" << false;
    QTest::newRow("absent") << "" << false;
}

void TestCartOrder::orderedFlag()
{
    QFETCH(QString, attribute);
    QFETCH(bool, expected);
    QVERIFY(writeBytes(cartFile("A.cart"), cartXml(QString(), attribute)));
    CartOrder cart;
    QCOMPARE(cart.ordered(), expected);
}

// Four entries go in and one comes out: "../victim" fails as an id, "withdrawn" is no known
// product, and the second GOOD-1 repeats the first. Each of the three leaves its own message in
// the log.
void TestCartOrder::unsafeAndUnknownEntriesAreSkipped()
{
    writeJobFiles("GOOD-1");
    writeJobFiles("OLD-1");
    const QString beside = QDir::cleanPath(cartDirectory() + "/../victim_content.pdf");
    QVERIFY(writeBytes(beside, "precious"));
    QVERIFY(writeBytes(cartFile("A.cart"), cartXml(itemXml("../victim") + itemXml("OLD-1", "withdrawn") +
                                                   itemXml("GOOD-1") + itemXml("GOOD-1"))));
    // Must exist before the cart, since the messages are logged while the constructor loads the
    // file.
    LogCapture log;
    {
        CartOrder cart;
        // A repeated entry would be ordered and paid twice, and removing one would take the
        // other's files.
        QCOMPARE(cart.items().size(), 1);
        QCOMPARE(cart.items().first()->itemId(), QStringLiteral("GOOD-1"));
        QVERIFY(log.contains("whose id is not a plain id"));
        QVERIFY(log.contains("unknown product withdrawn"));
        QVERIFY(log.contains("repeats the id of an earlier entry"));
        // Removing every entry touches none of the skipped ones' files.
        cart.removeAllItems();
    }
    QCOMPARE(readBytes(beside), QByteArray("precious"));
    // The product of OLD-1 is unknown, so its entry was dropped on loading, but its files stay on
    // disk. GOOD-1 was a real entry and takes its files along.
    QVERIFY(hasJobFiles("OLD-1"));
    QVERIFY(!hasJobFiles("GOOD-1"));
    // The file lies beside the cart folder and not in it, so the test removes it itself.
    QFile::remove(beside);
}

void TestCartOrder::unreadableCartFilesAreSetAside_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // 0 means that the bytes are the whole file; a larger number is the length to which the file
    // is stretched. The values are written as qint64 because Qt Test requires the type of the
    // column.
    QTest::addColumn<qint64>("size");
    // Cutting five characters off the end leaves "</CartO", an end tag that is never completed.
    QTest::newRow("not well-formed") << cartXml(itemXml("E-1")).chopped(5) << qint64(0);
    // Every tag here is closed, so this document is well-formed; what sets it apart is its depth.
    QTest::newRow("nested 10000 deep") << QByteArray("<CartOrder>") + QByteArray("<a>").repeated(10000) +
                                              QByteArray("</a>").repeated(10000) + QByteArray("</CartOrder>")
                                       << qint64(0);
    // Entity a is ten letters long and each following one refers ten times to the one before: b
    // stands for 100 letters, c for 1000, and j, the tenth, for 10,000,000,000.
    QByteArray bomb = "<?xml version=\"1.0\"?><!DOCTYPE CartOrder [<!ENTITY a \"aaaaaaaaaa\">";
    const char *names = "abcdefghij";
    for (int i = 1; i < 10; ++i)
        bomb += QStringLiteral("<!ENTITY %1 \"%2\">")
                    .arg(QChar(names[i]))
                    .arg(QStringLiteral("&%1;").arg(QChar(names[i - 1])).repeated(10))
                    .toUtf8();
    // The reference sits in an attribute that the cart reads, so expanding it would mean building
    // the whole text.
    bomb += "]><CartOrder cartId=\"&j;\"/>";
    QTest::newRow("entity bomb") << bomb << qint64(0);
    // The beginning is a valid cart with the id "big". The check for an empty cartId shows that
    // not even this part is used.
    QTest::newRow("200 MB") << cartXml(QString(), "cartId=\"big\"") << qint64(200) * 1024 * 1024;
}

void TestCartOrder::unreadableCartFilesAreSetAside()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, size);
    const QString path = cartFile("A.cart");
    QVERIFY(writeBytes(path, bytes));
    if (size > 0) {
        // A sparse file: its size on disk stays small.
        QFile file(path);
        // ReadWrite keeps the bytes written above; WriteOnly alone would truncate the file first.
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.resize(size));
    }
    QElapsedTimer timer;
    timer.start();
    LogCapture log;
    // On the heap so that it can be deleted before another cart reads the same folder.
    auto *cart = new CartOrder;
    // The time limit is a check of its own: expanding the entities or working through a huge file
    // would exceed it even if the cart came out empty in the end.
    QVERIFY2(timer.elapsed() < 10000, qPrintable(QString::number(timer.elapsed())));
    QVERIFY(cart->items().isEmpty());
    QVERIFY(cart->cartId().isEmpty());
    // The new cart does not go on under the damaged file's name, so its first save cannot land
    // there.
    QVERIFY(cart->fileId() != QLatin1String("A"));
    QVERIFY(kFileIdForm.match(cart->fileId()).hasMatch());
    QVERIFY(log.contains("was renamed to " + path + ".damaged"));
    // Kept for support, under a name that is not loaded again.
    QVERIFY(!QFileInfo::exists(path));
    QCOMPARE(QFileInfo(path + ".damaged").size(), size > 0 ? size : qint64(bytes.size()));
    // The stretched file is compared by size alone, which avoids reading 200 MB into memory.
    if (size == 0)
        QCOMPARE(readBytes(path + ".damaged"), bytes);
    // The first save writes the empty cart under its new id.
    QVERIFY(cart->save());
    const QString saved = cart->cartFilePath();
    QVERIFY(QFileInfo::exists(saved));
    delete cart;
    {
        // Two files are in the folder now, and the new cart's file must be the one found: the name
        // ending in ".damaged" no longer counts as a cart file.
        CartOrder again;
        QCOMPARE(again.cartFilePath(), saved);
        QVERIFY(QFileInfo::exists(path + ".damaged"));
    }
    // Files are tried in name order, and a made-up id such as "1F..." would come before "A.cart".
    // With it gone, the next cart has to meet the damaged file.
    QVERIFY(QFile::remove(saved));

    // A second damaged file of the same name does not replace the first.
    QVERIFY(writeBytes(path, "<CartOrder"));
    CartOrder third;
    QVERIFY(QFileInfo::exists(path + ".damaged"));
    // The number goes before the suffix, so this name is not loaded as a cart either.
    QVERIFY(QFileInfo::exists(path + ".1.damaged"));
}

// The content of this file is fine; it is the opening that fails. The file is set aside all the
// same, and the user is told in a message box.
void TestCartOrder::cartFileThatCannotBeOpened()
{
    QVERIFY(writeBytes(cartFile("A.cart"), cartXml(itemXml("E-1"), "cartId=\"C1\"")));
    // Refusing in the hook gives the same failure for any user, whereas file permissions would not
    // stop an administrator.
    CartOrder::setOpenerForTesting([](QFile &) { return false; });
    BoxAnswer answer;
    // Before the cart is built, because the box opens inside the constructor and would hold the
    // test there.
    answerNextBox(answer);
    LogCapture log;
    CartOrder cart;
    QVERIFY(answer.seen);
    QCOMPARE(answer.title, QStringLiteral("Unable to load cart"));
    QCOMPARE(answer.text, QStringLiteral("Your cart could not be restored"));
    QVERIFY(cart.items().isEmpty());
    QVERIFY(cart.fileId() != QLatin1String("A"));
    QVERIFY(log.contains("was renamed to"));
    // The renamed file still has the entry and the cart id, byte for byte.
    QCOMPARE(readBytes(cartFile("A.cart.damaged")), cartXml(itemXml("E-1"), "cartId=\"C1\""));
}

// ---- saving

void TestCartOrder::saveFormat()
{
    writeJobFiles("E-1");
    writeJobFiles("E-2", false);
    QVERIFY(writeBytes(cartFile("A.cart"), cartXml(itemXml("E-1") + itemXml("E-2", "cartcalendar"))));
    CartOrder cart;
    QCOMPARE(cart.items().size(), 2);
    // The "&" has to be escaped in the file; the check after parsing shows that it comes back
    // unchanged.
    cart.setShopURL("https://shop.example/c?id=1&x=2");
    cart.setCartId("C9");
    cart.setOrdered(true);
    cart.setCheckoutState(1);
    QVERIFY(cart.save());
    const QByteArray text = readBytes(cart.cartFilePath());
    QVERIFY(text.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"));
    // Each level is indented by four spaces: the entries by four, their child elements by eight.
    QVERIFY(text.contains("\n    <item "));
    QVERIFY(text.contains("\n        <CartFiles>"));
    // Read from the raw text because a parsed QDomDocument does not keep the order of attributes.
    QCOMPARE(attributeOrder(text, "CartOrder"),
             QStringList({"shopURL", "cartId", "checkoutState", "ordered"}));
    QDomDocument document;
    QVERIFY(Storable::parseDocument(text, &document));
    const QDomElement root = document.documentElement();
    QCOMPARE(root.tagName(), QStringLiteral("CartOrder"));
    QCOMPARE(root.attribute("shopURL"), QStringLiteral("https://shop.example/c?id=1&x=2"));
    QCOMPARE(root.attribute("ordered"), QStringLiteral("1"));
    QCOMPARE(root.attribute("checkoutState"), QStringLiteral("1"));
    QStringList ids;
    // Looks at all child elements of the root, so anything other than an "item" would fail here.
    for (const QDomElement &child : Storable::childElements(root)) {
        QCOMPARE(child.tagName(), QStringLiteral("item"));
        ids << child.attribute("itemId");
    }
    QCOMPARE(ids, QStringList({"E-1", "E-2"}));
    // Nothing but the cart file is left in the folder by the write.
    QStringList carts = QDir(cartDirectory()).entryList({"*.cart*"}, QDir::Files);
    // The pattern ends in "*" so that it also catches a temporary file, which QSaveFile names
    // after the target with further characters added, and a file that was set aside.
    QCOMPARE(carts, QStringList{"A.cart"});
}

void TestCartOrder::failedSaveKeepsTheFileAndWarns()
{
    QVERIFY(writeBytes(cartFile("A.cart"), cartXml(QString(), "cartId=\"C1\"")));
    const QByteArray before = readBytes(cartFile("A.cart"));
    CartOrder cart;
    cart.setCartId("C2");
    // Writes ten bytes before it reports the failure, so a half-written file really exists at that
    // moment. Those bytes must not reach A.cart.
    CartOrder::setWriterForTesting([](QSaveFile &file, const QByteArray &data) {
        file.write(data.left(10));
        return false;
    });
    BoxAnswer answer;
    answerNextBox(answer);
    QVERIFY(!cart.save());
    QVERIFY(answer.seen);
    QCOMPARE(answer.title, QStringLiteral("Unable to save Cart"));
    QVERIFY(answer.text.startsWith("The cart could not be saved. Please check available diskspace"));
    QVERIFY(answer.text.contains(QDir::toNativeSeparators(cartDirectory())));
    // QSaveFile replaces the target on commit and not before, so the old content survives a failed
    // write; the folder listing then shows that the partial file is gone too.
    QCOMPARE(readBytes(cartFile("A.cart")), before);
    QCOMPARE(QDir(cartDirectory()).entryList(QDir::Files), QStringList{"A.cart"});
    // The change stays in memory, which is what lets the repeated save below write "C2".
    QCOMPARE(cart.cartId(), QStringLiteral("C2"));

    // The next save tries again.
    CartOrder::setWriterForTesting({});
    QVERIFY(cart.save());
    QVERIFY(readBytes(cartFile("A.cart")).contains("cartId=\"C2\""));
}

void TestCartOrder::saveIntoAFolderUnderAFile()
{
    QTemporaryDir temp;
    const QString regular = temp.filePath("regular");
    QVERIFY(writeBytes(regular, "x"));
    // A folder cannot be created below a regular file, whatever the user's rights, so the save
    // fails without a hook. This comes before the cart is built, and cleanup restores the
    // variable.
    qputenv("XDG_DATA_HOME", QFile::encodeName(regular + "/data"));
    CartOrder cart;
    BoxAnswer answer;
    answerNextBox(answer);
    QVERIFY(!cart.save());
    QVERIFY(answer.seen);
    QVERIFY(answer.text.contains(QDir::toNativeSeparators(regular)));
}

// ---- adding a rendered project

void TestCartOrder::addProject()
{
    // Declared before the design that points to it, so it is destroyed after it.
    ThemePack pack;
    pack.setTitleEN("Summer Pack");
    Project design(&pack);
    ProjectFixture t;
    QVERIFY(t.fileCreated);
    mServices.design = &design;
    ThemePackServices::setCurrent(&mServices);
    t.project.suspendUndo();
    t.project.setUsedThemePackProjectId("tpl");
    t.project.resumeUndo();
    // Checks the setup: without the link from the project through the services to the pack, the
    // title expected further down could not be found.
    QCOMPARE(t.project.themePackOf(), &pack);

    CartOrder cart;
    // Writes into the same list as the save hook. "save" before "1" means that the file is already
    // complete when listeners hear of the new entry.
    connect(&cart, &CartOrder::itemCountChanged, this,
            [this](int count) { mSteps << QString::number(count); });
    const PdfRenderInfo info = t.jobInfo();
    // Taken before the entry is made. The job asks for neither gift box nor sharing, so the entry
    // must carry exactly this selection.
    const CartItem::Options selection = t.project.attributes();
    // Drops whatever was sent while the project was being built, so that the single event counted
    // below belongs to addProject.
    mEvents.clear();
    cart.addProject(info);
    QCOMPARE(mSteps, QStringList({"save", "1"}));
    QCOMPARE(cart.items().size(), 1);
    const CartItem *item = cart.items().first();
    QCOMPARE(item->itemId(), info.name);
    QCOMPARE(item->cartOrder(), &cart);
    QCOMPARE(item->title(), t.project.documentTitle());
    QVERIFY(!item->titleChanged());
    QCOMPARE(item->product(), catalogue("cartmaterial"));
    // One double page makes two pages; the cover does not count.
    QCOMPARE(item->pageCount(), quint64(2));
    // Nothing in the test sets a quantity. The material book starts with two copies and the plain
    // book with one, so the number depends on the product.
    QCOMPARE(item->quantity(), quint64(2));
    QCOMPARE(item->productAttributes(), selection);
    QVERIFY(item->infoAutoEnhancement());
    QVERIFY(!item->infoAutoBrightness());
    QCOMPARE(item->embossingCount(), 1);
    QCOMPARE(item->embossingInfo(), QStringLiteral("Arial:28;"));
    QVERIFY(!item->shapeUsed());
    QCOMPARE(item->infoUsedThemePack(), QStringLiteral("Summer Pack"));
    QCOMPARE(item->files().size(), 3);
    QCOMPARE(item->infoFileSizeContentPdf(), quint64(300));
    QCOMPARE(item->infoFileSizeCoverPdf(), quint64(200));
    QCOMPARE(item->infoPlacedInCartVersion(), currentVersion().toString());

    QStringList statistics = item->statisticInfo();
    QCOMPARE(statistics.size(), 11);
    // Taken out of the list because its names have no fixed order and are compared as a set; the
    // other ten entries are compared in their order.
    const QString fonts = statistics.takeAt(7);
    QVERIFY(fonts.startsWith("fontList;"));
    // "fontList;" is nine characters long, so mid(9) leaves the comma-separated names.
    const QStringList fontNames = fonts.mid(9).split(',');
    QCOMPARE(QSet<QString>(fontNames.cbegin(), fontNames.cend()), QSet<QString>({"Lato", "DejaVu Sans"}));
    // The numbers follow from the fixture: "Hello" and "World" are the two text items, the two
    // photos of the double page give one YES and one NO, and the embossed text is the one on the
    // cover.
    QCOMPARE(statistics, QStringList({"isFormatChange;0", "isLogoVelmoraRemoved;0", "imagesInProject;2",
                                      "isServerImageEnhancementEnabled;1",
                                      "countImagesWithServerImageEnhancementEnabled_YES;1",
                                      "countImagesWithServerImageEnhancementEnabled_NO;1",
                                      "textItemsInProject;2", "countImagesWithSmartLayout;3",
                                      "countImagesWithoutSmartLayout;4", "embossingTextItemsInProject;1"}));
    QCOMPARE(mEvents.size(), 1);
    QCOMPARE(mEvents.first().category, AnalyticsCategory::Text);
    QCOMPARE(mEvents.first().action, QStringLiteral("UseFont"));
    // The event carries the same list as the statistic, in the same order.
    QCOMPARE(mEvents.first().label, fonts.mid(9));
    QCOMPARE(mEvents.first().value, -1);

    // The cart file holds the new entry.
    CartOrder reread;
    QCOMPARE(reread.items().size(), 1);
    QCOMPARE(reread.items().first()->itemId(), info.name);
}

// One photo is still marked for enhancement here. With the project's option off, both counts are
// 0, so neither the marked nor the unmarked photo is counted.
void TestCartOrder::addProjectWithoutServerEnhancement()
{
    ProjectFixture t(QStringLiteral("cartmaterial"), false);
    CartOrder cart;
    cart.addProject(t.jobInfo());
    const QStringList statistics = cart.items().first()->statisticInfo();
    QVERIFY(statistics.contains("isServerImageEnhancementEnabled;0"));
    QVERIFY(statistics.contains("countImagesWithServerImageEnhancementEnabled_YES;0"));
    QVERIFY(statistics.contains("countImagesWithServerImageEnhancementEnabled_NO;0"));
}

void TestCartOrder::addProjectWithoutMaterialCover()
{
    ProjectFixture t(QStringLiteral("cartbook"));
    CartOrder cart;
    cart.addProject(t.jobInfo());
    const CartItem *item = cart.items().first();
    QCOMPARE(item->embossingCount(), 0);
    QVERIFY(item->embossingInfo().isEmpty());
    // One fewer than for the material book: the embossing line is left out altogether, not written
    // with a 0.
    QCOMPARE(item->statisticInfo().size(), 10);
    QVERIFY(!item->statisticInfo().join('|').contains("embossingTextItemsInProject"));
    QVERIFY(item->statisticInfo().contains("imagesInProject;3"));
    QVERIFY(item->infoUsedThemePack().isEmpty());
    QCOMPARE(item->quantity(), quint64(1));
}

// giftBox and shared are what the render job asks for; giftId and sharedId are the values the
// entry must end up with.
void TestCartOrder::addProjectOptions_data()
{
    QTest::addColumn<QString>("productId");
    QTest::addColumn<bool>("giftBox");
    QTest::addColumn<bool>("shared");
    QTest::addColumn<QString>("giftId");
    QTest::addColumn<QString>("sharedId");
    QTest::newRow("gift box offered") << "cartbook" << true << false << "giftbox"
                                      << "sharedProject-false";
    QTest::newRow("shared project offered") << "cartbook" << false << true << "no-giftbox"
                                            << "sharedProject-true";
    QTest::newRow("both offered") << "cartbook" << true << true << "giftbox"
                                  << "sharedProject-true";
    QTest::newRow("nothing chosen") << "cartbook" << false << false << "no-giftbox"
                                    << "sharedProject-false";
    // The product makes the difference: the job asks for both options, but this book does not
    // offer them, so the entry keeps the values for "no".
    QTest::newRow("not offered") << "cartnochoice" << true << true << "no-giftbox"
                                 << "sharedProject-false";
}

void TestCartOrder::addProjectOptions()
{
    QFETCH(QString, productId);
    QFETCH(bool, giftBox);
    QFETCH(bool, shared);
    QFETCH(QString, giftId);
    QFETCH(QString, sharedId);
    ProjectFixture t(productId);
    PdfRenderInfo info = t.jobInfo();
    info.giftBox = giftBox;
    info.sharedProject = shared;
    CartOrder cart;
    cart.addProject(info);
    const CartItem *item = cart.items().first();
    QCOMPARE(item->productAttributes().value(ProductAttribute::giftBox).id(), giftId);
    // The choice made for the job goes into the entry's copy of the attributes. The checks below
    // make sure that it is not written back into the project, whose next order would otherwise
    // start with it.
    QCOMPARE(item->productAttributes().value(ProductAttribute::sharedProject).id(), sharedId);
    // The project's own selection is unchanged.
    QCOMPARE(t.project.attribute(ProductAttribute::giftBox).id(), QStringLiteral("no-giftbox"));
    QCOMPARE(t.project.attribute(ProductAttribute::sharedProject).id(),
             QStringLiteral("sharedProject-false"));
}

// Missing files do not keep the project out of the cart: the entry is made with its three file
// records, each with size 0 and no checksum, and the log tells of it.
void TestCartOrder::addProjectWhoseFilesAreGone()
{
    ProjectFixture t;
    const PdfRenderInfo info = t.jobInfo(false);
    CartOrder cart;
    LogCapture log;
    cart.addProject(info);
    const CartItem *item = cart.items().first();
    QCOMPARE(item->files().size(), 3);
    for (const CartItemFile *file : item->files()) {
        QCOMPARE(file->fileSize(), qint64(0));
        QVERIFY(file->checksum().isEmpty());
    }
    QCOMPARE(item->infoFileSizeContentPdf(), quint64(0));
    QVERIFY(log.contains("pdf file does not exists"));
}

// ---- removing entries

void TestCartOrder::removeItem()
{
    writeJobFiles("E-1");
    writeJobFiles("E-2");
    QVERIFY(writeBytes(cartFile("A.cart"), cartXml(itemXml("E-1") + itemXml("E-2"))));
    CartOrder cart;
    CartItem *first = cart.items().at(0);
    CartItem *second = cart.items().at(1);
    // The first entry is listed twice so that the removal has to take out both places, with a
    // single save.
    cart.setItems({first, second, first});
    QPointer<CartItem> guard(first);
    SignalRecorder recorder;
    recorder.record("quantity", &cart, &CartOrder::quantityChanged);
    recorder.record("count", &cart, &CartOrder::itemCountChanged);

    // Set back here so that just the writes of the removal are counted, not those of the setup.
    mSaves = 0;
    LogCapture log;
    cart.removeItem(first, true);
    QCOMPARE(cart.items(), QList<CartItem *>{second});
    QCOMPARE(mSaves, 1);
    QVERIFY(!hasJobFiles("E-1"));
    // Checked separately, since hasJobFiles does not look at the cover.
    QVERIFY(!QFileInfo::exists(cartFile("E-1_cover.vmo")));
    QVERIFY(hasJobFiles("E-2"));
    // The quantity signal comes before the count signal, and the count is the number of entries
    // left.
    QCOMPARE(recorder.names(), QStringList({"quantity", "count"}));
    QCOMPARE(recorder.lastArguments("count").at(0).toInt(), 1);
    QVERIFY(!readBytes(cart.cartFilePath()).contains("E-1"));

    // A second call finds nothing to delete and says nothing about it.
    cart.removeItem(first, false);
    QCOMPARE(recorder.count("count"), 2);
    QVERIFY(!log.contains("CartOrder::removeItem"));

    // The entry goes once the event loop runs (after the views have dropped it).
    QVERIFY(guard);
    // Runs the event loop while it waits, and that is what carries out the pending deletion.
    QTRY_VERIFY(!guard);
}

void TestCartOrder::removeOnlyFilesOfTheCartFolder()
{
    writeJobFiles("E-1");
    QVERIFY(writeBytes(cartFile("A.cart"), cartXml(itemXml("E-1"))));
    QTemporaryDir outside;
    const QString foreign = outside.filePath("keep.vmo");
    QVERIFY(writeBytes(foreign, "keep"));
    QVERIFY(QDir().mkpath(cartFile("sub")));
    const QString nested = cartFile("sub/keep.vmo");
    QVERIFY(writeBytes(nested, "keep"));
    const QString link = cartFile("link.vmo");
    QVERIFY(QFile::link(foreign, link));
    QVERIFY(QDir().mkpath(cartFile("folder.vmo")));

    CartOrder cart;
    CartItem *item = cart.items().first();
    // Six paths, five of which must be refused: a file outside, one in a subfolder, the same
    // subfolder reached through "..", a link and a folder. The last is the entry's own file
    // directly in the cart folder, the one path here that may be deleted.
    item->setPdfFiles({foreign, nested, cartFile("sub/../../cart/sub/keep.vmo"), link, cartFile("folder.vmo"),
                       cartFile("E-1_content.vmo")});
    LogCapture log;
    cart.removeItem(item, true);
    QCOMPARE(readBytes(foreign), QByteArray("keep"));
    QCOMPARE(readBytes(nested), QByteArray("keep"));
    // Asks about the link itself. The file behind it is covered by the check on the outside file
    // above.
    QVERIFY(QFileInfo(link).isSymLink());
    QVERIFY(QFileInfo(cartFile("folder.vmo")).isDir());
    QVERIFY(!QFileInfo::exists(cartFile("E-1_content.vmo")));
    // The preview was not in the list set above and is removed with the entry all the same.
    QVERIFY(!QFileInfo::exists(cartFile("E-1.png")));
    // One message for each refused path.
    QCOMPARE(log.countContaining("CartOrder::removeItem: not removing"), 5);
}

// Removing all entries works as three single removals: each one saves and announces the new count,
// which goes down to 0.
void TestCartOrder::removeAllItemsSavesPerEntry()
{
    for (const char *id : {"E-1", "E-2", "E-3"})
        writeJobFiles(id);
    QVERIFY(writeBytes(cartFile("A.cart"), cartXml(itemXml("E-1") + itemXml("E-2") + itemXml("E-3"))));
    CartOrder cart;
    SignalRecorder recorder;
    recorder.record("count", &cart, &CartOrder::itemCountChanged);
    mSaves = 0;
    cart.removeAllItems();
    QVERIFY(cart.items().isEmpty());
    QCOMPARE(mSaves, 3);
    QCOMPARE(recorder.count("count"), 3);
    QCOMPARE(recorder.lastArguments("count").at(0).toInt(), 0);
    for (const char *id : {"E-1", "E-2", "E-3"})
        QVERIFY(!hasJobFiles(id));
}

// In numbers: 2 x 44.40 + 3 x 30.00 = 178.80 in CHF and 2 x 44.00 + 3 x 25.00 = 163.00 in EUR. The
// paper price per page differs between the currencies (20 x 0.10 = 2.00 against 20 x 0.08 = 1.60),
// and so does the calendar.
void TestCartOrder::totalAmount_data()
{
    QTest::addColumn<QString>("currency");
    QTest::addColumn<double>("expected");
    // The book: 42.40 + 20 pages of matt paper at 0.10 / 0.08, two copies; the calendar: 30.00 /
    // 25.00, three copies.
    QTest::newRow("CHF") << "CHF" << 2 * 44.40 + 3 * 30.00;
    QTest::newRow("EUR") << "EUR" << 2 * 44.00 + 3 * 25.00;
}

void TestCartOrder::totalAmount()
{
    QFETCH(QString, currency);
    QFETCH(double, expected);
    UserDefault::setCurrentCurrencyId(currency);
    // Built while the folder is still empty, so it has no entries and its total is exactly 0.
    CartOrder empty;
    QCOMPARE(empty.totalAmount(false), 0.0);

    writeJobFiles("E-1");
    writeJobFiles("E-2", false);
    QVERIFY(writeBytes(cartFile("A.cart"),
                       cartXml(QString(itemXml("E-1")).replace("quantity=\"1\"", "quantity=\"2\"") +
                               QString(itemXml("E-2", "cartcalendar"))
                                   .replace("quantity=\"1\"", "quantity=\"3\"")
                                   .replace("pageCount=\"20\"", "pageCount=\"14\""))));
    CartOrder cart;
    QCOMPARE(cart.items().size(), 2);
    // Compared with a tolerance because amounts such as 44.40 have no exact binary form.
    QVERIFY(qAbs(cart.totalAmount(false) - expected) < 1e-9);
    // A shop price replaces the computed one unless the local price is forced.
    cart.items().first()->setShopPrice(10);
    // The shop price is per copy: 2 x 10 = 20 takes the place of the book's 88.80 in CHF, which
    // gives 178.80 - 88.80 + 20 = 110.00, or 95.00 in EUR. The calendar keeps its computed price.
    QVERIFY(qAbs(cart.totalAmount(false) - (20 + expected - 2 * (currency == "CHF" ? 44.40 : 44.00))) < 1e-9);
    QVERIFY(qAbs(cart.totalAmount(true) - expected) < 1e-9);
}

void TestCartOrder::clearCart()
{
    writeJobFiles("E-1");
    writeJobFiles("E-2");
    QVERIFY(writeBytes(cartFile("A.cart"), cartXml(itemXml("E-1") + itemXml("E-2"), "cartId=\"C1\"")));
    auto *cart = new CartOrder;
    CartManager *manager = CartManager::instance();
    // The manager outlives this test, so its own cart is remembered and put back at the end.
    CartOrder *previous = manager->cartOrder();
    manager->setCartOrder(cart);
    QCOMPARE(manager->cartOrder(), cart);
    // Counting starts after the cart was loaded and handed to the manager.
    mSaves = 0;
    manager->clearCart();
    QVERIFY(cart->items().isEmpty());
    QVERIFY(cart->cartId().isEmpty());
    QVERIFY(!hasJobFiles("E-1"));
    QVERIFY(!hasJobFiles("E-2"));
    QVERIFY(!QFileInfo::exists(cartFile("E-2_cover.vmo")));
    // One save per entry, then one for the cleared cart id.
    QCOMPARE(mSaves, 3);
    // The cleared id is written as an empty attribute, not left out.
    QVERIFY(readBytes(cartFile("A.cart")).contains("cartId=\"\""));
    // Before the delete, so that the manager is not left with a pointer to a destroyed cart.
    manager->setCartOrder(previous);
    delete cart;
}

// With no entries and no cart id there is nothing to change, so clearing must not write. The
// second check confirms it on disk: this cart was never saved and must not get a file by being
// cleared.
void TestCartOrder::clearingAnEmptyCartSavesNothing()
{
    auto *cart = new CartOrder;
    CartManager *manager = CartManager::instance();
    CartOrder *previous = manager->cartOrder();
    manager->setCartOrder(cart);
    mSaves = 0;
    manager->clearCart();
    QCOMPARE(mSaves, 0);
    QVERIFY(!QFileInfo::exists(cart->cartFilePath()));
    manager->setCartOrder(previous);
    delete cart;
}

VELMORA_TEST_MAIN(TestCartOrder)
#include "tst_cartorder.moc"
