// The resource chooser.
#include "gui/ComboGrid.h"

#include "graphics/AutoScrollGraphicsView.h"
#include "graphics/GridGraphics.h"
#include "gui/ComboBox.h"
#include "gui/ResourcePixmapGridItem.h"
#include "gui/SwitchCheckBox.h"
#include "util/ResourceDefinition.h"

#include <QGraphicsScene>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Serves as an id, as the text of the combo entry and as its data, so `setCurrentId` and
// `onComboChanged` can compare with the same value.
const QString kMixed = QStringLiteral("--");
// Shapes of this group are never offered.
const QString kHiddenGroup = QStringLiteral("stool");

} // namespace

// Builds both sets of controls in either mode and only shows one of them. The combo box keeps the
// groups in switch mode too, since `onCheckBoxChanged` works through its index.
ComboGrid::ComboGrid(const QString &label, int resourceType, bool switchMode, QWidget *parent)
    : StyleAbleWidget(parent), mLabelText(label), mResourceType(resourceType)
{
    mComboBox = new ComboBox(this);

    mView = new AutoScrollGraphicsView(this);
    mScene = new QGraphicsScene(mView);
    mView->setScene(mScene);
    mView->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    mView->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    mView->setAcceptDrops(false);
    // The view's height follows the tiles: it never scrolls, and a frame would make it.
    mView->setFrameShape(QFrame::NoFrame);
    mView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    mGrid = new GridGraphics(mView, this);
    mScene->addItem(mGrid);
    mGrid->setItemOptions(false, false, false);
    mGrid->setSelectionMode(1);
    mGrid->setLayoutParameters(41, 3, 3, 1.0, 41);
    mGrid->setSpacing(QSizeF(1, 1));
    mGrid->setMargins(QSizeF(0, 0));
    mGrid->mFixedHeightMode = true;

    mSwitch = new SwitchCheckBox(label, this);
    mLabel = new QLabel(label, this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mLabel);
    layout->addWidget(mComboBox);
    layout->addWidget(mSwitch);
    layout->addWidget(mView);

    // Must precede the first `setCurrentId`, which asks whether the combo box is hidden.
    mLabel->setVisible(!switchMode);
    mComboBox->setVisible(!switchMode);
    mSwitch->setVisible(switchMode);

    // The first value always fills the combo box.
    mCurrentId = QStringLiteral("init");
    setCurrentId(defaultName());

    // `activated` fires for the user's choices only, not for `setCurrentIndex`, so filling the box
    // reports nothing. Connecting after the first fill also keeps the initial switch state silent.
    connect(mComboBox, qOverload<int>(&QComboBox::activated), this, &ComboGrid::onComboChanged);
    connect(mSwitch, &QCheckBox::stateChanged, this, &ComboGrid::onCheckBoxChanged);
}

ComboGrid::~ComboGrid()
{
    // The grid asks its delegate while it goes: it leaves before the members it reads.
    delete mGrid;
    // The deletion also took the grid out of `mScene`, so the scene, which goes later with the
    // view, does not delete it a second time.
    mGrid = nullptr;
}

bool ComboGrid::defaultEntry(ResourceFactory::Group *entry) const
{
    *entry = ResourceFactory::defaultGroup(ResourceFactory::Type(mResourceType));
    return !(entry->name.isEmpty() && entry->title.isEmpty());
}

QString ComboGrid::defaultName() const
{
    return ResourceFactory::defaultGroup(ResourceFactory::Type(mResourceType)).name;
}

void ComboGrid::setGridShown(bool shown)
{
    mView->setVisible(shown);
}

void ComboGrid::showGroup(const ResourceFactory::Group &group)
{
    // Only the data changes here; the tiles follow when the caller reloads the grid.
    mShownGroupName = group.name;
    mShownGroupTitle = group.title;
    mShownResources = group.definitions;
}

void ComboGrid::setCurrentId(const QString &id)
{
    if (id == mCurrentId)
        return;
    // The former value is restored at the end, so a call made during another update does not lift
    // the guard too early. The guard is needed because `setChecked` below runs `onCheckBoxChanged`
    // at once.
    const bool wasUpdating = mUpdating;
    mUpdating = true;

    mComboBox->clear();
    mCurrentId = id;

    // Combo index of the entry to select; -1 means not found yet.
    int chosen = -1;
    mHasMixedEntry = false;
    if (id == kMixed) {
        // In switch mode the hidden box gets no "--" row, so index 0 is then the default entry if
        // the type has one. Otherwise "--" takes index 0 and the default entry moves to 1.
        if (!mComboBox->isHidden()) {
            mComboBox->addItem(kMixed, kMixed);
            mHasMixedEntry = true;
        }
        chosen = 0;
    } else if (id == defaultName()) {
        chosen = 0;
    }

    ResourceFactory::Group entry;
    const bool hasDefault = defaultEntry(&entry);
    if (hasDefault)
        mComboBox->addItem(entry.title, entry.name);

    const QList<ResourceFactory::Group> groups =
        ResourceFactory::instance()->groups(ResourceFactory::Type(mResourceType));
    for (const ResourceFactory::Group &group : groups) {
        if (group.name == kHiddenGroup)
            continue;
        mComboBox->addItem(group.title, group.name);
        // Later groups are still added to the box, but no longer searched: the first group that
        // holds the file wins.
        if (chosen != -1)
            continue;
        for (const ResourceDefinition *definition : group.definitions) {
            if (definition && definition->fileName == id) {
                // Taken from the box's count, not the loop position, because the default entry and
                // the skipped group shift the two. With a default at 0, one group, the hidden
                // group and then the matching one, the index is 2.
                chosen = mComboBox->count() - 1;
                showGroup(group);
                break;
            }
        }
    }

    // An id found in no group shows the default entry without a grid, while `mCurrentId` keeps the
    // id that was passed in.
    if (chosen == -1 && hasDefault) {
        setGridShown(false);
        mComboBox->setCurrentIndex(0);
    } else {
        mComboBox->setCurrentIndex(chosen);
        // Index 0 means "no resource" only where a default entry exists; without one, index 0 is
        // the first group and its tiles are shown.
        const bool off = chosen <= 0 && hasDefault;
        setGridShown(!off);
        mSwitch->setChecked(!off);
        mGrid->reloadData(false);
    }

    mUpdating = wasUpdating;
}

void ComboGrid::onComboChanged()
{
    if (mUpdating)
        return;
    const QString value = mComboBox->currentData().toString();
    // Only the entry `setCurrentId` put first means mixed values; a group may carry the same name.
    if (value == kMixed && mHasMixedEntry && mComboBox->currentIndex() == 0) {
        // No signal here: "--" is not a value that could be applied to anything.
        setGridShown(false);
        mCurrentId = kMixed;
        return;
    }
    if (value == defaultName()) {
        setGridShown(false);
        mCurrentId = value;
        emit idChanged();
        return;
    }
    const ResourceFactory::Group group =
        ResourceFactory::instance()->group(ResourceFactory::Type(mResourceType), value);
    showGroup(group);
    // A group without a usable first resource leaves `mCurrentId` unchanged and reports nothing.
    if (mShownResources.isEmpty() || !mShownResources.constFirst()) {
        setGridShown(false);
        return;
    }
    // Choosing a group chooses its first resource at once. The id must be set before the reload,
    // as `itemForIndex` compares with it to mark the selected tile.
    mCurrentId = mShownResources.constFirst()->fileName;
    setGridShown(true);
    mGrid->reloadData(false);
    emit idChanged();
}

void ComboGrid::onCheckBoxChanged()
{
    if (mUpdating)
        return;
    // Index 0 is the default entry and 1 the first group after it. `setCurrentIndex` does not emit
    // `activated`, so the handler is called directly.
    mComboBox->setCurrentIndex(mSwitch->isChecked() ? 1 : 0);
    onComboChanged();
}

int ComboGrid::numberOfItems()
{
    return int(mShownResources.size());
}

GridDelegateItem *ComboGrid::itemForIndex(int index, bool *selected)
{
    // `value` yields null for an index outside the list. A null definition still gets an item,
    // with an empty path and not selected, so the grid receives one for each index it asks for.
    const ResourceDefinition *definition = mShownResources.value(index);
    const QString path = definition ? definition->thumbnailPath() : QString();
    auto *item = new ResourcePixmapGridItem(index, mGrid, path);
    if (selected)
        *selected = definition && definition->fileName == mCurrentId;
    return item;
}

void ComboGrid::gridDidClickOnIndex(int index, QGraphicsSceneMouseEvent *)
{
    const ResourceDefinition *definition = mShownResources.value(index);
    if (!definition)
        return;
    // A click on the resource that is already current is reported again, as the ids are not
    // compared.
    mCurrentId = definition->fileName;
    emit idChanged();
}
