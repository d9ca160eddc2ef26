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

// Stacks the side bar's two stacks as the side-bar host does.
class EffectTabHost : public QWidget
{
public:
    explicit EffectTabHost(EffectSideBarWidget *sideBar) : mSideBar(sideBar)
    {
        mStack = new QStackedWidget(this);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(mStack);
        mImagePage = sideBar->createImagePage(1);
        mDetailPage = sideBar->createDetailPage();
        mStack->addWidget(mImagePage);
        mStack->addWidget(mDetailPage);
        resize(330, 700);
    }
    ~EffectTabHost() override
    {
        // The stacks are the side bar's; they leave the host without a parent.
        for (NavigationWidget *page : {mImagePage.data(), mDetailPage.data()}) {
            if (page) {
                mStack->removeWidget(page);
                page->setParent(nullptr);
            }
        }
    }

    int tab() const { return mTab; }
    QWidget *shown() const { return mStack->currentWidget(); }
    // Shows the tab without asking the side bar (the editor's own choice on opening).
    void setActiveTab(int tab)
    {
        QWidget *before = mStack->currentWidget();
        mTab = tab;
        NavigationWidget *page = tab == 0 ? mDetailPage.data() : mImagePage.data();
        if (page)
            mStack->setCurrentWidget(page);
        if (page && page != before && mSideBar)
            mSideBar->navigationWidgetChanged(page);
    }
    // A click on a tab button: asks the side bar first; false when it refused.
    bool clickTab(int tab)
    {
        if (tab == mTab || !mSideBar)
            return false;
        if (!mSideBar->shouldChangeToTab(tab))
            return false;
        setActiveTab(tab);
        return true;
    }

private:
    QPointer<EffectSideBarWidget> mSideBar;
    QStackedWidget *mStack = nullptr;
    QPointer<NavigationWidget> mImagePage;
    QPointer<NavigationWidget> mDetailPage;
    int mTab = -1;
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
        // The editor's own tab choice needs the side bar's photo tab beside the details.
        page.page->sideBar()->tabs()->addTab(new QWidget, QStringLiteral("My Photos"));
        sideBar = new EffectSideBarWidget(page.page.get(), page.page->sideBar());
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
