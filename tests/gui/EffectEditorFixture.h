// The image-effect editor of an editor page: a one-sheet project with one image box holding a
// generated photo, put into the effect mode through the edit command, with an effect side bar
// whose two stacks stand in a small tab host of the test's own (what the side-bar host does:
// it asks the side bar before a tab changes and tells it which stack is shown).
#pragma once

#include "EditCommandPage.h"
#include "ProjectFileFixtures.h"

#include "core/DbFile.h"
#include "core/UserDefault.h"
#include "graphics/AutoScrollGraphicsView.h"
#include "graphics/EffectDisplayGraphics.h"
#include "graphics/GraphicsScene.h"
#include "graphics/GridDelegateItem.h"
#include "graphics/GridGraphics.h"
#include "gui/DrawingProjectWidgetSideBar.h"
#include "gui/EffectListNavigationPage.h"
#include "gui/EffectPresetsNavigationPage.h"
#include "gui/EffectSideBarWidget.h"
#include "gui/NavigationWidget.h"
#include "gui/SideBarToolBar.h"
#include "gui/TabButton.h"
#include "model/ImageEffects/ImageEffect.h"
#include "model/ImageEffects/ImageEffectContainer.h"
#include "model/ImageEffects/ImageEffectFactory.h"
#include "model/ImageItem.h"

#include <QCoreApplication>
#include <QGraphicsView>
#include <QPointer>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include <memory>

namespace velmora::test {

// The first preset of the full list with that name (built-in ones first); empty without.
inline ImageEffectContainer presetNamed(const QString &name)
{
    for (const ImageEffectContainer &preset : ImageEffectFactory::effectContainerList()) {
        if (preset.name() == name)
            return preset;
    }
    return ImageEffectContainer();
}

// A user preset of one Sepia effect with a threshold of its own.
inline ImageEffectContainer userPreset(const QString &name, double threshold = 0.93)
{
    ImageEffectContainer preset(false, name);
    ImageEffect *sepia = ImageEffectFactory::createEffect(QStringLiteral("SepiaEffect"));
    sepia->setProperty("treshhold", threshold);
    preset.addEffect(sepia);
    return preset;
}

inline QStringList storedUserPresetNames()
{
    QStringList names;
    for (const ImageEffectContainer &preset : UserDefault::userEffectPresets())
        names.append(preset.name());
    return names;
}

// Drives the side bar's own tab bar, set up as the editor's side-bar container sets it up.
class EffectTabHost
{
public:
    explicit EffectTabHost(EffectSideBarWidget *sideBar) : mSideBar(sideBar)
    {
        sideBar->setupPages(DataTypes::MyPhotosTab);
        sideBar->resize(330, 700);
    }

    void show()
    {
        if (mSideBar)
            mSideBar->show();
    }
    int tab() const { return mSideBar ? int(mSideBar->toolBar()->activeTab()) : -1; }
    QWidget *shown() const { return mSideBar ? mSideBar->currentNavigationWidget() : nullptr; }
    // Shows the tab without asking the side bar (the editor's own choice on opening).
    void setActiveTab(int tab)
    {
        if (mSideBar)
            mSideBar->toolBar()->setActiveTab(DataTypes::ActivatedTab(tab));
    }
    // A click on a tab button: the side bar is asked first; false when it refused.
    bool clickTab(int tab)
    {
        if (!mSideBar || tab == this->tab())
            return false;
        SideBarToolBar *bar = mSideBar->toolBar();
        TabButton *button = tab == DataTypes::DetailsTab ? bar->detailsButton() : bar->photosButton();
        button->click();
        return this->tab() == tab;
    }

private:
    QPointer<EffectSideBarWidget> mSideBar;
};

class EffectEditor
{
public:
    EffectEditor() : page(setup())
    {
        box = page.editor.addBox<ImageItem>(QStringLiteral("box"), QRectF(20, 20, 200, 150));
        static const QByteArray photo = pngBytes(QSize(200, 150), Qt::darkCyan, true);
        const QString hash =
            page.project().imageManager()->registerImageData(photo, DbFile::PhotoImage, QString());
        page.project().suspendUndo();
        box->setImageHash(hash);
        page.project().resumeUndo();
        // The page's own side bar with its effect page; the mode changes reach the page as they
        // do on the active page, which shows the effect page in the effect mode.
        DrawingProjectWidgetSideBar *bar = page.page->sideBar();
        bar->createPages();
        sideBar = bar->effectSideBar();
        QObject::connect(page.scene(), &GraphicsScene::displayModeChanged, page.page.get(),
                         &DrawingProjectWidget::updateForDisplayMode);
        host = std::make_unique<EffectTabHost>(sideBar);
        host->show();
        QObject::connect(sideBar, &EffectSideBarWidget::applyEffect, page.page.get(),
                         &DrawingProjectWidget::onEffectSaveButtonClicked);
    }
    ~EffectEditor()
    {
        host.reset();
        page.project().undoStack()->clear();
    }

    static EditorSetup setup()
    {
        EditorSetup one;
        one.sheetCount = 1;
        return one;
    }

    // The box's effects (outside the undo history), then the edit command on the selected box and
    // what the editor does on entering the effect mode; false when the mode was not entered.
    bool open(const ImageEffectContainer &effects = ImageEffectContainer())
    {
        page.project().suspendUndo();
        box->setImageEffects(effects);
        page.project().resumeUndo();
        page.select({box});
        EditCommandPage::handler()->onShowEffects(false);
        if (page.scene()->displayMode() != GraphicsScene::EffectMode)
            return false;
        page.page->drawingView()->relayout(true);
        sideBar->setImageItem(box);
        sideBar->reloadPages();
        host->setActiveTab(page.page->sideBar()->activeTab());
        QCoreApplication::processEvents();
        return true;
    }

    EffectDisplayGraphics *layer() const { return page.scene()->effectDisplay(); }
    ImageEffectContainer *edited() const { return layer()->imageEffects(); }
    EffectPresetsNavigationPage *presets() const { return sideBar->presetsPage(); }
    EffectListNavigationPage *list() const { return sideBar->listPage(); }
    GridGraphics *grid() const { return presets()->grid(); }
    QStringList captions() const
    {
        QStringList texts;
        for (int i = 0; i < presets()->numberOfItems(); ++i)
            texts.append(presets()->captionForIndex(i));
        return texts;
    }
    // A tile's centre in the grid view's viewport.
    QPoint tilePoint(int index) const
    {
        GridDelegateItem *tile = grid()->itemAt(index);
        if (!tile)
            return QPoint(-1, -1);
        grid()->scrollTo(index);
        QCoreApplication::processEvents();
        return presets()->view()->mapFromScene(tile->mapToScene(tile->rect().center()));
    }

    EditCommandPage page;
    ImageItem *box = nullptr;
    EffectSideBarWidget *sideBar = nullptr;
    std::unique_ptr<EffectTabHost> host;
};

} // namespace velmora::test
