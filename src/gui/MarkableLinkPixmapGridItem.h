// The photo tile of the auto-fill photo choice: a `LinkPixmapGridItem` of a project with the
// usage check mark, showing its position in the grid (from 1) in an orange pill at the top left.
// Its favourite state and usage count are those of its construction.
#pragma once

#include "gui/LinkPixmapGridItem.h"

class Project;

class MarkableLinkPixmapGridItem : public LinkPixmapGridItem
{
    Q_OBJECT

public:
    MarkableLinkPixmapGridItem(int index, QObject *grid, Project *project, bool showsLoadingIndicator,
                               const LinkInformation &link, QGraphicsItem *parentItem = nullptr);

    bool isMarked() const { return mMarked; }
    // Keeps the state of the construction.
    void updateRating() override {}

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    bool mMarked = false;
};
