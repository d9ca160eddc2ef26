// Image box popover: the scale and rotation sliders of the photo inside its frame.
#include "gui/ImageItemPopoverWidget.h"

#include "graphics/GraphicsScene.h"
#include "graphics/ImageItemGraphics.h"
#include "gui/SliderValueWidget.h"
#include "gui/SvgImageButton.h"
#include "model/ImageItem.h"
#include "model/RootPropertyObserver.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPolygonF>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The photo outline is a turned rectangle: a convex polygon. The frame is covered when every
// corner of the frame's outline lies inside it (within a rounding tolerance).
bool insideConvex(const QPolygonF &convex, const QPointF &point, double orientation)
{
    // The tolerance is a distance: the cross product equals the edge length times the point's
    // distance from the edge, which is why it is compared with tolerance times length.
    constexpr double tolerance = 1e-6;
    const int n = int(convex.size());
    for (int i = 0; i < n; ++i) {
        const QPointF a = convex.at(i);
        // The modulo joins the last corner to the first, so the caller passes the polygon without
        // a repeated closing point.
        const QPointF b = convex.at((i + 1) % n);
        const QPointF edge = b - a;
        const double length = std::hypot(edge.x(), edge.y());
        // An edge of no length has no direction and so cannot rule a point out.
        if (length <= 0)
            continue;
        const double cross = edge.x() * (point.y() - a.y()) - edge.y() * (point.x() - a.x());
        // Orientation is 1 or -1 and makes the inner side positive for either winding of the
        // corners.
        if (orientation * cross < -tolerance * length)
            return false;
    }
    return true;
}

} // namespace

// Graphics of another class, or null, leave both pointers empty. The popover then still builds,
// with scale 1.0 and rotation 0 on the sliders, and its handlers return early.
ImageItemPopoverWidget::ImageItemPopoverWidget(ItemGraphics *graphics, QWidget *parent)
    : StyleAbleWidget(parent), mGraphics(qobject_cast<ImageItemGraphics *>(graphics))
{
    setObjectName(QStringLiteral("ImageItemPopoverWidget"));
    mImageItem = mGraphics ? mGraphics->imageItem() : nullptr;
    const double scale = mImageItem ? mImageItem->imageScale() : 1.0;
    const double rotation = mImageItem ? mImageItem->imageRotation() : 0.0;

    auto *content = new QWidget(this);
    content->setObjectName(QStringLiteral("imageItemPopoverContent"));
    auto *rows = new QVBoxLayout(content);
    rows->setContentsMargins(0, 0, 10, 0);
    rows->setSpacing(0);

    // Builds one row and stores the new button through the pointer's address. The button is a mere
    // symbol beside the slider: it lets mouse events through and takes no focus.
    auto makeRow = [&](SvgImageButton **button, const QString &buttonName, SliderValueWidget *slider) {
        auto *row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        *button = new SvgImageButton(content);
        (*button)->setObjectName(buttonName);
        (*button)->setAttribute(Qt::WA_TransparentForMouseEvents);
        (*button)->setFocusPolicy(Qt::NoFocus);
        slider->setObjectName(QStringLiteral("ImageItemPopoverWidgetSlider"));
        row->addWidget(*button);
        row->addWidget(slider);
        rows->addLayout(row);
    };

    // The slider starts at the box's own scale; a scale of 1.0 stands at 20 %.
    mScaleSlider = new SliderValueWidget(0, 100, 1, QStringLiteral(" %"), scaleToPercent(scale), content);
    mScaleSlider->setDecimals(0);
    mScaleSlider->setToolTip(tr("adjust image in image box by percentage"));
    makeRow(&mScaleButton, QStringLiteral("ImageItemPopoverWidgetScaleButton"), mScaleSlider);

    mRotationSlider =
        new SliderValueWidget(-180, 180, 0.5, QStringLiteral(" °"), rotationToSlider(rotation), content);
    mRotationSlider->setDecimals(1);
    mRotationSlider->setToolTip(tr("rotate image in image box"));
    makeRow(&mRotateButton, QStringLiteral("ImageItemPopoverWidgetRotateButton"), mRotationSlider);

    mCloseButton = new SvgImageButton(this);
    mCloseButton->setObjectName(QStringLiteral("ImageItemPopoverWidgetCloseButton"));
    mCloseButton->setFocusPolicy(Qt::NoFocus);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addWidget(mCloseButton, 0, 1);
    grid->addWidget(content, 1, 0);

    // The root observer reports changes of other objects as well, so onPropertyDidChange has to
    // filter for this box.
    if (RootPropertyObserver *root = mImageItem ? PropertyObserver::rootObserver(mImageItem) : nullptr)
        connect(root, &PropertyObserver::propertyDidChange, this,
                &ImageItemPopoverWidget::onPropertyDidChange);
    // The sliders got their starting values before these connections, so building the popover
    // writes nothing to the model.
    connect(mScaleSlider, &SliderValueWidget::valueChangedStarted, this,
            &ImageItemPopoverWidget::onScaleSliderStarted);
    connect(mScaleSlider, &SliderValueWidget::valueChanged, this,
            &ImageItemPopoverWidget::onScaleSliderValueChanged);
    connect(mScaleSlider, &SliderValueWidget::valueChangedFinished, this,
            &ImageItemPopoverWidget::onEndChangeAction);
    connect(mRotationSlider, &SliderValueWidget::valueChangedStarted, this,
            &ImageItemPopoverWidget::onRotationSliderStarted);
    connect(mRotationSlider, &SliderValueWidget::valueChanged, this,
            &ImageItemPopoverWidget::onRotationSliderValueChanged);
    connect(mRotationSlider, &SliderValueWidget::valueChangedFinished, this,
            &ImageItemPopoverWidget::onEndChangeAction);
    connect(mCloseButton, &SvgImageButton::clicked, this, &ImageItemPopoverWidget::onMaskButtonClicked);
}

ImageItemPopoverWidget::~ImageItemPopoverWidget()
{
    // A popover destroyed in the middle of a drag would otherwise leave the grouped change open.
    onEndChangeAction();
}

void ImageItemPopoverWidget::hideEvent(QHideEvent *event)
{
    // Hiding can cut a drag short before the slider reports its end, so the group is closed here
    // too.
    onEndChangeAction();
    StyleAbleWidget::hideEvent(event);
}

ImageItemGraphics *ImageItemPopoverWidget::imageItemGraphics() const
{
    return mGraphics.data();
}

ImageItem *ImageItemPopoverWidget::imageItem() const
{
    return mImageItem.data();
}

QSize ImageItemPopoverWidget::sizeHint() const
{
    return StyleAbleWidget::sizeHint();
}

// ---- the value mappings

double ImageItemPopoverWidget::scaleToPercent(double scale)
{
    // NaN would slip through the min and max below, so every value that is not finite is taken as
    // the smallest scale.
    if (!std::isfinite(scale))
        scale = 0.5;
    scale = std::max(std::min(scale, 3.0), 0.5);
    // Scales 0.5 to 3.0 map linearly to 0 to 100: 1.75 gives (1.75 - 0.5) / 2.5 * 100 = 50. A
    // larger scale also shows as 100, so the way back does not restore it.
    return (scale - 0.5) / 2.5 * 100.0;
}

double ImageItemPopoverWidget::percentToScale(double percent)
{
    if (!std::isfinite(percent))
        percent = 0;
    percent = std::max(std::min(percent, 100.0), 0.0);
    // The inverse of scaleToPercent within the range: 50 gives 0.5 * 2.5 + 0.5 = 1.75.
    return percent / 100.0 * 2.5 + 0.5;
}

double ImageItemPopoverWidget::rotationToSlider(double rotation)
{
    if (!std::isfinite(rotation))
        return 0;
    // The remainder keeps the sign of the rotation, hence the shift into 0 to 360 before the upper
    // half is folded down. So 270 becomes -90, 540 becomes 180 and -180 becomes 180; the result
    // lies above -180 and at most at 180.
    double a = std::fmod(rotation, 360.0);
    if (a < 0)
        a += 360.0;
    if (a > 180.0)
        a -= 360.0;
    return a;
}

double ImageItemPopoverWidget::sliderToRotation(double value)
{
    // The model gets angles from 0 upwards: -90 becomes 270. Both ends of the slider, -180 and
    // 180, give 180.
    return value < 0 ? value + 360.0 : value;
}

// ---- drags

void ImageItemPopoverWidget::startGroupedChange(const QString &text, const char *flagProperty)
{
    ImageItem *item = mImageItem.data();
    // A group that is already open is joined, not nested; the values that follow become part of
    // it.
    if (!item || PropertyObserver::isGroupedChangeOpen(item))
        return;
    PropertyObserver::beginGroupedChange(item, text, item, flagProperty);
}

void ImageItemPopoverWidget::onScaleSliderStarted()
{
    startGroupedChange(tr("Image scale changed"), "isImageScaling");
}

void ImageItemPopoverWidget::onRotationSliderStarted()
{
    startGroupedChange(tr("Image rotation changed"), "isImageRotating");
}

void ImageItemPopoverWidget::onEndChangeAction()
{
    ImageItem *item = mImageItem.data();
    // The flags tell a scaling or rotating drag from a group opened for something else, which must
    // stay open. Slider release, hiding and destruction can all end up here for one drag; later
    // calls find the group closed and do nothing.
    if (!item || !(item->isImageScaling() || item->isImageRotating()) ||
        !PropertyObserver::isGroupedChangeOpen(item))
        return;
    // While the flag is set, onPropertyDidChange ignores reports that closing the group may cause.
    mUpdating = true;
    PropertyObserver::endGroupedChange(item);
    mUpdating = false;
}

void ImageItemPopoverWidget::onScaleSliderValueChanged(double value)
{
    ImageItem *item = mImageItem.data();
    if (!item)
        return;
    const double scale = percentToScale(value);
    // An equal scale is not written again, which also stops a value that merely echoes the model.
    if (scale == item->imageScale())
        return;
    // Keeps the popover's own write from coming back through onPropertyDidChange and moving the
    // slider under the user's hand.
    mUpdating = true;
    item->setImageScale(scale);
    mUpdating = false;
}

void ImageItemPopoverWidget::onRotationSliderValueChanged(double value)
{
    ImageItem *item = mImageItem.data();
    if (!item || !std::isfinite(value))
        return;
    const double rotation = sliderToRotation(value);
    if (rotation == item->imageRotation())
        return;
    // A typed value is one step together with the enlargement it causes; a drag is one already.
    const bool ownStep = !PropertyObserver::isGroupedChangeOpen(item);
    mUpdating = true;
    if (ownStep)
        PropertyObserver::beginMacro(item, tr("Image rotation changed"));
    item->setImageRotation(rotation);
    // Has to follow the rotation, because the turned outline decides how far the photo must grow.
    // It stays inside the macro, so that one undo takes back both.
    coverFrame();
    if (ownStep)
        PropertyObserver::endMacro(item);
    mUpdating = false;
}

bool ImageItemPopoverWidget::frameUncovered() const
{
    ImageItem *item = mImageItem.data();
    ImageItemGraphics *graphics = mGraphics.data();
    // With nothing to measure the frame counts as covered, which ends the loop in coverFrame.
    if (!item || !graphics)
        return false;
    const QPolygonF photo =
        graphics->imageTransform().map(QPolygonF(QRectF(QPointF(0, 0), item->imageSize())));
    // The mapped rectangle is closed: its last point repeats the first.
    QPolygonF corners = photo;
    if (corners.size() > 1 && corners.constFirst() == corners.constLast())
        corners.removeLast();
    // Fewer than three corners enclose no area and cannot cover anything.
    if (corners.size() < 3)
        return true;
    const QPointF e1 = corners.at(1) - corners.at(0);
    const QPointF e2 = corners.at(2) - corners.at(1);
    // The turn at the second corner gives the winding, which flips when the transform mirrors the
    // photo.
    const double orientation = (e1.x() * e2.y() - e1.y() * e2.x()) >= 0 ? 1.0 : -1.0;
    // Curved shapes arrive as polygons. Testing their points is enough: the photo's outline is
    // convex, so an edge between two inner points stays inside.
    const QList<QPolygonF> frame = graphics->shape().toFillPolygons();
    for (const QPolygonF &polygon : frame) {
        for (const QPointF &point : polygon) {
            if (!insideConvex(corners, point, orientation))
                return true;
        }
    }
    return false;
}

void ImageItemPopoverWidget::coverFrame()
{
    ImageItem *item = mImageItem.data();
    if (!item)
        return;
    // The factor lives across the steps, so each enlargement is stronger than the last: from scale
    // 1.0 the steps give 1.1, then 1.1 * 1.2 = 1.32, then 1.32 * 1.3 = 1.716. The photo is never
    // made smaller here.
    double factor = 1.0;
    for (int step = 0; step < kMaximumCoverSteps; ++step) {
        const QRectF photo(QPointF(0, 0), item->imageSize());
        if (!std::isfinite(photo.width()) || !std::isfinite(photo.height()) || photo.isEmpty())
            return;
        // Tested before each enlargement, so a photo that already covers the frame keeps its
        // scale.
        if (!frameUncovered())
            return;
        factor += 0.1;
        const double before = item->imageScale();
        const double scale = factor * before;
        // A scale of zero or below does not grow by multiplying, so the loop gives up.
        if (!std::isfinite(scale) || !(scale > before))
            return;
        item->setImageScale(scale);
        // The setter need not take the value as given; if the scale did not rise, further steps
        // are pointless.
        if (!(item->imageScale() > before))
            return;
        // The slider is moved by hand because onPropertyDidChange is muted while the rotation
        // handler runs. It shows the scale the model really holds, at most 100 %.
        mScaleSlider->setValue(scaleToPercent(item->imageScale()));
    }
}

void ImageItemPopoverWidget::onMaskButtonClicked()
{
    ImageItemGraphics *graphics = mGraphics.data();
    if (!graphics)
        return;
    // Ends the editing by giving the scene no item to edit; the popover does not hide itself here.
    if (auto *scene = qobject_cast<GraphicsScene *>(graphics->scene()))
        scene->setEditingItemGraphics(nullptr, QPointF(), false);
}

void ImageItemPopoverWidget::onPropertyDidChange(PropertyObserver *property, PropertyKeyType propertyKey,
                                                 const QVariant &, const QVariant &newValue)
{
    ImageItem *item = mImageItem.data();
    // Lets through changes made elsewhere, such as an undo, and drops those the popover is writing
    // itself.
    if (mUpdating || !item || property != item)
        return;
    // The direct setters (a refit after a resize of the frame, and its undo) report their keys.
    if (propertyKey == ImageItem::imageScalePropertyKey() ||
        propertyKey == ImageItem::imageScaleDirectPropertyKey()) {
        const double percent = scaleToPercent(newValue.toDouble());
        // Setting the slider just when its value differs avoids needless signals. A scale going
        // from 3.0 to 4.0 leaves it at 100.
        if (percent != mScaleSlider->value())
            mScaleSlider->setValue(percent);
    } else if (propertyKey == ImageItem::imageRotationPropertyKey() ||
               propertyKey == ImageItem::imageRotationDirectPropertyKey()) {
        const double value = rotationToSlider(newValue.toDouble());
        if (value != mRotationSlider->value())
            mRotationSlider->setValue(value);
    }
}
