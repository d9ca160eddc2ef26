// The written document of persisted objects and its UTF-8 writer.
#include "core/XmlTree.h"

#include "core/Storable.h"

#include <QDebug>

enum class XmlTree::Kind : unsigned char
{
    Element,
    Text,
    CDataSection,
};

struct XmlTree::Node
{
    Kind kind = Kind::Element;
    QString text; // the tag name of an element, the data of a text or section
    std::vector<std::pair<QString, QString>> attributes;
    int firstChild = -1;
    int lastChild = -1;
    int next = -1;
    int previous = -1;
    int parent = -1;
};

namespace {

enum Escape : unsigned
{
    EscapeQuotes = 1,  // '"'
    EscapeBreaks = 2,  // line feeds and tabs, so that attribute values keep them
    EscapeReturns = 4, // carriage returns
    Raw = 8,           // nothing escaped (the data of a CDATA section)
};

// Appends `text` as UTF-8, dropping the characters XML forbids and escaping what the DOM writer
// escapes: "<", "&", ">" after "]]", and by `escapes` quotes, line breaks, tabs and returns.
void appendEscaped(QByteArray &out, QStringView text, unsigned escapes)
{
    const char16_t *data = text.utf16();
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = data[i];
        if (c < 0x80) {
            if (escapes & Raw) {
                if (c >= 0x20 || c == u'\t' || c == u'\n' || c == u'\r')
                    out.append(char(c));
                continue;
            }
            switch (c) {
            case u'<':
                out.append("&lt;", 4);
                continue;
            case u'&':
                out.append("&amp;", 5);
                continue;
            case u'>':
                // What was written counts: a dropped character between "]]" and ">" must not
                // leave a terminator.
                if (out.endsWith("]]"))
                    out.append("&gt;", 4);
                else
                    out.append('>');
                continue;
            case u'"':
                if (escapes & EscapeQuotes)
                    out.append("&quot;", 6);
                else
                    out.append('"');
                continue;
            case u'\n':
                if (escapes & EscapeBreaks)
                    out.append("&#xa;", 5);
                else
                    out.append('\n');
                continue;
            case u'\t':
                if (escapes & EscapeBreaks)
                    out.append("&#x9;", 5);
                else
                    out.append('\t');
                continue;
            case u'\r':
                if (escapes & (EscapeBreaks | EscapeReturns))
                    out.append("&#xd;", 5);
                else
                    out.append('\r');
                continue;
            default:
                if (c >= 0x20)
                    out.append(char(c));
                continue; // other controls are forbidden
            }
        }
        if (c < 0x800) {
            out.append(char(0xC0 | (c >> 6)));
            out.append(char(0x80 | (c & 0x3F)));
            continue;
        }
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 < size && QChar::isLowSurrogate(data[i + 1])) {
                const char32_t u = QChar::surrogateToUcs4(c, data[++i]);
                out.append(char(0xF0 | (u >> 18)));
                out.append(char(0x80 | ((u >> 12) & 0x3F)));
                out.append(char(0x80 | ((u >> 6) & 0x3F)));
                out.append(char(0x80 | (u & 0x3F)));
            }
            continue; // an unpaired surrogate is forbidden
        }
        if (QChar::isLowSurrogate(c) || c >= 0xFFFE)
            continue;
        out.append(char(0xE0 | (c >> 12)));
        out.append(char(0x80 | ((c >> 6) & 0x3F)));
        out.append(char(0x80 | (c & 0x3F)));
    }
}

void appendIndent(QByteArray &out, int depth, int indent)
{
    if (indent > 0 && depth > 0)
        out.append(qsizetype(depth) * indent, ' ');
}

} // namespace

// ---- XmlElement

QString XmlElement::tagName() const
{
    return m_tree ? m_tree->m_nodes[size_t(m_index)].text : QString();
}

void XmlElement::setAttribute(const QString &name, const QString &value) const
{
    if (!m_tree)
        return;
    auto &attributes = m_tree->m_nodes[size_t(m_index)].attributes;
    for (auto &attribute : attributes) {
        if (attribute.first == name) {
            attribute.second = value;
            return;
        }
    }
    attributes.emplace_back(name, value);
}

void XmlElement::setAttribute(const QString &name, qlonglong value) const
{
    setAttribute(name, QString::number(value));
}

void XmlElement::setAttribute(const QString &name, qulonglong value) const
{
    setAttribute(name, QString::number(value));
}

void XmlElement::setAttribute(const QString &name, float value) const
{
    setAttribute(name, QString::number(value, 'g', 8));
}

void XmlElement::setAttribute(const QString &name, double value) const
{
    setAttribute(name, QString::number(value, 'g', 17));
}

QString XmlElement::attribute(const QString &name, const QString &defaultValue) const
{
    if (!m_tree)
        return defaultValue;
    for (const auto &attribute : m_tree->m_nodes[size_t(m_index)].attributes) {
        if (attribute.first == name)
            return attribute.second;
    }
    return defaultValue;
}

bool XmlElement::hasAttribute(const QString &name) const
{
    if (!m_tree)
        return false;
    for (const auto &attribute : m_tree->m_nodes[size_t(m_index)].attributes) {
        if (attribute.first == name)
            return true;
    }
    return false;
}

void XmlElement::removeAttribute(const QString &name) const
{
    if (!m_tree)
        return;
    auto &attributes = m_tree->m_nodes[size_t(m_index)].attributes;
    for (auto it = attributes.begin(); it != attributes.end(); ++it) {
        if (it->first == name) {
            attributes.erase(it);
            return;
        }
    }
}

QList<std::pair<QString, QString>> XmlElement::attributes() const
{
    if (!m_tree)
        return {};
    const auto &attributes = m_tree->m_nodes[size_t(m_index)].attributes;
    return QList<std::pair<QString, QString>>(attributes.cbegin(), attributes.cend());
}

XmlElement XmlElement::appendChildElement(const QString &tagName) const
{
    if (!m_tree)
        return {};
    if (!Storable::isValidXmlName(tagName)) {
        qWarning() << "Storable::appendChildElement - invalid element name refused:" << tagName;
        return {};
    }
    return XmlElement(m_tree, m_tree->appendNode(m_index, XmlTree::Kind::Element, tagName));
}

void XmlElement::appendText(const QString &text) const
{
    if (m_tree)
        m_tree->appendNode(m_index, XmlTree::Kind::Text, text);
}

void XmlElement::appendCDataSection(const QString &text) const
{
    if (m_tree)
        m_tree->appendNode(m_index, XmlTree::Kind::CDataSection, text);
}

XmlElement XmlElement::appendCopy(const QDomElement &element) const
{
    const XmlElement copy = appendChildElement(element.tagName());
    if (copy.isNull())
        return copy;
    const QDomNamedNodeMap attributes = element.attributes();
    for (int i = 0; i < attributes.count(); ++i) {
        const QDomAttr attribute = attributes.item(i).toAttr();
        copy.setAttribute(attribute.name(), attribute.value());
    }
    for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.isElement())
            copy.appendCopy(child.toElement());
        else if (child.isCDATASection())
            copy.appendCDataSection(child.toCDATASection().data());
        else if (child.isText())
            copy.appendText(child.toText().data());
    }
    return copy;
}

// ---- XmlTree

XmlTree::XmlTree()
{
    m_nodes.reserve(256);
}

XmlTree::~XmlTree() = default;

void XmlTree::setDeclaration(const QString &data)
{
    m_declaration = data;
}

void XmlTree::setDocumentTypeName(const QString &name)
{
    m_documentTypeName = name;
}

XmlElement XmlTree::createDocumentElement(const QString &tagName)
{
    if (m_documentElement < 0) {
        if (!Storable::isValidXmlName(tagName)) {
            qWarning() << "XmlTree::createDocumentElement - invalid name of the document element:" << tagName;
            return {};
        }
        m_documentElement = appendNode(-1, Kind::Element, tagName);
    }
    return XmlElement(this, m_documentElement);
}

XmlElement XmlTree::documentElement()
{
    return m_documentElement < 0 ? XmlElement() : XmlElement(this, m_documentElement);
}

int XmlTree::appendNode(int parent, Kind kind, const QString &text)
{
    const int index = int(m_nodes.size());
    Node node;
    node.kind = kind;
    node.text = text;
    node.parent = parent;
    if (parent >= 0) {
        Node &owner = m_nodes[size_t(parent)];
        node.previous = owner.lastChild;
        if (owner.lastChild >= 0)
            m_nodes[size_t(owner.lastChild)].next = index;
        else
            owner.firstChild = index;
        owner.lastChild = index;
    }
    m_nodes.push_back(std::move(node));
    return index;
}

QByteArray XmlTree::toByteArray(int indent) const
{
    QByteArray out;
    out.reserve(qsizetype(m_nodes.size()) * 96 + 128);
    if (!m_declaration.isNull()) {
        out.append("<?xml ");
        appendEscaped(out, m_declaration, 0);
        out.append("?>\n");
    }
    if (!m_documentTypeName.isEmpty()) {
        out.append("<!DOCTYPE ");
        appendEscaped(out, m_documentTypeName, 0);
        out.append(">\n");
    }
    if (m_documentElement >= 0)
        writeNode(out, m_documentElement, 0, indent);
    return out;
}

// Line breaks and indentation as the DOM writer places them: none next to a text or section.
void XmlTree::writeNode(QByteArray &out, int index, int depth, int indent) const
{
    const Node &node = m_nodes[size_t(index)];
    const auto isText = [this](int at) { return at >= 0 && m_nodes[size_t(at)].kind != Kind::Element; };
    switch (node.kind) {
    case Kind::Text:
        appendEscaped(out, node.text, EscapeReturns);
        return;
    case Kind::CDataSection: {
        // "]]>" cannot stand in a section: the text is split after "]]" into further sections,
        // which read back as the same text.
        out.append("<![CDATA[");
        // Encoded first, without the characters XML forbids: the split works on what is written.
        QByteArray data;
        appendEscaped(data, node.text, Raw);
        data.replace("]]>", "]]]]><![CDATA[>");
        out.append(data);
        out.append("]]>");
        return;
    }
    case Kind::Element:
        break;
    }
    if (!isText(node.previous))
        appendIndent(out, depth, indent);
    out.append('<');
    appendEscaped(out, node.text, 0);
    for (const auto &attribute : node.attributes) {
        if (!Storable::isValidXmlName(attribute.first)) {
            qWarning() << "XmlTree::toByteArray - attribute with invalid name left out:" << attribute.first;
            continue;
        }
        out.append(' ');
        appendEscaped(out, attribute.first, 0);
        out.append("=\"", 2);
        appendEscaped(out, attribute.second, EscapeQuotes | EscapeBreaks);
        out.append('"');
    }
    if (node.firstChild >= 0) {
        out.append('>');
        if (!isText(node.firstChild) && indent != -1)
            out.append('\n');
        for (int child = node.firstChild; child >= 0; child = m_nodes[size_t(child)].next)
            writeNode(out, child, depth + 1, indent);
        if (!isText(node.lastChild))
            appendIndent(out, depth, indent);
        out.append("</", 2);
        appendEscaped(out, node.text, 0);
        out.append('>');
    } else {
        out.append("/>", 2);
    }
    if (!isText(node.next) && indent != -1)
        out.append('\n');
}

QDomDocument XmlTree::toDomDocument() const
{
    QDomDocument document(m_documentTypeName);
    if (!m_declaration.isNull())
        document.appendChild(document.createProcessingInstruction(QStringLiteral("xml"), m_declaration));
    if (m_documentElement >= 0)
        appendDomNode(document, document, m_documentElement);
    return document;
}

void XmlTree::appendDomNode(QDomDocument &document, QDomNode &parent, int index) const
{
    const Node &node = m_nodes[size_t(index)];
    switch (node.kind) {
    case Kind::Text:
        parent.appendChild(document.createTextNode(node.text));
        return;
    case Kind::CDataSection:
        parent.appendChild(document.createCDATASection(node.text));
        return;
    case Kind::Element:
        break;
    }
    QDomElement element = document.createElement(node.text);
    for (const auto &attribute : node.attributes)
        element.setAttribute(attribute.first, attribute.second);
    parent.appendChild(element);
    for (int child = node.firstChild; child >= 0; child = m_nodes[size_t(child)].next)
        appendDomNode(document, element, child);
}
