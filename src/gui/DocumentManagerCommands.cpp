// The controller's commands for the active project and its editor: the cart entry points, the
// preview PDF, the photo import, the format change, the help links, the project properties, the
// preview drawing mode, the style-copy forwarders and the boxes the editor asks to insert.
#include "gui/DocumentManager.h"

#include "cart/CartDialogRunner.h"
#include "cart/CartManager.h"
#include "cart/PdfPreviewCreationDialog.h"
#include "core/ApplicationConstants.h"
#include "core/ApplicationFolders.h"
#include "core/UserDefault.h"
#include "core/VersionCheckLoader.h"
#include "graphics/GraphicsScene.h"
#include "gui/ActionHandler.h"
#include "gui/DrawingProjectWidget.h"
#include "gui/GuiHelpers.h"
#include "gui/MainWindow.h"
#include "gui/SignatureCoverPreviewOverlayWidget.h"
#include "model/LineItem.h"
#include "model/Product.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "services/GoogleAnalyticsManager.h"
#include "util/AlbumLink.h"
#include "util/ExternalUrl.h"

#include <QAbstractButton>
#include <QDebug>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineF>
#include <QMessageBox>
#include <QPointer>

#include <cmath>

namespace {

// Empty in normal use. It lives for the whole process and is shared by each DocumentManager, so a
// replacement stays in force until the setter is called again.
std::function<bool()> gOrderVersionCheck;
std::function<void(Project *, const QString &, QWidget *)> gPreviewPdfRunner;

bool currentVersionMayOrder()
{
    // A replacement decides alone; the loader singleton is not even touched then, so a test gets
    // no answer from it by accident.
    if (gOrderVersionCheck)
        return gOrderVersionCheck();
    return VersionCheckLoader::instance()->isCurrentVersionAllowed();
}

void sendEvent(AnalyticsCategory category, const QString &action)
{
    GoogleAnalyticsManager::instance()->sendEvent(category, action);
}

} // namespace

// Passing an empty function brings the real check back, because currentVersionMayOrder() tests the
// function before it calls it.
void DocumentManager::setOrderVersionCheckForTesting(std::function<bool()> check)
{
    gOrderVersionCheck = std::move(check);
}

void DocumentManager::setPreviewPdfRunnerForTesting(
    std::function<void(Project *, const QString &, QWidget *)> runner)
{
    gPreviewPdfRunner = std::move(runner);
}

// Both kinds of slash become underscores, then the leading dots go: "../My/Book" turns into
// ".._My_Book" and ends as "_My_Book.pdf". Dots further in are kept, so "Trip 1.5" gives "Trip
// 1.5.pdf".
QString DocumentManager::previewPdfFileName(const QString &title)
{
    // The title comes from the project file: one file-name component, never a way out of the folder.
    QString name = title;
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    name.replace(QLatin1Char('\\'), QLatin1Char('_'));
    qsizetype dots = 0;
    // The size test comes first, so a title made up of dots stops the loop at its end instead of
    // reading past it; mid() then returns an empty string.
    while (dots < name.size() && name.at(dots) == QLatin1Char('.'))
        ++dots;
    return name.mid(dots) + QStringLiteral(".pdf");
}

// Shared by both cart commands: onAddToCart() passes the active project with mode 0, onOpenCart()
// passes no project with mode 1. The version check stands before the dialog, so a version that may
// not order sees the update hint and no cart.
void DocumentManager::orderThroughCart(Project *project, int mode, QWidget *parent)
{
    if (!currentVersionMayOrder()) {
        showUpdateRequiredHint();
        return;
    }
    const CartDialogOutcome outcome = runCartDialog(project, mode, parent);
    // The wish for a new project is acted on after runCartDialog() has returned, not from inside
    // the cart.
    if (outcome.newProjectRequested)
        onCreateNewProject();
}

void DocumentManager::onAddToCart()
{
    // Counted before the checks, so calls that end early are in the number too.
    ++mAddToCartCalls;
    QWidget *page = activeProjectWidget();
    Project *project = activeProject();
    if (!page || !project)
        return;
    // A page of another type fails the cast and skips this step; the order goes on without it. For
    // an editor page the scene's selection handler is run with an empty argument before any cart
    // question appears.
    if (auto *editor = qobject_cast<DrawingProjectWidget *>(page)) {
        if (GraphicsScene *scene = editor->graphicsScene())
            scene->onSceneSelectionChanged({});
    }
    // A true result ends the command here: the cart is not opened in the same call.
    if (CartManager::instance()->askResumeUnfinishedUpload(page))
        return;
    orderThroughCart(project, 0, page);
}

// Works without an open project, unlike onAddToCart(): the cart gets a null project, and the main
// window's central widget serves as parent instead of the project page.
void DocumentManager::onOpenCart()
{
    ++mOpenCartCalls;
    if (CartManager::instance()->askResumeUnfinishedUpload(activeProjectWidget()))
        return;
    orderThroughCart(nullptr, 1, mMainWindow ? mMainWindow->centralWidget() : nullptr);
}

void DocumentManager::onCreatePreviewPdf()
{
    // Sent before any check, so listeners hear of the request even when no project is open or the
    // user cancels later.
    emit previewPdfRequested();
    Project *project = activeProject();
    if (!project || !activeProjectWidget())
        return;
    QMessageBox box(mMainWindow);
    box.setText(tr("Create Preview PDF"));
    box.setInformativeText(tr("Please note that the PDF is not produced in print quality and is used for control "
                              "purposes only and is intended to simplify the voting. You can tune in your book "
                              "with help of the PDF file with friends or for checking by mail."));
    box.setStandardButtons(QMessageBox::Cancel);
    // The pointer is kept because the button has its own text and no standard code: the result is
    // found by comparing it with clickedButton(). Cancel and Escape therefore both count as a
    // refusal.
    QAbstractButton *create = box.addButton(tr("Create Preview PDF"), QMessageBox::YesRole);
    box.setDefaultButton(qobject_cast<QPushButton *>(create));
    box.exec();
    if (box.clickedButton() != create)
        return;

    const QString proposed = desktopDirectory() + QDir::separator() + previewPdfFileName(project->title());
    QString path = QFileDialog::getSaveFileName(mMainWindow, tr("Save PDF"), proposed, tr("Pdf (*.pdf)"));
    if (path.isEmpty())
        return;
    const QFileInfo chosen(path);
    // The test ignores case, so "Book.PDF" is taken as typed. Any other name has its last suffix
    // replaced: "book.v2.txt" becomes "book.v2.pdf", and "book" becomes "book.pdf".
    if (chosen.suffix().toLower() != QLatin1String("pdf")) {
        path = chosen.absolutePath() + QDir::separator() + chosen.completeBaseName() + QStringLiteral(".pdf");
        // The file dialog asked about the name as typed, not about this one; the preview replaces
        // the file it writes to, also when it is cancelled halfway.
        if (QFileInfo::exists(path) &&
            QMessageBox::question(
                mMainWindow, tr("Save PDF"),
                tr("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(path).fileName()),
                QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
            return;
    }
    // The project may have closed while the dialogs were up.
    if (activeProject() != project)
        return;
    // Reported after the last question has been answered, so cancelled attempts do not show up as
    // created previews.
    sendEvent(AnalyticsCategory::Project, QStringLiteral("CreatePreviewPDF"));
    QWidget *parent = mMainWindow ? mMainWindow->centralWidget() : nullptr;
    // The replacement takes over at the very end, with the same project, path and parent the
    // dialog would get; the message box and the file dialog have run by then.
    if (gPreviewPdfRunner) {
        gPreviewPdfRunner(project, path, parent);
        return;
    }
    PdfPreviewCreationDialog dialog(project, path, parent);
    dialog.exec();
}

void DocumentManager::onImportImages()
{
    Project *project = activeProject();
    if (!project)
        return;
    const QString folder =
        chooseExistingDirectory(nullptr, tr("Choose album"), UserDefault::lastLocalImageFolder());
    if (folder.isEmpty())
        return;
    // Remembered before the folder is examined, so the next chooser starts here even if this
    // folder is turned down below.
    UserDefault::setLastLocalImageFolder(folder);
    const AlbumLink album = AlbumLink::fromFolder(folder);
    // A size of zero or less is treated as a folder without images, and the project is left
    // unchanged.
    if (album.lastKnownSize <= 0) {
        QMessageBox::warning(nullptr, tr("Invalid Folder"), tr("The selected folder doesnt contain any images"),
                             QMessageBox::Ok);
        return;
    }
    // The folder chooser runs its own loop: the project may be gone.
    if (activeProject() == project)
        project->addAlbum(album);
}

// The signal and the analytics event go out in any case; the change itself is started by the main
// window and is left out when there is none.
void DocumentManager::onFormatChange()
{
    emit formatChangeRequested();
    sendEvent(AnalyticsCategory::Project, QStringLiteral("ChangeFormat"));
    if (mMainWindow)
        mMainWindow->startFormatChange();
}

void DocumentManager::onShowManual()
{
    sendEvent(AnalyticsCategory::App, QStringLiteral("OpenFAQ"));
    ExternalUrl::open(faqUrl());
}

void DocumentManager::onShowContact()
{
    ExternalUrl::open(contactUrl());
}

// The selection is cleared before onDetailsClicked() runs, so that call finds no selected item in
// the editor's scene. Pages that are not a drawing editor go straight to the call.
void DocumentManager::onShowProjectProperties()
{
    if (auto *editor = qobject_cast<DrawingProjectWidget *>(activeProjectWidget())) {
        if (GraphicsScene *scene = editor->graphicsScene())
            scene->clearSelection();
    }
    onDetailsClicked();
}

// Flips the stored setting, except on the cover sheets of an open spine. There the overlay is
// shown and the setting keeps its value, so repeating the command on a cover does not alternate
// between on and off.
void DocumentManager::onTogglePreviewDrawingMode()
{
    Project *project = activeProject();
    if (!project)
        return;
    UserDefault *settings = UserDefault::instance();
    const bool on = !settings->previewDrawingMode();
    if (on)
        sendEvent(AnalyticsCategory::App, QStringLiteral("TriggerPrintPreview"));
    const Product *product = project->product();
    const QList<Sheet *> sheets = project->sheets();
    Sheet *current = project->currentSheet();
    // A project without a product counts as having no open spine and gets the plain switch.
    const bool openSpine = product && (product->productType() == Product::ProductType::SignatureFlat ||
                                       product->productType() == Product::ProductType::CubeFlat);
    // The empty test must stay ahead of first() and last(), which need at least one element. With
    // ten sheets, the first and the tenth bring up the overlay, while the second to the ninth flip
    // the setting.
    if (openSpine && mMainWindow && current && !sheets.isEmpty() &&
        (current == sheets.first() || current == sheets.last())) {
        // The cover sheets of an open spine: the cover preview instead of the mode.
        auto *overlay = new SignatureCoverPreviewOverlayWidget(project, mMainWindow);
        // The callback may run after the overlay widget has been deleted; the QPointer is null by
        // then and the call is skipped.
        const QPointer<SignatureCoverPreviewOverlayWidget> guarded(overlay);
        OverlayOptions options;
        options.showCloseButton = true;
        options.closeOnClickOutside = true;
        options.fillOverlay = true;
        options.onFullyShown = [guarded]() {
            if (guarded)
                guarded->onFullyShown();
        };
        mMainWindow->showOverlay(overlay, QStringLiteral("signature-cover"), options);
        mShownOverlays.append(QStringLiteral("signature-cover"));
        writeTestRecord();
        return;
    }
    settings->setPreviewDrawingMode(on);
}

void DocumentManager::copyTextItemAppearance(TextItem *item)
{
    if (mActionHandler && item)
        mActionHandler->onCopyItemAppearance(item);
}

void DocumentManager::addItemAt(Item *item, const QPointF &scenePos)
{
    if (!item)
        return;
    mActionHandler->addItemAtScenePos(item, scenePos);
}

// Builds a box as long as the drawn line and 20 high, then turns it about the line's left end.
// Because the ends are sorted first, drawing from right to left gives the same box as drawing from
// left to right.
void DocumentManager::addLineItem(const QPointF &a, const QPointF &b)
{
    emit lineItemRequested(a, b);
    // Must come before the ends are sorted: a comparison with NaN is false, so the choice of the
    // left end would mean nothing.
    if (!std::isfinite(a.x()) || !std::isfinite(a.y()) || !std::isfinite(b.x()) || !std::isfinite(b.y())) {
        qWarning() << "DocumentManager::addLineItem - the line has no finite end points";
        return;
    }
    // L is the end further left (a when both are as far left); the box starts at L.
    const QPointF left = b.x() < a.x() ? b : a;
    const QPointF right = b.x() < a.x() ? a : b;
    const QLineF drawn(left, right);
    const double length = drawn.length();
    // Finite ends can still overflow: from x = -1e308 to x = 1e308 the distance exceeds the range
    // of a double and becomes infinite.
    if (!std::isfinite(length)) {
        qWarning() << "DocumentManager::addLineItem - the line is too long";
        return;
    }
    // The angle runs from the drawn line to a horizontal one; the 50 only gives that line a
    // direction. From (0, 0) to (100, 100), downwards on the screen, the result is 45, and
    // setRotation() turns clockwise for positive values. An upward line to (100, -100) gives 315.
    // Two equal ends give length 0 and angle 0.
    const double angle = drawn.angleTo(QLineF(left, left + QPointF(50, 0)));
    constexpr double kLineBoxHeight = 20;
    auto *item = new LineItem;
    item->initialize(left, QSizeF(length, kLineBoxHeight));
    // L becomes the middle of the box's left edge, the point the box turns about.
    item->setPos(QPointF(item->pos().x(), item->pos().y() - kLineBoxHeight / 2));
    // The origin is a fraction of the box, so (0, 0.5) is the left edge at half height. It has to
    // be set before the rotation, and the item's own origin is put back afterwards so that the
    // special one does not stay on the item.
    const QPointF origin = item->rotationOrigin();
    item->setRotationOrigin(QPointF(0, 0.5));
    item->setRotation(angle);
    item->setRotationOrigin(origin);
    // The item already has its place from setPos(), so the point handed over is (0, 0) and not an
    // end of the line.
    mActionHandler->addItemAtScenePos(item, QPointF(0, 0));
}
