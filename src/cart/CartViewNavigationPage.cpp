/*
 * Shows the cart as a list of rows and leads from it to the upload. Each appearance triggers one
 * refresh, which rebuilds the rows in portions and switches between the list and the empty notice.
 * The next button starts a chain of answers: first the maintenance check, then the upload news
 * page, and only then is the upload page pushed. Since the user can change the cart between these
 * steps, the code asks again whether it still has entries.
 */
#include "cart/CartViewNavigationPage.h"

#include "cart/CartItem.h"
#include "cart/CartItemWidget.h"
#include "cart/CartManager.h"
#include "cart/CartOrder.h"
#include "cart/CartOrderTotalsWidget.h"
#include "cart/PrestaHandler.h"
#include "cart/UploadPageFactory.h"
#include "cart/WizardNavigationToolBar.h"
#include "gui/FlatImageButton.h"
#include "gui/HighlightButton.h"
#include "gui/RedShapedProgressButton.h"
#include "services/GoogleAnalyticsManager.h"
#include "util/NewsPageLoader.h"

#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The maintenance notice is a sentence or two; the file may hold up to a megabyte, and a box
// laying out that much text holds the GUI thread for seconds.
constexpr int kMaximumMessageLength = 2000;

QString shownMessage(const QString &message)
{
    // A text of 2000 characters passes unchanged; one of 2001 is cut to its first 2000 plus an
    // ellipsis.
    if (message.size() <= kMaximumMessageLength)
        return message;
    return message.left(kMaximumMessageLength) + QChar(0x2026);
}

bool cartHasEntries()
{
    const CartOrder *cart = CartManager::instance()->cartOrder();
    return cart && !cart->items().isEmpty();
}

} // namespace

CartViewNavigationPage::CartViewNavigationPage(QWidget *dialog, NavigationWidget *navigationWidget,
                                               NavigationPage *context)
    : WizardNavigationPage(navigationWidget, context), mDialog(dialog)
{
    mPrestaHandler = new PrestaHandler(this);

    mListWidget = new QListWidget(this);
    mListWidget->setObjectName(QStringLiteral("CartViewListWidget"));
    mListWidget->setSelectionMode(QAbstractItemView::NoSelection);
    mListWidget->setResizeMode(QListView::Adjust);
    mListWidget->setAutoScroll(true);
    mListWidget->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);

    mTotalsWidget = new CartOrderTotalsWidget(this);

    mEmptyLabel = new QLabel(tr("Your shopping cart is empty."), this);
    mEmptyLabel->setAlignment(Qt::AlignCenter);
    mEmptyLabel->setWordWrap(true);

    toolBar()->cartButton()->hide();
    toolBar()->nextButton()->setText(tr("Start Data Transfer"));

    pageLayout()->insertWidget(0, mListWidget, 4);
    pageLayout()->insertWidget(1, mTotalsWidget, 0);
    pageLayout()->insertWidget(2, mEmptyLabel, 1);
    pageLayout()->setSpacing(0);

    // All parts stay hidden until the first refresh decides between the list and the empty notice
    // and shows the tool bar.
    mListWidget->hide();
    mTotalsWidget->hide();
    mEmptyLabel->hide();
    toolBar()->hide();

    connect(NewsPageLoader::instance(), &NewsPageLoader::uploadReady, this,
            &CartViewNavigationPage::onNewsPageUploadReady);
    connect(mPrestaHandler, &PrestaHandler::checkMaintenanceFinished, this,
            &CartViewNavigationPage::onCheckMaintenanceFinished);
}

QString CartViewNavigationPage::title() const
{
    return tr("Upload List");
}

QWidget *CartViewNavigationPage::titleBarWidget()
{
    // Each call makes a new button without a parent, so the caller has to take it over.
    auto *button = new FlatImageButton(tr("Empty List"));
    button->setObjectName(QStringLiteral("CartEmptyListButton"));
    connect(button, &QAbstractButton::clicked, this, &CartViewNavigationPage::onEmptyCartClicked);
    return button;
}

bool CartViewNavigationPage::showsBackButton() const
{
    return false;
}

void CartViewNavigationPage::viewWillAppear()
{
    WizardNavigationPage::viewWillAppear();
    mRefreshedThisAppearance = false;
}

void CartViewNavigationPage::viewDidAppear()
{
    // A further viewDidAppear without a viewWillAppear before it does not rebuild the rows.
    if (!mRefreshedThisAppearance) {
        mRefreshedThisAppearance = true;
        refresh();
    }
    WizardNavigationPage::viewDidAppear();
}

void CartViewNavigationPage::refresh()
{
    // Makes rows still waiting from an earlier refresh obsolete. If refresh 4 left a timer pending
    // and refresh 5 runs, the timer finds 4 instead of 5 and stops, so no row appears twice.
    ++mRefreshGeneration;
    // The rows' widgets are deleted from the event loop, so a row may ask for this from its own
    // signal.
    mListWidget->clear();
    CartOrder *cart = CartManager::instance()->cartOrder();
    // Guarded pointers, because an entry may be deleted before its turn comes; it then reads as
    // null and is skipped.
    QList<QPointer<CartItem>> entries;
    for (CartItem *entry : cart ? cart->items() : QList<CartItem *>())
        if (entry)
            entries.append(entry);
    const bool hasEntries = !entries.isEmpty();
    appendRows(entries, mRefreshGeneration);
    mListWidget->setVisible(hasEntries);
    toolBar()->nextButton()->setEnabled(hasEntries);
    // An emptied cart also ends a transfer start that was waiting for its answers.
    if (!hasEntries)
        toolBar()->nextButton()->setInProgress(false);
    mTotalsWidget->setVisible(hasEntries);
    mTotalsWidget->calculateTotals();
    mEmptyLabel->setVisible(!hasEntries);
    toolBar()->show();
}

// Builds at most kRowsPerTurn rows, then passes the rest to a zero timer, so the window can handle
// events between portions of a long cart. Deleted entries do not count towards the portion.
void CartViewNavigationPage::appendRows(QList<QPointer<CartItem>> entries, int generation)
{
    if (generation != mRefreshGeneration)
        return;
    int built = 0;
    while (!entries.isEmpty() && built < kRowsPerTurn) {
        CartItem *entry = entries.takeFirst();
        if (!entry)
            continue;
        auto *listItem = new QListWidgetItem;
        CartItemWidget *row = entry->createWidget(true);
        connect(row, &CartItemWidget::cartItemRemoved, this, &CartViewNavigationPage::refresh);
        // The list does not take an item's height from its widget, so the hint is set by hand, 50
        // pixels taller than the row asks for.
        listItem->setSizeHint(row->sizeHint() + QSize(0, 50));
        mListWidget->addItem(listItem);
        // Needs the item to be in the list already, as the widget is attached through the item's
        // index.
        mListWidget->setItemWidget(listItem, row);
        ++built;
    }
    // With this page as context, the timer's call is dropped if the page is destroyed first.
    if (!entries.isEmpty())
        QTimer::singleShot(0, this, [this, entries, generation] { appendRows(entries, generation); });
}

void CartViewNavigationPage::onNextButtonClicked()
{
    RedShapedProgressButton *button = toolBar()->nextButton();
    button->setInProgress(true);
    // Disabled until an answer arrives, so a second click cannot start another check.
    button->setEnabled(false);
    // Drops the wait of an earlier start, so its late news page cannot open the upload before the
    // new check has finished.
    mAwaitingUploadPage = false;
    mPrestaHandler->checkMaintenance();
}

void CartViewNavigationPage::onCheckMaintenanceFinished(bool isMaintenanceActive, QString message)
{
    if (!isMaintenanceActive) {
        // Set before the request, so an answer that comes during the call itself is accepted too.
        mAwaitingUploadPage = true;
        NewsPageLoader::instance()->loadUploadNewsPage();
        return;
    }
    QMessageBox box(QMessageBox::Warning, tr("Server Maintenance"),
                    message.isEmpty() ? tr("Server Maintenance is active. Please try again later.")
                                      : shownMessage(message),
                    QMessageBox::Ok);
    // The message comes from the server: shown as text, never as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
    RedShapedProgressButton *button = toolBar()->nextButton();
    button->setInProgress(false);
    // The box ran its own event loop, so the cart is asked again here instead of relying on its
    // state before the message.
    button->setEnabled(cartHasEntries());
}

void CartViewNavigationPage::onNewsPageUploadReady()
{
    // The loader is shared: only the request this page asked for leads on.
    if (!mAwaitingUploadPage)
        return;
    // Reset before the page is pushed, so a repeated signal does not push a second upload page.
    mAwaitingUploadPage = false;
    // The cart may have been emptied while the page waited: there is nothing to transfer.
    if (!cartHasEntries()) {
        refresh();
        return;
    }
    toolBar()->nextButton()->setEnabled(true);
    // Without an upload page the user stays on this one.
    if (WizardNavigationPage *uploadPage = createUploadPage(navigationWidget(), this))
        pushNewWidgetToNavigationStack(uploadPage, true);
}

void CartViewNavigationPage::onEmptyCartClicked()
{
    QMessageBox box(QMessageBox::Question, tr("remove all positions"),
                    tr("Do you want to delete all the positions from the cart?"),
                    QMessageBox::Yes | QMessageBox::No);
    // Pressing Enter at once therefore keeps the cart.
    box.setDefaultButton(QMessageBox::No);
    if (box.exec() != QMessageBox::Yes)
        return;
    GoogleAnalyticsManager::instance()->sendEvent(AnalyticsCategory::Project,
                                                  QStringLiteral("RemoveAllFromUploadlist"), QString(), -1);
    CartManager::instance()->clearCart();
    // Needed because the page listens to its rows, not to the cart's own signals, and would go on
    // showing the removed entries.
    refresh();
}
