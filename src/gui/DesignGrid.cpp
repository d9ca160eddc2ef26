#include "gui/DesignGrid.h"

#include "graphics/GridGraphics.h"
#include "gui/DesignGridItem.h"
#include "util/DesignManager.h"

DesignGrid::DesignGrid(QWidget *parent) : GridGraphicsWidget(this, parent)
{
    // A single column of tiles at most 275 pixels wide, at both zooms.
    mGridGraphics->setLayoutParameters(275, 1, 1, 1.0, 275);
    mGridGraphics->setItemOptions(false, false, false);
    mGridGraphics->setSelectionMode(1);

    refresh();
    // The first use of the list starts its download.
    connect(DesignManager::instance(), &DesignManager::designsChanged, this, &DesignGrid::refresh);
}

DesignGrid::~DesignGrid()
{
    // The grid asks its delegate while it goes: it leaves before the list it reads.
    delete mGridGraphics;
    mGridGraphics = nullptr;
}

void DesignGrid::refresh()
{
    mDesigns = DesignManager::instance()->designs();
    mGridGraphics->reloadData(true);
    // An empty list leaves the page blank (a grid without parent is never shown as a window).
    if (mDesigns.isEmpty())
        hide();
    else if (parentWidget())
        show();
}

int DesignGrid::numberOfItems()
{
    return int(mDesigns.size());
}

GridDelegateItem *DesignGrid::itemForIndex(int index, bool *)
{
    if (index < 0 || index >= mDesigns.size())
        return nullptr;
    return new DesignGridItem(index, mGridGraphics, mDesigns.at(index));
}

QString DesignGrid::captionForIndex(int index)
{
    return index >= 0 && index < mDesigns.size() ? mDesigns.at(index).title : QString();
}
