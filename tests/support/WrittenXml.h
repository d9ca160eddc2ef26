// What persisted objects write, as a DOM that tests can look into.
#pragma once

#include "core/Storable.h"
#include "core/XmlTree.h"

#include <QByteArray>
#include <QDomDocument>
#include <QDomElement>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

namespace velmora::test {

// The object written into the document element (named after its class, or `tagName`).
inline QDomDocument writtenDocument(Storable *object, Storable::SaveMode mode = Storable::File,
                                    const QString &tagName = QString())
{
    XmlTree tree;
    XmlElement element = tree.createDocumentElement(tagName.isEmpty() ? object->className() : tagName);
    object->saveToNode(element, mode);
    return tree.toDomDocument();
}

// The object written as the child element of a "root" element, the way copies and clipboard
// documents hold it (with the XML declaration). The object's element is
// document.documentElement().firstChildElement().
inline QDomDocument writtenInRoot(Storable *object, Storable::SaveMode mode = Storable::File)
{
    XmlTree tree;
    Storable::saveToChildElement(object, Storable::createDocumentRoot(tree), mode);
    return tree.toDomDocument();
}

// The object written into the document element, as the text the writer gives.
inline QByteArray writtenText(Storable *object, Storable::SaveMode mode = Storable::File,
                              const QString &tagName = QString())
{
    XmlTree tree;
    XmlElement element = tree.createDocumentElement(tagName.isEmpty() ? object->className() : tagName);
    object->saveToNode(element, mode);
    return tree.toByteArray(-1);
}

// The attribute names of the first element named `tagName` in written XML text, in the order in
// which they stand in the text (a DOM keeps no attribute order); empty without such an element.
inline QStringList attributeOrder(const QByteArray &xml, const QString &tagName)
{
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == tagName) {
            QStringList names;
            const QXmlStreamAttributes attributes = reader.attributes();
            for (const QXmlStreamAttribute &attribute : attributes)
                names.append(attribute.qualifiedName().toString());
            return names;
        }
    }
    return {};
}

} // namespace velmora::test
