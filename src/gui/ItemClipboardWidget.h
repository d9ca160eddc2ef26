// The item clipboard panel beside the editor: the page items the user keeps at hand for other
// pages and projects, also after a restart. The items live in a project file of their own
// ("applicationclipboard.bin" in the clipboard folder), as children of the content layer of its
// first sheet; every change stores that document at once, drops the photos no item uses and
// compacts the file. The panel shows the items as a grid of pictures and is 34 pixels wide
// without entries, 86 with entries, 310 when widened with its arrow.
//
// Its width is the property "mCustomWidth", which also fixes the width of the editor's side slot
// that holds it; the editor view animates it to 0 when preview drawing starts and back when it
// ends. The clipboard document records no undo steps.
#pragma once

#include "graphics/GridGraphicsDelegate.h"
#include "gui/StyleAbleWidget.h"
#include "model/Project.h"

#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QString>

class DrawingView;
class GridGraphics;
class Item;
class ItemClipBoardGraphicsView;
class ItemClipboardEntry;
class ItemClipboardPixmapGridItem;
class Layer;
class QGraphicsScene;
class QLabel;
class QPropertyAnimation;
class SvgImageButton;
class TransparentWidget;

class ItemClipboardWidget : public StyleAbleWidget, public GridGraphicsDelegate
{
    Q_OBJECT
    Q_PROPERTY(double mCustomWidth READ customWidth WRITE setCustomWidth)
    Q_PROPERTY(double mCustomHeight READ customHeight WRITE setCustomHeight)

public:
    // The resting widths: without entries, with entries, widened (the side bar's width).
    static constexpr double kEmptyWidth = 34;
    static constexpr double kNarrowWidth = 86;
    static constexpr double kWideWidth = 310;
    // The width animation's length before the test time factor.
    static constexpr int kWidthAnimationMs = 200;
    // How often waiting additions look whether the grid's slide has ended, besides its end signal.
    static constexpr int kPendingCheckMs = 1100;

    explicit ItemClipboardWidget(QWidget *parent = nullptr);
    ~ItemClipboardWidget() override;

    double customWidth() const { return mCustomWidth; }
    // Stores the width and fixes the panel (and its parent, the side slot) to it; 0 or less (or
    // not a number) gives no width. At 310 the title and the trash button show; the trash button
    // hides only at 34.
    void setCustomWidth(double width);
    double customHeight() const { return mCustomHeight; }
    void setCustomHeight(double height);

    // Opens the clipboard's file, or stores a new clipboard document there when the file is
    // missing or cannot be opened (an unreadable file is kept beside it as
    // "applicationclipboard.bin.damaged"), and shows its items.
    void loadClipboard();
    bool storedItemsLoaded() const { return mStoredItemsLoaded; }
    // Stores new items: fresh copies that belong to no document yet (the panel's document takes
    // them), the i-th picture for the i-th item, and the stored images of the image boxes among
    // them. While the grid moves tiles into place the addition waits and is stored, in order,
    // once they are in place.
    void addItem(const QList<Item *> &items, const QList<QPixmap> &pixmaps,
                 const QList<ImageDataEntry> &images);
    // Drops the photos no item uses, writes the document and compacts its file.
    void saveClipboard();
    // The content layer of the document's first sheet; null without document or sheets.
    Layer *clipboardLayer() const;
    static QString clipboardFilePath();
    // The side slot takes the panel: with entries it narrows to 86, and the grid lays out again.
    void prepareForDisplay();
    // Animates the width to `target`; -1 toggles between wide and narrow.
    void animateWidth(double target);

    // The document that holds the panel's items and their images (owned); null until it is
    // loaded. Drops of the panel's items copy the images a project lacks from its file.
    Project *clipboardProject() const;
    // A document of the caller's in place of the loaded one (not owned).
    void setClipboardProjectForTesting(Project *project);

    QList<ItemClipboardEntry *> entries() const { return mEntries; }
    QList<ItemClipboardPixmapGridItem *> selectedClipboardTiles() const;
    GridGraphics *grid() const { return mGrid; }
    ItemClipBoardGraphicsView *view() const { return mView; }
    QLabel *titleLabel() const { return mTitleLabel; }
    SvgImageButton *trashButton() const { return mTrashButton; }
    // Additions waiting for the grid's animation to end.
    int pendingAdditionCount() const { return int(mPendingAdditions.size()); }

    // ---- grid delegate
    int numberOfItems() override;
    GridDelegateItem *itemForIndex(int index, bool *selected) override;
    void gridDidStartDragOnIndex(int index) override;
    void gridDeleteIndexes(QList<int> indexes) override;

public slots:
    void onAnimationFinished();
    void onDeleteItem();
    void onSelectionChanged();

private slots:
    void onGridAnimationFinished();

private:
    struct PendingAddition
    {
        QList<Item *> items;
        QList<QPixmap> pixmaps;
        QList<ImageDataEntry> images;
    };

    void storeItems(const PendingAddition &addition);
    // Stores the waiting additions once the grid's slide has ended.
    void waitForGridAnimation();
    // A new clipboard document stored at the clipboard path (used unstored when that fails).
    void createClipboardDocument();
    void setClipboardDocument(Project *project, bool owned);
    void buildEntries();
    void clearEntries();

    double mCustomWidth = 0;
    QPointer<QPropertyAnimation> mWidthAnimation;
    // The editor view marked as animating while the width changes; it is released at the end,
    // whichever project is shown by then.
    QPointer<DrawingView> mAnimatedView;
    double mCustomHeight = 0;
    QList<ItemClipboardEntry *> mEntries;
    QPointer<Project> mClipboardProject;
    bool mOwnsProject = false;
    bool mStoredItemsLoaded = false;
    QList<PendingAddition> mPendingAdditions;

    TransparentWidget *mTitleBar = nullptr;
    SvgImageButton *mIconButton = nullptr;
    QLabel *mTitleLabel = nullptr;
    SvgImageButton *mTrashButton = nullptr;
    TransparentWidget *mGridWidget = nullptr;
    ItemClipBoardGraphicsView *mView = nullptr;
    QGraphicsScene *mScene = nullptr;
    GridGraphics *mGrid = nullptr;
};
