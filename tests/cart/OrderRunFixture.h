// The whole order run through the order wizard dialog, for the test and the benchmark: a book
// with a cover (a title and the spine titled), two double pages with three generated photos and one empty
// text box (a warning), of a product that offers neither the gift box nor sharing, and the steps a
// customer takes from the issue page to the online cart, each waiting for the page it leads to.
#pragma once

#include "CartFixture.h"
#include "ProjectFileFixtures.h"

#include "cart/CartViewNavigationPage.h"
#include "cart/CheckCartNavigationPage.h"
#include "cart/IssueNavigationPage.h"
#include "cart/OrderConfirmationNavigationPage.h"
#include "cart/PdfCreationNavigationPage.h"
#include "cart/WizardNavigationToolBar.h"
#include "gui/CheckBox.h"
#include "gui/HighlightButton.h"
#include "gui/NavigationWidget.h"
#include "gui/RedShapedProgressButton.h"
#include "gui/web/CartDialog.h"
#include "gui/web/UploadNavigationPage.h"
#include "model/CoverSheet.h"
#include "model/DoublePageSheet.h"
#include "model/ImageItem.h"
#include "model/Layer.h"
#include "model/Project.h"
#include "model/SpineTextItem.h"
#include "model/TextItem.h"
#include "util/LinkInformation.h"

#include <QCoreApplication>
#include <QDir>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <memory>

namespace velmora::test {

// "runbook": 4 to 400 pages, no gift box, no shared project.
inline std::unique_ptr<Product> makeRunBook()
{
    ProductFixture fixture;
    fixture.id = QStringLiteral("runbook");
    fixture.pageMin = 4;
    fixture.attributes = QStringLiteral(R"(<size id="12" default="1"/>)");
    return makeCartProduct(fixture, QStringLiteral("BK.RUN"));
}

// Gives the spine texts of the sheet a text, so that an empty spine raises no warning.
inline void fillSpineTexts(Sheet *sheet)
{
    for (Item *item : sheet->itemsOfClass(QString())) {
        if (auto *spine = qobject_cast<SpineTextItem *>(item))
            spine->setHtmlString(QStringLiteral("<p>Holidays</p>"));
    }
}

struct OrderRunProject
{
    // The photos are written into `photoFolder`; false when the project file or the fill failed.
    bool build(Product *product, const QString &photoFolder)
    {
        project = std::make_unique<Project>();
        QString error;
        if (!project->createFile(error))
            return false;
        project->setProduct(product);
        project->connectToRoot();
        project->suspendUndo();
        auto *cover = new CoverSheet;
        cover->initializeCover(QSizeF(430, 310), QRectF(10, 10, 410, 290), 5);
        project->addSheet(cover);
        fillSpineTexts(cover);
        auto *title = new TextItem;
        title->initialize(QPointF(250, 40), QSizeF(120, 30));
        title->setHtmlString(QStringLiteral("<p>Our holidays</p>"));
        cover->contentLayer()->addItem(title);
        for (int i = 0; i < 2; ++i) {
            auto *spread = new DoublePageSheet;
            spread->initialize(Sheet::DoublePage, QSizeF(416, 156), QRectF(3, 3, 410, 150));
            project->addSheet(spread);
        }
        // The fill places photos on the inner pages: two on the first spread, one on the second.
        QList<LinkInformation> links;
        const QList<QColor> colours{QColor(200, 40, 40), QColor(40, 160, 60), QColor(40, 70, 200)};
        const QList<QPointF> places{QPointF(230, 30), QPointF(320, 30), QPointF(230, 30)};
        for (int i = 0; i < 3; ++i) {
            Sheet *sheet = project->sheets().at(i < 2 ? 1 : 2);
            auto *box = new ImageItem;
            box->initialize(places.at(i), QSizeF(60, 40));
            sheet->contentLayer()->addItem(box);
            const QString path = QDir(photoFolder).filePath(QStringLiteral("photo%1.jpg").arg(i));
            if (!writeWholeFile(path, jpegBytes(QSize(900, 600), colours.at(i))))
                return false;
            LinkInformation link;
            link.url = QUrl::fromLocalFile(path);
            links << link;
        }
        emptyText = new TextItem;
        emptyText->initialize(QPointF(30, 30), QSizeF(80, 20));
        project->sheets().at(1)->contentLayer()->addItem(emptyText);
        project->resumeUndo();
        QSignalSpy filled(project.get(), &Project::imageFillFinished);
        project->updateWithLinkList(links);
        return filled.wait(30000);
    }

    std::unique_ptr<Project> project;
    TextItem *emptyText = nullptr;
};

// The steps of the run on a shown dialog; each returns false when the page it leads to did not
// come in time.
class OrderRunSteps
{
public:
    explicit OrderRunSteps(CartDialog *dialog) : mDialog(dialog) {}

    NavigationWidget *stack() const { return mDialog->navigationWidget(); }
    template <typename T> T *current() const
    {
        return stack() ? qobject_cast<T *>(stack()->currentPage()) : nullptr;
    }
    template <typename T> bool waitFor(int timeoutMs = 30000) const
    {
        const bool shown =
            QTest::qWaitFor([this] { return current<T>() && !stack()->animationIsRunning(); }, timeoutMs);
        QCoreApplication::processEvents();
        return shown;
    }

    // The issue page: tick the confirmation and "Add to cart"; the PDF creation page comes.
    bool confirmWarningsAndAddToCart()
    {
        auto *issues = current<IssueNavigationPage>();
        if (!issues || !issues->checkBox())
            return false;
        issues->checkBox()->click();
        QTest::mouseClick(issues->toolBar()->nextButton(), Qt::LeftButton);
        return waitFor<PdfCreationNavigationPage>(10000);
    }
    // The PDF job, the cart entry, then the check-cart page.
    bool waitForCheckCart(int timeoutMs = 120000) { return waitFor<CheckCartNavigationPage>(timeoutMs); }
    // The online cart check, then the cart view.
    bool waitForCartView(int timeoutMs = 30000) { return waitFor<CartViewNavigationPage>(timeoutMs); }
    // "Start Data Transfer": the maintenance check and the hint page, then the upload page.
    bool startDataTransfer()
    {
        auto *view = current<CartViewNavigationPage>();
        if (!view)
            return false;
        QTest::mouseClick(view->toolBar()->nextButton(), Qt::LeftButton);
        return waitFor<UploadNavigationPage>(30000);
    }
    HighlightButton *startUploadButton() const
    {
        auto *upload = current<UploadNavigationPage>();
        return upload ? upload->findChild<HighlightButton *>(QStringLiteral("uploadPageStartButton"))
                      : nullptr;
    }
    // "Start upload": the commit and the upload run; the caller waits for their end.
    bool startUpload()
    {
        HighlightButton *button = startUploadButton();
        if (!button || !button->isVisible())
            return false;
        QTest::mouseClick(button, Qt::LeftButton);
        return true;
    }
    bool waitForConfirmation(int timeoutMs = 60000)
    {
        return waitFor<OrderConfirmationNavigationPage>(timeoutMs);
    }
    // "Open Online-Cart" on the confirmation page.
    bool openOnlineCart()
    {
        auto *confirmation = current<OrderConfirmationNavigationPage>();
        auto *button =
            confirmation
                ? confirmation->findChild<HighlightButton *>(QStringLiteral("uploadReadyPageCartButton"))
                : nullptr;
        if (!button)
            return false;
        QTest::mouseClick(button, Qt::LeftButton);
        return true;
    }

private:
    CartDialog *mDialog;
};

} // namespace velmora::test
