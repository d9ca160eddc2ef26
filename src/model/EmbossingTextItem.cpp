// Embossed text: input rules from the product, the font value by id, placement in the embossing
// box and on the spine, and the overlap test of the order checks.
#include "model/EmbossingTextItem.h"

#include "core/ApplicationConstants.h"
#include "graphics/EmbossingTextItemGraphics.h"
#include "graphics/GraphicsScene.h"
#include "model/CoverSheet.h"
#include "model/DefaultTextItemStyle.h"
#include "model/MaterialCoverSheet.h"
#include "model/Product.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "model/SpineTextItem.h"

#include <QBrush>
#include <QDomElement>

namespace {

// Holds the embossing font twice: as a full value for drawing and as an id for the XML. Reading a
// file fills only the id; connectToRoot or resolveEmbossingFont then finds the value among the
// product's fonts. Two saved flags, static and on spine, bar editing and geometry changes.
// adaptToSheet sets the first when it fits the item into the embossing box, while moveToSpine sets
// the second and leads through placeOnSpine to the spine text's geometry and a smaller font.
const QString kEmbossingFont = QStringLiteral("embossingFont");
const QString kIsStatic = QStringLiteral("isStatic");
const QString kIsOnSpine = QStringLiteral("isOnSpine");
const QString kDefaultFontId = QStringLiteral("GR/28");

int entryInt(const AttributeValue &value, AttributeValueKey key, bool *ok)
{
    // Surrounding blanks are tolerated; a missing, empty or non-decimal entry sets ok to false and
    // returns 0, so callers must look at ok before using the number.
    return value.value(key).toString().trimmed().toInt(ok, 10);
}

} // namespace

int EmbossingTextItem::maxCharacters() const
{
    const Project *owner = project();
    if (!owner)
        return -1;
    bool ok = false;
    // An entry " 25 " gives 25, while "many", "0" or no entry at all gives the default of 40.
    const int limit =
        entryInt(owner->attribute(ProductAttribute::embossingBox), AttributeValueKeys::maxChars, &ok);
    // A limit that is not positive would refuse every input.
    return ok && limit > 0 ? limit : DefaultMaxCharacters;
}

QRegularExpression EmbossingTextItem::allowedCharacterPattern() const
{
    return allowedCharacterPattern(brandEdition());
}

// Each pattern is a class for one character without anchors, so it judges single characters and
// not a whole text. The first class has no white space; the second has it, but no lower-case
// letters. Both are built once, at their first use.
QRegularExpression EmbossingTextItem::allowedCharacterPattern(int edition)
{
    if (edition == 0) {
        static const QRegularExpression first(QStringLiteral(
            "[a-zA-Z\u00C9\u00E9\u00C8\u00E8\u00CA\u00EA\u00FB\u00F9\u00DC\u00FC\u00C4\u00E4\u00E0"
            "\u00D6\u00F6\u00F4\u00E70-9.,':\u00AB\u00BB/()&@=%\u221E\\-\"]"));
        return first;
    }
    static const QRegularExpression second(QStringLiteral("[A-Z0-9=\u201E!?:;'\\-).,/(+@\u00A7*&\"\\s]"));
    return second;
}

AttributeValue EmbossingTextItem::embossingFont() const
{
    return mEmbossingFont;
}

void EmbossingTextItem::setEmbossingFont(const AttributeValue &value)
{
    setUndoable(this, mEmbossingFont, value, PropertyKey::embossingFont,
                QT_TR_NOOP("embossing color changed"));
    // Taken from the member after the change, so that saveToNode writes the id of the font now
    // held.
    mEmbossingFontId = mEmbossingFont.id();
}

bool EmbossingTextItem::isOnSpine() const
{
    return mIsOnSpine;
}

void EmbossingTextItem::setIsOnSpine(bool onSpine)
{
    setUndoableUntranslated(this, mIsOnSpine, onSpine, PropertyKey::isOnSpine, "isOnSpine changed");
}

void EmbossingTextItem::setIsStatic(bool isStatic)
{
    mIsStatic = isStatic;
}

void EmbossingTextItem::initialize(const QPointF &pos, const QSizeF &size)
{
    TextItem::initialize(pos, size);
    // Background runners and headless runs have no active project: the font is then resolved
    // from the item's own project when it joins it.
    if (const Project *active = activeProject())
        assignEmbossingFont(active->attribute(ProductAttribute::embossingFont));
}

void EmbossingTextItem::connectToRoot()
{
    InputValidatingTextItem::connectToRoot();
    Project *owner = project();
    if (!owner)
        return;
    // An id the product does not offer, or none, falls back to the project's current choice. The
    // value is written back to the project and marked as changed there, so that item and project
    // agree on the font.
    if (!resolveEmbossingFont()) {
        const AttributeValue current = owner->attribute(ProductAttribute::embossingFont);
        assignEmbossingFont(current);
        owner->setAttributeChanged(true);
        owner->setAttributeValue(ProductAttribute::embossingFont, current);
    }
    // Needed on both paths: resolving and assigning write the members directly and report nothing
    // themselves.
    emitPropertyDidChange(this, this, PropertyKey::itemStyle, QVariant(), QVariant());
}

bool EmbossingTextItem::resolveEmbossingFont()
{
    const Project *owner = project();
    if (mEmbossingFontId.isEmpty() || !owner || !owner->product())
        return false;
    // The first value with the stored id wins. Without a match the font held so far stays
    // untouched, and the caller decides on a replacement.
    for (const AttributeValue &value : owner->product()->attributeValues(ProductAttribute::embossingFont)) {
        if (value.id() == mEmbossingFontId) {
            mEmbossingFont = value;
            return true;
        }
    }
    return false;
}

bool EmbossingTextItem::isEditable() const
{
    return Item::isEditable() && !mIsOnSpine && !mIsStatic;
}

void EmbossingTextItem::adaptToSheet(Sheet *sheet)
{
    TextItem::adaptToSheet(sheet);
    // A spine embossing (cut or copied from a cover) belongs on the spine of the cover it comes
    // to, never in the box on the front, where it would stay locked and turned.
    if (mIsOnSpine) {
        // On any sheet other than a material cover the cast gives null, and the item keeps its
        // geometry. The return keeps a spine item from becoming static as well.
        takeSpineGeometry(qobject_cast<MaterialCoverSheet *>(sheet));
        return;
    }
    const Project *owner = sheet ? sheet->project() : project();
    if (!owner || !sheet)
        return;
    const AttributeValue box = owner->attribute(ProductAttribute::embossingBox);
    const QSize boxSize = box.size();
    // A missing entry reads as (-1, -1); one that is no number as 0: neither places anything.
    if (boxSize.isEmpty())
        return;
    bool ok = false;
    const double marginTop = box.value(AttributeValueKeys::marginTop).toString().toDouble(&ok);
    const double right = ok ? marginTop : 0.0;
    const double marginBottom = box.value(AttributeValueKeys::marginBottom).toString().toDouble(&ok);
    const double bottom = ok ? marginBottom : 0.0;
    setIsStatic(true);
    // The size has to be set before the position, which is computed back from the lower right
    // corner of the crop box. With a crop right of 300, a width of 80 and a right distance of 10,
    // x becomes 210.
    setSize(QSizeF(boxSize));
    const QRectF crop = sheet->cropBox();
    setPos(QPointF(crop.right() - width() - right, crop.bottom() - height() - bottom));
    if (DefaultTextItemStyle *style = textItemStyle()) {
        style->setVAlignment(Qt::AlignBottom);
        style->setAlignment(Qt::AlignRight);
    }
}

bool EmbossingTextItem::allowsGeometryChange() const
{
    return TextItem::allowsGeometryChange() && !mIsOnSpine && !mIsStatic;
}

bool EmbossingTextItem::isResizable() const
{
    return Item::isResizable() && !mIsOnSpine && !mIsStatic;
}

QTextCharFormat EmbossingTextItem::charFormat() const
{
    QTextCharFormat format;
    // A value without a family (none resolved) leaves the toolkit's default font.
    format.setFont(mEmbossingFont.contains(AttributeValueKeys::fontfamily) ? mEmbossingFont.embossingFont()
                                                                           : QFont());
    // Without a project there is no colour choice to read, and the format carries no foreground.
    if (const Project *owner = project())
        format.setForeground(QBrush(owner->attribute(ProductAttribute::embossingColor).color()));
    return format;
}

void EmbossingTextItem::initFromNode(const QDomElement &element, SaveMode mode)
{
    InputValidatingTextItem::initFromNode(element, mode);
    // Only the id is known here, as the product's fonts are looked up later; a file without the
    // attribute gets the default id.
    mEmbossingFontId = element.attribute(kEmbossingFont, kDefaultFontId);
    mIsOnSpine = Storable::booleanFromText(element.attribute(kIsOnSpine, QStringLiteral("false")));
    mIsStatic = Storable::booleanFromText(element.attribute(kIsStatic, QStringLiteral("false")));
    // The lock is not read from an attribute here but follows from the two flags, so it must be
    // set after both.
    mGeometryLock = mIsOnSpine || mIsStatic;
}

void EmbossingTextItem::saveToNode(XmlElement &element, SaveMode mode)
{
    InputValidatingTextItem::saveToNode(element, mode);
    // The id follows every assigned font; an item not resolved yet keeps the id it was read with.
    element.setAttribute(kEmbossingFont, mEmbossingFontId);
    element.setAttribute(kIsStatic, mIsStatic ? QStringLiteral("1") : QStringLiteral("0"));
    element.setAttribute(kIsOnSpine, mIsOnSpine ? QStringLiteral("1") : QStringLiteral("0"));
}

void EmbossingTextItem::assignEmbossingFont(const AttributeValue &value)
{
    mEmbossingFont = value;
    mEmbossingFontId = value.id();
}

void EmbossingTextItem::moveToSpine(bool on)
{
    // The alignment changes only when the state does, but the placement below runs at every call
    // with true. Repeating the call therefore brings the item back to the spine text's current
    // place.
    if (on != mIsOnSpine) {
        setIsOnSpine(on);
        if (DefaultTextItemStyle *style = textItemStyle())
            style->setVAlignment(Qt::AlignVCenter);
    }
    if (mIsOnSpine)
        placeOnSpine();
    setGeometryLock(mIsOnSpine || mIsStatic);
}

void EmbossingTextItem::takeSpineGeometry(const MaterialCoverSheet *cover)
{
    if (const SpineTextItem *spine = cover ? cover->spineTextItem() : nullptr) {
        setRotation(spine->rotation());
        setPos(spine->pos());
        setSize(spine->size());
    }
}

void EmbossingTextItem::placeOnSpine()
{
    auto *cover = qobject_cast<MaterialCoverSheet *>(sheet());
    if (!cover)
        return;
    takeSpineGeometry(cover);
    bool found = false;
    const AttributeValue smaller = selectSpineFont(&found);
    // Goes through the undoable setter, and only if a smaller font was found. A further call then
    // finds nothing below the font taken, so the font does not change again.
    if (found)
        setEmbossingFont(smaller);
}

AttributeValue EmbossingTextItem::selectSpineFont(bool *found) const
{
    if (found)
        *found = false;
    AttributeValue candidate = mEmbossingFont;
    const Project *owner = project();
    if (!owner || !owner->product())
        return candidate;
    for (const AttributeValue &value : owner->product()->attributeValues(ProductAttribute::embossingFont)) {
        bool ok = false;
        bool candidateOk = false;
        const int display = entryInt(value, AttributeValueKeys::pointsizedisplay, &ok);
        // Read anew in each round because the candidate changes. From a current size of 24 and
        // offers of 18, 30 and 12 in one family, 18 is taken first, 30 is passed over and 12 is
        // returned. Among equal sizes the first stays. If the current font has no readable size,
        // nothing is taken.
        const int candidateDisplay = entryInt(candidate, AttributeValueKeys::pointsizedisplay, &candidateOk);
        if (value.value(AttributeValueKeys::fontfamily).toString() ==
                candidate.value(AttributeValueKeys::fontfamily).toString() &&
            ok && candidateOk && display < candidateDisplay) {
            candidate = value;
            if (found)
                *found = true;
        }
    }
    return candidate;
}

bool EmbossingTextItem::textOverlaps(const EmbossingTextItem *other) const
{
    if (!other)
        return false;
    // The first scene that is not a render scene decides alone. If either item lacks text graphics
    // there, the answer is false and no further scene is tried.
    for (auto it = graphicsCache().constBegin(); it != graphicsCache().constEnd(); ++it) {
        GraphicsScene *scene = it.key();
        if (!scene || scene->isRenderScene())
            continue;
        auto *mine = dynamic_cast<TextItemGraphics *>(it.value());
        auto *theirs = dynamic_cast<TextItemGraphics *>(other->cachedGraphics(scene));
        if (!mine || !theirs)
            return false;
        return mine->textOverlaps(theirs);
    }
    return false;
}

QGraphicsItem *EmbossingTextItem::createGraphics(GraphicsScene *scene)
{
    return adoptChildGraphics(new EmbossingTextItemGraphics(this, scene), scene);
}
