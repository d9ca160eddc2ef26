// Text style: getters and undoable setters of alignment, formats, margins and background image;
// defaults, XML form and the text-style comparison.
#include "model/DefaultTextItemStyle.h"

#include "core/XmlNames.h"
#include "model/PropertyKeys.h"

#include "graphics/GraphicsScene.h"
#include "graphics/PaintContext.h"
#include "model/Item.h"
#include "util/ResourceFactory.h"
#include "util/StretchImageDefinition.h"
#include "util/TextDocumentFunctions.h"
#include "util/Utilities.h"

#include <QBrush>
#include <QLocale>
#include <QPainter>

#include <cmath>

namespace {

// Adds to the box style what text needs: alignments, a character and a block format, margins and a
// stretchable background picture. The horizontal alignment is kept apart from the block format and
// merged in when blockFormat() is called. Undoable setters serve editing, while the direct setters
// just store. Painting puts the picture beneath everything the box style draws. The XML form holds
// single attributes instead of whole formats, so reading builds both formats anew from them.
const QString kAlignment = QStringLiteral("alignment");
const QString kVAlignment = QStringLiteral("vAlignment");
const QString kHorizontalMargin = QStringLiteral("horizontalMargin");
const QString kVerticalMargin = QStringLiteral("verticalMargin");
const QString kBackgroundImageId = QStringLiteral("backgroundImageId");
const QString kOriginalTextColor = QStringLiteral("originalTextColor");

const QString kDefaultFontFamily = QStringLiteral("Arial");
// initFromNode has its own fallback text "12" for the size, so a change here must be made there
// too.
constexpr double kDefaultFontSize = 12;

// The shortest text that reads back to the same number.
QString numberText(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString flagText(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

void setLineHeightFactor(QTextBlockFormat &format, double factor)
{
    // A factor that is not positive (or not a number) would lay every line onto the first.
    if (!(factor > 0) || !std::isfinite(factor))
        factor = 1.0;
    // Proportional height is given in percent: a factor of 1.5 is stored as 150, and a rejected
    // one such as -2 or NaN as 100.
    format.setLineHeight(factor * 100, QTextBlockFormat::ProportionalHeight);
}

// Point sizes within 1 ... 1000; texts that are no number read as 1.
double readPointSize(const QString &text)
{
    return boundedReadFontSize(text.toDouble());
}

} // namespace

DefaultTextItemStyle::DefaultTextItemStyle() = default;

DefaultTextItemStyle::~DefaultTextItemStyle() = default;

DefaultTextItemStyle *DefaultTextItemStyle::clone(const DefaultTextItemStyle *style)
{
    return Storable::createCopy(style);
}

Qt::Alignment DefaultTextItemStyle::alignment() const
{
    return mAlignment;
}

void DefaultTextItemStyle::setAlignment(Qt::Alignment alignment)
{
    setUndoable(this, mAlignment, alignment, PropertyKey::alignment, QT_TR_NOOP("alignment changed"));
}

Qt::Alignment DefaultTextItemStyle::vAlignment() const
{
    return mVAlignment;
}

void DefaultTextItemStyle::setVAlignment(Qt::Alignment alignment)
{
    setUndoable(this, mVAlignment, alignment, PropertyKey::vAlignment, QT_TR_NOOP("vAlignment changed"));
}

QTextCharFormat DefaultTextItemStyle::format() const
{
    return mFormat;
}

void DefaultTextItemStyle::setFormat(const QTextCharFormat &format)
{
    setUndoable(this, mFormat, format, PropertyKey::format, QT_TR_NOOP("Text Format changed"));
}

// The stored format without the alignment merged in. Edits meant for setBlockFormat should start
// from this one, since the result of blockFormat() carries the alignment and can therefore differ
// from the stored format with nothing else changed.
QTextBlockFormat DefaultTextItemStyle::rawBlockFormat() const
{
    return mBlockFormat;
}

QTextBlockFormat DefaultTextItemStyle::blockFormat() const
{
    QTextBlockFormat format = mBlockFormat;
    // Works on a copy and replaces any alignment the stored block format may carry, so mAlignment
    // alone decides.
    format.setAlignment(mAlignment);
    return format;
}

// Stores without comparison, notification or undo step; observers do not learn of the change from
// here. The same goes for setBlockFormatDirect.
void DefaultTextItemStyle::setFormatDirect(const QTextCharFormat &format)
{
    mFormat = format;
}

void DefaultTextItemStyle::setBlockFormatDirect(const QTextBlockFormat &format)
{
    mBlockFormat = format;
}

QMarginsF DefaultTextItemStyle::backgroundImageMargins() const
{
    const StretchImageDefinition *definition = backgroundDefinition();
    // Without a usable background picture all four margins are zero.
    if (!definition)
        return {};
    return QMarginsF(definition->offsetLeft, definition->offsetTop, definition->offsetRight,
                     definition->offsetBottom);
}

const StretchImageDefinition *DefaultTextItemStyle::backgroundDefinition() const
{
    if (mBackgroundImageId.isEmpty())
        return nullptr;
    // The cast gives null for a resource of another type, so callers have one null test for "no
    // picture to stretch".
    return dynamic_cast<const StretchImageDefinition *>(
        ResourceFactory::instance()->resource(ResourceFactory::Background, mBackgroundImageId));
}

void DefaultTextItemStyle::paint(PaintContext &context)
{
    // Returns before the box style is reached, so in this pass neither the picture nor fill,
    // content or border is painted.
    if (context.effectSourcePass)
        return;
    // Without an item the size is invalid, the target counts as empty and the picture is skipped.
    const QRectF target(QPointF(0, 0), context.item ? context.item->size() : QSizeF());
    const StretchImageDefinition *definition = backgroundDefinition();
    if (definition && context.painter && !target.isEmpty()) {
        QPainter *painter = context.painter;
        const double scale = painterScaleFactor(painter);
        // A context without a scene is treated like a render scene. Rendering uses QImage, which
        // also works outside the GUI thread, whereas QPixmap is in general tied to it.
        const bool renderScene = !context.scene || context.scene->isRenderScene();
        if (renderScene) {
            const QImage picture = definition->image(target, scale);
            if (!picture.isNull())
                painter->drawImage(target, picture);
        } else {
            const QPixmap picture = definition->pixmap(target, scale);
            if (!picture.isNull())
                painter->drawPixmap(target, picture, QRectF(picture.rect()));
        }
    }
    // Comes after the picture, so an opaque fill colour at full background opacity hides the
    // picture inside the clip path.
    DefaultItemStyle::paint(context);
}

void DefaultTextItemStyle::copyStyleFrom(const ItemStyle *other)
{
    if (!other)
        return;
    // The border stays the text box's own.
    ItemStyle::copyStyleFrom(other);
    if (!dynamic_cast<const DefaultTextItemStyle *>(other))
        return;
    // Only the flags are set, marking font family, size and colour as the text box's own. The
    // formats themselves are not copied here.
    setOwnPropertyFlag(OverrideFontFamily, true);
    setOwnPropertyFlag(OverrideFontSize, true);
    setOwnPropertyFlag(OverrideFontColor, true);
}

void DefaultTextItemStyle::setBlockFormat(const QTextBlockFormat &format)
{
    setUndoable(this, mBlockFormat, format, PropertyKey::blockFormat, QT_TR_NOOP("Line break changed"));
}

double DefaultTextItemStyle::horizontalMargin() const
{
    return mHorizontalMargin;
}

void DefaultTextItemStyle::setHorizontalMargin(double margin)
{
    setUndoable(this, mHorizontalMargin, margin, PropertyKey::horizontalMargin,
                QT_TR_NOOP("Horizontal Margin changed"));
}

double DefaultTextItemStyle::verticalMargin() const
{
    return mVerticalMargin;
}

void DefaultTextItemStyle::setVerticalMargin(double margin)
{
    setUndoable(this, mVerticalMargin, margin, PropertyKey::verticalMargin,
                QT_TR_NOOP("Vertical Margin changed"));
}

QString DefaultTextItemStyle::backgroundImageId() const
{
    return mBackgroundImageId;
}

void DefaultTextItemStyle::setBackgroundImageId(const QString &id)
{
    setUndoable(this, mBackgroundImageId, id, PropertyKey::backgroundImageId,
                QT_TR_NOOP("Background Image changed"));
}

void DefaultTextItemStyle::setOriginalTextColor(const QColor &color)
{
    mOriginalTextColor = color;
}

QColor DefaultTextItemStyle::originalTextColor() const
{
    return mOriginalTextColor;
}

double DefaultTextItemStyle::lineHeightFactor() const
{
    // The leading :: selects the free function; without it the name would resolve to this method,
    // which takes no argument.
    return ::lineHeightFactor(mBlockFormat);
}

// Compares text properties only; fill, border, opacities and stencil of the box style play no
// part. Numbers are compared exactly, of the block format only the line height counts, and of the
// font families only the first: "Arial, Helvetica" equals "Arial, Times". Null is never the same.
bool DefaultTextItemStyle::hasSameTextStyle(const DefaultTextItemStyle *other) const
{
    if (!other)
        return false;
    // The plain values first: they tell most styles apart before the format is read.
    return mAlignment == other->mAlignment && mVAlignment == other->mVAlignment &&
           mHorizontalMargin == other->mHorizontalMargin && mVerticalMargin == other->mVerticalMargin &&
           mOriginalTextColor == other->mOriginalTextColor && mBackgroundImageId == other->mBackgroundImageId &&
           mFormat.fontPointSize() == other->mFormat.fontPointSize() &&
           mFormat.fontWeight() == other->mFormat.fontWeight() &&
           mFormat.fontItalic() == other->mFormat.fontItalic() &&
           mFormat.fontUnderline() == other->mFormat.fontUnderline() &&
           mFormat.fontStrikeOut() == other->mFormat.fontStrikeOut() &&
           lineHeightFactor() == other->lineHeightFactor() &&
           mFormat.foreground() == other->mFormat.foreground() &&
           firstFontFamily(mFormat) == firstFontFamily(other->mFormat);
}

void DefaultTextItemStyle::initDefaults()
{
    DefaultItemStyle::initDefaults();
    mAlignment = Qt::AlignLeft;
    mVAlignment = Qt::AlignTop;
    mFormat = QTextCharFormat();
    // Each property is set explicitly because an empty QTextCharFormat has no font family and
    // reports a point size of 0.
    mFormat.setForeground(QBrush(QColor(Qt::black)));
    mFormat.setFontPointSize(kDefaultFontSize);
    mFormat.setFontFamilies({kDefaultFontFamily});
    mFormat.setFontWeight(QFont::Normal);
    mFormat.setFontItalic(false);
    mFormat.setFontUnderline(false);
    mFormat.setFontStrikeOut(false);
    mBlockFormat = QTextBlockFormat();
    setLineHeightFactor(mBlockFormat, 1.0);
    mHorizontalMargin = 0;
    mVerticalMargin = 0;
    mBackgroundImageId.clear();
    mOriginalTextColor = QColor(Qt::black);
}

void DefaultTextItemStyle::initFromNode(const QDomElement &element, SaveMode mode)
{
    DefaultItemStyle::initFromNode(element, mode);
    // The attributes hold Qt's flag values as integers, for example 4 for AlignHCenter. A missing
    // or unreadable one gives 0, meaning no flag, and not the left and top of initDefaults.
    mAlignment = Qt::Alignment(element.attribute(kAlignment).toInt());
    mVAlignment = Qt::Alignment(element.attribute(kVAlignment).toInt());

    // Kept in a variable because it serves twice: as the foreground and, at the end, as the
    // fallback for the original text colour.
    const QColor textColor = QColor::fromString(element.attribute(textStyleKeyTextColor));
    mFormat = QTextCharFormat();
    mFormat.setForeground(QBrush(textColor));
    mFormat.setFontPointSize(readPointSize(element.attribute(textStyleKeyFontSize, QStringLiteral("12"))));
    mFormat.setFontFamilies({element.attribute(textStyleKeyFontFamily, kDefaultFontFamily)});
    // Unlike the flags below, this attribute holds the numeric font weight, such as 700 for bold.
    mFormat.setFontWeight(element.attribute(textStyleKeyBold).toInt());
    mFormat.setFontItalic(element.attribute(textStyleKeyItalic).toInt() != 0);
    mFormat.setFontUnderline(element.attribute(textStyleKeyUnderline).toInt() != 0);
    mFormat.setFontStrikeOut(element.attribute(textStyleKeyStrikeout).toInt() != 0);

    mBlockFormat = QTextBlockFormat();
    // Numbers that are not finite read as the defaults (no margin, single line height).
    setLineHeightFactor(mBlockFormat,
                        numberFromText(element.attribute(textStyleKeyLineHeight, QStringLiteral("1.0"))));
    mHorizontalMargin = numberFromText(element.attribute(kHorizontalMargin, QStringLiteral("0")));
    mVerticalMargin = numberFromText(element.attribute(kVerticalMargin, QStringLiteral("0")));
    mBackgroundImageId = element.attribute(kBackgroundImageId);
    mOriginalTextColor = loadColorFromElement(element, kOriginalTextColor, textColor);
}

void DefaultTextItemStyle::saveToNode(XmlElement &element, SaveMode mode)
{
    DefaultItemStyle::saveToNode(element, mode);
    element.setAttribute(kAlignment, int(mAlignment));
    element.setAttribute(kVAlignment, int(mVAlignment));
    element.setAttribute(textStyleKeyTextColor, mFormat.foreground().color().name());
    element.setAttribute(textStyleKeyFontSize, numberText(mFormat.fontPointSize()));
    // Only the first family is written, so further fallback families do not survive saving and
    // reading. hasSameTextStyle ignores them as well.
    element.setAttribute(textStyleKeyFontFamily, firstFontFamily(mFormat));
    element.setAttribute(textStyleKeyBold, mFormat.fontWeight());
    element.setAttribute(textStyleKeyItalic, flagText(mFormat.fontItalic()));
    element.setAttribute(textStyleKeyUnderline, flagText(mFormat.fontUnderline()));
    element.setAttribute(textStyleKeyStrikeout, flagText(mFormat.fontStrikeOut()));
    // Written as a factor and not as the block format's percentage, to match what initFromNode
    // passes to setLineHeightFactor.
    element.setAttribute(textStyleKeyLineHeight, numberText(lineHeightFactor()));
    element.setAttribute(kHorizontalMargin, numberText(mHorizontalMargin));
    element.setAttribute(kVerticalMargin, numberText(mVerticalMargin));
    element.setAttribute(kBackgroundImageId, mBackgroundImageId);
    saveColorToElement(element, mOriginalTextColor, kOriginalTextColor);
}
