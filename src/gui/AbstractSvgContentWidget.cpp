// Recoloured SVG content of the kit's controls: state, loading, recolouring and drawing.
#include "gui/AbstractSvgContentWidget.h"

#include "gui/SvgImageButton.h"

#include <QDebug>
#include <QFile>
#include <QPaintEngine>
#include <QPainter>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

#include <cmath>

namespace {

const QString kFill = QStringLiteral("fill");

// Whether the root element's view box, when it has one, has a positive size. The renderer takes
// an empty or negative view box as none and would draw the picture at its default size.
bool hasUsableViewBox(const QDomDocument &document)
{
    const QString viewBox = document.documentElement().attribute(QStringLiteral("viewBox"));
    if (viewBox.isNull())
        return true;
    static const QRegularExpression separators(QStringLiteral("[\\s,]+"));
    const QStringList numbers = viewBox.split(separators, Qt::SkipEmptyParts);
    if (numbers.size() != 4)
        return false;
    bool widthOk = false;
    bool heightOk = false;
    const double width = numbers.at(2).toDouble(&widthOk);
    const double height = numbers.at(3).toDouble(&heightOk);
    return widthOk && heightOk && width > 0 && height > 0;
}

QSvgRenderer *rendererOf(const QDomDocument &document)
{
    // An empty document gets a renderer that draws nothing, without a parse of empty bytes.
    if (document.isNull())
        return new QSvgRenderer();
    return new QSvgRenderer(document.toByteArray(1));
}

bool isBuiltIn(const QString &path)
{
    return path.startsWith(QLatin1String(":/")) || path.startsWith(QLatin1String("qrc:"));
}

// A built-in picture as read and parsed once for the process: built-in files cannot change, and
// widgets made anew each time they are shown (tool bars) would read, parse and write out the same
// file for every button. Only pictures that parsed are kept; the document is shared and never
// changed (recolouring works on a copy).
struct BuiltInPicture
{
    QDomDocument document;
    QByteArray bytes;
    bool viewBoxUsable = true;
    bool rootHasFill = false;
};

QHash<QString, BuiltInPicture> &builtInPictures()
{
    static QHash<QString, BuiltInPicture> pictures;
    return pictures;
}

// Far more than the application has; a bound all the same.
constexpr int kMaximumBuiltInPictures = 1024;

bool recolors(const QColor &color)
{
    return color.isValid() && color.alpha() > 0;
}

// Pictures kept per widget: a handful (one per state colour and size), none larger than this.
constexpr int kMaximumKeptPictures = 8;
constexpr qint64 kMaximumKeptPixels = 256 * 256;
// Sub-pixel offsets and scales are told apart in steps of 1/64 and 1/1000.
constexpr double kOffsetSteps = 64.0;
constexpr double kScaleSteps = 1000.0;

} // namespace

AbstractSvgContentWidget::AbstractSvgContentWidget()
{
    resetSvgContent();
}

AbstractSvgContentWidget::~AbstractSvgContentWidget()
{
    // Nothing can paint with the renderers any more, so they go at once rather than later.
    qDeleteAll(mRecolored);
    mRecolored.clear();
    delete mRenderer;
    mRenderer = nullptr;
    mDocument.clear();
}

QColor AbstractSvgContentWidget::svgHoverColor() const
{
    return mHoverColor;
}

void AbstractSvgContentWidget::setSvgHoverColor(const QColor &color)
{
    mHoverColor = color;
}

QColor AbstractSvgContentWidget::svgFillColor() const
{
    return mFillColor;
}

void AbstractSvgContentWidget::setSvgFillColor(const QColor &color)
{
    mFillColor = color;
}

QColor AbstractSvgContentWidget::svgDisabledColor() const
{
    return mDisabledColor;
}

void AbstractSvgContentWidget::setSvgDisabledColor(const QColor &color)
{
    mDisabledColor = color;
}

QString AbstractSvgContentWidget::filePath() const
{
    return mFilePath;
}

void AbstractSvgContentWidget::setFilePath(const QString &path)
{
    // The style sheet sets the path again at every polish of the widget; a built-in picture
    // cannot have changed since it was read, so it is not read and parsed again.
    const bool builtIn = isBuiltIn(path);
    if (mRenderer && path == mFilePath && builtIn)
        return;
    mFilePath = path;
    releaseRenderers();
    mDocument.clear();
    if (builtIn) {
        const auto known = builtInPictures().constFind(path);
        if (known != builtInPictures().constEnd()) {
            mDocument = known->document;
            mViewBoxUsable = known->viewBoxUsable;
            mRootHasFill = known->rootHasFill;
            mRenderer = new QSvgRenderer(known->bytes);
            return;
        }
    }
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        QString error;
        if (!mDocument.setContent(file.readAll(), &error)) {
            qWarning().noquote() << "AbstractSvgContentWidget::setFilePath - cannot parse" << path << ":"
                                 << error;
            mDocument = QDomDocument();
        }
        file.close();
    } else {
        qWarning().noquote() << "AbstractSvgContentWidget::setFilePath - cannot open" << path;
        mDocument = QDomDocument();
    }
    mViewBoxUsable = hasUsableViewBox(mDocument);
    mRootHasFill = mDocument.documentElement().hasAttribute(kFill);
    if (builtIn && !mDocument.isNull()) {
        if (builtInPictures().size() >= kMaximumBuiltInPictures)
            builtInPictures().clear();
        BuiltInPicture picture{mDocument, mDocument.toByteArray(1), mViewBoxUsable, mRootHasFill};
        mRenderer = new QSvgRenderer(picture.bytes);
        builtInPictures().insert(path, picture);
        return;
    }
    mRenderer = rendererOf(mDocument);
}

double AbstractSvgContentWidget::padding() const
{
    return mPadding;
}

void AbstractSvgContentWidget::setPadding(double padding)
{
    mPadding = padding;
}

double AbstractSvgContentWidget::rotation() const
{
    return mRotation;
}

void AbstractSvgContentWidget::setRotation(double rotation)
{
    mRotation = rotation;
}

void AbstractSvgContentWidget::resetSvgContent()
{
    releaseRenderers();
    mRotation = 0.0;
    mHoverColor = QColor(Qt::transparent);
    mFillColor = QColor(Qt::transparent);
    mDisabledColor = QColor(Qt::transparent);
    mDocument = QDomDocument();
    mRootHasFill = false;
    mPadding = 0.0;
    mRotatesAroundContents = false;
}

QSvgRenderer *AbstractSvgContentWidget::recoloredRenderer(const QColor &color)
{
    if (!mRenderer || !mRootHasFill || !recolors(color))
        return mRenderer;
    // The alpha is dropped: the picture gets "#RRGGBB".
    const QRgb rgb = color.rgb() | 0xFF000000u;
    if (QSvgRenderer *known = mRecolored.value(rgb))
        return known;
    const QDomDocument copy = mDocument.cloneNode(true).toDocument();
    copy.documentElement().setAttribute(kFill, QColor(rgb).name(QColor::HexRgb).toUpper());
    QSvgRenderer *renderer = rendererOf(copy);
    mRecolored.insert(rgb, renderer);
    return renderer;
}

QRectF AbstractSvgContentWidget::pictureRect(const QRectF &area, bool centred) const
{
    if (!mRenderer || !mRenderer->isValid() || !mViewBoxUsable)
        return QRectF();
    const QRectF r = area.toRect();
    const double width = std::trunc(r.width() - mPadding);
    const double height = std::trunc(r.height() - mPadding);
    const QSizeF viewBox = mRenderer->viewBoxF().size();
    if (!(width > 0) || !(height > 0) || !(viewBox.width() > 0) || !(viewBox.height() > 0))
        return QRectF();
    QRectF target(r.topLeft(), viewBox.scaled(QSizeF(width, height), Qt::KeepAspectRatio));
    if (centred)
        target.moveCenter(r.center());
    return target;
}

void AbstractSvgContentWidget::render(QPainter *painter, const QStyleOption *option)
{
    if (!painter || !option || mFilePath.isEmpty())
        return;
    const bool centred = qobject_cast<const SvgImageButton *>(option->styleObject) != nullptr;
    const QRectF target = pictureRect(option->rect, centred);
    if (target.isEmpty())
        return;

    QColor color = mFillColor;
    if (!(option->state & QStyle::State_Enabled))
        color = mDisabledColor;
    else if (option->state & (QStyle::State_Sunken | QStyle::State_On | QStyle::State_MouseOver))
        color = mHoverColor;
    QSvgRenderer *renderer = recoloredRenderer(color);

    // The renderer keeps the painter's state apart from its render hints: only those are put
    // back (cheaper than a saved state on every paint).
    const QPainter::RenderHints hints = painter->renderHints();
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    if (!renderKeptPicture(painter, renderer, target))
        renderer->render(painter, target);
    painter->setRenderHints(QPainter::RenderHints::fromInt(~hints.toInt()) &
                                (QPainter::Antialiasing | QPainter::SmoothPixmapTransform),
                            false);
}

bool AbstractSvgContentWidget::renderKeptPicture(QPainter *painter, QSvgRenderer *renderer,
                                                 const QRectF &target)
{
    // Hover paints would otherwise run the whole document again each time. The kept image is
    // drawn on exactly the device pixels the document would cover, so it looks the same. Under an
    // opacity overlapping shapes show through each other, which a kept image cannot tell.
    const QPaintEngine *engine = painter->paintEngine();
    const QTransform device = painter->deviceTransform();
    if (!engine || engine->type() != QPaintEngine::Raster || device.type() > QTransform::TxScale ||
        !qFuzzyCompare(device.m11(), device.m22()) || !(device.m11() > 0) ||
        painter->compositionMode() != QPainter::CompositionMode_SourceOver || painter->opacity() < 1.0 ||
        renderer->animated())
        return false;
    const double scale = device.m11();
    const QRectF onDevice = device.mapRect(target);
    const QPointF origin(std::floor(onDevice.left()), std::floor(onDevice.top()));
    const QSize pixels(int(std::ceil(onDevice.right()) - origin.x()),
                       int(std::ceil(onDevice.bottom()) - origin.y()));
    if (pixels.isEmpty() || qint64(pixels.width()) * pixels.height() > kMaximumKeptPixels)
        return false;
    const QPointF offset = onDevice.topLeft() - origin;
    PictureKey key;
    key.renderer = renderer;
    key.size = QSize(qRound(onDevice.width() * kOffsetSteps), qRound(onDevice.height() * kOffsetSteps));
    key.offset = QPoint(qRound(offset.x() * kOffsetSteps), qRound(offset.y() * kOffsetSteps));
    key.scale = qRound(scale * kScaleSteps);
    QImage picture = mPictures.value(key);
    if (picture.isNull()) {
        picture = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        if (picture.isNull())
            return false;
        picture.fill(Qt::transparent);
        {
            QPainter drawing(&picture);
            drawing.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
            renderer->render(&drawing, QRectF(offset, onDevice.size()));
        }
        if (mPictures.size() >= kMaximumKeptPictures)
            mPictures.clear();
        mPictures.insert(key, picture);
    }
    picture.setDevicePixelRatio(scale);
    painter->drawImage(device.inverted().map(origin), picture);
    return true;
}

void AbstractSvgContentWidget::releaseRenderers()
{
    mPictures.clear();
    // A paint in progress may still hold the old renderers.
    if (mRenderer)
        mRenderer->deleteLater();
    mRenderer = nullptr;
    for (QSvgRenderer *renderer : std::as_const(mRecolored))
        renderer->deleteLater();
    mRecolored.clear();
}
