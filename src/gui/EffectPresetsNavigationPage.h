// The page of the effect editor's "Effect Options" tab: the correction row of the image box being
// edited above a grid with one preview tile per effect preset (the built-in ones, then the user's
// own). A click on a tile makes that preset the effect list being edited, which the scene's effect
// layer holds; a user preset's tile offers renaming and deleting it in its context menu.
#pragma once

#include "graphics/GridGraphicsDelegate.h"
#include "gui/NavigationPage.h"
#include "model/ImageEffects/ImageEffectContainer.h"
#include "model/PropertyKeyType.h"

#include <QList>
#include <QPointer>
#include <QVariant>

class AutoScrollGraphicsView;
class DrawingProjectWidget;
class EffectDisplayGraphics;
class EffectValueWidget;
class GridGraphics;
class ImageItem;
class PropertyObserver;
class QGraphicsScene;
class RootPropertyObserver;
class TransparentWidget;

class EffectPresetsNavigationPage : public NavigationPage, public GridGraphicsDelegate
{
    Q_OBJECT

public:
    EffectPresetsNavigationPage(DrawingProjectWidget *context, NavigationWidget *owner,
                                NavigationPage *openerPage = nullptr);
    ~EffectPresetsNavigationPage() override;

    QString title() const override;

    // While the effect layer shows a box: the presets read anew and the grid rebuilt, keeping
    // its selection (the tile equal to the edited list is selected). Otherwise nothing changes.
    void reloadPresets();
    // Shows the correction row of the box (its preview switched on); null empties the area.
    void setImageItem(ImageItem *item);
    ImageItem *imageItem() const;
    // Whether the edited list is named exactly "Custom".
    bool isCustomPreset() const;
    // The first loaded preset named "Custom" becomes the edited list; nothing without one.
    void selectCustomPreset();
    // Forgets the preset of the last context menu and reloads the presets.
    void resetContextPreset();

    QList<ImageEffectContainer> presets() const { return mPresets; }
    const ImageEffectContainer &contextPreset() const { return mContextPreset; }
    EffectDisplayGraphics *effectLayer() const;
    GridGraphics *grid() const { return mGrid; }
    AutoScrollGraphicsView *view() const { return mView; }
    TransparentWidget *correctionArea() const { return mCorrectionArea; }
    EffectValueWidget *correctionRow() const;

    // The grid's data source.
    int numberOfItems() override;
    GridDelegateItem *itemForIndex(int index, bool *selected) override;
    QString captionForIndex(int index) override;
    void gridDidClickOnIndex(int index, QGraphicsSceneMouseEvent *event) override;
    void gridContextMenuOnIndex(int index, QPoint screenPos) override;

public slots:
    void onRenameUserPreset();
    void onDeleteUserPreset();
    void onEffectActiveChanged(bool active);
    virtual void onPropertyDidChange(PropertyObserver *property, PropertyKeyType propertyKey,
                                     const QVariant &oldValue, const QVariant &newValue);

private slots:
    void onImageItemDestroyed();

private:
    void clearCorrectionArea();

    QPointer<DrawingProjectWidget> mContext;
    QPointer<EffectDisplayGraphics> mEffectLayer;
    QPointer<ImageItem> mImageItem;
    QPointer<RootPropertyObserver> mRoot;
    QPointer<EffectValueWidget> mCorrectionRow;
    QList<ImageEffectContainer> mPresets;
    ImageEffectContainer mContextPreset;
    TransparentWidget *mCorrectionArea = nullptr;
    AutoScrollGraphicsView *mView = nullptr;
    QGraphicsScene *mScene = nullptr;
    GridGraphics *mGrid = nullptr;
};
