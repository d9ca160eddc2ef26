/*
 * Builds the bar above an album's photo grid and turns its clicks into stored settings and direct
 * calls on the grid. The constructor creates the widgets first and then sets their state from the
 * stored settings, without calling the grid back. The size, filter and sort handlers share one
 * path: mark the button, store the value, tell the grid. Menus and the error box run nested event
 * loops under a ModalScope, which keeps mModalRunning set until they close; click handlers that
 * test this flag return at once meanwhile. Which action buttons show is decided in
 * updateActionButtons alone, from the three permission flags, the album type and the scroll
 * position.
 */
#include "gui/AlbumContentGridTitleBar.h"

#include "core/UserDefault.h"
#include "gui/AlbumContentGridNavigator.h"
#include "gui/DocumentManager.h"
#include "gui/MainWindow.h"
#include "gui/Menu.h"
#include "gui/NavigationWidget.h"
#include "gui/SvgImageButton.h"
#include "gui/TransparentWidget.h"
#include "gui/WidgetStyles.h"
#include "model/ImageItem.h"
#include "model/Project.h"
#include "services/GoogleAnalyticsManager.h"
#include "services/GooglePhotosPickerManager.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QVBoxLayout>

namespace {

constexpr int kWideButtonWidth = 35;
constexpr int kSizeButtonWidth = 25;
constexpr int kRowSpacing = 10;
constexpr int kAddAllMaximumWidth = 250;

// Fixes the width only; the height is left to the row's layout, and the row itself has the fixed
// height kRowHeight.
SvgImageButton *rowButton(const char *objectName, int width, QWidget *parent)
{
    auto *button = new SvgImageButton(parent);
    button->setObjectName(QLatin1String(objectName));
    button->setFixedWidth(width);
    return button;
}

// Restores a flag when the scope ends (also when the bar is gone by then, through the guard).
class ModalScope
{
public:
    // The flag must be a member of the owner, because the guard on the owner is what tells whether
    // the flag's memory still exists. The scope ends with false, not with the earlier value, so
    // two scopes on one flag must not nest; the callers test the flag before they open one.
    ModalScope(QObject *owner, bool *flag) : mOwner(owner), mFlag(flag) { *mFlag = true; }
    ~ModalScope()
    {
        // A nested event loop can destroy the owner before the scope ends. The QPointer is null
        // then, and the write into freed memory is skipped.
        if (mOwner)
            *mFlag = false;
    }
    // A copy would clear the flag at its own end while the first scope is still running.
    ModalScope(const ModalScope &) = delete;
    ModalScope &operator=(const ModalScope &) = delete;

private:
    QPointer<QObject> mOwner;
    bool *mFlag;
};

} // namespace

// The widgets have to exist before the two calls at the end, since both dereference the buttons.
// The grid is the widget parent and is also kept as a plain pointer for the direct calls.
AlbumContentGridTitleBar::AlbumContentGridTitleBar(NavigationWidget *navigationWidget,
                                                   AlbumContentGridNavigator *grid, const AlbumLink &album)
    : StyleAbleWidget(grid), mNavigationWidget(navigationWidget), mGrid(grid), mAlbum(album)
{
    setObjectName(QStringLiteral("AlbumContentGridTitleBar"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // ---- the row
    auto *row = new TransparentWidget(this);
    row->setObjectName(QStringLiteral("AlbumContentGridTitleBarWidget"));
    row->setFixedHeight(kRowHeight);
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(0);

    mBackButton = rowButton("AlbumContentGridTitleBarBackButton", kWideButtonWidth, row);
    mBackButton->setRotation(180);
    connect(mBackButton, &SvgImageButton::clicked, this, &AlbumContentGridTitleBar::onBackButtonClicked);
    rowLayout->addWidget(mBackButton);
    rowLayout->addSpacing(kRowSpacing);

    mSmallButton = rowButton("AlbumContentGridTitleBarSmallLayoutButton", kSizeButtonWidth, row);
    mNormalButton = rowButton("AlbumContentGridTitleBarNormalLayoutButton", kSizeButtonWidth, row);
    mBigButton = rowButton("AlbumContentGridTitleBarBigLayoutButton", kSizeButtonWidth, row);
    // The order must match the ZoomScale numbers, because the list index is cast to the scale: the
    // third button has index 2 and asks for ZoomScale(2), the big size.
    const QList<SvgImageButton *> sizes{mSmallButton, mNormalButton, mBigButton};
    for (int size = 0; size < int(sizes.size()); ++size) {
        // The size is captured by value, so each button keeps its own number after the loop has
        // moved on.
        connect(sizes.at(size), &SvgImageButton::clicked, this, [this, size] {
            if (!mModalRunning)
                onChangeGridSize(GridGraphics::ZoomScale(size), true);
        });
        rowLayout->addWidget(sizes.at(size));
    }
    rowLayout->addStretch(1);

    mFilterButton = rowButton("AlbumContentGridTitleBarFilterButton", kWideButtonWidth, row);
    mFilterButton->setToolTip(tr("show filter options"));
    // The button is marked when the stored filter hides something: a stored 3 (Square) makes it
    // active, a stored 2 (All) does not.
    setActive(mFilterButton, UserDefault::lastSidebarFilter() != AlbumDataTypes::All);
    connect(mFilterButton, &SvgImageButton::clicked, this, &AlbumContentGridTitleBar::showFilterMenu);
    // The favourites collection always shows the favourites.
    mFilterButton->setVisible(mAlbum.type != AlbumLink::Favorites);
    rowLayout->addWidget(mFilterButton);

    mSortButton = rowButton("AlbumContentGridTitleBarSortButton", kWideButtonWidth, row);
    mSortButton->setToolTip(tr("show sort options"));
    // Ascending creation date counts as the plain order, so any other stored value, such as 10 for
    // descending, marks the button.
    setActive(mSortButton, UserDefault::lastSidebarSorting() != AlbumDataTypes::CreationDateAscending);
    connect(mSortButton, &SvgImageButton::clicked, this, &AlbumContentGridTitleBar::showSortMenu);
    // Online albums keep the order of their source.
    mSortButton->setVisible(!mAlbum.isOnlineSource());
    rowLayout->addWidget(mSortButton);

    mMoreButton = rowButton("AlbumContentGridTitleBarMoreButton", kWideButtonWidth, row);
    mMoreButton->setToolTip(tr("show more options"));
    connect(mMoreButton, &SvgImageButton::clicked, this, &AlbumContentGridTitleBar::showMoreMenu);
    rowLayout->addWidget(mMoreButton);
    rowLayout->addSpacing(kRowSpacing);
    layout->addWidget(row);

    // ---- the album's name
    mTitleLabel = new QLabel(mGrid ? mGrid->title() : QString(), this);
    mTitleLabel->setObjectName(QStringLiteral("AlbumContentGridTitleBarTitle"));
    mTitleLabel->setVisible(UserDefault::showSidebarFolderName());
    layout->addWidget(mTitleLabel);

    // ---- the action buttons
    mImageFillButton = new SvgImageButton(tr("Image Fill"), this);
    mImageFillButton->setObjectName(QStringLiteral("triggerImageFillButton"));
    connect(mImageFillButton, &SvgImageButton::clicked, this, &AlbumContentGridTitleBar::onImageFillClicked);
    layout->addWidget(mImageFillButton);

    mAddAllButton = new SvgImageButton(tr("add all images"), this);
    mAddAllButton->setObjectName(QStringLiteral("triggerAddAllButton"));
    mAddAllButton->setMaximumWidth(kAddAllMaximumWidth);
    connect(mAddAllButton, &SvgImageButton::clicked, this, &AlbumContentGridTitleBar::onAddAllImagesClicked);
    layout->addWidget(mAddAllButton, 0, Qt::AlignHCenter);

    // For other album types the pointer stays null, which is why updateActionButtons tests it
    // before use.
    if (mAlbum.type == AlbumLink::GooglePhotos) {
        mRepickButton = new SvgImageButton(tr("Choose new from Google Photos"), this);
        mRepickButton->setObjectName(QStringLiteral("triggerRepickGoogleImagesButton"));
        mRepickButton->setToolTip(tr("Replace your current selection with new photos from Google Photos"));
        connect(mRepickButton, &SvgImageButton::clicked, this, &AlbumContentGridTitleBar::onRepickClicked);
        layout->addWidget(mRepickButton, 0, Qt::AlignHCenter);
    }
    layout->addStretch(1);

    // Passing false only marks the button: nothing is stored and the grid is not called while the
    // bar is still being built.
    onChangeGridSize(GridGraphics::ZoomScale(UserDefault::lastSidebarGridSize()), false);
    updateActionButtons(true);
}

SvgImageButton *AlbumContentGridTitleBar::sizeButton(int size) const
{
    switch (size) {
    case 0:
        return mSmallButton;
    case 1:
        return mNormalButton;
    case 2:
        return mBigButton;
    default:
        return nullptr;
    }
}

void AlbumContentGridTitleBar::setActive(SvgImageButton *button, bool active)
{
    // The value is text, not a bool, to match what the style sheet compares. Qt evaluates property
    // selectors when a widget is polished, so without the repolish the old look would stay.
    button->setProperty("active", active ? QStringLiteral("true") : QStringLiteral("false"));
    repolish(button);
}

// ---- action buttons

void AlbumContentGridTitleBar::setImageFillAllowed(bool allowed)
{
    mImageFillAllowed = allowed;
    // The bar does not remember the scroll position, so the setters assume the top; a later call
    // with false hides the buttons again.
    updateActionButtons(true);
}

void AlbumContentGridTitleBar::setAddAllAllowed(bool allowed)
{
    mAddAllAllowed = allowed;
    updateActionButtons(true);
}

void AlbumContentGridTitleBar::setGoogleRepickAllowed(bool allowed)
{
    mGoogleRepickAllowed = allowed;
    updateActionButtons(true);
}

void AlbumContentGridTitleBar::updateActionButtons(bool atTop)
{
    // Everything starts hidden and is then shown by permission, so a flag that has been withdrawn
    // needs no branch of its own.
    mImageFillButton->setVisible(false);
    mAddAllButton->setVisible(false);
    if (mImageFillAllowed) {
        Project *project = DocumentManager::instance()->activeProject();
        // Without an active project the button stays visible, and onImageFillClicked then ends
        // without starting a fill. A project whose auto layout is active hides it even at the top.
        mImageFillButton->setVisible(atTop && (!project || !project->autoLayoutActive()));
    }
    if (mAddAllAllowed)
        mAddAllButton->setVisible(atTop);
    if (mRepickButton) {
        mRepickButton->setVisible(false);
        // In the picker album the repick button takes the place of the other two, whatever their
        // flags say. With all three flags set and the grid at its top, only the repick button is
        // visible.
        if (mAlbum.type == AlbumLink::GooglePhotos) {
            mImageFillButton->setVisible(false);
            mAddAllButton->setVisible(false);
            mRepickButton->setVisible(atTop && mGoogleRepickAllowed);
        }
    }
}

void AlbumContentGridTitleBar::onImageFillClicked()
{
    if (mModalRunning)
        return;
    // The event is sent before the checks below, so clicks that end without a fill are counted as
    // well.
    GoogleAnalyticsManager::instance()->sendEvent(AnalyticsCategory::Project, QStringLiteral("ImageFill"),
                                                  QString(), -1);
    DocumentManager *manager = DocumentManager::instance();
    Project *project = manager->activeProject();
    if (!project)
        return;
    // An empty list means that the project has no item of this type to fill, so the user gets a
    // message instead of a fill.
    if (project->imageItems(QStringLiteral("ImageItem")).isEmpty()) {
        // The message box runs its own event loop. The scope lies in this block so that the flag
        // is cleared on the way out.
        ModalScope scope(this, &mModalRunning);
        QMessageBox::critical(this, tr("Error"), tr("Image Fill can only be used with placeholders."),
                              QMessageBox::Ok);
        return;
    }
    if (MainWindow *window = manager->mainWindow())
        window->startImageFill(project);
}

void AlbumContentGridTitleBar::onAddAllImagesClicked()
{
    // Qt signals are public member functions, so the bar can raise the grid's own signal;
    // receivers connected to the grid see the grid as the sender.
    if (mGrid)
        emit mGrid->addAllImages();
}

void AlbumContentGridTitleBar::onRepickClicked()
{
    if (mModalRunning)
        return;
    // The session is cleared before the refresh, so that the refresh does not start with the
    // earlier picker session still in place.
    GooglePhotosPickerManager::instance()->clearSession();
    if (mGrid)
        mGrid->onBtnRefreshClicked();
}

void AlbumContentGridTitleBar::onBackButtonClicked()
{
    // Leaving the page is refused while a menu or message box runs, because the bar's function
    // that opened it is still on the call stack.
    if (mModalRunning)
        return;
    if (mNavigationWidget)
        mNavigationWidget->pop(true);
}

// ---- size, filter and order

void AlbumContentGridTitleBar::onChangeGridSize(GridGraphics::ZoomScale size, bool sendSignal)
{
    // All three buttons are set on each call, so a size from 0 to 2 leaves exactly one active and
    // any other value leaves none.
    const QList<SvgImageButton *> sizes{mSmallButton, mNormalButton, mBigButton};
    for (int i = 0; i < int(sizes.size()); ++i)
        setActive(sizes.at(i), i == int(size));
    // The comparison has to come before the store below, or the sizes would always be equal. With
    // 1 stored, a click on the big button stores 2 and tells the grid; a second click on it ends
    // here.
    if (!sendSignal || int(size) == UserDefault::lastSidebarGridSize())
        return;
    UserDefault::setLastSidebarGridSize(int(size));
    if (mGrid)
        mGrid->onGridSizeChanged(size);
}

void AlbumContentGridTitleBar::onChangeFilter(AlbumDataTypes::LinkFilter filter)
{
    setActive(mFilterButton, filter != AlbumDataTypes::All);
    // Stored before the grid is told, so that a grid which reads the setting finds the new value.
    // Choosing the current filter again is not filtered out and calls the grid once more.
    UserDefault::setLastSidebarFilter(int(filter));
    if (mGrid)
        mGrid->onFilterChanged(filter);
}

void AlbumContentGridTitleBar::onChangeSorting(AlbumDataTypes::Sorting sorting)
{
    // SourceOrder marks the button too, since only ascending creation date counts as unmarked.
    setActive(mSortButton, sorting != AlbumDataTypes::CreationDateAscending);
    UserDefault::setLastSidebarSorting(int(sorting));
    if (mGrid)
        mGrid->onSortingChanged(sorting);
}

// ---- the more menu's switches

void AlbumContentGridTitleBar::onShowTitlesChanged()
{
    // The new value is the opposite of the stored one; the check mark of the menu entry is not
    // consulted.
    const bool on = !UserDefault::showSidebarTitles();
    // The grid stores the switch and lays its tiles out again with or without captions.
    if (mGrid)
        mGrid->onShowCaptionChanged(on);
    else
        UserDefault::setShowSidebarTitles(on);
    // Read back from the settings, so the entry shows what was really stored. setChecked emits
    // toggled, not triggered, so this slot is not entered again.
    if (mShowFileNamesAction)
        mShowFileNamesAction->setChecked(UserDefault::showSidebarTitles());
}

void AlbumContentGridTitleBar::onShowFolderNameChanged()
{
    UserDefault::setShowSidebarFolderName(!UserDefault::showSidebarFolderName());
    const bool on = UserDefault::showSidebarFolderName();
    // This switch concerns the label in the bar only, so the grid is not told.
    mTitleLabel->setVisible(on);
    if (mShowFolderNameAction)
        mShowFolderNameAction->setChecked(on);
}

// ---- menus

Menu *AlbumContentGridTitleBar::newMenu() const
{
    MainWindow *window = DocumentManager::instance()->mainWindow();
    // The kit's menu has the "Windows" style.
    auto *menu = new Menu(window);
    // Frees the menu even when there is no main window to act as its parent.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    return menu;
}

void AlbumContentGridTitleBar::runMenu(Menu *menu, SvgImageButton *button)
{
    // The slots of the chosen entry run while this flag is set, so a slot that is reached from a
    // menu must not test mModalRunning, or the choice would be lost.
    ModalScope scope(this, &mModalRunning);
    // Blocks until the menu closes. The menu may be deleted by then, so neither this function nor
    // its callers touch it afterwards.
    menu->exec(button->mapToGlobal(button->rect().bottomLeft()));
}

void AlbumContentGridTitleBar::showFilterMenu()
{
    if (mModalRunning)
        return;
    // A null text stands for a separator; the filter of such an entry is not read.
    struct Entry
    {
        const char *text;
        AlbumDataTypes::LinkFilter filter;
    };
    // The table is static and holds the untranslated texts. QT_TR_NOOP only marks them for
    // translation, and tr() below looks them up each time the menu is built.
    static const Entry entries[] = {
        {QT_TR_NOOP("All"), AlbumDataTypes::All},
        {QT_TR_NOOP("Favorites"), AlbumDataTypes::Favorites},
        {nullptr, AlbumDataTypes::All},
        {QT_TR_NOOP("Square"), AlbumDataTypes::Square},
        {QT_TR_NOOP("Portrait"), AlbumDataTypes::Portrait},
        {QT_TR_NOOP("Landscape"), AlbumDataTypes::Landscape},
        {nullptr, AlbumDataTypes::All},
        {QT_TR_NOOP("Used"), AlbumDataTypes::Used},
        {QT_TR_NOOP("Unused"), AlbumDataTypes::Unused},
    };
    const int stored = UserDefault::lastSidebarFilter();
    Menu *menu = newMenu();
    for (const Entry &entry : entries) {
        if (!entry.text) {
            menu->addSeparator();
            continue;
        }
        QAction *action = menu->addAction(tr(entry.text));
        // The actions form no exclusive group. The check marks need no update after a choice,
        // because the next menu is built anew from the stored value.
        action->setCheckable(true);
        action->setChecked(stored == int(entry.filter));
        const AlbumDataTypes::LinkFilter filter = entry.filter;
        connect(action, &QAction::triggered, this, [this, filter] { onChangeFilter(filter); });
    }
    runMenu(menu, mFilterButton);
}

void AlbumContentGridTitleBar::showSortMenu()
{
    if (mModalRunning)
        return;
    const QString ascending = tr("asc");
    const QString descending = tr("desc");
    // The list order is the order in the menu. The direction is inserted as an argument, so "Name
    // %1" becomes "Name asc" and a translation can place it elsewhere.
    const QList<QPair<QString, AlbumDataTypes::Sorting>> entries{
        {tr("CreationDate %1").arg(descending), AlbumDataTypes::CreationDateDescending},
        {tr("CreationDate %1").arg(ascending), AlbumDataTypes::CreationDateAscending},
        {tr("Name %1").arg(descending), AlbumDataTypes::NameDescending},
        {tr("Name %1").arg(ascending), AlbumDataTypes::NameAscending},
    };
    const int stored = UserDefault::lastSidebarSorting();
    Menu *menu = newMenu();
    // Shared by the fixed entries and the extra one below. It runs only inside this function,
    // while the menu surely exists.
    auto add = [this, menu, stored](const QString &text, AlbumDataTypes::Sorting sorting) {
        QAction *action = menu->addAction(text);
        action->setCheckable(true);
        action->setChecked(stored == int(sorting));
        connect(action, &QAction::triggered, this, [this, sorting] { onChangeSorting(sorting); });
    };
    for (const auto &entry : entries)
        add(entry.first, entry.second);
    // The stored order is shared by all grids. If it is SourceOrder, an album without this entry
    // opens the menu with nothing checked.
    if (mAlbum.isPhotosLibrary())
        add(tr("PhotosApp"), AlbumDataTypes::SourceOrder);
    runMenu(menu, mSortButton);
}

void AlbumContentGridTitleBar::showMoreMenu()
{
    if (mModalRunning)
        return;
    Menu *menu = newMenu();
    // Kept in a member so that the slot can correct the check mark; the guarded pointer turns null
    // with the menu.
    mShowFolderNameAction = menu->addAction(tr("Show Folder name"));
    mShowFolderNameAction->setCheckable(true);
    mShowFolderNameAction->setChecked(UserDefault::showSidebarFolderName());
    connect(mShowFolderNameAction, &QAction::triggered, this,
            &AlbumContentGridTitleBar::onShowFolderNameChanged);

    mShowFileNamesAction = menu->addAction(tr("Show File Names"));
    mShowFileNamesAction->setCheckable(true);
    mShowFileNamesAction->setChecked(UserDefault::showSidebarTitles());
    connect(mShowFileNamesAction, &QAction::triggered, this, &AlbumContentGridTitleBar::onShowTitlesChanged);

    menu->addSeparator();
    // The lambdas capture a guarded copy, so a grid that is destroyed before an entry fires is
    // skipped instead of being called.
    QPointer<AlbumContentGridNavigator> grid(mGrid);
    connect(menu->addAction(tr("refresh list")), &QAction::triggered, this, [grid] {
        if (grid)
            grid->onBtnRefreshClicked();
    });
    connect(menu->addAction(tr("reset favorites")), &QAction::triggered, this, [grid] {
        if (grid)
            grid->onResetFavorites();
    });
    runMenu(menu, mMoreButton);
}
