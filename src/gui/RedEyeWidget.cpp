// Red-eye row: threshold control, selection indicator and the marker it owns.
#include "gui/RedEyeWidget.h"

#include "graphics/EffectDisplayGraphics.h"
#include "graphics/ImageEffectGraphics.h"
#include "graphics/RedEyeRemovalGraphics.h"
#include "gui/PixelWidget.h"
#include "gui/RedEyeRemovalEffectWidget.h"
#include "gui/SliderValueWidget.h"
#include "gui/SvgImageButton.h"
#include "model/ImageEffects/RedEye.h"
#include "util/Utilities.h"

#include <QGraphicsScene>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The threshold as a slider value; a stored value that is not a number shows 0.
double percentOf(double threshold)
{
    // The stored threshold is a fraction: 0.35 shows as 35, and onSliderChanged divides by 100 on
    // the way back.
    return std::isnan(threshold) ? 0.0 : threshold * 100.0;
}

} // namespace

// The row starts without a parent; the panel's rows layout gives it one when the row is added. The
// eye and the panel are held as guarded pointers, since the row owns neither.
RedEyeWidget::RedEyeWidget(RedEye *redEye, RedEyeRemovalEffectWidget *panel)
    : StyleAbleWidget(nullptr), mRedEye(redEye), mPanel(panel)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    mSelectionIndicator = new PixelWidget(PixelWidget::Vertical, this);
    mSelectionIndicator->setObjectName(QStringLiteral("redEyeSelectionIndicator"));
    layout->addWidget(mSelectionIndicator);
    layout->addSpacing(10);

    auto *valueLayout = new QVBoxLayout;
    valueLayout->setContentsMargins(0, 0, 0, 0);
    valueLayout->setSpacing(5);
    mLabel = new QLabel(withoutTrailingColon(tr("Threshold")), this);
    valueLayout->addWidget(mLabel);
    mThreshold = new SliderValueWidget(0.0, 100.0, 1.0, QStringLiteral("%"),
                                       percentOf(redEye ? redEye->threshold() : 0.0), this, false);
    mThreshold->setDecimals(0);
    valueLayout->addWidget(mThreshold);
    layout->addLayout(valueLayout, 1);
    layout->addSpacing(10);

    mDeleteButton = new SvgImageButton(this);
    mDeleteButton->setObjectName(QStringLiteral("deleteEyeButton"));
    mDeleteButton->setFlat(true);
    layout->addWidget(mDeleteButton, 0, Qt::AlignBottom);

    // The marker needs the tile of the effect display; without one the row works without it.
    EffectDisplayGraphics *layer = panel ? panel->effectLayer() : nullptr;
    // Looked up once, while the row is built: a tile that appears later gives this row no marker.
    ImageEffectGraphics *tile = layer ? layer->effectTile() : nullptr;
    if (tile && redEye)
        mMarker = new RedEyeRemovalGraphics(redEye, tile);

    // Connected after the control has its start value and its decimals, so that building the row
    // does not write a rounded threshold back into the eye.
    connect(mThreshold, &SliderValueWidget::valueChanged, this, &RedEyeWidget::onSliderChanged);
    connect(mDeleteButton, &QAbstractButton::clicked, this, &RedEyeWidget::removeClicked);
    // Selection is reported by the scene as a whole, so a change at another eye's marker also
    // arrives here, and each row then checks its own marker.
    if (QGraphicsScene *scene = tile ? tile->scene() : nullptr)
        connect(scene, &QGraphicsScene::selectionChanged, this, &RedEyeWidget::onSelectionChanged);
    // Brings the indicator in line with the new marker at once, without waiting for the first
    // selection change.
    onSelectionChanged();
}

RedEyeWidget::~RedEyeWidget()
{
    // The marker is not a child of this widget, so Qt would not delete it along with the row.
    deleteMarker();
}

RedEye *RedEyeWidget::redEye() const
{
    return mRedEye.data();
}

RedEyeRemovalEffectWidget *RedEyeWidget::panel() const
{
    return mPanel.data();
}

RedEyeRemovalGraphics *RedEyeWidget::marker() const
{
    return mMarker.data();
}

void RedEyeWidget::deleteMarker()
{
    // Works for a marker that is already gone, because the guarded pointer is then null and
    // deleting null does nothing. The panel relies on this: it calls this function before it
    // removes the eye, and the row's destructor calls it again.
    delete mMarker.data();
    mMarker.clear();
}

void RedEyeWidget::onSliderChanged(double value)
{
    // The eye can be gone while the row still waits for its deferred deletion; the value is then
    // dropped.
    if (RedEye *eye = mRedEye.data())
        eye->setThreshold(value / 100.0);
}

void RedEyeWidget::onSelectionChanged()
{
    const RedEyeRemovalGraphics *marker = mMarker.data();
    // Without a marker the indicator keeps the visibility it has.
    if (!marker)
        return;
    mSelectionIndicator->setVisible(marker->isSelected());
}
