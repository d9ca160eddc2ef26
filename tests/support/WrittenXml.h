// What persisted objects write, as a DOM that tests can look into.
#pragma once

#include "core/Storable.h"
#include "core/XmlTree.h"

#include <QDomDocument>
#include <QDomElement>
#include <QString>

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

} // namespace velmora::test
