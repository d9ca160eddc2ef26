// The PDF creation page, the preview dialog and the option pages of the order wizard, offscreen in
// a navigation stack inside a dialog: the page's modes, the job it starts once, its progress, the
// cancel, the way into the cart and on to the check-cart page, the error boxes, the choices of
// the image optimisation, gift box and shared project pages and the link of the shared page.
#include "CartFixture.h"
#include "DialogResponder.h"
#include "InstallationConfigFixture.h"
#include "OrderStandInServer.h"
#include "PdfProjects.h"
#include "ProgramStyles.h"
#include "TestMain.h"
#include "TestRunners.h"

#include "cart/AdditionalOptionsNavigationPage.h"
#include "cart/CartItem.h"
#include "cart/CartItemFile.h"
#include "cart/CartManager.h"
#include "cart/CartOrder.h"
#include "cart/CartViewNavigationPage.h"
#include "cart/CheckCartNavigationPage.h"
#include "cart/OrderOptionRow.h"
#include "cart/PdfCreationNavigationPage.h"
#include "cart/PdfCreationOptionNavigationPage.h"
#include "cart/PdfPreviewCreationDialog.h"
#include "cart/SharedProjectOptionNavigationPage.h"
#include "cart/WizardNavigationToolBar.h"
#include "core/ApplicationConstants.h"
#include "core/ApplicationFolders.h"
#include "core/AsyncRunnerList.h"
#include "core/Clock.h"
#include "core/UserDefault.h"
#include "gui/CheckBox.h"
#include "gui/ClickLabel.h"
#include "gui/ErrorWidget.h"
#include "gui/FlatImageButton.h"
#include "gui/HighlightArrowButton.h"
#include "gui/HighlightButton.h"
#include "gui/NavigationTitleBar.h"
#include "gui/NavigationWidget.h"
#include "gui/RedShapedProgressButton.h"
#include "model/AttributeValue.h"
#include "model/PdfRenderRunner.h"
#include "model/ProductManager.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "services/GoogleAnalyticsManager.h"
#include "util/AnimationTiming.h"
#include "util/ExternalLinkLoader.h"
#include "util/LocalisationUtilities.h"

#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <list>
#include <memory>

using namespace velmora::test;

namespace {

const QString kKeyId = QStringLiteral("5d1e2f30-4a5b-4c6d-8e7f-9a0b1c2d3e4f");
const QString kSecret = QStringLiteral("Hq3Wd7Kp2Zm9Xv4Bn6Ct8Ry1Fs5Gj0Lu");
const QString kToken = QStringLiteral("tok-pdfpages-3310");

// The crop lies 3 inside the spread on every side: 416 - 2 * 3 = 410 wide and 156 - 2 * 3 = 150
// high. The two constants have to change together.
const QSizeF kSpread(416, 156);
const QRectF kSpreadCrop(3, 3, 410, 150);

// One analytics call as the sink in init() receives it. The sink fills it as an aggregate in the
// order category, action, label, value, so reordering the fields would break that initialisation.
struct Event
{
    AnalyticsCategory category;
    QString action;
    QString label;
    int value;
};

// "cartbookplain": a book that offers neither the gift box nor sharing.
std::unique_ptr<Product> makePlainBook()
{
    // The attributes name a size and nothing else. The rows that use this product count on that:
    // the wizard passes over both option pages, and chooseDefaults() finds no values to set.
    ProductFixture fixture;
    fixture.id = QStringLiteral("cartbookplain");
    fixture.type = QStringLiteral("book");
    fixture.attributes = QStringLiteral(R"(<size id="12" default="1"/>)");
    return makeCartProduct(fixture, QStringLiteral("BK.P"));
}

// Files in the cart folder other than the cart file itself.
QStringList orderFiles()
{
    // Plain files only, so a subfolder would not show up here. The cancel tests expect an empty
    // list, which means that the stopped job left no sheet files behind.
    QStringList files = QDir(cartDirectory()).entryList(QDir::Files);
    // remove_if moves the names to keep to the front and returns the new end; erase then cuts off
    // the rest. The suffix test is case sensitive.
    files.erase(
        std::remove_if(files.begin(), files.end(), [](const QString &f) { return f.endsWith(".cart"); }),
        files.end());
    return files;
}

} // namespace

// Records the addresses handed to the desktop's browser.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    // The recorder lives as long as the test object, so init() empties this list; otherwise one
    // row would see the addresses of the row before.
    QList<QUrl> urls;
public slots:
    // QDesktopServices calls this by the name given to setUrlHandler(), so it has to stay a slot
    // called "open" that takes a QUrl. Renaming it would still compile, and the links would no
    // longer be recorded.
    void open(const QUrl &url) { urls.append(url); }
};

// Qt Test runs the private slots as tests. init() and cleanup() surround each data row, not just
// each function, so every row gets a new server, cart, dialog and stack, while the products,
// language and URL handlers from initTestCase() serve the whole run. A slot ending in _data
// supplies the rows of the test it is named after.
class TestPdfCreationPages : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void modes_data();
    void modes();
    void jobStartsOnceOnTheFirstAppearance();
    void progress_data();
    void progress();
    void reportsWhileCancellingChangeNothing_data();
    void reportsWhileCancellingChangeNothing();
    void cancelWhileTheFirstSheetRenders();
    void deletingThePageCancelsTheJob();
    void orderJobGoesIntoTheCart();
    void errors_data();
    void errors();
    void projectWithoutSheetsFails();
    void previewDialog_data();
    void previewDialog();
    void previewStatusReads_data();
    void previewStatusReads();

    void optimisationQuestion_data();
    void optimisationQuestion();
    void optimisationNextPage_data();
    void optimisationNextPage();
    void optimisationLabelTogglesTheBox();
    void optionPagesLook_data();
    void optionPagesLook();
    void giftBoxPageNextPage_data();
    void giftBoxPageNextPage();
    void untickedOptionsPassTheInfoOn();
    void goingBackKeepsTheEarlierInfo();
    void bothOptionsReachTheCartEntry();
    void learnMoreLink_data();
    void learnMoreLink();

private:
    // A book: the cover and `spreads` double pages; the first spread holds a photo whose
    // painting the paint hook sees ("first").
    std::unique_ptr<Project> makeBook(int spreads = 2, const QString &productId = QStringLiteral("cartbook"));
    // Sets the default value of the gift box and shared project attributes on the project, where
    // its product offers them.
    void chooseDefaults(Project *project);
    // Builds the page for an order job but does not push it. The job waits for the page to appear,
    // so a test can look at the page or call its slots without any rendering.
    PdfCreationNavigationPage *orderPage(Project *project);
    template <typename T> T *topPage() const
    {
        // Null when the stack is missing, empty, or has a page of another class on top. On an
        // empty list the index is -1, for which QList::value() returns a null pointer instead of
        // failing, and qobject_cast passes null through. Tests can therefore poll this while the
        // stack changes.
        return mStack ? qobject_cast<T *>(mStack->pages().value(mStack->pages().size() - 1)) : nullptr;
    }
    bool waitForIdle();
    // Holds the first paint of the photo until released.
    void holdFirstPaint();
    // Until the held paint has begun, with the events running.
    bool waitForFirstPaint();

    std::unique_ptr<OrderStandInServer> mShop;
    // Parent of the navigation stack, and the order dialog handed to the pages. Resetting it in
    // cleanup() deletes the stack and the pages in it.
    std::unique_ptr<QDialog> mDialog;
    // Answers the boxes; one that comes unasked is closed, so that no test hangs on it.
    std::unique_ptr<DialogResponder> mResponder;
    // Owned by mDialog through the QObject parent. cleanup() sets it to null right after the
    // dialog is gone, as it would dangle otherwise.
    NavigationWidget *mStack = nullptr;
    // Deleted by hand in cleanup(), after the cart manager has been given null in its place.
    CartOrder *mCart = nullptr;
    QList<Event> mEvents;
    UrlRecorder mBrowser;
    // Gets one permit from the paint hook when the held paint begins; waitForFirstPaint() takes
    // it. Null in tests that do not call holdFirstPaint().
    std::shared_ptr<QSemaphore> mPainting;
    // The held paint waits for a permit of this one. A test releases it to let the job go on, and
    // cleanup() does so for a test that stopped early.
    std::shared_ptr<QSemaphore> mRelease;
    // Owns the projects whose plain pointers the pages and jobs use. They have to outlive the
    // dialog, so cleanup() clears this list only after the dialog and the objects queued for
    // deletion are gone.
    std::list<std::unique_ptr<Project>> mProjects;
};

void TestPdfCreationPages::initTestCase()
{
    registerPdfFixtureClasses();
    // release() gives up the ownership of both fixtures, so nothing in this class deletes the
    // products. makeBook() later looks them up by their id.
    ProductManager::instance()->adoptProductsForTesting(
        {makeCartBook().release(), makePlainBook().release()});
    // The tests compare titles, messages and button texts with English literals, so the language
    // must not depend on the machine.
    LocalisationUtilities::setCurrentLanguageCodeForTesting(QStringLiteral("en"));
    UserDefault::setUserLanguage(QStringLiteral("en"));
    // The tests read the analytics events through a sink. Checking isEnabled() here makes a
    // switched off manager fail once at the start, not later as a puzzling lack of events.
    UserDefault::setGoogleAnalyticsAllowed(true);
    QVERIFY(GoogleAnalyticsManager::instance()->isEnabled());
    // The animations become short but do not vanish, so tests still call waitForIdle() between a
    // push and the next click. cleanupTestCase() sets the factor back to 1.0.
    setAnimationTimeFactorForTesting(0.01);
    setImageEnhancementEnabledForTesting(true);
    // Both schemes are caught because learnMoreLink() follows an https address and an http address
    // on the loopback host. Without the handlers those rows would open the real browser of the
    // machine.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &mBrowser, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &mBrowser, "open");
}

void TestPdfCreationPages::init()
{
    // The server has to be running before useShopHosts(), because the host addresses are asked
    // from the started server.
    mShop = std::make_unique<OrderStandInServer>(kKeyId, kSecret);
    QVERIFY(mShop->start());
    QVERIFY(useShopHosts(mShop->apiHost(), mShop->baseUrl(), kKeyId, kSecret, 3000));
    // The same token is made known to the server and stored as the user's, so that requests made
    // with the stored one match.
    mShop->acceptToken(kToken);
    UserDefault::instance()->setPrestaToken(kToken);
    // The folder is emptied before each row because tests check it through orderFiles(); files
    // left by an earlier order would make a cancelled job look as if it had written something.
    clearCartFolder();
    mEvents.clear();
    mBrowser.urls.clear();
    // The sink captures this test object and outlives the call, so cleanup() replaces it with an
    // empty function.
    GoogleAnalyticsManager::setEventSinkForTesting(
        [this](AnalyticsCategory category, const QString &action, const QString &label, int value) {
            mEvents.append({category, action, label, value});
        });
    mCart = CartOrder::createWithoutCartFile();
    CartManager::instance()->setCartOrder(mCart);
    mResponder = std::make_unique<DialogResponder>();
    mDialog = std::make_unique<QDialog>();
    auto *layout = new QVBoxLayout(mDialog.get());
    mStack = new NavigationWidget(mDialog.get());
    layout->addWidget(mStack);
    mDialog->resize(900, 700);
    // The window has to be really shown: the tests send mouse clicks to its buttons and check
    // isVisible(), and a page on a hidden dialog would be invisible whatever its own state.
    mDialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(mDialog.get()));
}

// The order matters. First a held paint is let go, then the dialog with its pages ends, then the
// projects with their jobs, then the queue settles, and only then do the cart and the server go.
// Each step removes a user of something that a later step destroys.
void TestPdfCreationPages::cleanup()
{
    // A test that fails between holding and releasing leaves the paint waiting in the hook. The
    // permits free it at once; without them the job could not end before the hook's own limit of
    // 20 seconds. Tests that held nothing have no semaphore, hence the check.
    if (mRelease)
        mRelease->release(100);
    mDialog.reset();
    mStack = nullptr;
    // Objects that called deleteLater() are deleted here, while the projects they may refer to
    // still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The jobs of the projects end with them.
    mProjects.clear();
    // Removed only after the jobs have ended. The hook has its own shared copies of the
    // semaphores, so the two resets below cannot pull them away from a call that is still running.
    TestPhotoItem::setPaintHook({});
    mPainting.reset();
    mRelease.reset();
    // Work still in the queue may use the cart or the server, so it has to come to rest before
    // either is destroyed.
    QVERIFY(settleQueueManager());
    // The manager must let go of the cart before the delete, or it would keep a dangling pointer
    // until the next init().
    CartManager::instance()->setCartOrder(nullptr);
    delete mCart;
    mCart = nullptr;
    mShop.reset();
    mResponder.reset();
    GoogleAnalyticsManager::setEventSinkForTesting({});
    ExternalLinkLoader::destroyInstanceForTesting();
    // Back to the real time. optimisationQuestion() fixes the clock, and without this line the
    // tests after it would run on a standing clock.
    Clock::setCurrentDateTimeForTesting(std::nullopt);
}

// Takes back the settings that reach beyond this class: the URL handlers point at a member of the
// test object, so they must not stay registered after it.
void TestPdfCreationPages::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    setImageEnhancementEnabledForTesting(std::nullopt);
    setAnimationTimeFactorForTesting(1.0);
    ProductManager::instance()->resetForTesting();
}

void TestPdfCreationPages::chooseDefaults(Project *project)
{
    Product *product = project->product();
    // The defaults are set with undo suspended, as part of building the fixture. Each suspend
    // needs its resume at the end of the function.
    project->suspendUndo();
    for (ProductAttributeKey key : {ProductAttribute::giftBox, ProductAttribute::sharedProject}) {
        // A product without the attribute has no default to set. For the cart book both keys pass
        // this check; for the plain book neither does.
        if (!product->attributeValues(key).isEmpty())
            project->setAttributeValue(key, product->defaultAttributeValue(key));
    }
    project->resumeUndo();
}

std::unique_ptr<Project> TestPdfCreationPages::makeBook(int spreads, const QString &productId)
{
    // The book ends up with spreads + 1 sheets, the cover at index 0. The default of 2 spreads
    // gives the 3 sheets that the progress rows and the 3 files of the cart item count on.
    auto project = std::make_unique<Project>();
    project->setProduct(ProductManager::instance()->product(productId));
    chooseDefaults(project.get());
    project->addSheet(coverSheet(QSizeF(430, 310), QRectF(10, 10, 410, 290), 5));
    for (int i = 0; i < spreads; ++i) {
        Sheet *sheet = doublePageSheet(Sheet::DoublePage, kSpread, kSpreadCrop);
        project->addSheet(sheet);
        // Only the first spread gets this photo, and the sheet pointer stays usable because the
        // project holds the sheet that was just added.
        if (i == 0)
            addPhoto(sheet, QRectF(20, 20, 60, 40), probeColour(0))->trigger = QStringLiteral("first");
    }
    return project;
}

PdfCreationNavigationPage *TestPdfCreationPages::orderPage(Project *project)
{
    // The dialog argument is what sets an order page apart from a preview page here: the previews
    // in this file pass null for it. The stack is the parent, so a page that is never pushed is
    // still deleted with it.
    return new PdfCreationNavigationPage(makeOrderRenderInfo(project), mDialog.get(), mStack);
}

bool TestPdfCreationPages::waitForIdle()
{
    // The lambda is polled with the events running, so the animation can go on. False means that
    // it still ran after 5 seconds.
    const bool idle = QTest::qWaitFor([this] { return !mStack->animationIsRunning(); }, 5000);
    // Delivers what the end of the animation has queued, so that the caller sees the settled page
    // and its next click is not lost to a pending event.
    QCoreApplication::processEvents();
    return idle;
}

// The project's snapshot is made in steps on this thread before a sheet is drawn: the wait
// lets them run.
bool TestPdfCreationPages::waitForFirstPaint()
{
    // tryAcquire() without a time limit returns at once, so the wait between two tries is spent on
    // events. The permit is consumed, so this succeeds once for each call of holdFirstPaint().
    return QTest::qWaitFor([this] { return mPainting->tryAcquire(1); }, 20000);
}

void TestPdfCreationPages::holdFirstPaint()
{
    // Installs a hook that stops the first paint of a photo and lets all later ones pass. This
    // freezes a job at a known point: its paint has begun, and the job cannot end until the test
    // releases mRelease. It has to be called before the page is pushed.
    mPainting = std::make_shared<QSemaphore>();
    mRelease = std::make_shared<QSemaphore>();
    // Shared and atomic because the hook runs outside the test's thread and may be copied or
    // entered more than once. All copies have to agree on whether a paint has already been held.
    auto held = std::make_shared<std::atomic<bool>>(false);
    // Local copies for the capture. Capturing the members through this would leave the hook with
    // null pointers once cleanup() has reset them.
    std::shared_ptr<QSemaphore> painting = mPainting;
    std::shared_ptr<QSemaphore> release = mRelease;
    TestPhotoItem::setPaintHook([painting, release, held](const QString &) {
        // exchange() returns the old value: the first call gets false and goes on to wait, and
        // each later call gets true and returns.
        if (held->exchange(true))
            return;
        // Announce first, then wait. The other way round the test would wait for a paint that
        // itself waits for the test.
        painting->release();
        // The limit keeps the job from hanging for good if the permit does not come. After 20
        // seconds the painting simply goes on.
        release->tryAcquire(1, 20000);
    });
}

// ---- the PDF creation page

void TestPdfCreationPages::modes_data()
{
    // The rows are made for both kinds of job, twelve in all. The right button reads "Next" for an
    // order and "Close" for a preview in modes 0 and 1, and "Close" for both in modes 2, 3 and 4.
    // Only mode 5 differs in more than that text.
    QTest::addColumn<bool>("preview");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("status"); // empty: unchanged
    QTest::addColumn<QString>("buttonText");
    QTest::addColumn<bool>("buttonEnabled");
    QTest::addColumn<bool>("cancelShown");
    QTest::addColumn<bool>("cancelEnabled");
    QTest::addColumn<bool>("statusShown");
    QTest::addColumn<bool>("progressShown");
    QTest::addColumn<bool>("errorShown");

    for (bool preview : {false, true}) {
        const char *job = preview ? "preview" : "order";
        const QString standard = preview ? "Close" : "Next";
        QTest::addRow("%s 0", job) << preview << 0 << "Preparing..." << standard << false << false << false
                                   << true << true << false;
        QTest::addRow("%s 1", job) << preview << 1 << "" << standard << false << true << true << true << true
                                   << false;
        // While cancelling, the cancel button stays in view but is disabled, and "Close" is
        // disabled too. The page can be left only when the job has really ended, which is mode 4.
        QTest::addRow("%s 2", job) << preview << 2 << "Canceling..."
                                   << "Close" << false << true << false << true << true << false;
        QTest::addRow("%s 3", job) << preview << 3 << ""
                                   << "Close" << true << false << false << false << false << true;
        QTest::addRow("%s 4", job) << preview << 4 << "Canceled"
                                   << "Close" << true << false << false << true << false << false;
        // A finished preview stays on the page with its message and an enabled "Close". A finished
        // order has nothing to press, because the page moves on to the check-cart page by itself.
        if (preview)
            QTest::addRow("%s 5", job) << preview << 5 << "Your Preview PDF has been saved successfully."
                                       << "Close" << true << false << false << true << false << false;
        else
            QTest::addRow("%s 5", job)
                << preview << 5 << "" << standard << false << false << false << false << true << false;
    }
}

void TestPdfCreationPages::modes()
{
    QFETCH(bool, preview);
    QFETCH(int, mode);
    QFETCH(QString, status);
    QFETCH(QString, buttonText);
    QFETCH(bool, buttonEnabled);
    QFETCH(bool, cancelShown);
    QFETCH(bool, cancelEnabled);
    QFETCH(bool, statusShown);
    QFETCH(bool, progressShown);
    QFETCH(bool, errorShown);

    // The page takes a plain project pointer, so the project goes into mProjects and lives until
    // cleanup() has deleted the page.
    mProjects.push_back(makeBook());
    PdfRenderInfo info = makeOrderRenderInfo(mProjects.back().get());
    if (preview)
        info.jobType = PdfRenderInfo::PreviewJob;
    // Not pushed: no job starts.
    auto *page = new PdfCreationNavigationPage(info, preview ? nullptr : mDialog.get(), mStack);
    QCOMPARE(page->mode(), 0);
    QCOMPARE(page->statusLabel()->text(), QStringLiteral("Preparing..."));
    // A state where every control shows the opposite of the default.
    page->progressBar()->setValue(2);
    // A marker text. Rows with an empty status expect to find it again, which shows that the mode
    // left the label alone.
    page->statusLabel()->setText(QStringLiteral("before"));

    DialogResponder &responder = *mResponder;
    // The answer has to be queued before setMode(), since mode 3 brings up the message box within
    // that call and the box would otherwise count as unasked.
    if (mode == 3)
        responder.answer(DialogAnswer::button(QMessageBox::Ok));
    page->setMode(mode, QStringLiteral("Title"), QStringLiteral("Text"));
    QCOMPARE(page->mode(), mode);
    QCOMPARE(page->statusLabel()->text(), status.isEmpty() ? QStringLiteral("before") : status);
    RedShapedProgressButton *right = page->toolBar()->nextButton();
    QCOMPARE(right->text(), buttonText);
    QCOMPARE(right->isEnabled(), buttonEnabled);
    // isHidden() and not isVisible(): the page is not pushed, so isVisible() would be false for
    // every control. isHidden() reads the control's own state.
    QCOMPARE(!page->cancelButton()->isHidden(), cancelShown);
    QCOMPARE(page->cancelButton()->isEnabled(), cancelEnabled);
    QCOMPARE(!page->statusLabel()->isHidden(), statusShown);
    QCOMPARE(!page->progressBar()->isHidden(), progressShown);
    QCOMPARE(!page->errorWidget()->isHidden(), errorShown);
    QVERIFY(page->toolBar()->cartButton()->isHidden());
    // The bar was set to 2 above, so a 0 here shows that the mode has reset it and not that it was
    // never moved.
    if (mode == 3 || mode == 4)
        QCOMPARE(page->progressBar()->value(), 0);
    if (mode == 3) {
        // The error appears twice: in the page, with title and text in separate labels, and in a
        // warning box without a title, whose text joins both with a line break.
        QCOMPARE(page->errorWidget()->titleLabel()->text(), QStringLiteral("Title"));
        QCOMPARE(page->errorWidget()->messageLabel()->text(), QStringLiteral("Text"));
        QCOMPARE(responder.records().size(), 1);
        QCOMPARE(responder.lastRecord().icon, QMessageBox::Warning);
        QCOMPARE(responder.lastRecord().title, QString());
        QCOMPARE(responder.lastRecord().text, QStringLiteral("Title\nText"));
    } else {
        QCOMPARE(responder.records().size(), 0);
    }
    QCOMPARE(page->title(), preview ? QStringLiteral("Your Preview PDF will be created...")
                                    : QStringLiteral("Your project is being prepared for ordering..."));
    QVERIFY(!page->showsBackButton());
}

void TestPdfCreationPages::jobStartsOnceOnTheFirstAppearance()
{
    mProjects.push_back(makeBook());
    Project *project = mProjects.back().get();
    // With the first paint held the job cannot finish, so the checks of the running job below do
    // not race against its end.
    holdFirstPaint();
    const PdfRenderInfo info = makeOrderRenderInfo(project);
    auto *page = new PdfCreationNavigationPage(info, mDialog.get(), mStack);
    // Making the page is not enough to start the job; the runner comes with the push.
    QVERIFY(!page->runner());
    QCOMPARE(page->renderInfo().thumbnailSize, QSizeF(720, 340));
    // An unanimated push reports the appearance twice.
    mStack->push(page, false);
    QVERIFY(waitForIdle());
    // A QPointer turns null when the runner is deleted, which the end of this test waits for. A
    // plain pointer could not tell.
    QPointer<PdfRenderRunner> runner = page->runner();
    QVERIFY(runner);
    // One entry, though viewDidAppear() has run twice: a second start would have added another
    // runner to the project's list.
    QCOMPARE(project->runnerList()->runners().size(), 1);
    const PdfRenderPayload &payload = runner->renderPayload();
    // The job reports back through this receiver and the slot names. SLOT() makes strings, so a
    // changed signature would still compile, and the comparison below catches a payload that no
    // longer fits.
    QCOMPARE(payload.receiver(), page);
    QCOMPARE(QByteArray(payload.member()), QByteArray(SLOT(onFinished(PdfRenderPayload))));
    QCOMPARE(QByteArray(payload.sheetRenderedSlot), QByteArray(SLOT(onSheetRendered(Sheet *, QImage))));
    QCOMPARE(payload.info.thumbnailSize, QSizeF(720, 340));
    QCOMPARE(payload.info.name, info.name);
    QCOMPARE(payload.info.jobType, int(PdfRenderInfo::OrderJob));
    // The page's copy is not the job's.
    QCOMPARE(page->renderInfo().result, 0);

    // Showing the page again starts nothing.
    page->viewDidAppear();
    QCOMPARE(page->runner(), runner.data());
    QCOMPARE(project->runnerList()->runners().size(), 1);
    mRelease->release();
    // Mode 5 is set when the job has ended. Calling viewDidAppear() once more then checks that a
    // finished page, which no longer has a runner, does not take the missing runner as a reason to
    // start again.
    QVERIFY(QTest::qWaitFor([page] { return page->mode() == 5; }, 60000));
    page->viewDidAppear();
    QVERIFY(!page->runner());
    // The runner may outlive the change of mode for a moment, so its deletion is waited for before
    // the project's list is checked.
    QVERIFY(QTest::qWaitFor([&] { return !runner; }, 10000));
    QVERIFY(project->runnerList()->runners().isEmpty());
}

void TestPdfCreationPages::progress_data()
{
    // The percentage is cut off, not rounded: 1 of 3 gives 33, 1 of 120 gives 0 and 2 of 120 gives
    // 1 (from 1.67). The mode follows the percentage and not the count, so it goes from 0 to 1
    // only when at least one whole percent is reached.
    QTest::addColumn<int>("spreads");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("mode");
    // The cover and two spreads.
    QTest::newRow("first of 3") << 2 << 0 << 1 << "Progress 33%" << 1;
    QTest::newRow("last of 3") << 2 << 2 << 3 << "Progress 100%" << 1;
    // 120 sheets: the first is below one percent.
    QTest::newRow("first of 120") << 119 << 0 << 1 << "Progress 0%" << 0;
    QTest::newRow("second of 120") << 119 << 1 << 2 << "Progress 1%" << 1;
    // Index -1 stands for a null sheet. Such a report leaves the bar at 0, the page in mode 0 and
    // the earlier picture in place.
    QTest::newRow("no sheet") << 2 << -1 << 0 << "Progress 0%" << 0;
}

void TestPdfCreationPages::progress()
{
    QFETCH(int, spreads);
    QFETCH(int, index);
    QFETCH(int, value);
    QFETCH(QString, status);
    QFETCH(int, mode);

    mProjects.push_back(makeBook(spreads));
    Project *project = mProjects.back().get();
    auto *page = orderPage(project);
    // One step for each sheet: the spreads and the cover. With 119 spreads the maximum is 120.
    QCOMPARE(page->progressBar()->maximum(), spreads + 1);
    QCOMPARE(page->progressBar()->minimum(), 0);
    QCOMPARE(page->progressBar()->value(), 0);
    // The first sheet's thumbnail from the start.
    QVERIFY(!page->thumbnailLabel()->pixmap().isNull());

    // 50 by 20 in plain green: a size and a colour by which the reported picture can be told from
    // the one that the page showed at the start.
    QImage thumbnail(50, 20, QImage::Format_ARGB32_Premultiplied);
    thumbnail.fill(Qt::green);
    Sheet *sheet = index >= 0 ? project->sheets().at(index) : nullptr;
    // The slot is called by its name, as the job would do it, so no rendering is needed. QVERIFY
    // catches a name or an argument list that no longer matches.
    QVERIFY(
        QMetaObject::invokeMethod(page, "onSheetRendered", Q_ARG(Sheet *, sheet), Q_ARG(QImage, thumbnail)));
    QCOMPARE(page->progressBar()->value(), value);
    QCOMPARE(page->statusLabel()->text(), status);
    QCOMPARE(page->mode(), mode);
    const QImage shown = page->thumbnailLabel()->pixmap().toImage();
    if (sheet) {
        QCOMPARE(shown.size(), thumbnail.size());
        QCOMPARE(shown.pixelColor(5, 5), QColor(Qt::green));
    } else {
        // Without a sheet the label still shows a picture, and its size proves that it is not the
        // one passed with the report.
        QVERIFY(!shown.isNull());
        QVERIFY(shown.size() != thumbnail.size());
    }
}

void TestPdfCreationPages::reportsWhileCancellingChangeNothing_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("status");
    QTest::newRow("cancelling") << 2 << "Canceling...";
    QTest::newRow("cancelled") << 4 << "Canceled";
}

void TestPdfCreationPages::reportsWhileCancellingChangeNothing()
{
    QFETCH(int, mode);
    QFETCH(QString, status);
    mProjects.push_back(makeBook());
    Project *project = mProjects.back().get();
    auto *page = orderPage(project);
    // Puts the page straight into the cancelling or cancelled state without a job.
    page->setMode(mode);
    // The sheet that was being drawn when the cancel came is still reported.
    QVERIFY(QMetaObject::invokeMethod(page, "onSheetRendered", Q_ARG(Sheet *, project->sheets().at(1)),
                                      Q_ARG(QImage, QImage())));
    // Sheet 1 is the second of three, so outside of a cancel this report would show 66% and lead
    // to mode 1. Here the mode, the text and the disabled cancel button have to stay as they were.
    QCOMPARE(page->mode(), mode);
    QCOMPARE(page->statusLabel()->text(), status);
    QCOMPARE(page->cancelButton()->isEnabled(), false);
}

void TestPdfCreationPages::cancelWhileTheFirstSheetRenders()
{
    mProjects.push_back(makeBook());
    holdFirstPaint();
    auto *page = orderPage(mProjects.back().get());
    mStack->push(page, false);
    QVERIFY(waitForFirstPaint());
    // Delivers reports that are already queued, so that mode 0 below means that no sheet has been
    // counted yet.
    QCoreApplication::processEvents();
    QCOMPARE(page->mode(), 0);
    QVERIFY(QMetaObject::invokeMethod(page, "onCancel"));
    // Cancelling is a request: the page stays in mode 2 as long as the paint is held, and mode 4
    // follows only once the job has ended.
    QCOMPARE(page->mode(), 2);
    QCOMPARE(page->statusLabel()->text(), QStringLiteral("Canceling..."));
    QVERIFY(!page->cancelButton()->isEnabled());
    // A second press while cancelling changes nothing.
    QVERIFY(QMetaObject::invokeMethod(page, "onCancel"));
    QCOMPARE(page->mode(), 2);
    mRelease->release();
    QVERIFY(QTest::qWaitFor([page] { return page->mode() == 4; }, 60000));
    QCOMPARE(page->statusLabel()->text(), QStringLiteral("Canceled"));
    QVERIFY(!page->runner());
    QVERIFY(mCart->items().isEmpty());
    // A cancelled job leaves no trace: no cart item, no sheet files in the cart folder, and no
    // check-cart page on the stack.
    QVERIFY2(orderFiles().isEmpty(), qPrintable(orderFiles().join(' ')));
    QCOMPARE(mStack->count(), 1);
    // A press after the end does nothing either.
    QVERIFY(QMetaObject::invokeMethod(page, "onCancel"));
    QCOMPARE(page->mode(), 4);
    // Gives a late report of the job the time to arrive. Mode and text must not change after the
    // end.
    QTest::qWait(50);
    QCOMPARE(page->mode(), 4);
    QCOMPARE(page->statusLabel()->text(), QStringLiteral("Canceled"));
}

void TestPdfCreationPages::deletingThePageCancelsTheJob()
{
    // Five sheets, so there is still work ahead of the job when its page goes away and the test
    // sees it stop early.
    mProjects.push_back(makeBook(4));
    Project *project = mProjects.back().get();
    holdFirstPaint();
    auto *page = orderPage(project);
    mStack->push(page, false);
    QVERIFY(waitForFirstPaint());
    QPointer<PdfRenderRunner> runner = page->runner();
    QVERIFY(runner);
    // The page goes while the paint is still held, so the job meets a receiver that no longer
    // exists. Releasing the paint first would let the job run on before the delete.
    delete page;
    mRelease->release();
    // With the page deleted, the QPointer is the only way left here to see that the job has ended.
    QVERIFY(QTest::qWaitFor([&] { return !runner; }, 60000));
    QVERIFY(mCart->items().isEmpty());
    QVERIFY2(orderFiles().isEmpty(), qPrintable(orderFiles().join(' ')));
}

void TestPdfCreationPages::orderJobGoesIntoTheCart()
{
    mProjects.push_back(makeBook());
    Project *project = mProjects.back().get();
    auto *page = orderPage(project);
    // The name is read before the push, because it is the id that the cart item has to carry at
    // the end.
    const QString name = page->renderInfo().name;
    mStack->push(page, false);
    // No click leads here: the page pushes the check-cart page by itself once the item is in the
    // cart.
    QVERIFY(QTest::qWaitFor([this] { return topPage<CheckCartNavigationPage>() != nullptr; }, 60000));
    QCOMPARE(page->mode(), 5);
    auto *check = topPage<CheckCartNavigationPage>();
    // The creation page stays beneath the check-cart page and is its opener; it is not replaced.
    QCOMPARE(mStack->pages(), (QList<NavigationPage *>{page, check}));
    QVERIFY(qobject_cast<CartViewNavigationPage *>(check->cartViewPage()));
    // The cart view exists already as a part of the check-cart page but is still hidden at this
    // point.
    QVERIFY(check->cartViewPage()->isHidden());
    QCOMPARE(check->openerPage(), page);

    bool added = false;
    // Other events may have been recorded on the way, so the loop looks for the one action and
    // compares the details only there. The flag makes a missing event fail.
    for (const Event &event : std::as_const(mEvents)) {
        if (event.action == QLatin1String("AddToUploadlist")) {
            QCOMPARE(event.category, AnalyticsCategory::Project);
            QCOMPARE(event.label, QString());
            QCOMPARE(event.value, -1);
            added = true;
        }
    }
    QVERIFY(added);
    QCOMPARE(mCart->items().size(), 1);
    const CartItem *item = mCart->items().constFirst();
    QCOMPARE(item->itemId(), name);
    // Three files for three sheets, the cover and two spreads, and each of them has to exist on
    // the disk.
    QCOMPARE(item->files().size(), 3);
    for (const CartItemFile *file : item->files())
        QVERIFY2(QFileInfo(file->localPath()).isFile(), qPrintable(file->localPath()));
}

void TestPdfCreationPages::errors_data()
{
    // The result picks the advice and the kind of job picks the wording. Result 2 speaks of disk
    // space for both kinds; 3 and 4 ask for a restart. Only the order text adds that the cart is
    // unaffected, as a preview has nothing to do with the cart.
    QTest::addColumn<bool>("preview");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    const QString order = QStringLiteral("An error occurred while creating the order file.");
    const QString restart =
        QStringLiteral("Please restart the Software. Your shopping cart will remain unaffected.");
    QTest::newRow("order, 2") << false << 2 << order << "Make sure you have enough free disk space.";
    QTest::newRow("order, 3") << false << 3 << order << restart;
    QTest::newRow("order, 4") << false << 4 << order << restart;
    QTest::newRow("preview, 4") << true << 4 << "An error occurred while creating the Preview PDF."
                                << "Please restart the Software.";
    QTest::newRow("preview, 2") << true << 2 << "An error occurred while creating the Preview PDF."
                                << "Make sure you have enough free disk space.";
}

void TestPdfCreationPages::errors()
{
    QFETCH(bool, preview);
    QFETCH(int, result);
    QFETCH(QString, title);
    QFETCH(QString, text);

    mProjects.push_back(makeBook());
    PdfRenderInfo info = makeOrderRenderInfo(mProjects.back().get());
    if (preview)
        info.jobType = PdfRenderInfo::PreviewJob;
    auto *page = new PdfCreationNavigationPage(info, preview ? nullptr : mDialog.get(), mStack);
    QSignalSpy closed(page, &PdfCreationNavigationPage::closeDialog);
    // The payload is made by hand and given to onFinished(), so each result can be tested without
    // making a real job fail.
    PdfRenderPayload payload;
    payload.info = info;
    payload.info.result = result;
    DialogResponder &responder = *mResponder;
    responder.answer(DialogAnswer::button(QMessageBox::Ok));
    QVERIFY(QMetaObject::invokeMethod(page, "onFinished", Q_ARG(PdfRenderPayload, payload)));
    QCOMPARE(page->mode(), 3);
    QCOMPARE(responder.records().size(), 1);
    QCOMPARE(responder.lastRecord().text, title + "\n" + text);
    QCOMPARE(responder.lastRecord().icon, QMessageBox::Warning);
    QCOMPARE(page->errorWidget()->titleLabel()->text(), title);
    QCOMPARE(page->errorWidget()->messageLabel()->text(), text);
    QVERIFY(mCart->items().isEmpty());

    RedShapedProgressButton *right = page->toolBar()->nextButton();
    QCOMPARE(right->text(), QStringLiteral("Close"));
    QVERIFY(right->isEnabled());
    // The spy is set just before the click, so it counts only a rejection that comes from the
    // Close button.
    QSignalSpy rejected(mDialog.get(), &QDialog::rejected);
    QTest::mouseClick(right, Qt::LeftButton);
    // Both kinds of job emit closeDialog. The preview page has no order dialog, so there the
    // signal is all that happens and the test's own dialog stays open.
    QCOMPARE(closed.size(), 1);
    // Only an order job closes the order dialog itself.
    QCOMPARE(rejected.size(), preview ? 0 : 1);
    QCOMPARE(mDialog->isVisible(), preview);
}

void TestPdfCreationPages::projectWithoutSheetsFails()
{
    // Made without makeBook(), which would add at least a cover. The product is set, so the
    // missing sheets are what makes the job fail.
    mProjects.push_back(std::make_unique<Project>());
    Project *project = mProjects.back().get();
    project->setProduct(ProductManager::instance()->product("cartbook"));
    auto *page = orderPage(project);
    DialogResponder &responder = *mResponder;
    responder.answer(DialogAnswer::button(QMessageBox::Ok));
    mStack->push(page, false);
    QVERIFY(QTest::qWaitFor([page] { return page->mode() == 3; }, 20000));
    QVERIFY(!page->errorWidget()->isHidden());
    QCOMPARE(page->errorWidget()->messageLabel()->text(),
             QStringLiteral("Please restart the Software. Your shopping cart will remain unaffected."));
    // Waited for on its own, because the page may already be in mode 3 while the box has not been
    // answered and recorded yet.
    QVERIFY(QTest::qWaitFor([&] { return responder.records().size() == 1; }, 5000));
    QVERIFY(mCart->items().isEmpty());
    QVERIFY(orderFiles().isEmpty());
}

void TestPdfCreationPages::previewDialog_data()
{
    // The title becomes the name in the render info unchanged. Slashes and a length of 1000
    // characters would be trouble in a file name, so these rows check that it does not decide
    // where the preview is written.
    QTest::addColumn<QString>("title");
    QTest::newRow("plain") << "Summer";
    QTest::newRow("slashes") << "../../a/b";
    QTest::newRow("long") << QString(1000, QChar('x'));
}

void TestPdfCreationPages::previewDialog()
{
    QFETCH(QString, title);
    mProjects.push_back(makeBook());
    Project *project = mProjects.back().get();
    project->setTitle(title);
    QTemporaryDir target;
    const QString path = target.filePath("preview.pdf");
    // The preview's output folder is compared before and after: the job may use it while it works
    // but must not leave files there.
    const QStringList pdfFolderBefore = QDir(pdfDirectory()).entryList(QDir::Files);

    PdfPreviewCreationDialog dialog(project, path);
    // Minimum, maximum and current size are equal, which fixes the size of the dialog.
    QCOMPARE(dialog.size(), QSize(825, 600));
    QCOMPARE(dialog.minimumSize(), QSize(825, 600));
    QCOMPARE(dialog.maximumSize(), QSize(825, 600));
    PdfCreationNavigationPage *page = dialog.page();
    QVERIFY(page);
    const PdfRenderInfo &info = page->renderInfo();
    QCOMPARE(info.jobType, int(PdfRenderInfo::PreviewJob));
    QCOMPARE(info.previewFilePath, path);
    QCOMPARE(info.outputFolder, pdfDirectory());
    QCOMPARE(info.name, title);
    QCOMPARE(info.project, project);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(QTest::qWaitFor([page] { return page->mode() == 5; }, 60000));
    QCOMPARE(page->statusLabel()->text(), QStringLiteral("Your Preview PDF has been saved successfully."));
    // Exactly one file in the target folder, under the name that was asked for, whatever the title
    // is.
    QCOMPARE(QDir(target.path()).entryList(QDir::Files), QStringList{"preview.pdf"});
    QCOMPARE(QDir(pdfDirectory()).entryList(QDir::Files), pdfFolderBefore);
    QVERIFY(mCart->items().isEmpty());

    RedShapedProgressButton *right = page->toolBar()->nextButton();
    QCOMPARE(right->text(), QStringLiteral("Close"));
    QVERIFY(right->isEnabled());
    QTest::mouseClick(right, Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    // The order dialog is not touched by a preview.
    QVERIFY(mDialog->isVisible());
}

void TestPdfCreationPages::previewStatusReads_data()
{
    // Adds one row for each style, with the styleId column that the test fetches.
    addProgramStyleRows();
}

// Under each of the program's styles the finished preview's status stands out from the page it
// is written on.
void TestPdfCreationPages::previewStatusReads()
{
    QFETCH(int, styleId);
    mProjects.push_back(makeBook(1));
    QTemporaryDir target;
    // The style sheet is set on the parent, and the dialog takes it over as a child. The host is
    // declared before the dialog, so the dialog is destroyed first and its parent does not try to
    // delete an object on the stack.
    QWidget host;
    host.setStyleSheet(programStyle(styleId).styleSheet);
    PdfPreviewCreationDialog dialog(mProjects.back().get(), target.filePath("preview.pdf"), &host);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    PdfCreationNavigationPage *page = dialog.page();
    QVERIFY(QTest::qWaitFor([page] { return page->mode() == 5; }, 60000));
    QLabel *status = page->statusLabel();
    QVERIFY(status->isVisible());
    // Measured from what is drawn and not from the palette, in grey levels. More than 100 levels
    // between text and ground are asked for.
    const int contrast = textContrast(page, status);
    QVERIFY2(contrast > 100, qPrintable(QStringLiteral("text %1 grey levels from its ground").arg(contrast)));
}

// ---- the image optimisation page

void TestPdfCreationPages::optimisationQuestion_data()
{
    // The box is an opt-out: ticked means that the images stay as they are. That is why the test
    // below expects optimizeImages and autoEnhancement to be the opposite of checked.
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("action");
    QTest::newRow("optimise") << false << "Your Images will be optimzed. Do you want to proceed?"
                              << "ChooseAutoEnhancement";
    QTest::newRow("keep") << true << "Your Images will NOT be optimzed. Do you want to proceed?"
                          << "DoNotAutoEnhancement";
}

void TestPdfCreationPages::optimisationQuestion()
{
    QFETCH(bool, checked);
    QFETCH(QString, question);
    QFETCH(QString, action);

    mProjects.push_back(makeBook());
    Project *project = mProjects.back().get();
    // A fixed start, so that the time spent on the page comes out as an exact number in the
    // analytics event.
    const QDateTime start(QDate(2026, 3, 1), QTime(10, 0));
    Clock::setCurrentDateTimeForTesting(start);
    auto *page = new PdfCreationOptionNavigationPage(project, mDialog.get(), mStack, nullptr, false);
    mStack->push(page, false);
    QVERIFY(waitForIdle());
    QCOMPARE(mStack->titleBar()->title(), QStringLiteral("Image Optimization"));
    QVERIFY(!page->showsBackButton());
    QVERIFY(page->toolBar()->cartButton()->isHidden());
    QCOMPARE(page->toolBar()->nextButton()->text(), QStringLiteral("Next"));
    page->checkBox()->setChecked(checked);

    DialogResponder &responder = *mResponder;
    // "No" keeps the user on the page: nothing is pushed, and neither the choice nor the time
    // spent is recorded yet.
    responder.answer(DialogAnswer::button(QMessageBox::No));
    QTest::mouseClick(page->toolBar()->nextButton(), Qt::LeftButton);
    QCOMPARE(responder.records().size(), 1);
    QCOMPARE(responder.lastRecord().title, QStringLiteral("Images"));
    QCOMPARE(responder.lastRecord().text, question);
    QVERIFY(responder.lastRecord().buttons.contains("Yes"));
    QVERIFY(responder.lastRecord().buttons.contains("No"));
    QCOMPARE(mStack->count(), 1);
    QVERIFY(mEvents.isEmpty());

    // The clock moves on by 7 seconds after the first attempt. The event then has the label "7",
    // the time since the page was shown, and is not started anew by the "No".
    Clock::setCurrentDateTimeForTesting(start.addSecs(7));
    responder.answer(DialogAnswer::button(QMessageBox::Yes));
    QTest::mouseClick(page->toolBar()->nextButton(), Qt::LeftButton);
    QCOMPARE(mStack->count(), 2);
    auto *next = topPage<AdditionalOptionsNavigationPage>();
    QVERIFY(next);
    QCOMPARE(next->renderInfo().optimizeImages, !checked);
    QCOMPARE(next->renderInfo().autoEnhancement, !checked);
    QCOMPARE(next->renderInfo().jobType, int(PdfRenderInfo::OrderJob));
    QVERIFY(next->renderInfo().createThumbnail);
    QCOMPARE(next->renderInfo().outputFolder, cartDirectory());
    QCOMPARE(next->renderInfo().project, project);
    // Exactly two events, the choice first and the time second; the refused attempt has added
    // none.
    QCOMPARE(mEvents.size(), 2);
    QCOMPARE(mEvents[0].category, AnalyticsCategory::Project);
    QCOMPARE(mEvents[0].action, action);
    QCOMPARE(mEvents[0].label, QString());
    QCOMPARE(mEvents[0].value, -1);
    QCOMPARE(mEvents[1].category, AnalyticsCategory::App);
    QCOMPARE(mEvents[1].action, QStringLiteral("SpendTimeAutoEnhancementChooser"));
    QCOMPARE(mEvents[1].label, QStringLiteral("7"));
}

void TestPdfCreationPages::optimisationNextPage_data()
{
    // The next page is the first one with something left to choose. A gift box still open leads to
    // its page; one already chosen is passed over in favour of the shared project page; with
    // neither on offer the wizard goes straight to the creation page.
    QTest::addColumn<QString>("product");
    QTest::addColumn<bool>("giftBoxChosen");
    QTest::addColumn<QString>("nextClass");
    QTest::newRow("gift box selectable") << "cartbook" << false << "AdditionalOptionsNavigationPage";
    QTest::newRow("gift box already chosen") << "cartbook" << true << "SharedProjectOptionNavigationPage";
    QTest::newRow("neither offered") << "cartbookplain" << false << "PdfCreationNavigationPage";
}

void TestPdfCreationPages::optimisationNextPage()
{
    QFETCH(QString, product);
    QFETCH(bool, giftBoxChosen);
    QFETCH(QString, nextClass);

    mProjects.push_back(makeBook(2, product));
    Project *project = mProjects.back().get();
    if (giftBoxChosen) {
        AttributeValue value;
        // Looks the value up in the product by its id and writes it to the last argument. QVERIFY
        // stops the row if the fixture does not have that value.
        QVERIFY(project->product()->findAttributeValue(ProductAttribute::giftBox, "giftbox", value));
        project->setAttributeValue(ProductAttribute::giftBox, value);
    }
    // The last argument decides whether the page shows a back button; optimisationQuestion()
    // passes false and checks the opposite.
    auto *page = new PdfCreationOptionNavigationPage(project, mDialog.get(), mStack, nullptr, true);
    QVERIFY(page->showsBackButton());
    mStack->push(page, false);
    QVERIFY(waitForIdle());
    DialogResponder &responder = *mResponder;
    responder.answer(DialogAnswer::button(QMessageBox::Yes));
    QTest::mouseClick(page->toolBar()->nextButton(), Qt::LeftButton);
    QCOMPARE(mStack->count(), 2);
    NavigationPage *next = mStack->pages().last();
    // Compared by class name, so that the expected page can stand as a text in the data table.
    QCOMPARE(QString::fromLatin1(next->metaObject()->className()), nextClass);
    QCOMPARE(next->openerPage(), page);
}

void TestPdfCreationPages::optimisationLabelTogglesTheBox()
{
    mProjects.push_back(makeBook());
    auto *page =
        new PdfCreationOptionNavigationPage(mProjects.back().get(), mDialog.get(), mStack, nullptr, false);
    mStack->push(page, false);
    QVERIFY(waitForIdle());
    QCOMPARE(page->optionRow()->objectName(), QStringLiteral("aeWidget"));
    QVERIFY(!page->checkBox()->isChecked());
    ClickLabel *label = page->optionRow()->label();
    QCOMPARE(label->text(), QStringLiteral("I already optimzed my images. Please do not touch these."));
    QTest::mouseClick(label, Qt::LeftButton);
    QVERIFY(page->checkBox()->isChecked());
    QTest::mouseClick(label, Qt::LeftButton);
    QVERIFY(!page->checkBox()->isChecked());
}

// ---- the gift box and shared project pages

void TestPdfCreationPages::optionPagesLook_data()
{
    // An option can be ticked only if the product offers it and the project has not chosen it yet.
    // Each page is tested with the one open case and the two closed ones.
    QTest::addColumn<bool>("shared");
    QTest::addColumn<QString>("product");
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("gift box, selectable") << false << "cartbook" << false << true;
    QTest::newRow("gift box, chosen") << false << "cartbook" << true << false;
    QTest::newRow("gift box, not offered") << false << "cartbookplain" << false << false;
    QTest::newRow("shared, selectable") << true << "cartbook" << false << true;
    QTest::newRow("shared, chosen") << true << "cartbook" << true << false;
    QTest::newRow("shared, not offered") << true << "cartbookplain" << false << false;
}

void TestPdfCreationPages::optionPagesLook()
{
    QFETCH(bool, shared);
    QFETCH(QString, product);
    QFETCH(bool, chosen);
    QFETCH(bool, enabled);

    mProjects.push_back(makeBook(2, product));
    Project *project = mProjects.back().get();
    if (chosen) {
        AttributeValue value;
        const ProductAttributeKey key = shared ? ProductAttribute::sharedProject : ProductAttribute::giftBox;
        QVERIFY(
            project->product()->findAttributeValue(key, shared ? "sharedProject-true" : "giftbox", value));
        project->setAttributeValue(key, value);
    }
    // A plain page underneath gives the option page something to go back to, so the title bar
    // shows its back button.
    auto *root = new NavigationPage(mStack);
    mStack->push(root, false);
    const PdfRenderInfo info = makeOrderRenderInfo(project);
    OrderOptionNavigationPage *page = nullptr;
    if (shared)
        page = new SharedProjectOptionNavigationPage(info, project, mDialog.get(), mStack, root);
    else
        page = new AdditionalOptionsNavigationPage(info, project, mDialog.get(), mStack, root);
    mStack->push(page, false);
    QVERIFY(waitForIdle());
    QCOMPARE(mStack->titleBar()->title(),
             shared ? QStringLiteral("Share my project") : QStringLiteral("Giftbox"));
    QVERIFY(page->showsBackButton());
    QVERIFY(mStack->titleBar()->backButton()->isVisible());
    QVERIFY(page->toolBar()->cartButton()->isHidden());
    QCOMPARE(page->toolBar()->nextButton()->text(), QStringLiteral("Next"));
    QVERIFY(!page->pictureLabel()->pixmap().isNull());
    QCOMPARE(page->pictureLabel()->objectName(), QStringLiteral("PdfAutomaticEnhancement"));
    QCOMPARE(page->optionRow()->objectName(), QStringLiteral("aeWidget"));
    QCOMPARE(page->optionRow()->label()->text(), shared ? QStringLiteral("Add my project (free of charge)")
                                                        : QStringLiteral("Yes I want a giftbox."));
    QCOMPARE(page->optionRow()->isEnabled(), enabled);

    // A click on the text toggles the box only while the row is enabled.
    QTest::mouseClick(page->optionRow()->label(), Qt::LeftButton);
    // The box starts unticked, so after one click it is ticked exactly when the row is enabled. On
    // a disabled row the click must have no effect.
    QCOMPARE(page->checkBox()->isChecked(), enabled);
    if (enabled) {
        QTest::mouseClick(page->optionRow()->label(), Qt::LeftButton);
        QVERIFY(!page->checkBox()->isChecked());
    }
}

void TestPdfCreationPages::giftBoxPageNextPage_data()
{
    // The gift box page applies the same rule to sharing: already chosen in the project, its page
    // is passed over and the creation page comes next.
    QTest::addColumn<bool>("sharingChosen");
    QTest::addColumn<QString>("nextClass");
    QTest::newRow("sharing selectable") << false << "SharedProjectOptionNavigationPage";
    QTest::newRow("sharing already chosen") << true << "PdfCreationNavigationPage";
}

void TestPdfCreationPages::giftBoxPageNextPage()
{
    QFETCH(bool, sharingChosen);
    QFETCH(QString, nextClass);
    mProjects.push_back(makeBook());
    Project *project = mProjects.back().get();
    if (sharingChosen) {
        AttributeValue value;
        QVERIFY(project->product()->findAttributeValue(ProductAttribute::sharedProject, "sharedProject-true",
                                                       value));
        project->setAttributeValue(ProductAttribute::sharedProject, value);
    }
    auto *page =
        new AdditionalOptionsNavigationPage(makeOrderRenderInfo(project), project, mDialog.get(), mStack);
    mStack->push(page, false);
    QVERIFY(waitForIdle());
    QTest::mouseClick(page->toolBar()->nextButton(), Qt::LeftButton);
    QCOMPARE(mStack->count(), 2);
    QCOMPARE(QString::fromLatin1(mStack->pages().last()->metaObject()->className()), nextClass);
}

void TestPdfCreationPages::untickedOptionsPassTheInfoOn()
{
    mProjects.push_back(makeBook());
    Project *project = mProjects.back().get();
    PdfRenderInfo info = makeOrderRenderInfo(project);
    // Set by hand so that there is a value to lose: if a page built a new info instead of passing
    // on its own, the loop at the end would notice.
    info.optimizeImages = true;
    auto *gift = new AdditionalOptionsNavigationPage(info, project, mDialog.get(), mStack);
    mStack->push(gift, false);
    QVERIFY(waitForIdle());
    QTest::mouseClick(gift->toolBar()->nextButton(), Qt::LeftButton);
    auto *shared = topPage<SharedProjectOptionNavigationPage>();
    QVERIFY(shared);
    // The page is on top as soon as it is pushed, but its animation still runs. The click waits
    // until it has ended.
    QVERIFY(waitForIdle());
    QTest::mouseClick(shared->toolBar()->nextButton(), Qt::LeftButton);
    auto *creation = topPage<PdfCreationNavigationPage>();
    QVERIFY(creation);
    for (const PdfRenderInfo &passed : {shared->renderInfo(), creation->renderInfo()}) {
        QCOMPARE(passed.name, info.name);
        QVERIFY(passed.optimizeImages);
        QVERIFY(!passed.giftBox);
        QVERIFY(!passed.sharedProject);
        QCOMPARE(passed.project, project);
    }
}

void TestPdfCreationPages::goingBackKeepsTheEarlierInfo()
{
    mProjects.push_back(makeBook());
    Project *project = mProjects.back().get();
    auto *gift =
        new AdditionalOptionsNavigationPage(makeOrderRenderInfo(project), project, mDialog.get(), mStack);
    mStack->push(gift, false);
    QVERIFY(waitForIdle());
    gift->checkBox()->setChecked(true);
    QTest::mouseClick(gift->toolBar()->nextButton(), Qt::LeftButton);
    auto *shared = topPage<SharedProjectOptionNavigationPage>();
    QVERIFY(shared);
    // Each page keeps the info it was given and writes its option into the copy for the next page.
    // The shared page therefore has the gift box set, while the gift box page's own info has not
    // changed.
    QVERIFY(shared->renderInfo().giftBox);
    QVERIFY(!gift->renderInfo().giftBox);
    QVERIFY(waitForIdle());

    // Back, the box unticked, and on again: the gift box is gone.
    mStack->pop(false);
    QVERIFY(waitForIdle());
    QCOMPARE(mStack->count(), 1);
    gift->checkBox()->setChecked(false);
    QTest::mouseClick(gift->toolBar()->nextButton(), Qt::LeftButton);
    // The second "Next" makes a new page, so the pointer is fetched again; the earlier one belongs
    // to a page that has been popped.
    shared = topPage<SharedProjectOptionNavigationPage>();
    QVERIFY(shared);
    QVERIFY(!shared->renderInfo().giftBox);
    QVERIFY(!gift->renderInfo().giftBox);
}

void TestPdfCreationPages::bothOptionsReachTheCartEntry()
{
    mProjects.push_back(makeBook());
    Project *project = mProjects.back().get();
    // Walks the whole wizard from the optimisation page to the cart with both options ticked, and
    // checks on the way that each choice travels forward only.
    auto *option = new PdfCreationOptionNavigationPage(project, mDialog.get(), mStack, nullptr, false);
    mStack->push(option, false);
    QVERIFY(waitForIdle());
    DialogResponder &responder = *mResponder;
    responder.answer(DialogAnswer::button(QMessageBox::Yes));
    QTest::mouseClick(option->toolBar()->nextButton(), Qt::LeftButton);
    auto *gift = topPage<AdditionalOptionsNavigationPage>();
    QVERIFY(gift);
    QVERIFY(waitForIdle());
    gift->checkBox()->setChecked(true);
    QTest::mouseClick(gift->toolBar()->nextButton(), Qt::LeftButton);
    auto *shared = topPage<SharedProjectOptionNavigationPage>();
    QVERIFY(shared);
    QVERIFY(waitForIdle());
    shared->checkBox()->setChecked(true);
    QTest::mouseClick(shared->toolBar()->nextButton(), Qt::LeftButton);
    auto *creation = topPage<PdfCreationNavigationPage>();
    QVERIFY(creation);
    QVERIFY(creation->renderInfo().giftBox);
    QVERIFY(creation->renderInfo().sharedProject);
    QVERIFY(creation->renderInfo().optimizeImages);
    // The earlier pages have not taken over the options that were ticked on them, so going back
    // from here would still start from their original info.
    QVERIFY(!gift->renderInfo().giftBox);
    QVERIFY(!shared->renderInfo().sharedProject);
    QVERIFY(QTest::qWaitFor([&] { return mCart->items().size() == 1; }, 60000));
    // The cart item carries the ids of the chosen attribute values, so the two flags of the render
    // info have been turned into product attributes for the order.
    const CartItem::Options options = mCart->items().constFirst()->productAttributes();
    QCOMPARE(options.value(ProductAttribute::giftBox).id(), QStringLiteral("giftbox"));
    QCOMPARE(options.value(ProductAttribute::sharedProject).id(), QStringLiteral("sharedProject-true"));
    QVERIFY(mCart->items().constFirst()->infoAutoEnhancement());
    // The project itself keeps its choices.
    QCOMPARE(project->attributes().value(ProductAttribute::giftBox).id(), QStringLiteral("no-giftbox"));
    // The item is in the cart before the next page is up. Waiting for that page lets the flow
    // finish before cleanup() takes the dialog apart.
    QVERIFY(QTest::qWaitFor([this] { return topPage<CheckCartNavigationPage>() != nullptr; }, 10000));
    // The only box in this walk is the question on the optimisation page, which was answered
    // above.
    QCOMPARE(responder.unexpectedCount(), 0);
}

void TestPdfCreationPages::learnMoreLink_data()
{
    // A link is shown for https, and for http only on the loopback host. Other schemes and http to
    // another host leave the description without the link, though the table has an entry for them.
    QTest::addColumn<QString>("address"); // empty: no entry in the table
    QTest::addColumn<bool>("linked");
    QTest::newRow("no entry") << "" << false;
    QTest::newRow("https") << "https://shop.invalid/share?a=1&b=2" << true;
    QTest::newRow("http to loopback") << "http://127.0.0.1:8123/share" << true;
    QTest::newRow("http elsewhere") << "http://shop.invalid/share" << false;
    QTest::newRow("javascript") << "javascript:alert(1)" << false;
    QTest::newRow("local file") << "file:///etc/passwd" << false;
    QTest::newRow("custom scheme") << "tavi://product/1" << false;
}

void TestPdfCreationPages::learnMoreLink()
{
    QFETCH(QString, address);
    QFETCH(bool, linked);
    // For the empty address no table is set at all, which tests a missing entry and not an entry
    // with an empty address.
    if (!address.isEmpty()) {
        ExternalLink link;
        link.key = QStringLiteral("share_project");
        link.available = true;
        // The same address for three languages, so the result does not depend on which of them the
        // page looks up.
        for (const char *language : {"en", "de", "fr"})
            link.urls.insert(QString::fromLatin1(language), QUrl(address));
        ExternalLinkLoader::setLinksForTesting({link});
    }
    mProjects.push_back(makeBook());
    Project *project = mProjects.back().get();
    auto *page =
        new SharedProjectOptionNavigationPage(makeOrderRenderInfo(project), project, mDialog.get(), mStack);
    mStack->push(page, false);
    QVERIFY(waitForIdle());
    QLabel *description = page->descriptionLabel();
    QCOMPARE(description->objectName(), QStringLiteral("aeSharedProjectDescription"));
    QCOMPARE(description->textFormat(), Qt::RichText);
    QVERIFY(description->wordWrap());
    QVERIFY(description->text().startsWith(QStringLiteral("With «Share my project» you can make")));
    QCOMPARE(description->text().contains(QStringLiteral("Learn more")), linked);
    QCOMPARE(description->text().contains(QStringLiteral("<a ")), linked);
    if (!linked)
        return;
    // The description is rich text, so the address stands in it escaped: the "&" in "a=1&b=2"
    // appears as "&amp;".
    QVERIFY(description->text().contains(QUrl(address).toString(QUrl::FullyEncoded).toHtmlEscaped()));
    // The label must not open links by itself, or a click would go past the page's own handling of
    // linkActivated.
    QVERIFY(!description->openExternalLinks());
    // Emits the signal that a click on the link would send, without having to find the link's
    // place in the laid out text. The address then has to reach the recorder exactly once.
    QVERIFY(QMetaObject::invokeMethod(description, "linkActivated", Q_ARG(QString, address)));
    QCOMPARE(mBrowser.urls, QList<QUrl>{QUrl(address)});
}

// The .moc file is included below because the classes with Q_OBJECT are defined in this source and
// not in a header.
VELMORA_TEST_MAIN(TestPdfCreationPages)
#include "tst_pdfcreationpages.moc"
