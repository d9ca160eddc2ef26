// Recoloured SVG content of the kit's controls: state, loading, recolouring and drawing.
#include "gui/AbstractSvgContentWidget.h"

#include "gui/SvgImageButton.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QPaintEngine>
#include <QPainter>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>
#include <deque>
#include <utility>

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

bool recolors(const QColor &color)
{
    return color.isValid() && color.alpha() > 0;
}

// Pictures kept per file: a handful (one per state colour and size of the widgets showing it),
// none larger than this.
constexpr int kMaximumKeptPictures = 16;
constexpr qint64 kMaximumKeptPixels = 256 * 256;
// Sub-pixel offsets and scales are told apart in steps of 1/64 and 1/1000.
constexpr double kOffsetSteps = 64.0;
constexpr double kScaleSteps = 1000.0;

bool isBuiltIn(const QString &path)
{
    return path.startsWith(QLatin1String(":/")) || path.startsWith(QLatin1String("qrc:"));
}

// A built-in picture as read and parsed once for the process: widgets made anew each time they
// are shown (tool bars) would otherwise read and parse the same file for every button. Only
// pictures that parsed are kept.
struct BuiltInPicture
{
    QDomDocument document;
    QByteArray bytes;
};

// Far more than the application has; a bound all the same.
constexpr int kMaximumBuiltInPictures = 1024;
// Built-in files last asked for stay loaded, with their renderers and drawn pictures, after the
// last widget showing them is gone: enough for the pictures of the tool bars and panels that are
// made anew whenever they appear.
constexpr int kRecentBuiltInPictures = 64;

} // namespace

// A loaded file with the renderers and pictures made from it.
struct AbstractSvgContentWidget::Content
{
    // A drawn picture kept for the next paints: by renderer, its size and sub-pixel offset on the
    // device, and the device's scale.
    struct PictureKey
    {
        const QSvgRenderer *renderer = nullptr;
        QSize size;
        QPoint offset;
        int scale = 0;
        bool operator==(const PictureKey &other) const
        {
            return renderer == other.renderer && size == other.size && offset == other.offset &&
                   scale == other.scale;
        }
        friend size_t qHash(const PictureKey &key, size_t seed)
        {
            return qHashMulti(seed, key.renderer, key.size.width(), key.size.height(), key.offset.x(),
                              key.offset.y(), key.scale);
        }
    };

    QDomDocument document;
    QSvgRenderer *renderer = nullptr;
    // False when the file's view box is empty or negative: nothing is drawn then.
    bool viewBoxUsable = true;
    // Whether the root element carries the "fill" that recolouring replaces.
    bool rootHasFill = false;
    // Renderers of recoloured copies, by the opaque colour they carry.
    QHash<QRgb, QSvgRenderer *> recolored;
    QHash<PictureKey, QImage> pictures;

    ~Content() { dispose(false); }

    // Lets the renderers go: at once, or once the event loop runs (a paint in progress may still
    // hold them).
    void dispose(bool now)
    {
        pictures.clear();
        const auto release = [now](QSvgRenderer *gone) {
            if (gone && now)
                delete gone;
            else if (gone)
                gone->deleteLater();
        };
        release(std::exchange(renderer, nullptr));
        for (QSvgRenderer *gone : std::as_const(recolored))
            release(gone);
        recolored.clear();
        document.clear();
    }

    // Reads and parses the file; one that cannot be opened or parsed gives an empty document.
    static std::shared_ptr<Content> load(const QString &path)
    {
        auto content = std::make_shared<Content>();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            QString error;
            if (!content->document.setContent(file.readAll(), &error)) {
                qWarning().noquote() << "AbstractSvgContentWidget::setFilePath - cannot parse" << path << ":"
                                     << error;
                content->document = QDomDocument();
            }
        } else {
            qWarning().noquote() << "AbstractSvgContentWidget::setFilePath - cannot open" << path;
        }
        content->describe();
        content->renderer = rendererOf(content->document);
        return content;
    }

    void describe()
    {
        viewBoxUsable = hasUsableViewBox(document);
        rootHasFill = document.documentElement().hasAttribute(kFill);
    }

    // The content of a built-in file, shared while any widget shows it and while it is among the
    // files last asked for (GUI thread only). A file that cannot be read is read again, and warned
    // about, for every widget.
    static std::shared_ptr<Content> builtIn(const QString &path)
    {
        std::shared_ptr<Content> content = sharedBuiltIn(path);
        if (!content->document.isNull())
            keepRecent(content);
        return content;
    }

    static void keepRecent(const std::shared_ptr<Content> &content)
    {
        static std::deque<std::shared_ptr<Content>> recent;
        static bool exitRoutineAdded = false;
        if (!exitRoutineAdded) {
            exitRoutineAdded = true;
            // Renderers are objects of the application: they go before it does.
            qAddPostRoutine([] {
                for (const std::shared_ptr<Content> &kept : std::as_const(recent)) {
                    if (kept.use_count() == 1)
                        kept->dispose(true);
                }
                recent.clear();
                exitRoutineAdded = false;
            });
        }
        if (!recent.empty() && recent.front() == content)
            return;
        const auto known = std::find(recent.begin(), recent.end(), content);
        if (known != recent.end())
            recent.erase(known);
        recent.push_front(content);
        if (recent.size() > size_t(kRecentBuiltInPictures))
            recent.pop_back();
    }

    static std::shared_ptr<Content> sharedBuiltIn(const QString &path)
    {
        static QHash<QString, std::weak_ptr<Content>> shown;
        static QHash<QString, BuiltInPicture> parsed;
        if (std::shared_ptr<Content> known = shown.value(path).lock())
            return known;
        std::shared_ptr<Content> content;
        const auto read = parsed.constFind(path);
        if (read != parsed.constEnd()) {
            content = std::make_shared<Content>();
            content->document = read->document;
            content->describe();
            content->renderer = new QSvgRenderer(read->bytes);
        } else {
            content = load(path);
            if (content->document.isNull())
                return content;
            if (parsed.size() >= kMaximumBuiltInPictures)
                parsed.clear();
            parsed.insert(path, BuiltInPicture{content->document, content->document.toByteArray(1)});
        }
        shown.insert(path, content);
        return content;
    }
};

AbstractSvgContentWidget::AbstractSvgContentWidget()
{
    resetSvgContent();
}

AbstractSvgContentWidget::~AbstractSvgContentWidget()
{
    // Nothing can paint with the renderers any more, so they go at once rather than later.
    releaseRenderers(true);
}

QSvgRenderer *AbstractSvgContentWidget::svgRenderer() const
{
    return mContent ? mContent->renderer : nullptr;
}

const QDomDocument &AbstractSvgContentWidget::svgDocument() const
{
    static const QDomDocument none;
    return mContent ? mContent->document : none;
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
    if (mContent && path == mFilePath && builtIn)
        return;
    mFilePath = path;
    releaseRenderers(false);
    mContent = builtIn ? Content::builtIn(path) : Content::load(path);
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
    releaseRenderers(false);
    mRotation = 0.0;
    mHoverColor = QColor(Qt::transparent);
    mFillColor = QColor(Qt::transparent);
    mDisabledColor = QColor(Qt::transparent);
    mPadding = 0.0;
    mRotatesAroundContents = false;
}

QSvgRenderer *AbstractSvgContentWidget::recoloredRenderer(const QColor &color)
{
    if (!mContent || !mContent->rootHasFill || !recolors(color))
        return svgRenderer();
    // The alpha is dropped: the picture gets "#RRGGBB".
    const QRgb rgb = color.rgb() | 0xFF000000u;
    if (QSvgRenderer *known = mContent->recolored.value(rgb))
        return known;
    const QDomDocument copy = mContent->document.cloneNode(true).toDocument();
    copy.documentElement().setAttribute(kFill, QColor(rgb).name(QColor::HexRgb).toUpper());
    QSvgRenderer *renderer = rendererOf(copy);
    mContent->recolored.insert(rgb, renderer);
    return renderer;
}

QRectF AbstractSvgContentWidget::pictureRect(const QRectF &area, bool centred) const
{
    const QSvgRenderer *renderer = svgRenderer();
    if (!renderer || !renderer->isValid() || !mContent->viewBoxUsable)
        return QRectF();
    const QRectF r = area.toRect();
    const double width = std::trunc(r.width() - mPadding);
    const double height = std::trunc(r.height() - mPadding);
    const QSizeF viewBox = renderer->viewBoxF().size();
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
    Content::PictureKey key;
    key.renderer = renderer;
    key.size = QSize(qRound(onDevice.width() * kOffsetSteps), qRound(onDevice.height() * kOffsetSteps));
    key.offset = QPoint(qRound(offset.x() * kOffsetSteps), qRound(offset.y() * kOffsetSteps));
    key.scale = qRound(scale * kScaleSteps);
    QHash<Content::PictureKey, QImage> &pictures = mContent->pictures;
    QImage picture = pictures.value(key);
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
        picture.setDevicePixelRatio(scale);
        if (pictures.size() >= kMaximumKeptPictures)
            pictures.clear();
        pictures.insert(key, picture);
    }
    painter->drawImage(device.inverted().map(origin), picture);
    return true;
}

void AbstractSvgContentWidget::releaseRenderers(bool now)
{
    // The last widget showing a file lets its renderers go.
    if (mContent && mContent.use_count() == 1)
        mContent->dispose(now);
    mContent.reset();
}
