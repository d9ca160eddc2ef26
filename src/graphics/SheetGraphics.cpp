// Sheet graphics: shape, background, bleed ring, barcode, page numbers and device scale.
#include "graphics/SheetGraphics.h"

#include "core/ApplicationConstants.h"
#include "core/UserDefault.h"
#include "graphics/FirstPageHintItem.h"
#include "graphics/GraphicsScene.h"
#include "graphics/SelectionActor.h"
#include "graphics/SheetOrbit.h"
#include "model/AttributeValue.h"
#include "model/AttributeValueKey.h"
#include "model/Pagination.h"
#include "model/PosterSheet.h"
#include "model/Product.h"
#include "model/ProductAttributeKey.h"
#include "model/Project.h"
#include "model/ProjectDesignStyle.h"
#include "model/PropertyKeys.h"
#include "model/RootPropertyObserver.h"
#include "model/Sheet.h"
#include "util/AnimationTiming.h"
#include "util/ImageHelper.h"

#include <QDebug>
#include <QFontMetricsF>
#include <QPainter>
#include <QPropertyAnimation>
#include <QSvgRenderer>
#include <QTextCharFormat>
#include <QTextOption>

#include <cmath>

namespace {

// Paints the page ground below a sheet's items and supplies the bleed ring, hint, barcode and page
// numbers painted above them. The scene's context steers most choices: which rectangle is the
// shape, whether white is laid down, how large page numbers are and whether a barcode appears. The
// hint runs through several calls: paintLookAndFeel() creates it and queues startAnimation(),
// whose steps go through setPixmapOpacy(), which also deletes it after a dismissal. mSheet becomes
// null once detachFromModel() has run, so the code here tests it before use.
constexpr double kPrintResolution = 300.0;

// The product types whose pages lie flat (the numbering leaves out the barcode corner).
bool isLayFlat(int productType)
{
    switch (productType) {
    case 7:
    case 10:
    case 18:
    case 19:
    case 27:
    case 28:
        return true;
    default:
        return false;
    }
}

// The left page's number mirrors the right one's horizontal alignment.
Qt::Alignment mirrored(Qt::Alignment alignment)
{
    // The vertical part is kept and only left and right change places: right-bottom becomes
    // left-bottom, so both numbers sit at the outer or both at the inner edges. A centred
    // alignment has neither flag and comes back unchanged.
    const Qt::Alignment vertical = alignment & Qt::AlignVertical_Mask;
    const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
    if (horizontal & Qt::AlignRight)
        return vertical | Qt::AlignLeft;
    if (horizontal & Qt::AlignLeft)
        return vertical | Qt::AlignRight;
    return alignment;
}

// The text's path placed in the rectangle with the alignment.
QPainterPath paginationTextPath(const QFont &font, const QRectF &rect, const QString &text,
                                Qt::Alignment alignment)
{
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF bounds = QFontMetricsF(font).boundingRect(text);
    // The path is built with its baseline at the origin, so its bounds start above zero.
    // Subtracting their top-left puts the text in the rectangle's top-left corner; the alignment
    // then adds the leftover space. In a rectangle 100 wide, text 20 wide moves by 40 when centred
    // and by 80 when right-aligned.
    QPointF offset = rect.topLeft() - bounds.topLeft();
    if (alignment & Qt::AlignHCenter)
        offset.rx() += (rect.width() - bounds.width()) / 2;
    else if (alignment & Qt::AlignRight)
        offset.rx() += rect.width() - bounds.width();
    if (alignment & Qt::AlignVCenter)
        offset.ry() += (rect.height() - bounds.height()) / 2;
    else if (alignment & Qt::AlignBottom)
        offset.ry() += rect.height() - bounds.height();
    path.translate(offset);
    return path;
}

// A texture name of a catalogue option is one plain file name.
bool isPlainName(const QString &name)
{
    // paintBarcode() inserts the name into a resource path, so separators and ".." are refused to
    // keep the lookup directly below the images folder. Any name holding two dots in a row fails,
    // even "a..b".
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QLatin1String(".."));
}

} // namespace

SheetGraphics::SheetGraphics(Sheet *sheet, GraphicsScene *scene, QGraphicsItem *parent)
    : GraphicsObject(scene, parent), mSheet(sheet)
{
    // Clips this item's own painting to shape(); the second clip flag below does the same for the
    // child items. A kind that overrides shape() thereby changes what is visible of both.
    setFlag(QGraphicsItem::ItemClipsToShape);
    // Set before the early return below, so render graphics get the right value too. Without a
    // sheet, or with one that shows no hint, the hint counts as done from the start.
    mHintDone = !(sheet && sheet->showsFirstPageHint());
    setFlag(QGraphicsItem::ItemClipsChildrenToShape);
    // Render graphics are made for one rendering (and may live on a worker): they follow nothing.
    if (!scene || scene->isRenderScene() || !sheet)
        return;
    // The sheet and what it holds, the project's design style, and the project's keys that this
    // class and the sheet kinds' graphics follow (scaling, attributes, the advent display mode).
    RootListenFilter heard(sheet, {PropertyKey::isDrawingViewScaling, PropertyKey::attribute,
                                   PropertyKey::adventDisplayModeChanged});
    heard.setObjectClass(&ProjectDesignStyle::staticMetaObject);
    mRootListening.listen(PropertyObserver::rootObserver(sheet), this, heard);
    connect(UserDefault::instance(), &UserDefault::previewDrawingModeChanged, this,
            &SheetGraphics::onPreviewDrawingModeChanged);
    // The queued connection lets the code that emitted the signal finish before the repaint is
    // requested.
    if (Project *project = sheet->project())
        connect(project, &Project::pageNumberStringsChanged, this,
                &SheetGraphics::onPreviewDrawingModeChanged, Qt::QueuedConnection);
}

SheetGraphics::~SheetGraphics()
{
    // The selection actor is told first, while this object still exists, so that it does not keep
    // a sheet selection pointing here. After detachFromModel() mSheet is null and the sheet is not
    // called back.
    if (SelectionActor *actor = mOrbit ? mOrbit->selectionActor() : nullptr)
        actor->setSheetSelected(this, false);
    if (mSheet)
        mSheet->forgetGraphics(this);
}

int SheetGraphics::sceneContext() const
{
    return graphicsScene() ? graphicsScene()->context() : int(GraphicsScene::ThumbnailContext);
}

QRectF SheetGraphics::sheetRect() const
{
    return mSheet ? mSheet->cropBox() : QRectF();
}

void SheetGraphics::reparentDecorations(QGraphicsObject *decorationParent)
{
    // Only the pointer is stored: no item changes its parent here, and the object is not owned.
    mDecorationParent = decorationParent;
    if (sceneContext() != GraphicsScene::OrderPdfContext)
        updateGraphics();
}

void SheetGraphics::setSheetOrbit(SheetOrbit *orbit)
{
    // The old orbit is disconnected first; otherwise its scale changes would still arrive and be
    // announced with the new orbit's scale. Null is accepted and simply ends the following.
    if (mOrbit)
        disconnect(mOrbit, &QGraphicsObject::scaleChanged, this, &SheetGraphics::onScaleChanged);
    mOrbit = orbit;
    if (orbit)
        connect(orbit, &QGraphicsObject::scaleChanged, this, &SheetGraphics::onScaleChanged);
}

void SheetGraphics::onScaleChanged()
{
    if (mOrbit)
        emit scaleChanged(mOrbit->scale());
}

// hatchBrush() divides by this value to keep its pattern constant. The source depends on the
// context: the orbit's scale in the editor, a fixed 300 / 25.4 (about 11.81) for order PDFs, the
// item's own scale for grid pictures, and the value given to setRenderScale() for previews and
// thumbnails.
double SheetGraphics::deviceScale() const
{
    const GraphicsScene *scene = graphicsScene();
    if (!scene)
        return 1.0;
    switch (scene->context()) {
    case GraphicsScene::EditorContext:
        // The scale of the sheet's orbit in the editor.
        return mOrbit ? mOrbit->scale() : 1.0;
    case GraphicsScene::OrderPdfContext:
        return kPrintResolution / 25.4;
    case GraphicsScene::GridPictureContext:
        return scale();
    case GraphicsScene::PreviewPdfContext:
    case GraphicsScene::ThumbnailContext:
    case GraphicsScene::FurtherThumbnailContext:
    case GraphicsScene::OtherThumbnailContext:
        return mDeviceScale;
    default:
        qDebug() << "missing device scale mapping for context type" << scene->context();
        return 1.0;
    }
}

// The answer also selects the rectangle in shapeRect(), so a change in any of these conditions
// changes the clip of the whole page and not just the ring.
bool SheetGraphics::paintsCropBoxBleed() const
{
    const GraphicsScene *scene = graphicsScene();
    return scene && scene->context() == GraphicsScene::EditorContext &&
           scene->displayMode() == GraphicsScene::SingleSheetMode && !scene->isAnimating() &&
           !UserDefault::instance()->previewDrawingMode();
}

int SheetGraphics::productType() const
{
    const Project *project = mSheet ? mSheet->project() : nullptr;
    return project ? project->productType() : 0;
}

QRectF SheetGraphics::shapeRect() const
{
    if (!mSheet)
        return QRectF();
    if (paintsCropBoxBleed() || sceneContext() == GraphicsScene::OrderPdfContext)
        return mSheet->rect();
    return mSheet->cropBox();
}

QRectF SheetGraphics::boundingRect() const
{
    // The full sheet in every context, even where shapeRect() is only the crop box, so that the
    // bounds need not follow the switch into and out of the bleed view.
    return mSheet ? mSheet->rect() : QRectF();
}

QPainterPath SheetGraphics::shape() const
{
    QPainterPath path;
    path.addRect(shapeRect());
    return path;
}

void SheetGraphics::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    paintBackground(painter, option, widget);
}

void SheetGraphics::paintBackground(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (!mSheet || !painter)
        return;
    // Order PDFs get no white ground, only the page colours painted below.
    if (sceneContext() != GraphicsScene::OrderPdfContext) {
        // Most sheets have the plain rectangle as their shape: the raster engine fills a rectangle
        // in a fraction of the time its general outline filler takes over a page.
        const QPainterPath outline = shape();
        const QRectF plain = shapeRect();
        QPainterPath rectangle;
        rectangle.addRect(plain);
        if (outline == rectangle)
            painter->fillRect(plain, Qt::white);
        else
            painter->fillPath(outline, QBrush(Qt::white, Qt::SolidPattern));
    }
    // One colour covers both pages in this mode, so the colours of the single pages must not be
    // painted over it.
    if (mSheet->backgroundColorMode() == Sheet::SingleBackgroundMode) {
        painter->fillRect(mSheet->pageRect(DataTypes::FullPage),
                          mSheet->backgroundColor(DataTypes::FullPage));
        return;
    }
    for (const DataTypes::BackgroundPosition position : {DataTypes::RightPage, DataTypes::LeftPage}) {
        if (mSheet->hasPagePosition(position))
            painter->fillRect(mSheet->pageRect(position), mSheet->backgroundColor(position));
    }
}

void SheetGraphics::paintCropBoxBleed(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (!mSheet || !painter || !paintsCropBoxBleed())
        return;
    QPainterPath ring;
    // With the odd-even rule a point inside both rectangles is counted twice and stays empty,
    // while a point between the crop box and the sheet's edge is counted once and is filled. That
    // leaves just the ring.
    ring.setFillRule(Qt::OddEvenFill);
    ring.addRect(mSheet->rect());
    ring.addRect(mSheet->cropBox());
    const int type = mSheet->type();
    // These kinds cut the ring to their own shape(), so that no bleed colour lands outside the
    // outline.
    if (type == Sheet::Canvas || type == Sheet::CalenderCover || type == Sheet::CalenderPage)
        ring = ring.intersected(shape());
    painter->save();
    painter->setPen(cosmeticPen());
    painter->setBrush(QBrush(bleedColor(), Qt::SolidPattern));
    painter->drawPath(ring);
    painter->restore();
}

QBrush SheetGraphics::hatchBrush() const
{
    QBrush hatch(QColor(Qt::lightGray), Qt::BDiagPattern);
    const double scale = deviceScale();
    if (scale > 0)
        hatch.setTransform(QTransform::fromScale(1 / scale, 1 / scale));
    return hatch;
}

void SheetGraphics::paintHatch(QPainter *painter, const QRectF &zone) const
{
    painter->save();
    // Keeps the gaps between the hatch lines see-through. The rectangle's outline is drawn with
    // whatever pen the caller has set.
    painter->setBackgroundMode(Qt::TransparentMode);
    painter->setBrush(hatchBrush());
    painter->drawRect(zone);
    painter->restore();
}

void SheetGraphics::paintCannotPrintText(QPainter *painter, const QRectF &zone, const QColor &colour) const
{
    QTextOption option(Qt::AlignHCenter | Qt::AlignVCenter);
    option.setWrapMode(QTextOption::WordWrap);
    QFont font(QStringLiteral("Arial"), 5, 700, false);
    painter->setFont(font);
    painter->setPen(colour);
    // The text wraps in the middle half of the zone: in a zone 100 wide it runs from 25 to 75.
    // Font and pen stay changed on the painter afterwards, since nothing is saved here.
    painter->drawText(zone.adjusted(zone.width() / 4, 0, -zone.width() / 4, 0),
                      tr("Due production reasons this page can't be printed."), option);
}

QString SheetGraphics::hintText() const
{
    // An empty text makes paintLookAndFeel() return before it creates a hint, so a sheet kind must
    // override this to show one.
    return QString();
}

void SheetGraphics::writeLookState(QDataStream &) const {}

void SheetGraphics::paintLookAndFeel(QPainter *, const QStyleOptionGraphicsItem *, QWidget *)
{
    // The first-page hint lives in the editor only.
    GraphicsScene *own = graphicsScene();
    if (!own || own->context() != GraphicsScene::EditorContext || !mSheet)
        return;
    // Starting an animation at once applies its first value to the hint, so the call is queued to
    // run after the current painting. It goes by name, which needs startAnimation() to remain a
    // slot with two doubles.
    if (mHint && mHint->isFadeRequested() && !mAnimating)
        QMetaObject::invokeMethod(this, "startAnimation", Qt::QueuedConnection, Q_ARG(double, 1.0),
                                  Q_ARG(double, 0.0));
    if (!mSheet->showsFirstPageHint() || mHintDone)
        return;
    const QString text = hintText();
    if (text.isEmpty())
        return;
    const bool poster = productType() == 11;
    if (!mHint) {
        double widthDivisor = 2.5;
        double xDivisor = 4;
        if (poster) {
            xDivisor = 2;
            const auto *posterSheet = qobject_cast<const PosterSheet *>(mSheet);
            widthDivisor = !posterSheet || posterSheet->isOrientationSwitched() ? 2.0 : 1.1;
        }
        const double width = mSheet->rect().width();
        // For a sheet 400 wide that is no poster, the hint gets 400 / 2.5 = 160 of the width, a
        // scale of about 0.165. Its position below then starts at 400 / 4 - 80 = 20, which centres
        // it on the left quarter line; a poster's hint is centred on the sheet.
        const double scale = width / widthDivisor / 972;
        if (!(scale > 0) || !std::isfinite(scale))
            return;
        mHint = new FirstPageHintItem(text, this);
        mHint->setScale(scale);
        const QRectF bounds = boundingRect();
        mHint->setPos(bounds.width() / xDivisor - 972 * scale / 2, bounds.height() / 2 - 214 * scale / 2);
        // Created invisible; the fade or the poster branch below raises the opacity. As a child
        // item it is owned by these graphics.
        mHint->setOpacity(0);
        mHint->setZValue(9999999);
    }
    // Nothing more to do when the hint is fully visible, on its way out or already fading, or when
    // the scene shows more than the single sheet.
    if (mHint->opacity() == 1.0 || mHint->isDismissed() || mAnimating ||
        own->displayMode() != GraphicsScene::SingleSheetMode)
        return;
    if (poster)
        setPixmapOpacy(1.0);
    else
        QMetaObject::invokeMethod(this, "startAnimation", Qt::QueuedConnection, Q_ARG(double, 0.0),
                                  Q_ARG(double, 1.0));
}

void SheetGraphics::startAnimation(double startValue, double endValue)
{
    // The name must match the Q_PROPERTY declaration, through which each step reaches
    // setPixmapOpacy().
    auto *animation = new QPropertyAnimation(this, "mPixmapOpacy", this);
    animation->setDuration(animationDuration(1500));
    animation->setStartValue(startValue);
    animation->setEndValue(endValue);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(animation, &QAbstractAnimation::finished, this, &SheetGraphics::onAnimationFinished);
    // Holds back further fades in paintLookAndFeel(), which the repaints during this one would
    // otherwise request; onAnimationFinished() clears it.
    mAnimating = true;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void SheetGraphics::onAnimationFinished()
{
    mAnimating = false;
}

void SheetGraphics::setPixmapOpacy(double opacity)
{
    mPixmapOpacy = opacity;
    if (!mHint)
        return;
    mHint->setOpacity(opacity);
    mHint->setZValue(9999999);
    mHint->update();
    // Both conditions are needed: a fade-in also begins at 0, but its hint has not been dismissed.
    // Once the hint is deleted, mHintDone stops paintLookAndFeel() from making another.
    if (opacity == 0.0 && mHint->isDismissed()) {
        delete mHint;
        mHint = nullptr;
        mHintDone = true;
    }
}

void SheetGraphics::paintBarcode(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const Project *project = mSheet ? mSheet->project() : nullptr;
    if (!project || !painter)
        return;
    switch (sceneContext()) {
    case GraphicsScene::EditorContext:
    case GraphicsScene::PreviewPdfContext:
    case GraphicsScene::ThumbnailContext:
    case GraphicsScene::FurtherThumbnailContext:
        break;
    default:
        return;
    }
    const AttributeValue barcode = project->attribute(ProductAttribute::barcode);
    // An option with an empty id does not count as a refusal: it goes on to the texture name and,
    // if that is empty too, to the normal picture.
    if (!barcode.id().isEmpty() && barcode.isNoBarcode())
        return;
    QString name = barcode.value(AttributeValueKeys::texture).toString();
    if (name.isEmpty())
        name = QStringLiteral("normal_barcode");
    // Catalogue texts may come from an update: only a plain name below our images.
    if (!isPlainName(name))
        return;
    QSvgRenderer *renderer = ImageHelper::svgRenderer(QStringLiteral(":/images/%1.svg").arg(name));
    if (!renderer || !renderer->isValid())
        return;
    const QRectF box = mSheet->pageBarcodeRect();
    const QSizeF size = renderer->viewBoxF().size().scaled(box.size(), Qt::KeepAspectRatio);
    if (size.isEmpty() || box.isEmpty())
        return;
    QRectF target(QPointF(0, 0), size);
    // The order matters: moveCenter() sets both directions, then moveBottom() replaces the
    // vertical one. In a box of 40 x 30 a picture twice as wide as high becomes 40 x 20 and stands
    // on the bottom edge, with 10 free above.
    target.moveCenter(box.center());
    target.moveBottom(box.bottom());
    renderer->render(painter, target);
}

void SheetGraphics::paintPagination(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (!mSheet || !painter)
        return;
    // Numbers of zero or less are not drawn, so a side that pageNumbers() leaves at -1 stays
    // blank.
    int left = -1;
    int right = -1;
    const Pagination *pagination = mSheet->pageNumbers(left, right);
    const Project *project = mSheet->project();
    const Product *product = project ? project->product() : nullptr;
    QRectF leftHalf;
    QRectF rightHalf;
    if (!pagination || !product || !product->doublePageHalves(&leftHalf, &rightHalf))
        return;
    const int type = productType();
    const bool layFlat = isLayFlat(type);
    // Adapts the font size to the output. With a logicalDpi() of 96 the factor is 0.32 for an
    // order PDF and about 1.33 for a preview PDF; elsewhere it stays 1.
    double factor = 1.0;
    if (sceneContext() == GraphicsScene::OrderPdfContext)
        factor = logicalDpi() / kPrintResolution;
    else if (sceneContext() == GraphicsScene::PreviewPdfContext)
        factor = logicalDpi() / 72.0;
    const QTextCharFormat format = pagination->format();
    // A format whose size is not positive draws nothing (its font would warn at every paint).
    if (format.hasProperty(QTextFormat::FontPointSize) && !(format.fontPointSize() > 0))
        return;
    QFont font = format.font();
    const double pointSize = font.pointSizeF() * millimetersPerPixel() * factor;
    // A font without size draws nothing (and no font warnings).
    if (!(pointSize > 0) || !std::isfinite(pointSize))
        return;
    font.setPointSizeF(pointSize);
    const Qt::Alignment alignment = pagination->position();
    // Page 7 appears as "7", "- 7 -" or "[ 7 ]", depending on the pagination type.
    QString pattern = QStringLiteral("%1");
    if (pagination->paginationType() == 1)
        pattern = QStringLiteral("- %1 -");
    else if (pagination->paginationType() == 2)
        pattern = QStringLiteral("[ %1 ]");
    const bool barcode = mSheet->hidesCornerPageNumbers();
    const int bottomRight = int(Qt::AlignRight | Qt::AlignBottom);
    const int bottomLeft = int(Qt::AlignLeft | Qt::AlignBottom);

    painter->save();
    painter->setFont(font);
    // The number gives way to the barcode only in the exact bottom corner: the right page's on
    // lay-flat products, the left page's on the others. With a bottom-right alignment and the
    // barcode in place, a lay-flat spread therefore shows just its left number.
    if (right > 0 && !(layFlat && int(alignment) == bottomRight && barcode)) {
        // drawPaginationText() leaves the painter moved and scaled, so each number needs its own
        // save and restore; without them the second would be drawn in the first one's coordinates.
        painter->save();
        painter->setPen(QPen(mSheet->rightPaginationColor(), 2));
        drawPaginationText(painter, rightHalf, pattern.arg(right), alignment);
        painter->restore();
    }
    const Qt::Alignment leftAlignment = mirrored(alignment);
    if (left > 0 && !(!layFlat && int(leftAlignment) == bottomLeft && barcode)) {
        painter->save();
        painter->setPen(QPen(mSheet->leftPaginationColor(), 2));
        drawPaginationText(painter, leftHalf, pattern.arg(left), leftAlignment);
        painter->restore();
    }
    painter->restore();
}

void SheetGraphics::drawPaginationText(QPainter *painter, const QRectF &rect, const QString &text,
                                       Qt::Alignment alignment)
{
    const QFont font = painter->font();
    QFont large = font;
    large.setPointSizeF(font.pointSizeF() * 20);
    // The small path only supplies the position. The large one is moved to the origin, so that
    // scaling by 0.05 (20 x 0.05 = 1) brings it back to the intended size at exactly that spot.
    const QPainterPath small = paginationTextPath(font, rect, text, alignment);
    QPainterPath path = paginationTextPath(large, rect, text, alignment);
    path.translate(-path.boundingRect().topLeft());
    painter->translate(small.boundingRect().topLeft());
    painter->scale(0.05, 0.05);
    // Filled and not stroked, so only the colour of the caller's pen matters, not its width.
    painter->fillPath(path, QBrush(painter->pen().color(), Qt::SolidPattern));
}

void SheetGraphics::updateGraphics()
{
    // An empty rectangle asks Qt to repaint the whole item.
    update(QRectF());
}

void SheetGraphics::onPropertyDidChange(PropertyObserver *property, PropertyKeyType key, const QVariant &,
                                        const QVariant &newValue)
{
    Project *project = mSheet ? mSheet->project() : nullptr;
    if (!project)
        return;
    // The null test keeps a missing property from matching a project without a design style.
    if (property && property == static_cast<PropertyObserver *>(project->designStyle())) {
        update(QRectF());
        return;
    }
    if (property == mSheet) {
        if (key == PropertyKey::backgroundColor || key == PropertyKey::backgroundColorMode ||
            key == PropertyKey::rightPaginationVisible || key == PropertyKey::leftPaginationVisible ||
            key == PropertyKey::rightPaginationColor || key == PropertyKey::leftPaginationColor)
            update(QRectF());
        else if (key == PropertyKey::size) {
            prepareGeometryChange();
            if (mOrbit)
                mOrbit->sheetDimensionChanged();
        }
        return;
    }
    if (property == project && key == PropertyKey::isDrawingViewScaling) {
        // Only the end of scaling is handled here; its start leaves the orbit alone.
        if (mOrbit && !project->isDrawingViewScaling())
            mOrbit->setScaling(false);
        return;
    }
    // The key is shared by all of the project's attributes, so the new value is examined and only
    // the barcode option causes a repaint.
    if (property == project && key == PropertyKey::attribute &&
        newValue.value<AttributeValue>().attributeKey() == ProductAttribute::barcode)
        updateGraphics();
}

void SheetGraphics::onPreviewDrawingModeChanged()
{
    if (mHint)
        mHint->dismiss();
    // The preview mode feeds paintsCropBoxBleed(), so shape() may switch between the crop box and
    // the full sheet although boundingRect() stays the same; the scene is told before the repaint.
    prepareGeometryChange();
    update(QRectF());
}
