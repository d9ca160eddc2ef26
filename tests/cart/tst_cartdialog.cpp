// The order wizard dialog, offscreen with its web view: the first page of each mode (and of bad
// modes), its size, modality and back text, keys that do nothing, closing while the upload page
// is busy and afterwards, a page's reject, the shown hook, the local upload page with its
// fallback, closing while the PDF job runs; and the question about an unfinished upload.
#include "CartFixture.h"
#include "DialogResponder.h"
#include "InstallationConfigFixture.h"
#include "LogCapture.h"
#include "OrderRunFixture.h"
#include "OrderStandInServer.h"
#include "PdfFixture.h"
#include "TestMain.h"
#include "TestRunners.h"

#include "cart/CartDialogRunner.h"
#include "cart/CartItem.h"
#include "cart/CartManager.h"
#include "cart/CartOrder.h"
#include "cart/CartViewNavigationPage.h"
#include "cart/CheckCartNavigationPage.h"
#include "cart/IssueNavigationPage.h"
#include "cart/PdfCreationNavigationPage.h"
#include "cart/PdfCreationOptionNavigationPage.h"
#include "cart/UploadPageFactory.h"
#include "core/ApplicationConstants.h"
#include "core/ApplicationFolders.h"
#include "core/UserDefault.h"
#include "gui/GuiHelpers.h"
#include "gui/NavigationTitleBar.h"
#include "gui/NavigationWidget.h"
#include "gui/web/CartDialog.h"
#include "gui/web/UploadNavigationPage.h"
#include "model/PdfRenderInfo.h"
#include "model/PdfRenderRunner.h"
#include "model/ProductManager.h"
#include "model/ProjectIssues.h"
#include "util/AnimationTiming.h"
#include "util/LocalisationUtilities.h"
#include "util/NewsPageLoader.h"

#include <QApplication>
#include <QDomDocument>
#include <QLayout>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEngineView>
#include <QtTest>

#include <atomic>
#include <memory>

using namespace velmora::test;

namespace {

const QString kKeyId = QStringLiteral("7a8b9c0d-1e2f-4a3b-8c4d-5e6f7a8b9c0d");
const QString kSecret = QStringLiteral("Pz4Kx8Mw1Qn6Rb3Vt9Ly2Hs5Dc7Gf0Jk");
const QString kToken = QStringLiteral("tok-cartdialog-5120");

// Files in the cart folder other than the cart file itself.
QStringList orderFiles()
{
    QStringList files = QDir(cartDirectory()).entryList(QDir::Files);
    files.erase(
        std::remove_if(files.begin(), files.end(), [](const QString &f) { return f.endsWith(".cart"); }),
        files.end());
    return files;
}

// A book of three sheets whose contents the table chooses: "clean" (a filled text box on each
// sheet), "warnings" (clean plus an empty text box) or "errors" (clean, of a product that wants
// 16 pages at least).
struct TableProject
{
    TableProject(const QString &kind, bool withHeldPhoto = false)
    {
        project.setProduct(
            ProductManager::instance()->product(kind == "errors" ? "cartbookplain" : "runbook"));
        project.connectToRoot();
        project.suspendUndo();
        auto *cover = new CoverSheet;
        cover->initializeCover(QSizeF(430, 310), QRectF(10, 10, 410, 290), 5);
        project.addSheet(cover);
        fillSpineTexts(cover);
        for (int i = 0; i < 2; ++i) {
            auto *spread = new DoublePageSheet;
            spread->initialize(Sheet::DoublePage, QSizeF(416, 156), QRectF(3, 3, 410, 150));
            project.addSheet(spread);
        }
        for (Sheet *sheet : project.sheets()) {
            auto *text = new TextItem;
            text->initialize(QPointF(250, 30), QSizeF(80, 30));
            text->setHtmlString(QStringLiteral("<p>Text</p>"));
            sheet->contentLayer()->addItem(text);
        }
        if (kind == "warnings") {
            auto *empty = new TextItem;
            empty->initialize(QPointF(30, 30), QSizeF(80, 20));
            project.sheets().at(1)->contentLayer()->addItem(empty);
        }
        if (withHeldPhoto)
            addPhoto(project.sheets().at(1), QRectF(20, 60, 60, 40), Qt::red)->trigger =
                QStringLiteral("held");
        project.resumeUndo();
    }
    ~TableProject() { project.setProduct(nullptr); }
    Project project;
};

// Notes every order wizard dialog that is shown: its mode and its parent.
class DialogWatcher : public QObject
{
public:
    DialogWatcher() { qApp->installEventFilter(this); }
    ~DialogWatcher() override { qApp->removeEventFilter(this); }
    QList<int> modes;
    QList<QWidget *> parents;
    // Every object given a parent, in the order they were made children.
    QList<QObject *> children;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ChildAdded)
            children << static_cast<QChildEvent *>(event)->child();
        if (event->type() == QEvent::Show) {
            if (auto *dialog = qobject_cast<CartDialog *>(watched)) {
                modes << int(dialog->mode());
                parents << dialog->parentWidget();
            }
        }
        return false;
    }
};

} // namespace

class TestCartDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void tableProjectsHaveTheirIssues();
    void firstPage_data();
    void firstPage();
    void sizeModalityAndBackText();
    void escapeAndReturnDoNothing();
    void closingWaitsForTheBusyUploadPage();
    void rejectFromAPageDoesNotAsk();
    void shownReachesTheHookAfterTheShowEvent();
    void uploadWebView_data();
    void uploadWebView();
    void closedWhileThePdfJobRuns();
    void runnerIsRegistered();

    void unfinishedUpload_data();
    void unfinishedUpload();

private:
    // A cart of one entry with its content file and thumbnail on disk, loaded from its file.
    void makeCartWithEntry();
    // Two entries without files, in the held cart.
    void addTwoEntries();

    std::unique_ptr<OrderStandInServer> mShop;
    CartOrder *mCart = nullptr;
    QList<QPointer<QWidget>> mShownWindows;
};

void TestCartDialog::initTestCase()
{
    registerPdfFixtureClasses();
    ProductManager::instance()->adoptProductsForTesting(
        {makeRunBook().release(), makeCartBook("cartbookplain", "book", false).release()});
    LocalisationUtilities::setCurrentLanguageCodeForTesting(QStringLiteral("en"));
    // The local upload pages staged beside the program.
    qputenv("VELMORA_RESOURCES_DIR", qgetenv("VELMORA_BUILD_DIR"));
    setAnimationTimeFactorForTesting(0.01);
    CartDialog::registerDialogRunner();
    setWindowShownObserverForTesting([this](QWidget *window) { mShownWindows.append(window); });
}

void TestCartDialog::init()
{
    mShop = std::make_unique<OrderStandInServer>(kKeyId, kSecret);
    QVERIFY(mShop->start());
    QVERIFY(useShopHosts(mShop->apiHost(), mShop->baseUrl(), kKeyId, kSecret, 1500));
    mShop->acceptToken(kToken);
    UserDefault::instance()->setPrestaToken(kToken);
    clearCartFolder();
    mCart = CartOrder::createWithoutCartFile();
    CartManager::instance()->setCartOrder(mCart);
    mShownWindows.clear();
    NewsPageLoader::destroyInstanceForTesting();
}

void TestCartDialog::cleanup()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TestPhotoItem::setPaintHook({});
    QVERIFY(settleQueueManager());
    CartManager::instance()->setCartOrder(nullptr);
    delete mCart;
    mCart = nullptr;
    mShop.reset();
    setImageEnhancementEnabledForTesting(std::nullopt);
    LocalisationUtilities::setCurrentLanguageCodeForTesting(QStringLiteral("en"));
}

void TestCartDialog::cleanupTestCase()
{
    NewsPageLoader::destroyInstanceForTesting();
    setWindowShownObserverForTesting({});
    setCartDialogRunner({});
    setUploadPageFactory({});
    setAnimationTimeFactorForTesting(1.0);
    ProductManager::instance()->resetForTesting();
}

void TestCartDialog::makeCartWithEntry()
{
    QDomDocument document;
    QDomElement root = document.createElement("CartOrder");
    root.setAttribute("fileId", "CART-1");
    document.appendChild(root);
    writeBytes(cartFile("E-1_content.vmo"), QByteArray(3000, 'c'));
    writeBytes(cartFile("E-1.png"), QByteArray(1000, 'p'));
    QDomElement item = document.createElement("item");
    item.setAttribute("itemId", "E-1");
    item.setAttribute("product", "runbook");
    item.setAttribute("quantity", 1);
    item.setAttribute("pageCount", 4);
    root.appendChild(item);
    writeBytes(cartFile("CART-1.cart"), document.toByteArray());
    CartManager::instance()->setCartOrder(nullptr);
    delete mCart;
    mCart = new CartOrder;
    CartManager::instance()->setCartOrder(mCart);
}

void TestCartDialog::addTwoEntries()
{
    QList<CartItem *> items;
    for (const QString &id : {QStringLiteral("E-1"), QStringLiteral("E-2")}) {
        auto *item = new CartItem;
        item->setItemId(id);
        item->setCartOrder(mCart);
        item->setProduct(ProductManager::instance()->product("runbook"));
        item->setPageCount(4);
        item->setQuantity(1);
        items << item;
    }
    mCart->setItems(items);
}

void TestCartDialog::tableProjectsHaveTheirIssues()
{
    TableProject clean("clean");
    QVERIFY(ProjectIssues(&clean.project).issues().isEmpty());
    TableProject warnings("warnings");
    const ProjectIssues warned(&warnings.project);
    QCOMPARE(warned.issues().size(), 1);
    QCOMPARE(warned.issues().first().code, int(ProjectIssues::EmptyTextBox));
    TableProject errors("errors");
    QVERIFY(ProjectIssues(&errors.project).hasErrors());
}

void TestCartDialog::firstPage_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("project"); // "none", "clean", "warnings", "errors"
    QTest::addColumn<bool>("enhancement");
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("openedMode");
    QTest::addColumn<QString>("warning"); // empty: none

    QTest::newRow("order, no issue") << 0 << "clean" << false << "PdfCreationNavigationPage" << 0 << "";
    QTest::newRow("order, image enhancement forced on")
        << 0 << "clean" << true << "PdfCreationOptionNavigationPage" << 0 << "";
    QTest::newRow("order, warnings only") << 0 << "warnings" << false << "IssueNavigationPage" << 0 << "";
    QTest::newRow("order, warnings, enhancement on")
        << 0 << "warnings" << true << "IssueNavigationPage" << 0 << "";
    QTest::newRow("order, errors") << 0 << "errors" << false << "IssueNavigationPage" << 0 << "";
    QTest::newRow("open cart") << 1 << "none" << false << "CheckCartNavigationPage" << 1 << "";
    QTest::newRow("open cart, a project given")
        << 1 << "clean" << false << "CheckCartNavigationPage" << 1 << "";
    QTest::newRow("resume upload") << 2 << "none" << false << "UploadNavigationPage" << 2 << "";
    QTest::newRow("mode 7") << 7 << "clean" << false << "CheckCartNavigationPage" << 1 << "unknown mode 7";
    QTest::newRow("mode -1") << -1 << "none" << false << "CheckCartNavigationPage" << 1 << "unknown mode -1";
    QTest::newRow("order without a project")
        << 0 << "none" << false << "CheckCartNavigationPage" << 1 << "no project to order";
}

void TestCartDialog::firstPage()
{
    QFETCH(int, mode);
    QFETCH(QString, project);
    QFETCH(bool, enhancement);
    QFETCH(QString, page);
    QFETCH(int, openedMode);
    QFETCH(QString, warning);
    setImageEnhancementEnabledForTesting(enhancement);
    std::unique_ptr<TableProject> fixture;
    if (project != "none")
        fixture = std::make_unique<TableProject>(project);
    Project *ordered = fixture ? &fixture->project : nullptr;

    LogCapture log;
    DialogWatcher watcher;
    {
        CartDialog dialog(ordered, mode, nullptr);
        QCOMPARE(int(dialog.mode()), openedMode);
        QCOMPARE(dialog.project(), openedMode == 0 ? ordered : nullptr);
        QCOMPARE(log.contains(QStringLiteral("CartDialog::CartDialog"), QtWarningMsg), !warning.isEmpty());
        if (!warning.isEmpty())
            QVERIFY2(log.contains(warning, QtWarningMsg), qPrintable(log.texts().join('\n')));
        NavigationWidget *stack = dialog.navigationWidget();
        QCOMPARE(stack->parentWidget(), &dialog);
        QCOMPARE(stack->count(), 1);
        NavigationPage *first = stack->pages().first();
        QCOMPARE(dialog.firstPage(), first);
        QCOMPARE(QString(first->metaObject()->className()), page);
        QCOMPARE(first->parentWidget(), stack);
        QVERIFY(!first->openerPage());

        if (auto *creation = qobject_cast<PdfCreationNavigationPage *>(first)) {
            const PdfRenderInfo expected = makeOrderRenderInfo(ordered);
            QCOMPARE(creation->renderInfo().project, ordered);
            QCOMPARE(creation->renderInfo().jobType, int(PdfRenderInfo::OrderJob));
            // A new job of its own (its name is a new id), made as every order job is.
            QVERIFY(!creation->renderInfo().name.isEmpty());
            QCOMPARE(creation->renderInfo().optimizeImages, expected.optimizeImages);
            QCOMPARE(creation->renderInfo().createThumbnail, expected.createThumbnail);
            QCOMPARE(creation->renderInfo().autoEnhancement, expected.autoEnhancement);
            QCOMPARE(creation->renderInfo().giftBox, expected.giftBox);
            QCOMPARE(creation->renderInfo().sharedProject, expected.sharedProject);
        } else if (auto *option = qobject_cast<PdfCreationOptionNavigationPage *>(first)) {
            QVERIFY(!option->showsBackButton());
        } else if (auto *issues = qobject_cast<IssueNavigationPage *>(first)) {
            QCOMPARE(issues->projectIssues().project(), ordered);
            QCOMPARE(issues->projectIssues().hasErrors(), project == "errors");
            // Errors leave no way on; warnings ask for a confirmation.
            QCOMPARE(issues->checkBox() != nullptr, project == "warnings");
        } else if (auto *check = qobject_cast<CheckCartNavigationPage *>(first)) {
            auto *cartView = qobject_cast<CartViewNavigationPage *>(check->cartViewPage());
            QVERIFY(cartView);
            QCOMPARE(cartView->parentWidget(), stack);
            QVERIFY(cartView->isHidden());
            // The cart view was made first.
            QVERIFY(watcher.children.indexOf(cartView) >= 0);
            QVERIFY(watcher.children.indexOf(cartView) < watcher.children.indexOf(check));
        }
    }
    // A job that a page may have started ends with the page.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(settleQueueManager());
    QVERIFY(mCart->items().isEmpty());
}

void TestCartDialog::sizeModalityAndBackText()
{
    QWidget parent;
    CartDialog dialog(nullptr, CartDialog::ResumeUpload, &parent);
    QCOMPARE(dialog.parentWidget(), &parent);
    QCOMPARE(dialog.minimumSize(), QSize(800, 600));
    QCOMPARE(dialog.maximumSize(), QSize(800, 600));
    QCOMPARE(dialog.windowModality(), Qt::ApplicationModal);
    QCOMPARE(int(dialog.windowModality()), 2);
    QCOMPARE(dialog.navigationWidget()->titleBar()->elidedTextWidth(), 120);
    QCOMPARE(dialog.layout()->contentsMargins(), QMargins());
    QCOMPARE(dialog.layout()->spacing(), 0);
    QCOMPARE(dialog.layout()->indexOf(dialog.navigationWidget()), 0);
    QCOMPARE(dialog.layout()->indexOf(dialog.uploadWebView()), 1);
    QVERIFY(!dialog.newProjectRequested());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.size(), QSize(800, 600));
    QVERIFY(dialog.uploadWebView()->isHidden());
    QCOMPARE(dialog.navigationWidget()->geometry(), dialog.rect());
    dialog.close();
    QVERIFY(!dialog.newProjectRequested());
}

void TestCartDialog::escapeAndReturnDoNothing()
{
    CartDialog dialog(nullptr, CartDialog::ResumeUpload, nullptr);
    QSignalSpy finished(&dialog, &QDialog::finished);
    int result = -1;
    QStringList failures;
    QTimer::singleShot(0, &dialog, [&] {
        if (!QTest::qWaitForWindowExposed(&dialog))
            failures << "not exposed";
        for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
            QTest::keyClick(&dialog, key);
            QTest::keyClick(dialog.navigationWidget()->currentPage(), key);
        }
        QCoreApplication::processEvents();
        if (!dialog.isVisible() || finished.count() != 0)
            failures << "a key ended the dialog";
        dialog.close();
    });
    result = dialog.exec();
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(", ")));
    QCOMPARE(result, int(QDialog::Rejected));
    QCOMPARE(finished.count(), 1);
}

void TestCartDialog::closingWaitsForTheBusyUploadPage()
{
    makeCartWithEntry();
    // The online cart is never answered: the commit runs until the transfer time-out.
    mShop->holdResponses("/shopapi/orvane/carts", 10);
    CartDialog dialog(nullptr, CartDialog::ResumeUpload, nullptr);
    auto *upload = qobject_cast<UploadNavigationPage *>(dialog.firstPage());
    QVERIFY(upload);
    QStringList failures;
    // Made once the dialog is on the screen: it answers the boxes, not the dialog.
    std::unique_ptr<DialogResponder> responder;
    int execs = 0;
    QTimer::singleShot(0, &dialog, [&] {
        responder = std::make_unique<DialogResponder>();
        OrderRunSteps steps(&dialog);
        if (!steps.waitFor<UploadNavigationPage>(10000) || !steps.startUpload()) {
            failures << "no upload started";
            dialog.reject();
            return;
        }
        if (!upload->isBusy())
            failures << "not busy";
        responder->answer(DialogAnswer::button(QMessageBox::Ok));
        dialog.close();
        QCoreApplication::processEvents();
        if (!dialog.isVisible())
            failures << "closed while busy";
        if (responder->records().size() != 1 ||
            responder->lastRecord().text != QStringLiteral("Upload is in progress. You can not go back."))
            failures << "no warning";
        // The commit fails with the time-out; then every page lets the dialog close.
        responder->answer(DialogAnswer::button(QMessageBox::Ok));
        if (!QTest::qWaitFor([&] { return !upload->isBusy() && responder->records().size() == 2; }, 20000))
            failures << "the commit did not end";
        if (responder->lastRecord().title != QStringLiteral("Upload failed!"))
            failures << "no failure box: " + responder->lastRecord().title;
        dialog.close();
    });
    const int result = dialog.exec();
    ++execs;
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(", ")));
    QCOMPARE(execs, 1);
    QCOMPARE(result, int(QDialog::Rejected));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(responder->records().size(), 2);
    QCOMPARE(responder->unexpectedCount(), 0);
}

void TestCartDialog::rejectFromAPageDoesNotAsk()
{
    makeCartWithEntry();
    mShop->holdResponses("/shopapi/orvane/carts", 10);
    CartDialog dialog(nullptr, CartDialog::ResumeUpload, nullptr);
    auto *upload = qobject_cast<UploadNavigationPage *>(dialog.firstPage());
    QStringList failures;
    // Made once the dialog is on the screen: it answers the boxes, not the dialog.
    std::unique_ptr<DialogResponder> responder;
    QTimer::singleShot(0, &dialog, [&] {
        responder = std::make_unique<DialogResponder>();
        OrderRunSteps steps(&dialog);
        if (!steps.waitFor<UploadNavigationPage>(10000) || !steps.startUpload() || !upload->isBusy())
            failures << "not busy";
        // As "Return to project" does.
        dialog.reject();
    });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(", ")));
    QCOMPARE(responder->records().size(), 0);
    // The commit's end comes with its box; the page is still there to show it.
    responder->answer(DialogAnswer::button(QMessageBox::Ok));
    QVERIFY(QTest::qWaitFor([&] { return !upload->isBusy(); }, 20000));
}

void TestCartDialog::shownReachesTheHookAfterTheShowEvent()
{
    CartDialog dialog(nullptr, CartDialog::ResumeUpload, nullptr);
    QSignalSpy shown(&dialog, &CartDialog::shown);
    dialog.show();
    // The hook runs on the next turn.
    QCOMPARE(shown.count(), 1);
    QVERIFY(mShownWindows.isEmpty());
    QTRY_COMPARE(mShownWindows.size(), 1);
    QCOMPARE(mShownWindows.first().data(), &dialog);
    dialog.hide();
    dialog.show();
    QTRY_COMPARE(mShownWindows.size(), 2);
    QCOMPARE(shown.count(), 2);
}

void TestCartDialog::uploadWebView_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("fallback");
    QTest::newRow("English") << "en"
                             << "index_en.html" << false;
    QTest::newRow("French") << "fr"
                            << "index_fr.html" << false;
    QTest::newRow("no page for Italian") << "it"
                                         << "index_de.html" << true;
}

void TestCartDialog::uploadWebView()
{
    QFETCH(QString, language);
    QFETCH(QString, file);
    QFETCH(bool, fallback);
    LocalisationUtilities::setCurrentLanguageCodeForTesting(language);
    LogCapture log;
    CartDialog dialog(nullptr, CartDialog::ResumeUpload, nullptr);
    const QString missing = webViewsDirectory() + QStringLiteral("upload/home/index_it.html");
    QCOMPARE(log.contains(QStringLiteral("upload webview not found")), fallback);
    if (fallback) {
        QVERIFY(log.contains(QStringLiteral("using fallback")));
        QVERIFY2(log.contains(QDir::cleanPath(missing)) || log.contains(missing),
                 qPrintable(log.texts().join('\n')));
    }
    QWebEngineView *view = dialog.uploadWebView();
    QCOMPARE(view->parentWidget(), &dialog);
    QTRY_VERIFY_WITH_TIMEOUT(view->url().isLocalFile(), 10000);
    QCOMPARE(view->url().fileName(), file);
    QVERIFY(QFileInfo(view->url().toLocalFile()).isFile());
    QCOMPARE(QFileInfo(view->url().toLocalFile()).dir().dirName(), QStringLiteral("home"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(!view->isVisible());
}

void TestCartDialog::closedWhileThePdfJobRuns()
{
    TableProject fixture("clean", true);
    auto painting = std::make_shared<QSemaphore>();
    auto release = std::make_shared<QSemaphore>();
    auto held = std::make_shared<std::atomic<bool>>(false);
    TestPhotoItem::setPaintHook([painting, release, held](const QString &) {
        if (held->exchange(true))
            return;
        painting->release();
        release->tryAcquire(1, 20000);
    });
    QPointer<PdfRenderRunner> runner;
    QStringList failures;
    {
        CartDialog dialog(&fixture.project, CartDialog::OrderProject, nullptr);
        auto *creation = qobject_cast<PdfCreationNavigationPage *>(dialog.firstPage());
        QVERIFY(creation);
        QTimer::singleShot(0, &dialog, [&] {
            if (!QTest::qWaitFor([&] { return painting->tryAcquire(1, 0); }, 20000))
                failures << "the job did not start";
            runner = creation->runner();
            if (!runner)
                failures << "no runner";
            dialog.close();
        });
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    }
    release->release();
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(", ")));
    QVERIFY(QTest::qWaitFor([&] { return !runner; }, 60000));
    QVERIFY(settleQueueManager());
    QCoreApplication::processEvents();
    QVERIFY(mCart->items().isEmpty());
    QVERIFY2(orderFiles().isEmpty(), qPrintable(orderFiles().join(' ')));
}

void TestCartDialog::runnerIsRegistered()
{
    QVERIFY(hasCartDialogRunner());
    QVERIFY(hasUploadPageFactory());
    DialogResponder responder;
    responder.answer(DialogAnswer::close());
    QWidget parent;
    const CartDialogOutcome outcome = runCartDialog(nullptr, CartDialog::ResumeUpload, &parent);
    QVERIFY(outcome.ran);
    QCOMPARE(outcome.result, int(QDialog::Rejected));
    QVERIFY(!outcome.newProjectRequested);
    QCOMPARE(responder.records().size(), 1);
    QCOMPARE(responder.lastRecord().kind, QStringLiteral("CartDialog"));

    // Without the web library nothing runs.
    setCartDialogRunner({});
    LogCapture log;
    QVERIFY(!runCartDialog(nullptr, CartDialog::OpenCart, nullptr).ran);
    QVERIFY(log.contains(QStringLiteral("no cart dialog is registered"), QtWarningMsg));
    CartDialog::registerDialogRunner();
}

void TestCartDialog::unfinishedUpload_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("entries");
    QTest::addColumn<QString>("answer"); // "Yes", "No", "Discard", "close", "Escape"; empty: no box
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("stateAfter");
    QTest::addColumn<bool>("dialogRuns");

    QTest::newRow("state 1, no entries") << 1 << false << "" << false << 1 << false;
    QTest::newRow("state 0, two entries") << 0 << true << "" << false << 0 << false;
    QTest::newRow("state 2, two entries") << 2 << true << "" << false << 2 << false;
    QTest::newRow("Discard") << 1 << true << "Discard" << true << 0 << false;
    QTest::newRow("Yes") << 1 << true << "Yes" << true << 1 << true;
    QTest::newRow("No") << 1 << true << "No" << true << 1 << false;
    QTest::newRow("box closed") << 1 << true << "close" << true << 1 << false;
    QTest::newRow("Escape") << 1 << true << "Escape" << true << 1 << false;
}

void TestCartDialog::unfinishedUpload()
{
    QFETCH(int, state);
    QFETCH(bool, entries);
    QFETCH(QString, answer);
    QFETCH(bool, result);
    QFETCH(int, stateAfter);
    QFETCH(bool, dialogRuns);
    if (entries)
        addTwoEntries();
    mCart->setCheckoutState(state);
    const QByteArray savedBefore = readBytes(mCart->cartFilePath());

    DialogWatcher watcher;
    DialogResponder responder;
    if (answer == "close")
        responder.answer(DialogAnswer::close());
    else if (answer == "Escape")
        responder.answer(DialogAnswer::escape());
    else if (!answer.isEmpty())
        responder.answer(DialogAnswer::button(answer));
    if (dialogRuns)
        responder.answer(DialogAnswer::close());
    QWidget parent;
    QCOMPARE(CartManager::instance()->askResumeUnfinishedUpload(&parent), result);
    QCOMPARE(responder.unexpectedCount(), 0);
    QCOMPARE(responder.pendingAnswers(), 0);
    QCOMPARE(mCart->checkoutState(), stateAfter);
    // Nothing is saved.
    QCOMPARE(readBytes(mCart->cartFilePath()), savedBefore);

    QCOMPARE(responder.records().size(), (answer.isEmpty() ? 0 : 1) + (dialogRuns ? 1 : 0));
    if (!answer.isEmpty()) {
        const DialogRecord box = responder.records().first();
        QCOMPARE(box.kind, QStringLiteral("QMessageBox"));
        QCOMPARE(box.title, QStringLiteral("Unfinished upload"));
        QCOMPARE(box.text, QStringLiteral("You have an unfinished upload. Do you wish to continue?"));
        QCOMPARE(box.defaultButton, QStringLiteral("Yes"));
        QCOMPARE(box.buttons.size(), 3);
        for (const char *button : {"Yes", "No", "Discard"})
            QVERIFY2(box.buttons.contains(button), qPrintable(box.buttons.join(',')));
        QVERIFY(!QApplication::activeModalWidget());
    }
    QCOMPARE(watcher.modes, dialogRuns ? QList<int>{int(CartDialog::ResumeUpload)} : QList<int>{});
    if (dialogRuns) {
        QCOMPARE(responder.records().at(1).kind, QStringLiteral("CartDialog"));
        // Parented to the caller's widget, and gone once answered.
        QCOMPARE(watcher.parents, QList<QWidget *>{&parent});
        QVERIFY(parent.findChildren<CartDialog *>().isEmpty());
    }
    if (answer == "Discard") {
        // Asked once: the next call finds nothing to resume.
        QVERIFY(!CartManager::instance()->askResumeUnfinishedUpload(&parent));
        QCOMPARE(responder.records().size(), 1);
    }
}

VELMORA_TEST_MAIN(TestCartDialog)
#include "tst_cartdialog.moc"
