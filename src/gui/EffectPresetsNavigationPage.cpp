// The effect presets page.
#include "gui/EffectPresetsNavigationPage.h"

#include "core/UserDefault.h"
#include "graphics/AutoScrollGraphicsView.h"
#include "graphics/EffectDisplayGraphics.h"
#include "graphics/GraphicsScene.h"
#include "graphics/GridGraphics.h"
#include "graphics/ImageEffectGraphics.h"
#include "gui/DrawingProjectWidget.h"
#include "gui/EffectValueWidget.h"
#include "gui/GuiHelpers.h"
#include "gui/ImageEffectPixmapGridItem.h"
#include "gui/MainWindow.h"
#include "gui/Menu.h"
#include "gui/NavigationWidget.h"
#include "gui/PixelWidget.h"
#include "gui/TransparentWidget.h"
#include "gui/WidgetStyles.h"
#include "model/ImageEffects/ImageEffect.h"
#include "model/ImageEffects/ImageEffectFactory.h"
#include "model/ImageItem.h"
#include "model/RootPropertyObserver.h"
#include "services/GoogleAnalyticsManager.h"

#include <QGraphicsScene>
#include <QInputDialog>
#include <QLayout>
#include <QVBoxLayout>

#include <memory>
#include <utility>

namespace {

// Shows the correction row of one image box above a grid of preset tiles, and turns a click on a
// tile into the edited list of the scene's effect layer. `mPresets` ties the parts together:
// `reloadPresets` fills it, the grid then pulls tiles and captions from it by index, and clicks
// and context menus come back as indexes into the same list, so list and grid must be refreshed
// together. `setImageItem` works apart from that and feeds the correction row and the observer
// whose changes repaint the tiles. Renaming and deleting write to the user defaults and end in a
// reload.
const QString kCustomName = QStringLiteral("Custom");

} // namespace

EffectPresetsNavigationPage::EffectPresetsNavigationPage(DrawingProjectWidget *context,
                                                         NavigationWidget *owner, NavigationPage *openerPage)
    : NavigationPage(owner, openerPage), mContext(context)
{
    // The layer is looked up once, here. With a null context or no scene the guarded pointer stays
    // null, and reloading, clicking and selecting "Custom" then return without effect.
    if (GraphicsScene *scene = context ? context->graphicsScene() : nullptr)
        mEffectLayer = scene->effectDisplay();

    mCorrectionArea = new TransparentWidget(this);
    pageLayout()->addWidget(mCorrectionArea);

    auto *line = new PixelWidget(PixelWidget::Horizontal, this);
    line->setFixedHeight(1);
    line->setObjectName(QStringLiteral("sidebarHorzontalLine"));
    pageLayout()->addWidget(line);

    mView = new AutoScrollGraphicsView(this);
    mScene = new QGraphicsScene(this);
    mView->setScene(mScene);
    mGrid = new GridGraphics(mView, this);
    mScene->addItem(mGrid);
    mView->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The stretch of 1 gives the grid the height that the correction area and the line leave over.
    pageLayout()->addWidget(mView, 1);

    mGrid->setSelectionMode(1);
    mGrid->setLayoutParameters(100, 2, 2, 1.0, -1);
    mGrid->setItemOptions(false, false, true);

    // There is no row to remove yet; the call is made for its last step, which gives the area its
    // layout.
    clearCorrectionArea();
}

// The scene is a child of the page and goes later, in the QObject base destructor. A graphics item
// that is deleted first takes itself out of its scene, so the scene does not delete the grid a
// second time.
EffectPresetsNavigationPage::~EffectPresetsNavigationPage()
{
    // The grid asks its delegate while it goes: it leaves before the members it reads.
    delete mGrid;
    mGrid = nullptr;
}

QString EffectPresetsNavigationPage::title() const
{
    return tr("Effect Presets");
}

EffectDisplayGraphics *EffectPresetsNavigationPage::effectLayer() const
{
    return mEffectLayer.data();
}

ImageItem *EffectPresetsNavigationPage::imageItem() const
{
    return mImageItem.data();
}

EffectValueWidget *EffectPresetsNavigationPage::correctionRow() const
{
    return mCorrectionRow.data();
}

void EffectPresetsNavigationPage::reloadPresets()
{
    EffectDisplayGraphics *layer = mEffectLayer.data();
    if (!mGrid || !layer || !layer->imageItem())
        return;
    // The list is replaced before the grid is rebuilt, because the rebuild reads it through
    // `numberOfItems` and `itemForIndex`.
    mPresets = ImageEffectFactory::effectContainerList();
    mGrid->clear();
    mGrid->reloadData(true);
}

void EffectPresetsNavigationPage::clearCorrectionArea()
{
    // The old row goes with the old layout's widgets; a new, empty layout takes their place.
    if (mCorrectionRow)
        disconnect(mCorrectionRow, nullptr, this, nullptr);
    const QList<QWidget *> children = mCorrectionArea->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    // Deleting a layout leaves its widgets alive as children of the area, hence the separate loop.
    // It must go before the new one is made: a widget that still has a layout does not accept
    // another.
    delete mCorrectionArea->layout();
    for (QWidget *child : children) {
        // Deletion waits for the event loop, so that a row can finish a signal it is just
        // emitting; hiding it keeps it from being seen until then.
        child->hide();
        child->deleteLater();
    }
    mCorrectionRow = nullptr;
    auto *layout = new QVBoxLayout(mCorrectionArea);
    layout->setContentsMargins(10, 10, 10, 0);
}

// Takes everything of the old box down before setting up the new one, so setting the same box
// twice leaves one row and one set of connections.
void EffectPresetsNavigationPage::setImageItem(ImageItem *item)
{
    clearCorrectionArea();
    if (RootPropertyObserver *root = mRoot.data())
        disconnect(root, &PropertyObserver::propertyDidChange, this,
                   &EffectPresetsNavigationPage::onPropertyDidChange);
    // Without this, the later end of a box that has already been replaced would call
    // `onImageItemDestroyed` and remove the row of the current one.
    if (ImageItem *previous = mImageItem.data())
        disconnect(previous, &QObject::destroyed, this, &EffectPresetsNavigationPage::onImageItemDestroyed);
    mRoot = nullptr;
    mImageItem = item;
    if (!item)
        return;
    connect(item, &QObject::destroyed, this, &EffectPresetsNavigationPage::onImageItemDestroyed);
    item->enableCorrectionEffectPreview();
    // A box without a correction effect leaves the area empty, but its root observer is still
    // connected below.
    if (ImageEffect *correction = item->imageCorrectionEffect()) {
        auto *row = new EffectValueWidget(correction, false, this);
        connect(row, &EffectValueWidget::onEffectActiveChanged, this,
                &EffectPresetsNavigationPage::onEffectActiveChanged);
        row->setContentsMargins(0, 0, 0, 0);
        if (QLayout *rowLayout = row->layout())
            rowLayout->setContentsMargins(0, 0, 0, 0);
        // Adding the row to the layout also makes it a direct child of the area, which is where
        // `clearCorrectionArea` looks for widgets to remove.
        mCorrectionArea->layout()->addWidget(row);
        mCorrectionRow = row;
    }
    // The page listens at the root instead of at the correction effect itself, so
    // `onPropertyDidChange` has to sort the changes by their sender.
    mRoot = PropertyObserver::rootObserver(item);
    if (RootPropertyObserver *root = mRoot.data())
        connect(root, &PropertyObserver::propertyDidChange, this,
                &EffectPresetsNavigationPage::onPropertyDidChange);
}

// When `destroyed` is emitted the guarded pointer to the box already reads null, so `setImageItem`
// skips the disconnect from it.
void EffectPresetsNavigationPage::onImageItemDestroyed()
{
    // The box is gone: its row goes, and nothing refers to it any longer.
    setImageItem(nullptr);
}

// Compares the stored name, not the translated caption, so the answer does not depend on the
// language. Without a layer or a list it is false.
bool EffectPresetsNavigationPage::isCustomPreset() const
{
    const EffectDisplayGraphics *layer = mEffectLayer.data();
    const ImageEffectContainer *edited = layer ? layer->imageEffects() : nullptr;
    return edited && edited->name() == kCustomName;
}

void EffectPresetsNavigationPage::selectCustomPreset()
{
    EffectDisplayGraphics *layer = mEffectLayer.data();
    if (!layer)
        return;
    // Searches the presets of the last reload, so before the first successful `reloadPresets`
    // there is nothing to find and the edited list stays as it is.
    for (const ImageEffectContainer &preset : std::as_const(mPresets)) {
        if (preset.name() == kCustomName) {
            layer->applyEffectPreset(preset);
            return;
        }
    }
}

void EffectPresetsNavigationPage::resetContextPreset()
{
    // Cleared here because `reloadPresets` may return early and would not touch it.
    mContextPreset = ImageEffectContainer();
    reloadPresets();
}

int EffectPresetsNavigationPage::numberOfItems()
{
    return int(mPresets.size());
}

// `selected` may be null, and it is written only on a match, never set to false, so the caller has
// to initialise it. The tile gets the box of the effect layer, not `mImageItem`, which serves the
// correction row.
GridDelegateItem *EffectPresetsNavigationPage::itemForIndex(int index, bool *selected)
{
    if (index < 0 || index >= mPresets.size())
        return nullptr;
    const ImageEffectContainer &preset = mPresets.at(index);
    const EffectDisplayGraphics *layer = mEffectLayer.data();
    ImageItem *item = layer ? layer->imageItem() : nullptr;
    auto *tile = new ImageEffectPixmapGridItem(index, mGrid, item, preset, true);
    const ImageEffectContainer *edited = layer ? layer->imageEffects() : nullptr;
    // A preset named "Custom" equals any edited list of its count and name.
    if (selected && edited && preset == *edited)
        *selected = true;
    return tile;
}

QString EffectPresetsNavigationPage::captionForIndex(int index)
{
    if (index < 0 || index >= mPresets.size())
        return QString();
    const ImageEffectContainer &preset = mPresets.at(index);
    // Only built-in presets are translated: a user preset that happens to be called "Sharpen Soft"
    // keeps its name as typed. The names are spelled out in `tr` because the translation tools
    // collect literal strings.
    if (preset.isBuiltIn()) {
        const QString name = preset.name();
        if (name == kCustomName)
            return tr("Custom");
        if (name == QLatin1String("Sharpen Soft"))
            return tr("Sharpen Soft");
        if (name == QLatin1String("Sharpen Strong"))
            return tr("Sharpen Strong");
        // A built-in preset with exactly one effect and none of the names above is captioned with
        // that effect's display name; one with two effects falls through to its stored name.
        if (preset.effects().size() == 1)
            return ImageEffectFactory::effectDefinition(preset.effects().constFirst()).displayName;
    }
    return preset.name();
}

void EffectPresetsNavigationPage::gridDidClickOnIndex(int index, QGraphicsSceneMouseEvent *)
{
    EffectDisplayGraphics *layer = mEffectLayer.data();
    if (!layer || !layer->imageEffects() || index < 0 || index >= mPresets.size())
        return;
    // The layer takes a copy and announces it when it differs.
    layer->applyEffectPreset(mPresets.at(index));
}

void EffectPresetsNavigationPage::gridContextMenuOnIndex(int index, QPoint screenPos)
{
    // Cleared first, so that index 0 or an index outside the list leaves no preset of an earlier
    // menu behind.
    mContextPreset = ImageEffectContainer();
    if (index <= 0 || index >= mPresets.size())
        return;
    // A built-in preset is remembered too, although no menu opens for it.
    mContextPreset = mPresets.at(index);
    if (mContextPreset.isBuiltIn())
        return;
    // `exec` runs its own event loop, in which the page can be destroyed; the guard is tested
    // before any member is used again. The menu has no parent, so the local pointer alone owns it.
    QPointer<EffectPresetsNavigationPage> alive(this);
    auto menu = std::make_unique<Menu>();
    applyWindowsStyle(menu.get());
    QAction *rename = menu->addAction(tr("Rename"));
    QAction *remove = menu->addAction(tr("Delete"));
    QAction *chosen = menu->exec(screenPos);
    menu.reset();
    if (!alive)
        return;
    // A dismissed menu gives null, which must match neither action.
    if (chosen && chosen == rename)
        onRenameUserPreset();
    else if (chosen && chosen == remove)
        onDeleteUserPreset();
}

void EffectPresetsNavigationPage::onRenameUserPreset()
{
    // The preset as it was when the menu opened: a context menu opened while the dialog waits
    // may choose another one meanwhile.
    const ImageEffectContainer preset(mContextPreset);
    const QString oldName = preset.name();
    QPointer<EffectPresetsNavigationPage> alive(this);
    bool accepted = false;
    const QString name =
        QInputDialog::getText(mainWindow(), tr("Rename %1").arg(oldName), tr("New name for effect preset:"),
                              QLineEdit::Normal, oldName, &accepted);
    if (!alive)
        return;
    // Cancelling, an empty name and an unchanged name write nothing, but the reset below still
    // runs and forgets the context preset.
    if (accepted && !name.isEmpty() && name != oldName)
        UserDefault::renameUserEffectPreset(preset, name);
    resetContextPreset();
}

void EffectPresetsNavigationPage::onDeleteUserPreset()
{
    // The preset has to be removed before the reset, which empties `mContextPreset`.
    UserDefault::removeUserEffectPreset(mContextPreset);
    resetContextPreset();
}

void EffectPresetsNavigationPage::onEffectActiveChanged(bool active)
{
    // Repaints only the tile of the effect layer; the preset tiles are repainted by
    // `onPropertyDidChange`. The event is sent even when there is no layer.
    if (EffectDisplayGraphics *layer = mEffectLayer.data()) {
        if (ImageEffectGraphics *tile = layer->effectTile())
            tile->update();
    }
    GoogleAnalyticsManager::instance()->sendEvent(AnalyticsCategory::Effect,
                                                  active ? QStringLiteral("ImageCorrectionEnabled")
                                                         : QStringLiteral("ImageCorrectionDisabled"),
                                                  QString(), -1);
}

void EffectPresetsNavigationPage::onPropertyDidChange(PropertyObserver *property, PropertyKeyType,
                                                      const QVariant &, const QVariant &)
{
    const ImageItem *item = mImageItem.data();
    // Lets only changes of the box's own correction effect through. The null test on `property`
    // matters for a box without one, where null would otherwise equal null.
    if (!item || !mGrid || !property || property != item->imageCorrectionEffect())
        return;
    mGrid->updateLayout(false);
    // Every tile paints again, so that each asks for its picture with the new correction.
    if (mScene)
        mScene->update();
}
