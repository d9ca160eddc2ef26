// The document that persisted objects write themselves into: elements with attributes in the
// order they were set, texts and CDATA sections, written as UTF-8 the way the DOM writer writes
// them. Much lighter than a DOM document, which the writers never read back.
#pragma once

#include <QByteArray>
#include <QDomDocument>
#include <QList>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

class XmlTree;

// A handle to an element of an XmlTree, copied freely; it stays valid as long as its tree. A null
// handle (of no tree) ignores every change and answers with empty values.
class XmlElement
{
public:
    XmlElement() = default;

    bool isNull() const { return !m_tree; }
    QString tagName() const;

    // Sets or replaces an attribute. Numbers are written as the DOM element writes them.
    void setAttribute(const QString &name, const QString &value) const;
    void setAttribute(const QString &name, qlonglong value) const;
    void setAttribute(const QString &name, qulonglong value) const;
    void setAttribute(const QString &name, int value) const { setAttribute(name, qlonglong(value)); }
    void setAttribute(const QString &name, uint value) const { setAttribute(name, qulonglong(value)); }
    void setAttribute(const QString &name, float value) const;
    void setAttribute(const QString &name, double value) const;
    QString attribute(const QString &name, const QString &defaultValue = QString()) const;
    bool hasAttribute(const QString &name) const;
    void removeAttribute(const QString &name) const;
    // Names and values in the order they were first set.
    QList<std::pair<QString, QString>> attributes() const;

    // A new last child element; a null handle (and a warning) for a name that is no XML name.
    XmlElement appendChildElement(const QString &tagName) const;
    void appendText(const QString &text) const;
    void appendCDataSection(const QString &text) const;
    // A new last child element: a copy of the DOM element with its attributes, child elements,
    // texts and CDATA sections (comments and processing instructions are left out).
    XmlElement appendCopy(const QDomElement &element) const;

    // The tree holding the element.
    XmlTree *tree() const { return m_tree; }

private:
    friend class XmlTree;
    XmlElement(XmlTree *tree, int index) : m_tree(tree), m_index(index) {}

    XmlTree *m_tree = nullptr;
    int m_index = -1;
};

class XmlTree
{
public:
    XmlTree();
    ~XmlTree();
    XmlTree(const XmlTree &) = delete;
    XmlTree &operator=(const XmlTree &) = delete;

    // The XML declaration and a document type written before the document element (the document
    // type only when given a name).
    void setDeclaration(const QString &data);
    void setDocumentTypeName(const QString &name);
    // Creates the document element (once; later calls return the one created first). Null for a
    // name that is no XML name.
    XmlElement createDocumentElement(const QString &tagName);
    XmlElement documentElement();

    // The document as UTF-8 text that always parses again, the way QDomDocument::toByteArray
    // writes it with `indent` spaces per level (-1: no line breaks): characters that XML forbids
    // are dropped from values and texts, "]]>" is split across two CDATA sections, and an
    // attribute whose name is no XML name is left out (with a warning).
    QByteArray toByteArray(int indent) const;
    // The same document as a DOM, for readers that take one (copies made by writing and reading).
    QDomDocument toDomDocument() const;

private:
    friend class XmlElement;
    struct Node;
    enum class Kind : unsigned char;

    int appendNode(int parent, Kind kind, const QString &text);
    void writeNode(QByteArray &out, int index, int depth, int indent) const;
    void appendDomNode(QDomDocument &document, QDomNode &parent, int index) const;

    std::vector<Node> m_nodes;
    QString m_declaration;
    QString m_documentTypeName;
    int m_documentElement = -1;
};
