// Item tool row: the buttons of the item's kind.
#include "gui/ItemWidget.h"

#include "graphics/ItemGraphics.h"
#include "gui/SvgImageButton.h"
#include "model/EmbossingTextItem.h"
#include "model/ImageItem.h"
#include "model/Product.h"
#include "model/Project.h"
#include "model/SpineTextItem.h"
#include "model/StickerItem.h"
#include "model/TextItem.h"

#include <QHBoxLayout>

ItemWidget::ItemWidget(ItemGraphics *graphics, QWidget *parent)
    : StyleAbleWidget(parent), mItemGraphics(graphics)
{
    setObjectName(QStringLiteral("ItemWidget"));
    mLayout = new QHBoxLayout(this);
    mLayout->setContentsMargins(5, 5, 5, 5);
    mLayout->setSpacing(0);

    Item *item = graphics ? graphics->item() : nullptr;
    if (!item)
        return;
    const Project *project = item->project();
    const bool locked = project && project->isEditingLocked();
    const bool advent = project && project->product() && project->product()->isAdventCalendar();
    const bool autoLayout = project && project->autoLayoutActive();
    const auto *embossing = qobject_cast<const EmbossingTextItem *>(item);
    const bool spineText = qobject_cast<const SpineTextItem *>(item) || (embossing && embossing->isOnSpine());
    const bool textItem = qobject_cast<const TextItem *>(item) != nullptr;
    const bool imageItem = qobject_cast<const ImageItem *>(item) != nullptr;
    const bool photoBox = imageItem && !qobject_cast<const StickerItem *>(item) && item->hasContent();

    if (textItem || photoBox)
        addButton(tr("Edit"), QStringLiteral("ItemWidgetToolButtonEdit"));
    if (spineText)
        addButton(tr("rotate by 180°"), QStringLiteral("ItemWidgetToolButtonImageRotate"));
    if (photoBox)
        addButton(tr("Image rotate 90"), QStringLiteral("ItemWidgetToolButtonImageRotate"));
    if (!locked && !spineText && !(textItem && autoLayout))
        addButton(tr("Duplicate"), QStringLiteral("ItemWidgetToolButtonCopy"));
    if (!locked && !spineText)
        addButton(tr("Cut"), QStringLiteral("ItemWidgetToolButtonCut"));
    if (photoBox)
        addButton(tr("Face Detection"), QStringLiteral("ItemWidgetToolButtonToFaceDetection"));
    if (!embossing && !autoLayout && !locked && !spineText)
        addButton(tr("To Clipboard"), QStringLiteral("ItemWidgetToolButtonToClipboard"));
    if (!locked && !qobject_cast<const SpineTextItem *>(item))
        addButton(tr("Delete"), QStringLiteral("ItemWidgetToolButtonDelete"));
    if (advent && imageItem)
        addButton(tr("Change to Text"), QStringLiteral("ItemWidgetToolButtonChangteToText"));
    if (advent && textItem)
        addButton(tr("Change to Image"), QStringLiteral("ItemWidgetToolButtonChangteToImage"));
}

void ItemWidget::addButton(const QString &toolTip, const QString &objectName)
{
    auto *button = new SvgImageButton(this);
    button->setObjectName(objectName);
    button->setToolTip(toolTip);
    button->setFocusPolicy(Qt::NoFocus);
    mLayout->addWidget(button, 0, Qt::AlignLeft);
}

bool ItemWidget::hasVisibleButtons() const
{
    for (int i = 0; i < mLayout->count(); ++i) {
        const QWidget *widget = mLayout->itemAt(i)->widget();
        if (widget && widget->isVisibleTo(this))
            return true;
    }
    return false;
}

ItemGraphics *ItemWidget::itemGraphics() const
{
    return mItemGraphics.data();
}
