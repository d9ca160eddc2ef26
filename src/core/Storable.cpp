// Serialisation base: child protocol, value codecs, document framing and the class registry.
#include "core/Storable.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDomAttr>
#include <QDomCDATASection>
#include <QDomComment>
#include <QDomNamedNodeMap>
#include <QDomProcessingInstruction>
#include <QDomText>
#include <QHash>
#include <QLocale>
#include <QObject>
#include <QReadLocker>
#include <QReadWriteLock>
#include <QStringView>
#include <QThread>
#include <QWriteLocker>
#include <QXmlStreamReader>
#include <QtAlgorithms>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <typeinfo>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr char kPointText[] = "QPointF(";
constexpr char kSizeText[] = "QSizeF(";
constexpr char kRectText[] = "QRectF(";
const QString kPointPrefix = QStringLiteral("QPointF(");
const QString kSizePrefix = QStringLiteral("QSizeF(");
const QString kRectPrefix = QStringLiteral("QRectF(");
const QString kDeclarationData = QStringLiteral("version=\"1.0\" encoding=\"utf-8\"");

// Objects read through the child protocol on this thread, counted from the outermost reader.
thread_local int t_readDepth = 0;
// Element names the factory did not know, per thread.
thread_local int t_unknownClassNames = 0;

struct Registry
{
    QReadWriteLock lock;
    QHash<QString, Storable::Constructor> constructors;
};

Registry &registry()
{
    static Registry instance;
    return instance;
}

// Writes the shortest text that reads back to `value` in fixed notation into `buffer` and returns
// its length, or 0 where the toolkit's form is needed. Below 2^53 the standard library's shortest
// fixed form has the toolkit's digits; above it the standard writes the exact integer where the
// toolkit pads the shortest digits with zeros.
qsizetype standardFixedText(double value, char *buffer, qsizetype capacity)
{
    const double magnitude = std::fabs(value);
    if (!(magnitude >= 1e-4 && magnitude < 9007199254740992.0))
        return 0;
    const auto [end, error] = std::to_chars(buffer, buffer + capacity, value, std::chars_format::fixed);
    return error == std::errc() ? qsizetype(end - buffer) : 0;
}

// The shortest text that reads back to the same double, "." as decimal point. Fixed notation
// from 1e-4 up to below 1e17, scientific beyond; -0 keeps its sign.
QString numberText(double value)
{
    char buffer[48];
    if (const qsizetype length = standardFixedText(value, buffer, qsizetype(sizeof buffer)))
        return QString::fromLatin1(buffer, length);
    if (value == 0)
        return std::signbit(value) ? QStringLiteral("-0") : QStringLiteral("0");
    if (!std::isfinite(value))
        return QString::number(value);
    const double magnitude = std::fabs(value);
    if (magnitude >= 1e-4 && magnitude < 1e17)
        return QString::number(value, 'f', QLocale::FloatingPointShortest);
    return QString::number(value, 'e', QLocale::FloatingPointShortest);
}

// A stored point, size or rectangle: "<prefix>a, b, ...)" with the numbers of numberText, built
// in one piece.
QString compositeText(QLatin1StringView prefix, std::initializer_list<double> values)
{
    char buffer[256];
    qsizetype length = 0;
    std::memcpy(buffer, prefix.data(), size_t(prefix.size()));
    length += prefix.size();
    bool first = true;
    for (const double value : values) {
        if (!first) {
            buffer[length++] = ',';
            buffer[length++] = ' ';
        }
        first = false;
        qsizetype written = standardFixedText(value, buffer + length, 48);
        if (!written) {
            const QString text = numberText(value);
            for (const QChar c : text)
                buffer[length + written++] = char(c.unicode());
        }
        length += written;
    }
    buffer[length++] = ')';
    return QString::fromLatin1(buffer, length);
}

// One part of a point, size or rectangle text, read as the toolkit's C-locale number parser reads
// it; blanks around it are ignored, and a part that does not give a finite number counts as 0.
double partValue(const QList<QStringView> &parts, int index)
{
    if (index >= parts.size())
        return 0;
    const QStringView part = parts.at(index).trimmed();

    // Plain ASCII numbers take the fast standard parser; anything it does not take whole goes to
    // the toolkit's parser, which decides.
    char buffer[64];
    if (!part.isEmpty() && part.size() < qsizetype(sizeof buffer)) {
        qsizetype length = 0;
        for (const QChar c : part) {
            if (c.unicode() >= 0x80)
                break;
            buffer[length++] = char(c.unicode());
        }
        const char *begin = buffer;
        const char *end = buffer + length;
        if (length == part.size() && *begin == '+' && length > 1 && begin[1] != '+' && begin[1] != '-')
            ++begin;
        double value = 0;
        const auto [stop, error] = std::from_chars(begin, end, value);
        if (length == part.size() && error == std::errc() && stop == end)
            return std::isfinite(value) ? value : 0;
    }
    bool ok = false;
    const double value = part.toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0;
}

// The parts of a stored value: the prefix's length dropped (by position only) and the last
// character, then split at every ",".
QList<QStringView> valueParts(const QString &text, qsizetype prefixLength)
{
    QStringView body(text);
    if (body.size() <= prefixLength)
        return {QStringView()};
    body = body.mid(prefixLength);
    body.chop(1);
    return body.split(QLatin1Char(','));
}

constexpr bool isAsciiNameStart(char16_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

constexpr bool isAsciiNameChar(char16_t c)
{
    return isAsciiNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// The ASCII characters of names: kNameStart may begin a name, kNameChar continue it.
constexpr unsigned char kNameStart = 1;
constexpr unsigned char kNameChar = 2;
constexpr std::array<unsigned char, 128> kAsciiNameClasses = [] {
    std::array<unsigned char, 128> classes{};
    for (char16_t c = 0; c < 128; ++c)
        classes[c] = (isAsciiNameStart(c) ? kNameStart : 0) | (isAsciiNameChar(c) ? kNameChar : 0);
    return classes;
}();

// Whether the parser accepts a name that holds characters beyond ASCII or a colon.
bool isValidComplexName(QStringView name)
{
    const QString text = name.toString();
    QXmlStreamReader reader(QLatin1Char('<') + text + QLatin1String("/>"));
    reader.setNamespaceProcessing(false);
    bool started = false;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement)
            started = reader.qualifiedName() == text;
    }
    return started && !reader.hasError();
}

// Whether XML 1.0 accepts `name` as an element or attribute name. ASCII names are decided here;
// names with other characters or a colon only when the parser that reads them accepts them.
bool isValidName(QStringView name)
{
    if (name.isEmpty())
        return false;
    bool simple = true;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        if (c >= 0x80 || c == ':') {
            simple = false;
            continue;
        }
        if (!(kAsciiNameClasses[c] & (i == 0 ? kNameStart : kNameChar)))
            return false;
    }
    return simple || isValidComplexName(name);
}

// The number of leading characters from the blank up to below the surrogates: characters that
// XML accepts and that need no closer look.
qsizetype plainCharacterCount(const QChar *data, qsizetype size)
{
    qsizetype i = 0;
#if defined(__SSE2__)
    // Eight at a time: c - 0x20 below 0xD800 - 0x20 as unsigned numbers, compared with the sign
    // bit flipped.
    const __m128i blank = _mm_set1_epi16(0x20);
    const __m128i flip = _mm_set1_epi16(short(0x8000));
    const __m128i limit = _mm_set1_epi16(short((0xD800 - 0x20 - 1) ^ 0x8000));
    for (; i + 8 <= size; i += 8) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i));
        const __m128i shifted = _mm_xor_si128(_mm_sub_epi16(chunk, blank), flip);
        const int outside = _mm_movemask_epi8(_mm_cmpgt_epi16(shifted, limit));
        if (outside)
            return i + qCountTrailingZeroBits(uint(outside)) / 2;
    }
#endif
    for (; i < size; ++i) {
        if (char16_t(data[i].unicode() - 0x20) >= char16_t(0xD800 - 0x20))
            break;
    }
    return i;
}

// Whether `text` holds a character that XML 1.0 forbids (controls other than tab, line feed and
// carriage return, unpaired surrogates, U+FFFE and U+FFFF). Returns the index of the first one,
// or -1.
qsizetype firstForbiddenCharacter(const QString &text)
{
    const QChar *data = text.constData();
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        i += plainCharacterCount(data + i, size - i);
        if (i >= size)
            break;
        const char16_t u = data[i].unicode();
        if (u < 0x20) {
            if (u != 0x9 && u != 0xA && u != 0xD)
                return i;
        } else if (u >= 0xD800) {
            if (QChar::isHighSurrogate(u) && i + 1 < size && QChar::isLowSurrogate(data[i + 1].unicode())) {
                ++i;
                continue;
            }
            if (u < 0xE000 || u >= 0xFFFE)
                return i;
        }
    }
    return -1;
}

// `text` without the characters that XML forbids; sets `changed` when something was dropped.
QString xmlCharacters(const QString &text, bool *changed)
{
    const qsizetype first = firstForbiddenCharacter(text);
    *changed = first >= 0;
    if (first < 0)
        return text;
    QString out;
    out.reserve(text.size());
    out.append(QStringView(text).left(first));
    const QChar *data = text.constData();
    const qsizetype size = text.size();
    for (qsizetype i = first; i < size; ++i) {
        const char16_t u = data[i].unicode();
        if (u < 0x20) {
            if (u == 0x9 || u == 0xA || u == 0xD)
                out.append(data[i]);
        } else if (u >= 0xD800) {
            if (QChar::isHighSurrogate(u) && i + 1 < size && QChar::isLowSurrogate(data[i + 1].unicode())) {
                out.append(data[i]);
                out.append(data[++i]);
            } else if (u >= 0xE000 && u < 0xFFFE) {
                out.append(data[i]);
            }
        } else {
            out.append(data[i]);
        }
    }
    return out;
}

// The next node in document order after `node` and its descendants.
QDomNode nextSkippingChildren(QDomNode node)
{
    while (!node.isNull()) {
        const QDomNode sibling = node.nextSibling();
        if (!sibling.isNull())
            return sibling;
        node = node.parentNode();
    }
    return {};
}

void cleanAttributes(QDomElement &element)
{
    const QDomNamedNodeMap attributes = element.attributes();
    QStringList invalidNames;
    for (int i = 0; i < attributes.count(); ++i) {
        QDomAttr attribute = attributes.item(i).toAttr();
        if (!Storable::isValidXmlName(attribute.name())) {
            invalidNames << attribute.name();
            continue;
        }
        bool changed = false;
        const QString value = xmlCharacters(attribute.value(), &changed);
        if (changed)
            attribute.setValue(value);
    }
    for (const QString &name : std::as_const(invalidNames)) {
        qWarning() << "Storable::serializeDocument - attribute with invalid name left out:" << name;
        element.removeAttribute(name);
    }
}

// A CDATA section may not contain "]]>": the text is split after "]]" into further sections,
// which read back as the same text.
void cleanCDataSection(QDomCharacterData section)
{
    bool changed = false;
    QString data = xmlCharacters(section.data(), &changed);
    const QString terminator = QStringLiteral("]]>");
    qsizetype at = data.indexOf(terminator);
    if (at < 0) {
        if (changed)
            section.setData(data);
        return;
    }
    QDomNode parent = section.parentNode();
    QDomDocument document = section.ownerDocument();
    while (at >= 0) {
        parent.insertBefore(document.createCDATASection(data.left(at + 2)), section);
        data.remove(0, at + 2);
        at = data.indexOf(terminator);
    }
    section.setData(data);
}

void cleanComment(QDomCharacterData comment)
{
    bool changed = false;
    QString data = xmlCharacters(comment.data(), &changed);
    while (data.contains(QLatin1String("--"))) {
        data.replace(QLatin1String("--"), QLatin1String("- -"));
        changed = true;
    }
    if (data.endsWith(QLatin1Char('-'))) {
        data.append(QLatin1Char(' '));
        changed = true;
    }
    if (changed)
        comment.setData(data);
}

void cleanProcessingInstruction(QDomProcessingInstruction instruction)
{
    bool changed = false;
    QString data = xmlCharacters(instruction.data(), &changed);
    while (data.contains(QLatin1String("?>"))) {
        data.replace(QLatin1String("?>"), QLatin1String("? >"));
        changed = true;
    }
    if (changed)
        instruction.setData(data);
}

enum class DepthScan
{
    Within,
    TooDeep,
    Undecided, // entities of an internal subset may add elements: only the parser can tell
};

// The element nesting of a document, found without building anything: markup starts at every "<"
// outside comments, CDATA sections, processing instructions and quoted attribute values. Where
// the text is not well-formed the count may be off, but the parser then stops at that place.
DepthScan scanDepth(const QByteArray &data, int maximum, qsizetype *where)
{
    const char *text = data.constData();
    const qsizetype size = data.size();
    const auto startsWith = [&](qsizetype at, const char *prefix) {
        const qsizetype length = qsizetype(std::strlen(prefix));
        return at + length <= size && std::memcmp(text + at, prefix, size_t(length)) == 0;
    };
    const auto skipPast = [&](qsizetype from, const char *terminator) {
        const qsizetype at = data.indexOf(terminator, from);
        return at < 0 ? size : at + qsizetype(std::strlen(terminator));
    };
    // Index of the ">" that closes the markup at `from`, quoted values skipped; -1 when an
    // unquoted "[" comes first and `stopAtBracket` is set; `size` when there is none. The marks
    // are found with memchr rather than byte by byte, and the next place of each is kept until the
    // scan has passed it, so that the text is searched once for each of them.
    struct Mark
    {
        char c;
        qsizetype at = -1; // not searched yet
    };
    Mark close{'>'};
    Mark doubleQuote{'"'};
    Mark singleQuote{'\''};
    Mark bracket{'['};
    const auto nextOf = [&](Mark &mark, qsizetype from) {
        if (mark.at < from && mark.at < size) {
            const void *found = from < size ? std::memchr(text + from, mark.c, size_t(size - from)) : nullptr;
            mark.at = found ? qsizetype(static_cast<const char *>(found) - text) : size;
        }
        return mark.at;
    };
    const auto closingBracket = [&](qsizetype from, bool stopAtBracket) {
        for (;;) {
            const qsizetype end = nextOf(close, from);
            const qsizetype quote = std::min(nextOf(doubleQuote, from), nextOf(singleQuote, from));
            const qsizetype open = stopAtBracket ? nextOf(bracket, from) : size;
            const qsizetype first = std::min({end, quote, open});
            if (first >= size)
                return size;
            if (first == end)
                return end;
            if (first == open)
                return qsizetype(-1);
            Mark &sameQuote = text[quote] == '"' ? doubleQuote : singleQuote;
            const qsizetype closingQuote = nextOf(sameQuote, quote + 1);
            if (closingQuote >= size)
                return size;
            from = closingQuote + 1;
        }
    };

    int depth = 0;
    qsizetype i = 0;
    while (i < size) {
        const void *open = std::memchr(text + i, '<', size_t(size - i));
        if (!open)
            break;
        const qsizetype start = static_cast<const char *>(open) - text;
        i = start + 1;
        if (startsWith(i, "/")) {
            --depth;
            i = skipPast(i, ">");
        } else if (startsWith(i, "?")) {
            i = skipPast(i, "?>");
        } else if (startsWith(i, "!--")) {
            i = skipPast(i + 3, "-->");
        } else if (startsWith(i, "![CDATA[")) {
            i = skipPast(i + 8, "]]>");
        } else if (startsWith(i, "!")) {
            const qsizetype close = closingBracket(i, true);
            if (close < 0)
                return DepthScan::Undecided;
            i = close + 1;
        } else {
            const qsizetype close = closingBracket(i, false);
            if (close >= size)
                break;
            if (depth + 1 > maximum) {
                *where = start;
                return DepthScan::TooDeep;
            }
            if (text[close - 1] != '/')
                ++depth;
            i = close + 1;
        }
    }
    return DepthScan::Within;
}

// Hands a parse error to the optional out-parameters of the readers; always false.
bool reportParseError(const QString &message, qint64 line, qint64 column, QString *errorMessage,
                      int *errorLine, int *errorColumn)
{
    if (errorMessage)
        *errorMessage = message;
    if (errorLine)
        *errorLine = int(line);
    if (errorColumn)
        *errorColumn = int(column);
    return false;
}

} // namespace

Storable::~Storable() = default;

QString Storable::className() const
{
    // Whether a toolkit object stands behind this one, and where, depends only on the dynamic
    // type; both are found once per type and thread, and the name text is shared by every object
    // of the class.
    struct Slot
    {
        const std::type_info *type = nullptr;
        std::ptrdiff_t objectOffset = 0;
        bool isObject = false;
        const QMetaObject *meta = nullptr;
        QString name;
    };
    thread_local std::array<Slot, 16> known;
    thread_local size_t next = 0;
    const std::type_info *type = &typeid(*this);
    Slot *slot = nullptr;
    for (Slot &candidate : known) {
        if (candidate.type == type) {
            slot = &candidate;
            break;
        }
    }
    if (!slot) {
        slot = &known[next++ % known.size()];
        const QObject *object = dynamic_cast<const QObject *>(this);
        *slot = Slot();
        slot->type = type;
        slot->isObject = object != nullptr;
        if (object)
            slot->objectOffset =
                reinterpret_cast<const char *>(object) - reinterpret_cast<const char *>(this);
    }
    if (!slot->isObject)
        return {};
    const auto *object =
        reinterpret_cast<const QObject *>(reinterpret_cast<const char *>(this) + slot->objectOffset);
    const QMetaObject *meta = object->metaObject();
    if (!meta)
        return {};
    if (meta != slot->meta) {
        slot->name = QString::fromLatin1(meta->className());
        slot->meta = meta;
    }
    return slot->name;
}

void Storable::initDefaults() {}

bool Storable::initFromNodeNamedChild(const QString &, const QDomElement &, SaveMode)
{
    return false;
}

bool Storable::appendInitFromNodeStorableChild(Storable *child)
{
    qDebug() << "Storable::appendInitFromNodeStorableChild - unused child node object:"
             << (child ? child->className() : QString());
    return false;
}

void Storable::initChildrenFromNode(const QDomElement &element, SaveMode mode)
{
    const QList<QDomElement> children = childElements(element);
    if (children.isEmpty())
        return;
    // The reader itself is one level; its children would be the next.
    if (t_readDepth + 1 >= MaximumNestingDepth) {
        qWarning() << "Storable::initChildrenFromNode - objects nested deeper than" << MaximumNestingDepth
                   << "levels, children of" << element.tagName() << "skipped";
        return;
    }
    ++t_readDepth;
    struct DepthGuard
    {
        ~DepthGuard() { --t_readDepth; }
    } guard;

    for (const QDomElement &child : children) {
        const QString tagName = child.tagName();
        if (initFromNodeNamedChild(tagName, child, mode))
            continue;
        Storable *object = createFromClassName(tagName);
        if (!object)
            continue;
        // Whichever thread reads, the object's toolkit machinery belongs to the GUI thread.
        handToApplicationThread(object);
        object->initFromNode(child, mode);
        if (!appendInitFromNodeStorableChild(object))
            delete object;
    }
}

QString Storable::numberToText(double value)
{
    return numberText(value);
}

double Storable::numberFromText(const QString &text)
{
    return partValue({QStringView(text)}, 0);
}

bool Storable::booleanFromText(const QString &text)
{
    return !(text.isEmpty() || text == QLatin1String("0") ||
             text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0);
}

QList<QDomElement> Storable::childElements(const QDomNode &node)
{
    QList<QDomElement> elements;
    for (QDomElement child = node.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        elements.append(child);
    return elements;
}

XmlElement Storable::appendChildElement(const XmlElement &parent, const QString &tagName)
{
    return parent.appendChildElement(tagName);
}

XmlElement Storable::appendStorableElement(const XmlElement &parent, const Storable *object)
{
    if (!object)
        return {};
    return parent.appendChildElement(object->className());
}

void Storable::saveToChildElement(Storable *object, const XmlElement &parent, SaveMode mode)
{
    XmlElement element = appendStorableElement(parent, object);
    if (!element.isNull())
        object->saveToNode(element, mode);
}

QPointF Storable::loadPointFromElement(const QDomElement &element, const QString &key)
{
    const QString text = element.attribute(key);
    if (text.isEmpty())
        return QPointF(0, 0);
    const QList<QStringView> parts = valueParts(text, kPointPrefix.size());
    return QPointF(partValue(parts, 0), partValue(parts, 1));
}

void Storable::savePointToElement(const XmlElement &element, const QPointF &point, const QString &key)
{
    element.setAttribute(key, compositeText(QLatin1StringView(kPointText), {point.x(), point.y()}));
}

QSizeF Storable::loadSizeFromElement(const QDomElement &element, const QString &key)
{
    const QString text = element.attribute(key);
    if (text.isEmpty())
        return QSizeF(0, 0);
    const QList<QStringView> parts = valueParts(text, kSizePrefix.size());
    return QSizeF(partValue(parts, 0), partValue(parts, 1));
}

void Storable::saveSizeToElement(const XmlElement &element, const QSizeF &size, const QString &key)
{
    element.setAttribute(key, compositeText(QLatin1StringView(kSizeText), {size.width(), size.height()}));
}

QRectF Storable::loadRectFromElement(const QDomElement &element, const QString &key)
{
    const QString text = element.attribute(key);
    if (text.isEmpty())
        return QRectF(0, 0, 0, 0);
    const QList<QStringView> parts = valueParts(text, kRectPrefix.size());
    return QRectF(partValue(parts, 0), partValue(parts, 1), partValue(parts, 2), partValue(parts, 3));
}

void Storable::saveRectToElement(const XmlElement &element, const QRectF &rect, const QString &key)
{
    element.setAttribute(
        key, compositeText(QLatin1StringView(kRectText), {rect.x(), rect.y(), rect.width(), rect.height()}));
}

QColor Storable::loadColorFromElement(const QDomElement &element, const QString &key,
                                      const QColor &defaultColor)
{
    if (!element.hasAttribute(key))
        return defaultColor;
    bool ok = false;
    const uint argb = element.attribute(key).toUInt(&ok, 16);
    return QColor::fromRgba(ok ? argb : 0);
}

void Storable::saveColorToElement(const XmlElement &element, const QColor &color, const QString &key)
{
    element.setAttribute(key, QString::number(color.rgba(), 16));
}

QStringList Storable::loadStringListFromElement(const QDomNode &parent, const QString &key)
{
    QStringList list;
    const QDomElement listElement = parent.firstChildElement(key);
    if (listElement.isNull())
        return list;
    for (QDomNode node = listElement.firstChildElement(); !node.isNull(); node = node.nextSibling())
        list.append(node.isElement() ? node.toElement().text() : QString());
    return list;
}

void Storable::saveStringListToElement(const XmlElement &parent, const QStringList &list, const QString &key)
{
    if (list.isEmpty())
        return;
    const XmlElement listElement = parent.appendChildElement(key);
    if (listElement.isNull())
        return;
    for (const QString &value : list)
        listElement.appendChildElement(QStringLiteral("value")).appendText(value);
}

QByteArray Storable::toXmlData(SaveMode mode)
{
    const QString name = className();
    if (!isValidXmlName(name)) {
        qWarning() << "Storable::toXmlData - class name is no valid element name:" << name;
        return {};
    }
    XmlTree tree;
    tree.setDeclaration(kDeclarationData);
    tree.setDocumentTypeName(QStringLiteral("Storable"));
    XmlElement root = tree.createDocumentElement(name);
    saveToNode(root, mode);
    return tree.toByteArray(4);
}

bool Storable::initFromData(const QByteArray &data, SaveMode mode)
{
    QDomDocument document;
    QString message;
    int line = 0;
    int column = 0;
    if (!parseDocument(data, &document, &message, &line, &column)) {
        logReadError(message, line, column);
        return false;
    }
    initFromNode(document.documentElement(), mode);
    return true;
}

void Storable::logReadError(const QString &message, int line, int column)
{
    qInfo().noquote() << QStringLiteral("Error when reading document data %1 at line %2 column %3")
                             .arg(message)
                             .arg(line)
                             .arg(column);
}

QDomElement Storable::createDocumentRoot(QDomDocument &document)
{
    document.appendChild(document.createProcessingInstruction(QStringLiteral("xml"), kDeclarationData));
    QDomElement root = document.createElement(QStringLiteral("root"));
    document.appendChild(root);
    return root;
}

XmlElement Storable::createDocumentRoot(XmlTree &tree)
{
    tree.setDeclaration(kDeclarationData);
    return tree.createDocumentElement(QStringLiteral("root"));
}

void Storable::copyThroughClipboard(const Storable *source, Storable *target)
{
    XmlTree written;
    saveToChildElement(const_cast<Storable *>(source), createDocumentRoot(written), Clipboard);
    const QDomDocument document = written.toDomDocument();
    target->initFromNode(document.documentElement().firstChildElement(), Clipboard);
}

void Storable::handToApplicationThread(Storable *object)
{
    QObject *qobject = dynamic_cast<QObject *>(object);
    const QCoreApplication *app = QCoreApplication::instance();
    if (qobject && app && qobject->thread() != app->thread() && qobject->thread() == QThread::currentThread())
        qobject->moveToThread(app->thread());
}

QByteArray Storable::serializeDocument(QDomDocument &document, int indent)
{
    const QDomElement documentElement = document.documentElement();
    if (!documentElement.isNull() && !isValidXmlName(documentElement.tagName())) {
        qWarning() << "Storable::serializeDocument - invalid name of the document element:"
                   << documentElement.tagName();
        return {};
    }

    QDomNode node = document.firstChild();
    while (!node.isNull()) {
        switch (node.nodeType()) {
        case QDomNode::ElementNode: {
            QDomElement element = node.toElement();
            if (!isValidXmlName(element.tagName())) {
                qWarning() << "Storable::serializeDocument - element with invalid name left out:"
                           << element.tagName();
                const QDomNode next = nextSkippingChildren(node);
                node.parentNode().removeChild(node);
                node = next;
                continue;
            }
            cleanAttributes(element);
            break;
        }
        case QDomNode::TextNode: {
            QDomText text = node.toText();
            bool changed = false;
            const QString data = xmlCharacters(text.data(), &changed);
            if (changed)
                text.setData(data);
            break;
        }
        case QDomNode::CDATASectionNode:
            cleanCDataSection(node.toCDATASection());
            break;
        case QDomNode::CommentNode:
            cleanComment(node.toComment());
            break;
        case QDomNode::ProcessingInstructionNode:
            cleanProcessingInstruction(node.toProcessingInstruction());
            break;
        default:
            break;
        }
        const QDomNode child = node.firstChild();
        node = child.isNull() ? nextSkippingChildren(node) : child;
    }
    return document.toByteArray(indent);
}

bool Storable::parseDocument(const QByteArray &data, QDomDocument *document, QString *errorMessage,
                             int *errorLine, int *errorColumn)
{
    const auto fail = [&](const QString &message, qint64 line, qint64 column) {
        return reportParseError(message, line, column, errorMessage, errorLine, errorColumn);
    };

    const QString text = QString::fromUtf8(data);
    const QString tooDeep = QStringLiteral("Elements nested deeper than %1 levels.").arg(MaximumNestingDepth);

    // The DOM parser slows down with every level of nesting; deep documents are refused before
    // it sees them.
    qsizetype where = 0;
    const DepthScan scan = scanDepth(data, MaximumNestingDepth, &where);
    if (scan == DepthScan::TooDeep) {
        const QByteArrayView before = QByteArrayView(data).first(where);
        const qsizetype lineStart = before.lastIndexOf('\n') + 1;
        return fail(tooDeep, before.count('\n') + 1, where - lineStart + 1);
    }
    if (scan == DepthScan::Undecided) {
        QXmlStreamReader reader(text);
        reader.setNamespaceProcessing(false);
        int depth = 0;
        while (!reader.atEnd()) {
            const QXmlStreamReader::TokenType token = reader.readNext();
            if (token == QXmlStreamReader::StartElement) {
                if (++depth > MaximumNestingDepth)
                    return fail(tooDeep, reader.lineNumber(), reader.columnNumber());
            } else if (token == QXmlStreamReader::EndElement) {
                --depth;
            }
        }
        if (reader.hasError())
            return fail(reader.errorString(), reader.lineNumber(), reader.columnNumber());
    }

    // Without a document to fill, the bytes are only checked: the DOM parser reads through the
    // toolkit's stream reader, so a clean pass of that reader is its answer, without the tree.
    if (!document) {
        if (scan == DepthScan::Undecided)
            return true; // read in full above
        QXmlStreamReader reader(text);
        reader.setNamespaceProcessing(false);
        while (!reader.atEnd())
            reader.readNext();
        if (reader.hasError())
            return fail(reader.errorString(), reader.lineNumber(), reader.columnNumber());
        return true;
    }

    QDomDocument parsed;
    QString message;
    int line = 0;
    int column = 0;
    if (!parsed.setContent(text, false, &message, &line, &column))
        return fail(message, line, column);
    *document = parsed;
    return true;
}

bool Storable::readDocumentInParts(const QByteArray &data,
                                   const std::function<bool(const QDomElement &)> &begin,
                                   const ElementReader &child, const ElementReader &end,
                                   QString *errorMessage, int *errorLine, int *errorColumn)
{
    qsizetype where = 0;
    const DepthScan scan = scanDepth(data, MaximumNestingDepth, &where);
    if (scan == DepthScan::Undecided) {
        QDomDocument document;
        if (!parseDocument(data, &document, errorMessage, errorLine, errorColumn))
            return false;
        const QDomElement root = document.documentElement();
        if (!begin(root))
            return true;
        for (QDomElement element = root.firstChildElement(); !element.isNull();
             element = element.nextSiblingElement())
            child(element);
        end(root);
        return true;
    }

    if (scan == DepthScan::TooDeep)
        return parseDocument(data, nullptr, errorMessage, errorLine, errorColumn); // its message

    // Without an internal subset every element stands in the text as written. One pass of the
    // stream reader checks the whole text (a document that does not parse changes nothing) and
    // finds the start tag of the document element and the text of each child, which are then
    // parsed on their own. After a start or end tag the reader's offset stands right behind it; a
    // start tag begins at the last "<" before that, since attribute values cannot hold one.
    const auto report = [&](const QString &message, qint64 line, qint64 column) {
        return reportParseError(message, line, column, errorMessage, errorLine, errorColumn);
    };
    const QString text = QString::fromUtf8(data);
    QString rootTag;
    std::vector<std::pair<qsizetype, qsizetype>> parts;
    {
        QXmlStreamReader reader(text);
        reader.setNamespaceProcessing(false);
        qsizetype childStart = 0;
        int depth = 0;
        while (!reader.atEnd()) {
            const QXmlStreamReader::TokenType token = reader.readNext();
            if (token == QXmlStreamReader::StartElement) {
                ++depth;
                const qsizetype tagStart = text.lastIndexOf(QLatin1Char('<'), reader.characterOffset() - 1);
                if (depth == 1) {
                    rootTag = text.mid(tagStart, reader.characterOffset() - tagStart);
                    if (!rootTag.endsWith(QLatin1String("/>")))
                        rootTag += QLatin1String("</") + reader.qualifiedName().toString() + QLatin1Char('>');
                } else if (depth == 2) {
                    childStart = tagStart;
                }
            } else if (token == QXmlStreamReader::EndElement) {
                if (depth == 2)
                    parts.emplace_back(childStart, reader.characterOffset() - childStart);
                --depth;
            }
        }
        if (reader.hasError())
            return report(reader.errorString(), reader.lineNumber(), reader.columnNumber());
    }
    const auto parsePart = [&](const QString &part, QDomDocument *document) {
        QString message;
        int line = 0;
        int column = 0;
        return document->setContent(part, false, &message, &line, &column) || report(message, line, column);
    };
    QDomDocument rootDocument;
    if (!parsePart(rootTag, &rootDocument))
        return false;
    const QDomElement root = rootDocument.documentElement();
    if (!begin(root))
        return true;
    for (const auto &[start, length] : parts) {
        QDomDocument part;
        if (!parsePart(text.mid(start, length), &part))
            return false;
        child(part.documentElement());
    }
    end(root);
    return true;
}

QDomElement Storable::createAttributeDocument(const QMap<QString, QVariant> &attributes,
                                              const QString &tagName)
{
    QDomDocument document;
    QDomElement root = document.createElement(tagName.isEmpty() ? QStringLiteral("root") : tagName);
    document.appendChild(root);
    for (auto it = attributes.cbegin(); it != attributes.cend(); ++it)
        root.setAttribute(it.key(), it.value().toString());
    return root;
}

QMap<QString, QVariant> Storable::attributesToMap(const QDomElement &element)
{
    QMap<QString, QVariant> map;
    const QDomNamedNodeMap attributes = element.attributes();
    for (int i = 0; i < attributes.count(); ++i) {
        const QDomAttr attribute = attributes.item(i).toAttr();
        map.insert(attribute.name(), attribute.value());
    }
    return map;
}

Storable *Storable::createFromClassName(const QString &name)
{
    Constructor constructor = nullptr;
    {
        Registry &r = registry();
        QReadLocker lock(&r.lock);
        constructor = r.constructors.value(name, nullptr);
    }
    if (!constructor) {
        qDebug() << "Unknown Model class:" << name;
        ++t_unknownClassNames;
        return nullptr;
    }
    return constructor();
}

int Storable::unknownClassNameCount()
{
    return t_unknownClassNames;
}

bool Storable::registerConstructor(const QString &name, Constructor constructor)
{
    if (!constructor || !isValidXmlName(name)) {
        qWarning() << "Storable::registerConstructor - refused:" << name;
        return false;
    }
    Registry &r = registry();
    QWriteLocker lock(&r.lock);
    if (r.constructors.contains(name)) {
        qWarning() << "Storable::registerConstructor - name registered already:" << name;
        return false;
    }
    r.constructors.insert(name, constructor);
    return true;
}

QStringList Storable::registeredClassNames()
{
    Registry &r = registry();
    QReadLocker lock(&r.lock);
    QStringList names = r.constructors.keys();
    std::sort(names.begin(), names.end());
    return names;
}

bool Storable::isValidXmlName(const QString &name)
{
    return isValidName(name);
}
