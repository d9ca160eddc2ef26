// The border chooser of image boxes framed by a border picture: the thumbnails of every border of
// the group that the first edited box's border belongs to, that border marked. A click gives every
// edited box the clicked border, in one undo step begun and ended on the first edited style (the
// anchor). The panel is a page of the image box style panel, which refreshes it; it does not follow
// model changes by itself, so undoing a border change reaches the grid at the next refresh.
#pragma once

#include "graphics/GridGraphicsDelegate.h"
#include "gui/PropertyWidget.h"

#include <QList>
#include <QPointer>
#include <QString>

class AutoScrollGraphicsView;
class BorderImageItemStyle;
class GridGraphics;
class NonHideAbleSideBarContainerWidget;
class QGraphicsScene;

class BorderImagePropertyWidget : public PropertyWidget, public GridGraphicsDelegate
{
    Q_OBJECT

public:
    explicit BorderImagePropertyWidget(QWidget *parent = nullptr);
    ~BorderImagePropertyWidget() override;

    // Takes the border styles among the selected styles; with one, shows the group of the
    // anchor's border (when the registry knows that border; else the tiles shown stay).
    void updateFromSelection(const EditorSelectionState &state) override;

    // ---- the grid's delegate
    int numberOfItems() override;
    GridDelegateItem *itemForIndex(int index, bool *selected) override;
    void gridDidClickOnIndex(int index, QGraphicsSceneMouseEvent *event) override;

    // The edited styles that still exist, in selection order; the first is the anchor.
    QList<BorderImageItemStyle *> editedStyles() const;
    // The group shown: its name, its title and its border ids in the registry's order.
    QString groupName() const { return mGroupName; }
    QString groupTitle() const { return mGroupTitle; }
    QStringList borderIds() const;

    // ---- the parts (tests)
    NonHideAbleSideBarContainerWidget *section() const { return mSection; }
    GridGraphics *grid() const { return mGrid; }
    AutoScrollGraphicsView *view() const { return mView; }

private:
    // A border of the group shown: its id and its thumbnail picture. Copied from the registry, so
    // the panel never holds on to the registry's records.
    struct Border
    {
        QString id;
        QString thumbnailPath;
    };

    QList<QPointer<BorderImageItemStyle>> mEditedStyles;
    QString mGroupName;
    QString mGroupTitle;
    QList<Border> mBorders;
    NonHideAbleSideBarContainerWidget *mSection = nullptr;
    GridGraphics *mGrid = nullptr;
    AutoScrollGraphicsView *mView = nullptr;
    QGraphicsScene *mScene = nullptr;
};
