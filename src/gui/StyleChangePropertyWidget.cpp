// The image box style panel.
#include "gui/StyleChangePropertyWidget.h"

#include "gui/BorderImagePropertyWidget.h"
#include "gui/ComboBox.h"
#include "gui/DefaultItemStyleWidget.h"
#include "gui/EditorSelectionState.h"
#include "gui/SideBarContainerWidget.h"
#include "model/BorderImageItemStyle.h"
#include "model/ImageItem.h"
#include "model/ItemStyle.h"
#include "model/PropertyKeys.h"
#include "model/RootPropertyObserver.h"
#include "util/ResourceDefinition.h"
#include "util/ResourceFactory.h"

#include <QIcon>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// These two are compared with the class names from the meta-object, so renaming a style class
// without changing them here would leave its boxes without a page.
const QString kPlainStyleClass = QStringLiteral("DefaultImageItemStyle");
const QString kBorderStyleClass = QStringLiteral("BorderImageItemStyle");
// Joined with a border's group name to form a preset key: a group "Wood" gives "Border@@@Wood".
const QString kBorderPresetPrefix = QStringLiteral("Border@@@");

// A missing box or a box without a style gives an empty name, which matches neither page.
QString styleClassOf(const ImageItem *box)
{
    const ItemStyle *style = box ? box->itemStyle() : nullptr;
    return style ? QString::fromLatin1(style->metaObject()->className()) : QString();
}

} // namespace

StyleChangePropertyWidget::StyleChangePropertyWidget(QWidget *parent) : PropertyWidget(parent)
{
    mSection = new SideBarContainerWidget(tr("Image Box"), this);
    mSection->setObjectName(QStringLiteral("pasi"));

    mPresetBox = new ComboBox(this);
    mPresetBox->setToolTip(tr("use preset border styles"));
    // The second part of each pair is the visible text; the first is the key kept as user data, by
    // which presets are found and created later.
    for (const auto &preset : ItemStyle::availableItemStyles(QStringLiteral("ImageItem")))
        mPresetBox->addItem(QIcon(), preset.second, preset.first);
    mPresetBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);

    mPageStack = new QStackedWidget;
    mSection->addLabeledWidget(tr("Image Style"), mPresetBox);
    mSection->addWidget(mPageStack);

    setContainer(mSection);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mSection);
}

StyleChangePropertyWidget::~StyleChangePropertyWidget() = default;

// Boxes deleted since the last selection update have become null and are left out. The result
// holds plain pointers, so it is for immediate use and is fetched anew by each caller.
QList<ImageItem *> StyleChangePropertyWidget::editedBoxes() const
{
    QList<ImageItem *> boxes;
    for (const QPointer<ImageItem> &box : mEditedBoxes) {
        if (box)
            boxes.append(box.data());
    }
    return boxes;
}

void StyleChangePropertyWidget::connectSignals()
{
    // This signal also fires when updatePresetCombo() sets the index, not only on a user's choice;
    // both functions do their work inside runGuarded().
    connect(mPresetBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &StyleChangePropertyWidget::onStyleChanged);
    PropertyWidget::connectSignals();
}

// Collects the selected image boxes, decides whether their styles are mixed, then updates the
// pages and the combo box, which both rely on that decision.
void StyleChangePropertyWidget::updateFromSelection(const EditorSelectionState &state)
{
    PropertyWidget::updateFromSelection(state);
    mSection->setCollapsible(false);

    mEditedBoxes.clear();
    for (Item *item : state.selection.items(QStringLiteral("ImageItem"))) {
        if (auto *box = qobject_cast<ImageItem *>(item))
            mEditedBoxes.append(box);
    }
    // Without image boxes the page, the combo box and mMixed stay as the last selection left them.
    // The return also protects constFirst() below, which needs a list that is not empty.
    if (mEditedBoxes.isEmpty())
        return;

    const QString first = styleClassOf(mEditedBoxes.constFirst());
    // Only the class counts: a plain and a border style are mixed, while two border styles with
    // different borders are not, and the first box then stands for all.
    mMixed = std::any_of(mEditedBoxes.cbegin(), mEditedBoxes.cend(),
                         [&](const QPointer<ImageItem> &box) { return styleClassOf(box) != first; });
    updatePages(state);
    updatePresetCombo();
}

void StyleChangePropertyWidget::updatePages(const EditorSelectionState &state)
{
    // removeWidget() takes a page out of the stack without deleting it, so the pages held in the
    // members can be added again.
    while (mPageStack->count() > 0)
        mPageStack->removeWidget(mPageStack->widget(0));
    // For mixed styles the stack stays empty, as no single page fits all boxes.
    if (mMixed)
        return;

    // The edited boxes' own style decides: a style of another selected kind (a sticker's, a text
    // box's) has no page here.
    const QList<ImageItem *> boxes = editedBoxes();
    const QString styleClass = boxes.isEmpty() ? QString() : styleClassOf(boxes.constFirst());
    if (styleClass == kPlainStyleClass) {
        // Each page is created when a box first needs it and then reused, so its animation signal
        // is connected just once. Later selections reach it through showPage().
        if (!mItemStylePage) {
            mItemStylePage = new DefaultItemStyleWidget(mSection, false);
            connect(mItemStylePage, &PropertyWidget::animationTriggered, this,
                    &StyleChangePropertyWidget::onChildTriggersAnimation);
            mItemStylePage->setSelectionState(state);
        }
        showPage(mItemStylePage, state, false);
    } else if (styleClass == kBorderStyleClass) {
        if (!mBorderImagePage) {
            mBorderImagePage = new BorderImagePropertyWidget(this);
            connect(mBorderImagePage, &PropertyWidget::animationTriggered, this,
                    &StyleChangePropertyWidget::onChildTriggersAnimation);
            mBorderImagePage->setSelectionState(state);
        }
        showPage(mBorderImagePage, state, true);
    }
}

void StyleChangePropertyWidget::showPage(PropertyWidget *page, const EditorSelectionState &state,
                                         bool makeVisible)
{
    mPageStack->addWidget(page);
    // The border chooser measures its grid from its view: it is shown before it fills it.
    if (makeVisible)
        page->setVisible(true);
    page->updateFromSelection(state);
    mPageStack->setCurrentWidget(page);
}

// Finds the entry for the first box's style. A plain style is looked up by its class name, a
// border style by prefix and group name. For mixed styles, no boxes or a key that no entry has,
// the index stays -1 and the combo box shows no choice.
void StyleChangePropertyWidget::updatePresetCombo()
{
    runGuarded([&] {
        int index = -1;
        const QList<ImageItem *> boxes = editedBoxes();
        if (!mMixed && !boxes.isEmpty()) {
            const ItemStyle *style = boxes.constFirst()->itemStyle();
            QString key = styleClassOf(boxes.constFirst());
            // If the registry does not know the border id, the key remains the class name set
            // above.
            if (const auto *border = qobject_cast<const BorderImageItemStyle *>(style)) {
                // Looked up as an id among the registry's borders, never taken for a file.
                if (const ResourceDefinition *definition =
                        ResourceFactory::instance()->resource(ResourceFactory::Border, border->borderId()))
                    key = kBorderPresetPrefix + definition->groupName;
            }
            for (int i = 0; i < mPresetBox->count(); ++i) {
                if (mPresetBox->itemData(i, Qt::UserRole).toString() == key) {
                    index = i;
                    break;
                }
            }
        }
        mPresetBox->setCurrentIndex(index);
        triggerAnimation();
    });
}

// Applies the chosen preset to all edited boxes. The styles are created first and set afterwards,
// so that no macro is opened when the preset yields nothing.
void StyleChangePropertyWidget::onStyleChanged()
{
    runGuarded([&] {
        const QList<ImageItem *> boxes = editedBoxes();
        const QString preset = mPresetBox->currentData(Qt::UserRole).toString();
        // One new style object per box; a box whose preset yields no style keeps its own.
        QList<QPair<ImageItem *, ItemStyle *>> changes;
        for (ImageItem *box : boxes) {
            // Each box needs its own object, as the boxes must not share one style.
            if (ItemStyle *style = ItemStyle::createItemStyle(preset))
                changes.append({box, style});
        }
        if (!changes.isEmpty()) {
            // The root of the anchor, kept: a change may take the anchor out of its project.
            QPointer<RootPropertyObserver> root = PropertyObserver::rootObserver(boxes.constFirst());
            // Groups the changes of all boxes: three boxes give one macro with three style
            // changes. Without a root observer the styles are still set, just not grouped.
            if (root)
                root->beginMacro(tr("ItemStyle changed"));
            for (const auto &change : changes)
                change.first->setItemStyle(change.second);
            // Checked again because the pointer turns null if the root was destroyed during the
            // changes; otherwise the macro is closed on the same root that opened it.
            if (root)
                root->endMacro();
        }
        triggerAnimation();
    });
}

void StyleChangePropertyWidget::onChildTriggersAnimation()
{
    // Tells the layout that the page's size hint may have changed before this panel's own
    // animation starts. Both pages end up here, so the plain page may not exist yet.
    if (mItemStylePage)
        mItemStylePage->updateGeometry();
    triggerAnimation();
}

// Only the combo box follows here; the pages are exchanged in updateFromSelection().
void StyleChangePropertyWidget::onPropertyDidChange(PropertyObserver *, PropertyKeyType propertyKey, QVariant,
                                                    QVariant)
{
    // A style replaced, also by undo and redo.
    if (propertyKey == PropertyKey::itemStyle)
        updatePresetCombo();
}
