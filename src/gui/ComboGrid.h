// The chooser of one kind of built-in design resource (borders, backgrounds, shapes, stencils or
// line types): a label, a combo box of the type's groups whose first entry stands for no resource
// (or the type's default), and a grid of the chosen group's thumbnails; a click on a thumbnail
// chooses that resource. In switch mode a switch carrying the label replaces label and combo box
// and turns the resource on (the first group's first resource) or off (the default entry).
//
// A resource is identified by its file name (`ResourceDefinition::fileName`), the default entry
// by its name (empty, or "RectPath" for shapes); "--" stands for differing values. Values shown
// from the model (`setCurrentId`) are never reported; the user's choices are, with `idChanged`.
#pragma once

#include "graphics/GridGraphicsDelegate.h"
#include "gui/StyleAbleWidget.h"
#include "util/ResourceFactory.h"

#include <QList>
#include <QString>

class AutoScrollGraphicsView;
class ComboBox;
class GridGraphics;
class QGraphicsScene;
class QLabel;
class ResourceDefinition;
class SwitchCheckBox;

class ComboGrid : public StyleAbleWidget, public GridGraphicsDelegate
{
    Q_OBJECT

public:
    ComboGrid(const QString &label, int resourceType, bool switchMode, QWidget *parent = nullptr);
    ~ComboGrid() override;

    QString currentId() const { return mCurrentId; }
    // Shows the value without reporting it; nothing when it is the current one already.
    void setCurrentId(const QString &id);

    ComboBox *comboBox() const { return mComboBox; }
    SwitchCheckBox *switchBox() const { return mSwitch; }
    AutoScrollGraphicsView *view() const { return mView; }
    GridGraphics *grid() const { return mGrid; }
    QLabel *label() const { return mLabel; }
    QString shownGroupName() const { return mShownGroupName; }
    int resourceType() const { return mResourceType; }

    // The grid's data source.
    int numberOfItems() override;
    GridDelegateItem *itemForIndex(int index, bool *selected) override;
    void gridDidClickOnIndex(int index, QGraphicsSceneMouseEvent *event) override;

signals:
    void idChanged();

public slots:
    void onComboChanged();
    void onCheckBoxChanged();

private:
    // The type's default entry; false when it has neither name nor title.
    bool defaultEntry(ResourceFactory::Group *entry) const;
    QString defaultName() const;
    void showGroup(const ResourceFactory::Group &group);
    void setGridShown(bool shown);

    QString mLabelText;
    int mResourceType = 0;
    bool mUpdating = false;
    // The combo box's first entry is the "--" of mixed values.
    bool mHasMixedEntry = false;
    QString mCurrentId;
    QString mShownGroupName;
    QString mShownGroupTitle;
    QList<ResourceDefinition *> mShownResources;
    ComboBox *mComboBox = nullptr;
    GridGraphics *mGrid = nullptr;
    AutoScrollGraphicsView *mView = nullptr;
    QGraphicsScene *mScene = nullptr;
    SwitchCheckBox *mSwitch = nullptr;
    QLabel *mLabel = nullptr;
};
