// The design chooser's grid: one column of design tiles (at most 275 pixels wide, no captions,
// one tile selected at a time) following the design list. An empty or failed list hides the
// grid, so the page stays blank.
#pragma once

#include "graphics/GridGraphicsDelegate.h"
#include "gui/GridGraphicsWidget.h"
#include "util/DesignInfo.h"

#include <QList>

class DesignGrid : public GridGraphicsWidget, public GridGraphicsDelegate
{
    Q_OBJECT

public:
    explicit DesignGrid(QWidget *parent = nullptr);
    ~DesignGrid() override;

    QList<DesignInfo> designs() const { return mDesigns; }

    // ---- the grid's data source
    int numberOfItems() override;
    GridDelegateItem *itemForIndex(int index, bool *selected) override;
    QString captionForIndex(int index) override;

public slots:
    // Takes the design list anew and rebuilds the tiles, keeping the first selected index.
    void refresh();

private:
    QList<DesignInfo> mDesigns;
};
