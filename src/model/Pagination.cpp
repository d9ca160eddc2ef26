// Pagination: the undoable setters, the format operations and the XML form.
#include "model/Pagination.h"

#include "model/Project.h"
#include "model/PropertyKeys.h"
#include "util/TextDocumentFunctions.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QLocale>
#include <QVariant>

#include <cmath>

namespace {

// initFromNode and saveToNode share these names, so they are part of the saved form: after a
// rename, a value stored under the old name is read as if it were missing.
const QString kActive = QStringLiteral("active");
const QString kPosition = QStringLiteral("position");
const QString kPaginationType = QStringLiteral("paginationType");
const QString kFontFamily = QStringLiteral("fontFamily");
const QString kFontSize = QStringLiteral("fontSize");
const QString kTextColor = QStringLiteral("textColor");
const QString kBold = QStringLiteral("bold");
const QString kItalic = QStringLiteral("italic");
const QString kFirstPageVisible = QStringLiteral("firstPageVisible");
const QString kLastPageVisible = QStringLiteral("lastPageVisible");
const QString kStartOffset = QStringLiteral("startOffset");
const QString kEndOffset = QStringLiteral("endOffset");

// Serves initDefaults and a node without a font family. The size for a node without one is written
// separately in initFromNode as the text "12", so a new default size has to be changed in both
// places.
const QString kDefaultFontFamily = QStringLiteral("Arial");
constexpr double kDefaultFontSize = 12;

// The toolkit's text-to-boolean conversion: empty, "0" and "false" are false.
bool boolAttribute(const QDomElement &element, const QString &name, const QString &missing = QString())
{
    return QVariant(element.attribute(name, missing)).toBool();
}

// Writes the two texts that boolAttribute reads back as true and false.
QString boolText(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

Pagination::Pagination() = default;

Pagination::~Pagination() = default;

bool Pagination::active() const
{
    return mActive;
}

// Like the other setters, this does not assign the member itself but hands it to setUndoable with
// the new value and a key. QT_TR_NOOP only marks the text for translation; the string passed on is
// still the untranslated one.
void Pagination::setActive(bool active)
{
    setUndoable(this, mActive, active, PropertyKey::active, QT_TR_NOOP("Pagination active changed"));
}

Qt::Alignment Pagination::position() const
{
    return mPosition;
}

void Pagination::setPosition(Qt::Alignment position)
{
    setUndoable(this, mPosition, position, PropertyKey::position, QT_TR_NOOP("Pagination position changed"));
}

int Pagination::paginationType() const
{
    return mPaginationType;
}

void Pagination::setPaginationType(int type)
{
    setUndoable(this, mPaginationType, type, PropertyKey::paginationType,
                QT_TR_NOOP("Pagination format changed"));
}

QTextCharFormat Pagination::format() const
{
    return mFormat;
}

// Replaces the whole format: a property missing from the new one is not kept from the old. Bold,
// italic, family and size changes all arrive here too, so they share this one property key and
// text.
void Pagination::setFormat(const QTextCharFormat &format)
{
    setUndoable(this, mFormat, format, PropertyKey::format, QT_TR_NOOP("Pagination text format changed"));
}

bool Pagination::firstPageVisible() const
{
    return mFirstPageVisible;
}

void Pagination::setFirstPageVisible(bool visible)
{
    setUndoable(this, mFirstPageVisible, visible, PropertyKey::firstPageVisible,
                QT_TR_NOOP("First Page Pagination visible changed"));
}

bool Pagination::lastPageVisible() const
{
    return mLastPageVisible;
}

void Pagination::setLastPageVisible(bool visible)
{
    setUndoable(this, mLastPageVisible, visible, PropertyKey::lastPageVisible,
                QT_TR_NOOP("Last Page Pagination visible changed"));
}

int Pagination::startOffset() const
{
    return mStartOffset;
}

void Pagination::setStartOffset(int offset)
{
    setUndoable(this, mStartOffset, offset, PropertyKey::startOffset, QT_TR_NOOP("Start Offset Changed"));
}

int Pagination::endOffset() const
{
    return mEndOffset;
}

void Pagination::setEndOffset(int offset)
{
    setUndoable(this, mEndOffset, offset, PropertyKey::endOffset, QT_TR_NOOP("End Offset Changed"));
}

void Pagination::mergeTextFormat(const QTextCharFormat &partial)
{
    // The merge works on a copy, so mFormat still holds the old value when setFormat hands both to
    // setUndoable. Only properties set in the partial format are overwritten: Arial 12 merged with
    // a partial of weight 700 alone gives Arial 12 of weight 700.
    QTextCharFormat merged = mFormat;
    merged.merge(partial);
    setFormat(merged);
}

void Pagination::setBold(bool bold)
{
    // Only a weight of exactly 700 counts as bold. From weight 600, setBold(true) goes to 700,
    // while setBold(false) returns here and leaves 600.
    if (bold == (mFormat.fontWeight() == QFont::Bold))
        return;
    QTextCharFormat partial;
    partial.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    mergeTextFormat(partial);
}

void Pagination::setFontFamily(const QString &family)
{
    // Only the first family is compared, so a format whose list starts with this family keeps its
    // further ones. Otherwise the whole list is replaced by the single name.
    if (firstFontFamily(mFormat) == family)
        return;
    QTextCharFormat partial;
    partial.setFontFamilies({family});
    mergeTextFormat(partial);
}

void Pagination::setFontSize(double pointSize)
{
    if (mFormat.fontPointSize() == pointSize)
        return;
    QTextCharFormat partial;
    partial.setFontPointSize(pointSize);
    mergeTextFormat(partial);
}

void Pagination::setItalic(bool italic)
{
    // An italic property that was never set reads as false, so setItalic(false) adds nothing to
    // such a format.
    if (mFormat.fontItalic() == italic)
        return;
    QTextCharFormat partial;
    partial.setFontItalic(italic);
    mergeTextFormat(partial);
}

void Pagination::copySettingsFrom(const Pagination *other)
{
    if (!other || other == this)
        return;
    // A new setting has to be added here as well as in initDefaults, initFromNode and saveToNode,
    // or it is lost on copying, resetting or saving.
    mActive = other->mActive;
    mPosition = other->mPosition;
    mPaginationType = other->mPaginationType;
    mFormat = other->mFormat;
    mFirstPageVisible = other->mFirstPageVisible;
    mLastPageVisible = other->mLastPageVisible;
    mStartOffset = other->mStartOffset;
    mEndOffset = other->mEndOffset;
}

// The project is looked up through the QObject parent on each call, so the result is null while
// there is no parent or the parent is of another class.
Project *Pagination::project() const
{
    return qobject_cast<Project *>(parent());
}

void Pagination::initDefaults()
{
    mActive = false;
    mPosition = Qt::AlignRight | Qt::AlignBottom;
    mPaginationType = 0;
    // Built from an empty format, so that no property of an earlier one survives the reset.
    QTextCharFormat format;
    format.setFontFamilies({kDefaultFontFamily});
    format.setFontPointSize(kDefaultFontSize);
    format.setForeground(QBrush(QColor(Qt::black)));
    format.setFontWeight(QFont::Normal);
    format.setFontItalic(false);
    mFormat = format;
    mFirstPageVisible = true;
    mLastPageVisible = true;
    mStartOffset = 0;
    mEndOffset = 0;
}

// Assigns the members directly rather than through the setters, so loading does not go through
// setUndoable. The save mode makes no difference to what is read.
void Pagination::initFromNode(const QDomElement &element, SaveMode)
{
    mActive = boolAttribute(element, kActive);
    // The position is stored as the number of its alignment flags: right (2) and bottom (64) give
    // "66". A missing or unreadable number gives 0, which is no flag at all.
    mPosition = Qt::Alignment::fromInt(element.attribute(kPosition).toInt());
    mPaginationType = element.attribute(kPaginationType).toInt();
    QTextCharFormat format;
    format.setFontFamilies({element.attribute(kFontFamily, kDefaultFontFamily)});
    // Text that is no number counts as 0, which the lower bound turns into 1.
    format.setFontPointSize(
        boundedReadFontSize(element.attribute(kFontSize, QStringLiteral("12")).toDouble()));
    format.setForeground(QBrush(loadColorFromElement(element, kTextColor, QColor(Qt::black))));
    // Despite its name the attribute holds the font weight, "700" for bold and "400" for normal,
    // so it must not be read as a flag.
    format.setFontWeight(element.attribute(kBold).toInt());
    format.setFontItalic(boolAttribute(element, kItalic));
    mFormat = format;
    // A node without these two attributes shows the numbers on the first and last page, as
    // initDefaults does, although the members themselves start as false.
    mFirstPageVisible = boolAttribute(element, kFirstPageVisible, QStringLiteral("1"));
    mLastPageVisible = boolAttribute(element, kLastPageVisible, QStringLiteral("1"));
    mStartOffset = QVariant(element.attribute(kStartOffset)).toInt();
    mEndOffset = QVariant(element.attribute(kEndOffset)).toInt();
}

void Pagination::saveToNode(XmlElement &element, SaveMode)
{
    element.setAttribute(kActive, boolText(mActive));
    element.setAttribute(kPosition, QString::number(static_cast<int>(mPosition.toInt())));
    element.setAttribute(kPaginationType, QString::number(mPaginationType));
    // One family is stored, so any further families of the format are gone after loading.
    element.setAttribute(kFontFamily, firstFontFamily(mFormat));
    // The shortest text that reads back as the same double: 12 becomes "12" and 10.5 becomes
    // "10.5".
    element.setAttribute(kFontSize,
                         QString::number(mFormat.fontPointSize(), 'g', QLocale::FloatingPointShortest));
    saveColorToElement(element, mFormat.foreground().color(), kTextColor);
    element.setAttribute(kBold, QString::number(mFormat.fontWeight()));
    element.setAttribute(kItalic, boolText(mFormat.fontItalic()));
    element.setAttribute(kFirstPageVisible, boolText(mFirstPageVisible));
    element.setAttribute(kLastPageVisible, boolText(mLastPageVisible));
    element.setAttribute(kStartOffset, QString::number(mStartOffset));
    element.setAttribute(kEndOffset, QString::number(mEndOffset));
}
