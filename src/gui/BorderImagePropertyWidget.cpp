// The border chooser.
#include "gui/BorderImagePropertyWidget.h"

#include "graphics/AutoScrollGraphicsView.h"
#include "graphics/GridGraphics.h"
#include "gui/EditorSelectionState.h"
#include "gui/NonHideAbleSideBarContainerWidget.h"
#include "gui/ResourcePixmapGridItem.h"
#include "model/BorderImageItemStyle.h"
#include "model/RootPropertyObserver.h"
#include "util/ResourceDefinition.h"
#include "util/ResourceFactory.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QVBoxLayout>

namespace {

// Tiles of at most 40 pixels, three in a row at both zooms, 1 pixel apart, 15 pixels in from the
// sides.
constexpr int kTileSize = 40;
constexpr int kColumns = 3;

} // namespace

BorderImagePropertyWidget::BorderImagePropertyWidget(QWidget *parent) : PropertyWidget(parent)
{
    mView = new AutoScrollGraphicsView(this);
    mScene = new QGraphicsScene(this);
    mGrid = new GridGraphics(mView, this);
    mView->setAlignment(Qt::AlignCenter);
    mView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    mView->setScene(mScene);
    mScene->addItem(mGrid);

    mGrid->setItemOptions(false, false, false);
    mGrid->setSelectionMode(1);
    mGrid->setLayoutParameters(kTileSize, kColumns, kColumns, 1.0, kTileSize);
    mGrid->setSpacing(QSizeF(1, 1));
    mGrid->setMargins(QSizeF(15, 0));
    // The view takes the height of its rows and never scrolls: without a frame, its viewport
    // is as high as the view that the grid sizes.
    mGrid->mFixedHeightMode = true;
    mView->setFrameShape(QFrame::NoFrame);

    mSection = new NonHideAbleSideBarContainerWidget(this);
    mSection->addWrappedWidget(mView);
    mView->setAcceptDrops(false);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mSection);
}

BorderImagePropertyWidget::~BorderImagePropertyWidget()
{
    // The grid asks its delegate while it goes: it leaves before the members it reads.
    delete mGrid;
    mGrid = nullptr;
}

QList<BorderImageItemStyle *> BorderImagePropertyWidget::editedStyles() const
{
    QList<BorderImageItemStyle *> styles;
    for (const QPointer<BorderImageItemStyle> &style : mEditedStyles) {
        if (style)
            styles.append(style.data());
    }
    return styles;
}

QStringList BorderImagePropertyWidget::borderIds() const
{
    QStringList ids;
    for (const Border &border : mBorders)
        ids.append(border.id);
    return ids;
}

void BorderImagePropertyWidget::updateFromSelection(const EditorSelectionState &state)
{
    PropertyWidget::updateFromSelection(state);
    mEditedStyles.clear();
    for (ItemStyle *style : state.selection.selectedItemStyles()) {
        if (auto *border = qobject_cast<BorderImageItemStyle *>(style))
            mEditedStyles.append(border);
    }
    if (mEditedStyles.isEmpty())
        return;

    // The id is only ever compared with the registry's ids, never taken for a file.
    const ResourceFactory *factory = ResourceFactory::instance();
    const ResourceDefinition *current =
        factory->resource(ResourceFactory::Border, mEditedStyles.constFirst()->borderId());
    if (!current)
        return;
    const ResourceFactory::Group group = factory->group(ResourceFactory::Border, current->groupName);
    mGroupName = group.name;
    mGroupTitle = group.title;
    mBorders.clear();
    for (const ResourceDefinition *definition : group.definitions) {
        if (definition)
            mBorders.append(Border{definition->fileName, definition->thumbnailPath()});
    }
    mGrid->reloadData(true);
}

int BorderImagePropertyWidget::numberOfItems()
{
    return int(mBorders.size());
}

GridDelegateItem *BorderImagePropertyWidget::itemForIndex(int index, bool *selected)
{
    const Border border = mBorders.value(index);
    auto *tile = new ResourcePixmapGridItem(index, mGrid, border.thumbnailPath);
    const BorderImageItemStyle *anchor =
        mEditedStyles.isEmpty() ? nullptr : mEditedStyles.constFirst().data();
    if (selected)
        *selected = anchor && !border.id.isEmpty() && border.id == anchor->borderId();
    return tile;
}

void BorderImagePropertyWidget::gridDidClickOnIndex(int index, QGraphicsSceneMouseEvent *)
{
    if (index < 0 || index >= mBorders.size())
        return;
    const QList<BorderImageItemStyle *> styles = editedStyles();
    if (styles.isEmpty())
        return;
    const QString id = mBorders.at(index).id;
    // The root of the anchor, kept: a change may take the anchor out of its project.
    QPointer<RootPropertyObserver> root = PropertyObserver::rootObserver(styles.constFirst());
    if (root)
        root->beginMacro(QCoreApplication::translate("BorderImageItemStyle", "StyleGroup changed"));
    for (const QPointer<BorderImageItemStyle> &style : mEditedStyles) {
        if (style)
            style->setBorderId(id);
    }
    if (root)
        root->endMacro();
}
