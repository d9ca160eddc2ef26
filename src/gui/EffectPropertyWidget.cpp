// The image effect summary panel.
#include "gui/EffectPropertyWidget.h"

#include "gui/ActionHandler.h"
#include "gui/BackgroundClickLabel.h"
#include "gui/DocumentManager.h"
#include "gui/EditorSelectionState.h"
#include "gui/NonHideAbleSideBarContainerWidget.h"
#include "gui/SvgImageButton.h"
#include "model/ImageEffects/ImageEffectContainer.h"
#include "model/ImageEffects/ImageEffectFactory.h"
#include "model/ImageItem.h"

#include <QVBoxLayout>

// Turns the effects of the selected image box into a name, a background and a preview on the tile.
// A new selection, a change of the box's effects and the panel becoming visible all lead to
// `updateSummary`, which either marks the work as pending or runs `fillSummary` under the base
// class's guard. Tile and button share one slot that hands over to the action handler, and their
// clicks have no effect until `connectSignals` has run.
EffectPropertyWidget::EffectPropertyWidget(QWidget *parent) : PropertyWidget(parent)
{
    mSection = new NonHideAbleSideBarContainerWidget(this);

    mPreviewTile = new BackgroundClickLabel(this);
    mPreviewTile->setFixedHeight(70);
    mPreviewTile->setObjectName(QStringLiteral("effectLabel"));
    mPreviewTile->setCursor(Qt::PointingHandCursor);

    mEffectButton = new SvgImageButton;
    mEffectButton->setObjectName(QStringLiteral("EffectPropertyWidgetAddEffectButton"));
    mEffectButton->setToolTip(tr("add an effect to image"));

    mSection->addWrappedWidget(mPreviewTile);
    mSection->addWrappedWidget(mEffectButton);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mSection);
}

EffectPropertyWidget::~EffectPropertyWidget() = default;

QString EffectPropertyWidget::backgroundWithoutEffects()
{
    return QStringLiteral(":/images/sidebar_details_image_fx_none.jpg");
}

QString EffectPropertyWidget::backgroundWithEffects()
{
    return QStringLiteral(":/images/sidebar_details_image_fx_set.png");
}

ImageItem *EffectPropertyWidget::imageBox() const
{
    return mImageBox.data();
}

// The unique connections make repeated calls harmless; a doubled one would ask for the editor
// twice per click.
void EffectPropertyWidget::connectSignals()
{
    connect(mPreviewTile, &BackgroundClickLabel::clicked, this, &EffectPropertyWidget::onOpenEffectEditor,
            Qt::UniqueConnection);
    connect(mEffectButton, &QAbstractButton::clicked, this, &EffectPropertyWidget::onOpenEffectEditor,
            Qt::UniqueConnection);
    PropertyWidget::connectSignals();
}

void EffectPropertyWidget::updateFromSelection(const EditorSelectionState &state)
{
    PropertyWidget::updateFromSelection(state);
    const QList<Item *> boxes = state.selection.items(QStringLiteral("ImageItem"));
    // Of several selected boxes only the first is summed up.
    mImageBox = boxes.isEmpty() ? nullptr : qobject_cast<ImageItem *>(boxes.constFirst());
    if (mImageBox)
        updateSummary();
}

void EffectPropertyWidget::updateSummary()
{
    ImageItem *box = mImageBox.data();
    if (!box)
        return;
    // `isVisible` is also false when a parent widget is hidden, so this covers a panel in a side
    // bar that is not shown. Ten changes while hidden set the same flag ten times and cost one
    // rebuild.
    if (!isVisible()) {
        mSummaryPending = true;
        return;
    }
    runGuarded([this, box] {
        // Cleared inside the guarded call: when the guard keeps the function from running, a
        // waiting summary stays marked.
        mSummaryPending = false;
        fillSummary(box);
    });
}

void EffectPropertyWidget::fillSummary(ImageItem *box)
{
    const ImageEffectContainer effects = box->imageEffects();
    // Both outcomes set the same text, background, preview, alignment and button text, so nothing
    // of the previous state remains; a property added to one needs its counterpart in the other.
    if (effects.effects().isEmpty()) {
        mPreviewTile->setText(QString());
        mPreviewTile->setBackgroundImage(backgroundWithoutEffects());
        mPreviewTile->setPreviewPixmap(QPixmap());
        mPreviewTile->setAlignment(Qt::AlignCenter);
        mEffectButton->setText(tr("Add Image effect"));
        return;
    }
    // Stays in place when no preset equals the box's effects.
    QString name = tr("User");
    // Built-in presets first, then the user's: the first equal one names the effects.
    const QList<ImageEffectContainer> presets = ImageEffectFactory::effectContainerList();
    for (const ImageEffectContainer &preset : presets) {
        if (preset == effects) {
            name = preset.name();
            break;
        }
    }
    // A box outside a project or without image manager has no picture to show.
    QPixmap preview;
    if (box->project() && box->imageManager())
        preview = box->renderToPixmap(false);
    mPreviewTile->setText(name);
    mPreviewTile->setBackgroundImage(backgroundWithEffects());
    mPreviewTile->setPreviewPixmap(preview);
    mPreviewTile->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    mEffectButton->setText(tr("Open image in effect editor"));
}

void EffectPropertyWidget::onOpenEffectEditor()
{
    if (ActionHandler *handler = DocumentManager::instance()->actionHandler())
        handler->onShowEffects(false);
}

void EffectPropertyWidget::onPropertyDidChange(PropertyObserver *property, PropertyKeyType propertyKey,
                                               QVariant, QVariant)
{
    ImageItem *box = mImageBox.data();
    // Other properties of the box are ignored, which spares rendering the preview again for
    // changes that do not concern the effects.
    if (box && property == box && propertyKey == ImageItem::imageEffectsPropertyKey())
        updateSummary();
}

void EffectPropertyWidget::showEvent(QShowEvent *event)
{
    PropertyWidget::showEvent(event);
    // Qt marks a widget visible before it delivers the show event, so `updateSummary` fills the
    // tile now instead of marking it again.
    if (mSummaryPending)
        updateSummary();
}
