// Interface of every persisted object: it writes itself into an XML element and reads itself back.
// Also holds the value codecs, the document framing and the registry that creates objects by
// element name. The registry knows no concrete class; the model registers its classes at start-up.
#pragma once

#include "core/XmlTree.h"

#include <QByteArray>
#include <QColor>
#include <QDomDocument>
#include <QDomElement>
#include <QDomNode>
#include <QList>
#include <QMap>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class Storable
{
public:
    // How a tree is written or read; passed unchanged from a parent to its children.
    enum SaveMode
    {
        File = 0,      // project, theme-pack and cart files
        Clipboard = 1, // copies on the application clipboard
    };

    // Creates a new, empty object of a registered class (no parent, defaults not initialised).
    using Constructor = Storable *(*)();

    // Deepest nesting that a reader accepts: element levels of a document read from bytes, and
    // levels of objects read through the child protocol.
    static constexpr int MaximumNestingDepth = 100;

    virtual ~Storable();

    // The element name: the class name of the most-derived toolkit object, empty for others.
    virtual QString className() const;
    // Default values of an object created new (not of one that is read next). Does nothing here.
    virtual void initDefaults();
    virtual void initFromNode(const QDomElement &element, SaveMode mode) = 0;
    // `element` was created by the caller and is named after className().
    virtual void saveToNode(XmlElement &element, SaveMode mode) = 0;
    // A child stored under a fixed tag name is read here; true when it was consumed.
    virtual bool initFromNodeNamedChild(const QString &tagName, const QDomElement &child, SaveMode mode);
    // Offered every object read from a child element; true when the reader keeps (owns) it.
    // Here nothing is adopted: a debug line is written and false returned.
    virtual bool appendInitFromNodeStorableChild(Storable *child);

    // Reads the child elements of `element`: each is offered to initFromNodeNamedChild, else the
    // object named by its tag is created, moved to the application's thread, read and offered to
    // appendInitFromNodeStorableChild; an object nobody keeps is deleted, an unknown tag skipped.
    void initChildrenFromNode(const QDomElement &element, SaveMode mode);

    // Child elements.
    static QList<QDomElement> childElements(const QDomNode &node);
    // A new last child element of `parent`; a null element (and a warning) for a tag name that is
    // not a valid XML name, a null element for a null parent. Callers skip a null element.
    static XmlElement appendChildElement(const XmlElement &parent, const QString &tagName);
    static XmlElement appendStorableElement(const XmlElement &parent, const Storable *object);
    static void saveToChildElement(Storable *object, const XmlElement &parent, SaveMode mode);

    // Value codecs: one attribute named `key` of `element`.
    static QPointF loadPointFromElement(const QDomElement &element, const QString &key);
    static void savePointToElement(const XmlElement &element, const QPointF &point, const QString &key);
    static QSizeF loadSizeFromElement(const QDomElement &element, const QString &key);
    static void saveSizeToElement(const XmlElement &element, const QSizeF &size, const QString &key);
    static QRectF loadRectFromElement(const QDomElement &element, const QString &key);
    static void saveRectToElement(const XmlElement &element, const QRectF &rect, const QString &key);
    static QColor loadColorFromElement(const QDomElement &element, const QString &key,
                                       const QColor &defaultColor);
    static void saveColorToElement(const XmlElement &element, const QColor &color, const QString &key);
    // Numbers: the shortest text that reads back to the same double ("." as decimal point), and
    // the number of a text, 0 for one that does not give a finite number ("abc", "nan", "1e400").
    static QString numberToText(double value);
    static double numberFromText(const QString &text);
    // A flag of a single attribute: empty, "0" and "false" in any letter case are false, any other
    // text is true.
    static bool booleanFromText(const QString &text);
    // A string list is a child element named `key` holding one "value" element per string.
    static QStringList loadStringListFromElement(const QDomNode &parent, const QString &key);
    static void saveStringListToElement(const XmlElement &parent, const QStringList &list,
                                        const QString &key);

    // Whole documents. toXmlData gives empty bytes when the object cannot be written.
    QByteArray toXmlData(SaveMode mode);
    // False (with an info line) when the bytes do not parse; the object is then left unchanged.
    virtual bool initFromData(const QByteArray &data, SaveMode mode);
    // Adds the XML declaration and an element "root" to an empty document; returns "root".
    static QDomElement createDocumentRoot(QDomDocument &document);
    // The same for a document being written; returns "root".
    static XmlElement createDocumentRoot(XmlTree &tree);
    // Reads `target` from what `source` writes in clipboard mode, under such a root: a copy.
    static void copyThroughClipboard(const Storable *source, Storable *target);
    // A deep copy of `source`: a new object of its class made by the factory, moved to the GUI
    // thread whichever thread asks, and read through copyThroughClipboard; owned by the caller.
    // Null for a null source and when the factory makes no T of the source's class name.
    template <class T> static T *createCopy(const T *source)
    {
        if (!source)
            return nullptr;
        T *copy = createOfClass<T>(source->className());
        if (!copy)
            return nullptr;
        handToApplicationThread(copy);
        copyThroughClipboard(source, copy);
        return copy;
    }

    // Serialises a document as UTF-8 so that it always parses again: characters that XML forbids
    // are dropped from attribute values, texts and comments, "]]>" is split across two CDATA
    // sections, and elements and attributes with invalid names are left out (with a warning).
    // Empty bytes when the document element itself has an invalid name.
    static QByteArray serializeDocument(QDomDocument &document, int indent);
    // Parses bytes the way initFromData does (UTF-8 with replacement characters, no namespace
    // processing, the parser's entity-expansion limit, at most MaximumNestingDepth element
    // levels). On failure returns false and, when given, sets the parser's message and position.
    // Without a document the bytes are only checked (no tree is built).
    static bool parseDocument(const QByteArray &data, QDomDocument *document, QString *errorMessage = nullptr,
                              int *errorLine = nullptr, int *errorColumn = nullptr);

    // Reads a document one child of its document element at a time, so that only the child being
    // read is held as a DOM: `begin` gets the document element without its children (false ends
    // the reading there), `child` every child element in document order, `end` the document
    // element without its children. The bytes are checked in full first, as parseDocument checks
    // them; on failure nothing is called and the message and position are set. A document with an
    // internal DTD subset, whose entities may add elements, is parsed as one DOM instead.
    using ElementReader = std::function<void(const QDomElement &element)>;
    static bool readDocumentInParts(const QByteArray &data,
                                    const std::function<bool(const QDomElement &)> &begin,
                                    const ElementReader &child, const ElementReader &end,
                                    QString *errorMessage = nullptr, int *errorLine = nullptr,
                                    int *errorColumn = nullptr);
    // The info line of a document that does not parse.
    static void logReadError(const QString &message, int line, int column);

    // Attribute documents of the settings store.
    static QDomElement createAttributeDocument(const QMap<QString, QVariant> &attributes,
                                               const QString &tagName = QStringLiteral("root"));
    static QMap<QString, QVariant> attributesToMap(const QDomElement &element);

    // The model class factory: a new object of the class registered under exactly `name`, owned
    // by the caller; null and a debug line for an unknown name.
    static Storable *createFromClassName(const QString &name);
    // The same, kept only when it is a T: any other object is deleted at once and null returned.
    template <class T> static T *createOfClass(const QString &name)
    {
        Storable *created = createFromClassName(name);
        T *object = dynamic_cast<T *>(created);
        if (!object)
            delete created;
        return object;
    }
    // Registers a constructor under an element name; false (with a warning) for an invalid name
    // or one that is taken already.
    static bool registerConstructor(const QString &name, Constructor constructor);
    // Registers T under its meta-object class name, so that className() creates it again.
    template <class T> static bool registerClass()
    {
        return registerConstructor(QString::fromLatin1(T::staticMetaObject.className()), &construct<T>);
    }
    // Registers T under another (older) name.
    template <class T> static bool registerClass(const QString &name)
    {
        return registerConstructor(name, &construct<T>);
    }
    static QStringList registeredClassNames();
    // How many element names the factory did not know on the calling thread so far: a reader
    // compares the count before and after to learn whether it skipped anything.
    static int unknownClassNameCount();

    // True for a text that XML 1.0 accepts as an element or attribute name.
    static bool isValidXmlName(const QString &name);

private:
    template <class T> static Storable *construct() { return new T(); }
    // Hands a toolkit object just made on the calling thread to the GUI thread; nothing for
    // other objects or without an application object.
    static void handToApplicationThread(Storable *object);
};
