// Item tool row: the buttons of the item's kind and what they do.
#include "gui/ItemWidget.h"

#include "graphics/ImageItemGraphics.h"
#include "graphics/ItemGraphics.h"
#include "gui/ActionHandler.h"
#include "gui/DocumentManager.h"
#include "gui/SvgImageButton.h"
#include "model/CoverSheet.h"
#include "model/EmbossingTextItem.h"
#include "model/ImageItem.h"
#include "model/Product.h"
#include "model/Project.h"
#include "model/SpineTextItem.h"
#include "model/StickerItem.h"
#include "model/TextItem.h"
#include "services/GoogleAnalyticsManager.h"

#include <QHBoxLayout>

namespace {

// Builds a row of icon buttons for one item and turns a click into an action on that item. The
// constructor reads the item's kind and the project's state and adds the matching buttons through
// addButton, which ties them to the slots below. A slot looks the graphics up again through the
// guarded pointer and returns early if they have gone. Editing, copying, cutting, deleting and
// changing the type go through the ActionHandler, while rotation and face detection act on the
// model itself.
void sendItemMenuEvent(const QString &action)
{
    GoogleAnalyticsManager::instance()->sendEvent(AnalyticsCategory::Detailview, action, QString(), -1);
}

// The result may be null, so the slots test it before they use it.
ActionHandler *actionHandler()
{
    return DocumentManager::instance()->actionHandler();
}

// A SpineTextItem counts by its class, an EmbossingTextItem only while it lies on the spine. The
// constructor and onRotateSpineText share this test, so the button and its slot agree on what can
// be turned.
bool isSpineText(const Item *item)
{
    if (qobject_cast<const SpineTextItem *>(item))
        return true;
    const auto *embossing = qobject_cast<const EmbossingTextItem *>(item);
    return embossing && embossing->isOnSpine();
}

} // namespace

ItemWidget::ItemWidget(ItemGraphics *graphics, QWidget *parent)
    : StyleAbleWidget(parent), mItemGraphics(graphics)
{
    setObjectName(QStringLiteral("ItemWidget"));
    mLayout = new QHBoxLayout(this);
    mLayout->setContentsMargins(5, 5, 5, 5);
    mLayout->setSpacing(0);

    // Without an item the row stays empty. The layout is already set by then, so hasVisibleButtons
    // can still walk it and answers false.
    Item *item = graphics ? graphics->item() : nullptr;
    if (!item)
        return;
    const Project *project = item->project();
    const bool locked = project && project->isEditingLocked();
    const bool advent = project && project->product() && project->product()->isAdventCalendar();
    const bool autoLayout = project && project->autoLayoutActive();
    const bool embossing = qobject_cast<const EmbossingTextItem *>(item) != nullptr;
    const bool spineText = isSpineText(item);
    const bool textItem = qobject_cast<const TextItem *>(item) != nullptr;
    const bool imageItem = qobject_cast<const ImageItem *>(item) != nullptr;
    // StickerItem passes the cast to ImageItem too and has to be ruled out by name. An empty image
    // box is ruled out as well, having no picture to edit, rotate or search for faces.
    const bool photoBox = imageItem && !qobject_cast<const StickerItem *>(item) && item->hasContent();

    if (textItem || photoBox)
        addButton(tr("Edit"), QStringLiteral("ItemWidgetToolButtonEdit"), SLOT(onEdit()));
    if (spineText)
        addButton(tr("rotate by 180°"), QStringLiteral("ItemWidgetToolButtonImageRotate"),
                  SLOT(onRotateSpineText()));
    if (photoBox)
        addButton(tr("Image rotate 90"), QStringLiteral("ItemWidgetToolButtonImageRotate"),
                  SLOT(onRotateImage()));
    // A text box under automatic layout loses only this button and the clipboard one; while the
    // project is not locked it can still be cut and deleted.
    if (!locked && !spineText && !(textItem && autoLayout))
        addButton(tr("Duplicate"), QStringLiteral("ItemWidgetToolButtonCopy"), SLOT(onCopy()));
    if (!locked && !spineText)
        addButton(tr("Cut"), QStringLiteral("ItemWidgetToolButtonCut"), SLOT(onCut()));
    if (photoBox)
        addButton(tr("Face Detection"), QStringLiteral("ItemWidgetToolButtonToFaceDetection"),
                  SLOT(onFaceDetection()));
    if (!embossing && !autoLayout && !locked && !spineText)
        addButton(tr("To Clipboard"), QStringLiteral("ItemWidgetToolButtonToClipboard"),
                  SLOT(onAddToClipboard()));
    // Tests the class and not spineText: an embossing text on the spine can be deleted although it
    // cannot be cut or duplicated, a SpineTextItem can do none of these.
    if (!locked && !qobject_cast<const SpineTextItem *>(item))
        addButton(tr("Delete"), QStringLiteral("ItemWidgetToolButtonDelete"), SLOT(onDelete()));
    // imageItem is wider than photoBox: empty boxes and stickers can be changed to text too.
    if (advent && imageItem)
        addButton(tr("Change to Text"), QStringLiteral("ItemWidgetToolButtonChangteToText"),
                  SLOT(onToggleItemType()));
    if (advent && textItem)
        addButton(tr("Change to Image"), QStringLiteral("ItemWidgetToolButtonChangteToImage"),
                  SLOT(onToggleItemType()));
}

// `slot` must come from the SLOT() macro. The name is resolved at run time, so a misspelt slot
// still compiles and leaves the button without effect.
void ItemWidget::addButton(const QString &toolTip, const QString &objectName, const char *slot)
{
    auto *button = new SvgImageButton(this);
    button->setObjectName(objectName);
    button->setToolTip(toolTip);
    // A click leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    // Queued: the slot may delete the selection and with it this row.
    connect(button, SIGNAL(clicked()), this, slot, Qt::QueuedConnection);
    mLayout->addWidget(button, 0, Qt::AlignLeft);
}

bool ItemWidget::hasVisibleButtons() const
{
    for (int i = 0; i < mLayout->count(); ++i) {
        const QWidget *widget = mLayout->itemAt(i)->widget();
        // isVisibleTo asks whether the button would show if the row did. isVisible would be false
        // for the buttons of a hidden row, and a row once hidden would then seem empty for good.
        if (widget && widget->isVisibleTo(this))
            return true;
    }
    return false;
}

ItemGraphics *ItemWidget::itemGraphics() const
{
    return mItemGraphics.data();
}

void ItemWidget::onEdit()
{
    if (!mItemGraphics)
        return;
    sendItemMenuEvent(QStringLiteral("ItemMenuEdit"));
    if (ActionHandler *handler = actionHandler())
        handler->onChangeToEditMode();
}

void ItemWidget::onRotateSpineText()
{
    Item *item = mItemGraphics ? mItemGraphics->item() : nullptr;
    if (!item || !isSpineText(item))
        return;
    // The rotation is a property of the cover sheet and not of the item, so an item on another
    // kind of sheet ends here, before anything is reported.
    auto *cover = qobject_cast<CoverSheet *>(item->sheet());
    if (!cover)
        return;
    sendItemMenuEvent(QStringLiteral("ItemMenuRotateSpineTextBy180"));
    cover->setSpineTextRotatedBy180(!cover->spineTextRotatedBy180());
}

void ItemWidget::onRotateImage()
{
    auto *image = mItemGraphics ? qobject_cast<ImageItem *>(mItemGraphics->item()) : nullptr;
    if (!image)
        return;
    sendItemMenuEvent(QStringLiteral("ItemMenuRotateImage"));
    image->rotate90Degrees();
}

void ItemWidget::onCopy()
{
    if (!mItemGraphics)
        return;
    sendItemMenuEvent(QStringLiteral("ItemMenuCopy"));
    if (ActionHandler *handler = actionHandler()) {
        // The order matters: the paste inserts what the copy has just taken from the selection.
        handler->onCopy();
        handler->onPaste();
    }
}

void ItemWidget::onCut()
{
    if (!mItemGraphics)
        return;
    sendItemMenuEvent(QStringLiteral("ItemMenuCut"));
    if (ActionHandler *handler = actionHandler())
        handler->onCut();
}

void ItemWidget::onFaceDetection()
{
    // The graphics are needed besides the item because the toast is shown on them.
    auto *graphics = qobject_cast<ImageItemGraphics *>(mItemGraphics.data());
    ImageItem *image = graphics ? graphics->imageItem() : nullptr;
    if (!image)
        return;
    sendItemMenuEvent(QStringLiteral("ItemMenuFaceDetection"));
    if (!image->detectFaces(true))
        graphics->showToast(tr("No Face detected !"), 1500);
}

void ItemWidget::onAddToClipboard()
{
    Item *item = mItemGraphics ? mItemGraphics->item() : nullptr;
    if (!item)
        return;
    sendItemMenuEvent(QStringLiteral("ItemMenuAddToClipboard"));
    // Hands over just the item of this row, whereas onCopy and onCut leave the choice of items to
    // the handler.
    DocumentManager::instance()->addItemsToItemClipboard({item});
}

void ItemWidget::onDelete()
{
    Item *item = mItemGraphics ? mItemGraphics->item() : nullptr;
    if (!item)
        return;
    if (!item->hasContent())
        sendItemMenuEvent(QStringLiteral("ItemMenuDelete"));
    if (ActionHandler *handler = actionHandler())
        handler->onDelete(false);
}

void ItemWidget::onToggleItemType()
{
    Item *item = mItemGraphics ? mItemGraphics->item() : nullptr;
    if (!item)
        return;
    // Both advent calendar buttons end here; the handler gets the item but no target type.
    if (ActionHandler *handler = actionHandler())
        handler->onToggleItemType(item);
}
