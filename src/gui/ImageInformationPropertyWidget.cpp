// The image information panel.
#include "gui/ImageInformationPropertyWidget.h"

#include "gui/EditorSelectionState.h"
#include "gui/NonHideAbleSideBarContainerWidget.h"
#include "gui/SideBarContainerWidget.h"
#include "gui/WidgetStyles.h"
#include "model/ImageItem.h"
#include "model/Product.h"
#include "model/Project.h"

#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The resolution rounded half away from zero; -1 for one that is not a number, and a bound far
// beyond any photo for a huge one.
qint64 roundedResolution(double resolution)
{
    constexpr double largest = 1e12;
    // NaN fails the comparison with zero and gives -1, as negative infinity does; positive
    // infinity gives the upper bound.
    if (!std::isfinite(resolution))
        return resolution > 0 ? qint64(largest) : -1;
    // Clamping comes before rounding because the result of llround is unspecified when the value
    // does not fit.
    return std::llround(std::clamp(resolution, -largest, largest));
}

// The whole dots per inch of the product's minimum (its fraction does not count).
qint64 minimumResolution(const Project *project)
{
    const Product *product = project ? project->product() : nullptr;
    const double minimum = product ? product->minImageResolution() : 0.0;
    if (!std::isfinite(minimum))
        return 0;
    // A minimum of 150.9 counts as 150. The clamp keeps the conversion to qint64 in range; without
    // it a huge minimum would be undefined behaviour.
    return qint64(std::trunc(std::clamp(minimum, -1e12, 1e12)));
}

} // namespace

ImageInformationPropertyWidget::ImageInformationPropertyWidget(QWidget *parent) : PropertyWidget(parent)
{
    mSection = new SideBarContainerWidget(tr("Image Information"));
    setContainer(mSection);

    mResolutionLabel = new QLabel;
    mSizeLabel = new QLabel;
    mSection->addWrappedWidget(NonHideAbleSideBarContainerWidget::createLabeledRow(
        nullptr, tr("Print Resolution:"), mResolutionLabel));
    mSection->addWrappedWidget(
        NonHideAbleSideBarContainerWidget::createLabeledRow(nullptr, tr("Size:"), mSizeLabel));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mSection);
}

ImageInformationPropertyWidget::~ImageInformationPropertyWidget() = default;

ImageItem *ImageInformationPropertyWidget::imageBox() const
{
    return mImageBox.data();
}

// The first image box of the selection becomes the shown one. An empty selection clears the box
// but not the labels, since refreshLabels returns early and their last text stays.
void ImageInformationPropertyWidget::updateFromSelection(const EditorSelectionState &state)
{
    PropertyWidget::updateFromSelection(state);
    // Without an editor the previously shown box is kept.
    if (!editorWidget())
        return;
    const QList<Item *> boxes = state.selection.items(QStringLiteral("ImageItem"));
    mImageBox = boxes.isEmpty() ? nullptr : qobject_cast<ImageItem *>(boxes.constFirst());
    refreshLabels();
}

void ImageInformationPropertyWidget::refreshLabels()
{
    const ImageItem *box = mImageBox.data();
    const Project *project = box ? box->project() : nullptr;
    if (!project)
        return;
    const qint64 resolution = roundedResolution(box->effectiveResolution());
    mResolutionLabel->setText(tr("%1 dpi").arg(resolution));
    // A rounded value is compared with a truncated one: 149.6 dpi rounds to 150 and passes a
    // minimum of 150.9, which counts as 150. An unreadable resolution of -1 is marked as an error
    // even with a minimum of 0.
    const bool error = minimumResolution(project) > resolution;
    mResolutionLabel->setProperty("resolutionError", error);
    // Qt does not re-evaluate style sheet rules when a dynamic property changes, so the new colour
    // needs a repolish.
    repolish(mResolutionLabel);
    const QSize pixels = box->originalImageSize();
    mSizeLabel->setText(tr("%1x%2 px").arg(pixels.width()).arg(pixels.height()));
}

void ImageInformationPropertyWidget::onPropertyDidChange(PropertyObserver *property,
                                                         PropertyKeyType propertyKey, QVariant, QVariant)
{
    ImageItem *box = mImageBox.data();
    // Changes of other objects and other keys leave the labels alone. The box is tested first, so
    // that a null observer cannot match a deleted box.
    if (box && property == box && propertyKey == ImageItem::imageSizePropertyKey())
        refreshLabels();
}
