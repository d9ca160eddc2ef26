// Line item: construction, set-up, its undoable line properties and its XML form.
#include "model/LineItem.h"

#include "graphics/LineItemGraphics.h"

#include <QDomElement>

namespace {

// Line values reach the members by two routes. Set-up and reading assign them directly, so neither
// records an undo step for them, while the setters pass through setUndoable. These names are
// shared by initFromNode and saveToNode, which keeps both directions in step; a changed text here
// would make stored lines fall back to the reader's defaults.
const QString kPenStyle = QStringLiteral("penStyle");
const QString kLineHeight = QStringLiteral("lineHeight");
const QString kLineColor = QStringLiteral("lineColor");
const QString kHorizontalCount = QStringLiteral("horizontalCount");
const QString kVerticalCount = QStringLiteral("verticalCount");
const QString kLineOpacity = QStringLiteral("lineOpacity");
const QString kLineTypeStart = QStringLiteral("lineTypeStart");
const QString kLineTypeEnd = QStringLiteral("lineTypeEnd");
const QString kCapStyle = QStringLiteral("capStyle");
const QString kHorizontalMargin = QStringLiteral("horizontalMargin");
const QString kVerticalMargin = QStringLiteral("verticalMargin");

// A text that is not a whole number reads as 0.
int intAttribute(const QDomElement &element, const QString &name, const QString &missing)
{
    // The fallback is used when the attribute is absent, not when its text fails to convert: a
    // horizontalCount of "2.5" gives 0, while a missing one gives the caller's "1".
    return element.attribute(name, missing).toInt();
}

double doubleAttribute(const QDomElement &element, const QString &name, const QString &missing)
{
    // The counterpart of numberToText in saveToNode; a change of number format has to be made on
    // both sides.
    return Storable::numberFromText(element.attribute(name, missing));
}

} // namespace

// Leaves the zero values of the header: no pen, counts of 0, opacity 0. initialize or initFromNode
// has to follow before the line has usable values.
LineItem::LineItem() = default;

LineItem::~LineItem() = default;

void LineItem::initialize(const QPointF &pos, const QSizeF &size)
{
    mPenStyle = Qt::SolidLine;
    mLineHeight = 1.0;
    mLineColor = QColor(Qt::black);
    mHorizontalCount = 1;
    mVerticalCount = 1;
    // The scale is percent, so full opacity is 100.0 and not 1.0.
    mLineOpacity = 100.0;
    mLineTypeStart.clear();
    mLineTypeEnd.clear();
    mCapStyle = Qt::SquareCap;
    mHorizontalMargin = 0.0;
    mVerticalMargin = 0.0;
    // The line values are complete before the item part is set up.
    Item::initialize(pos, size);
}

bool LineItem::hasContent() const
{
    return true;
}

void LineItem::initFromNode(const QDomElement &element, SaveMode mode)
{
    // Files written without these attributes draw no pen, flat caps and 1 % opacity; the
    // program itself always writes all of them.
    mPenStyle = Qt::PenStyle(intAttribute(element, kPenStyle, QStringLiteral("0")));
    // The number is Qt's own enum value: 0 is FlatCap, 16 SquareCap and 32 RoundCap. The fallback
    // thus differs from the square cap of a newly initialized line.
    mCapStyle = Qt::PenCapStyle(intAttribute(element, kCapStyle, QStringLiteral("0")));
    mLineColor = loadColorFromElement(element, kLineColor, QColor(Qt::black));
    mLineHeight = doubleAttribute(element, kLineHeight, QStringLiteral("1.0"));
    mHorizontalMargin = doubleAttribute(element, kHorizontalMargin, QStringLiteral("0.0"));
    mVerticalMargin = doubleAttribute(element, kVerticalMargin, QStringLiteral("0.0"));
    mLineOpacity = doubleAttribute(element, kLineOpacity, QStringLiteral("1.0"));
    mVerticalCount = intAttribute(element, kVerticalCount, QStringLiteral("1"));
    mHorizontalCount = intAttribute(element, kHorizontalCount, QStringLiteral("1"));
    // No fallback is passed, so a missing attribute gives an empty text, which equals the plain
    // end set by initialize.
    mLineTypeStart = element.attribute(kLineTypeStart);
    mLineTypeEnd = element.attribute(kLineTypeEnd);
    Item::initFromNode(element, mode);
}

void LineItem::saveToNode(XmlElement &element, SaveMode mode)
{
    saveColorToElement(element, mLineColor, kLineColor);
    // Enums are stored as plain integers, for example Qt::SolidLine as 1 and Qt::SquareCap as 16,
    // which initFromNode casts back. The numbers are part of the file format.
    element.setAttribute(kPenStyle, int(mPenStyle));
    element.setAttribute(kCapStyle, int(mCapStyle));
    element.setAttribute(kLineHeight, numberToText(mLineHeight));
    element.setAttribute(kLineOpacity, numberToText(mLineOpacity));
    element.setAttribute(kHorizontalCount, mHorizontalCount);
    element.setAttribute(kVerticalCount, mVerticalCount);
    element.setAttribute(kLineTypeStart, mLineTypeStart);
    element.setAttribute(kLineTypeEnd, mLineTypeEnd);
    element.setAttribute(kHorizontalMargin, numberToText(mHorizontalMargin));
    element.setAttribute(kVerticalMargin, numberToText(mVerticalMargin));
    // The item part comes last, as in initFromNode.
    Item::saveToNode(element, mode);
}

Qt::PenStyle LineItem::penStyle() const
{
    return mPenStyle;
}

void LineItem::setPenStyle(Qt::PenStyle style)
{
    // setUndoable gets the member itself, the new value, the key that identifies the property and
    // the undo label. QT_TR_NOOP marks the label for translation but passes the source text on
    // unchanged. The other setters follow the same pattern, and each must pair its member with its
    // own key.
    setUndoable(this, mPenStyle, style, PropertyKey::penStyle, QT_TR_NOOP("Pen Style changed"));
}

double LineItem::lineHeight() const
{
    return mLineHeight;
}

void LineItem::setLineHeight(double height)
{
    // The exact comparison makes even a rounding difference a change: 0.1 + 0.2 set over 0.3
    // counts as a new value.
    setUndoable(this, mLineHeight, height, PropertyKey::lineHeight, QT_TR_NOOP("Line Height changed"));
}

QColor LineItem::lineColor() const
{
    return mLineColor;
}

void LineItem::setLineColor(const QColor &color)
{
    setUndoable(this, mLineColor, color, PropertyKey::lineColor, QT_TR_NOOP("Line Color changed"));
}

int LineItem::horizontalCount() const
{
    return mHorizontalCount;
}

void LineItem::setHorizontalCount(int count)
{
    setUndoable(this, mHorizontalCount, count, PropertyKey::horizontalCount,
                QT_TR_NOOP("Horizontal Count changed"));
}

int LineItem::verticalCount() const
{
    return mVerticalCount;
}

void LineItem::setVerticalCount(int count)
{
    setUndoable(this, mVerticalCount, count, PropertyKey::verticalCount,
                QT_TR_NOOP("Vertical Count changed"));
}

double LineItem::lineOpacity() const
{
    return mLineOpacity;
}

void LineItem::setLineOpacity(double opacity)
{
    setUndoable(this, mLineOpacity, opacity, PropertyKey::lineOpacity, QT_TR_NOOP("Line Opacity changed"));
}

QString LineItem::lineTypeStart() const
{
    return mLineTypeStart;
}

void LineItem::setLineTypeStart(const QString &lineType)
{
    setUndoable(this, mLineTypeStart, lineType, PropertyKey::lineTypeStart,
                QT_TR_NOOP("Line Type Start changed"));
}

QString LineItem::lineTypeEnd() const
{
    return mLineTypeEnd;
}

void LineItem::setLineTypeEnd(const QString &lineType)
{
    setUndoable(this, mLineTypeEnd, lineType, PropertyKey::lineTypeEnd, QT_TR_NOOP("Line Type End changed"));
}

Qt::PenCapStyle LineItem::capStyle() const
{
    return mCapStyle;
}

void LineItem::setCapStyle(Qt::PenCapStyle style)
{
    setUndoable(this, mCapStyle, style, PropertyKey::capStyle, QT_TR_NOOP("Cap Style changed"));
}

double LineItem::horizontalMargin() const
{
    return mHorizontalMargin;
}

void LineItem::setHorizontalMargin(double margin)
{
    setUndoable(this, mHorizontalMargin, margin, PropertyKey::horizontalMargin,
                QT_TR_NOOP("Horizontal Margin changed"));
}

double LineItem::verticalMargin() const
{
    return mVerticalMargin;
}

void LineItem::setVerticalMargin(double margin)
{
    setUndoable(this, mVerticalMargin, margin, PropertyKey::verticalMargin,
                QT_TR_NOOP("Vertical Margin changed"));
}

QGraphicsItem *LineItem::createGraphics(GraphicsScene *scene)
{
    // Each call builds a new graphics object for this line; the caller gets what
    // adoptChildGraphics returns.
    return adoptChildGraphics(new LineItemGraphics(this, scene), scene);
}
