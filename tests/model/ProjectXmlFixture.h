// Project elements in memory and in project files: the writer's element of a project, a project
// read from an element, a project file holding an authored document, and the first difference of
// two elements (attributes as sets, children in order).
#pragma once

#include "core/DbFile.h"
#include "core/Storable.h"
#include "model/Project.h"

#include "WrittenXml.h"

#include <QDomDocument>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

namespace velmora::test {

// The "Project" element as the writer writes it, in a document of its own.
inline QDomDocument projectDocument(Project *project, Storable::SaveMode mode = Storable::File)
{
    return writtenDocument(project, mode, QStringLiteral("Project"));
}

inline QByteArray documentBytes(QDomDocument &document)
{
    return Storable::serializeDocument(document, 1);
}

// A new project (own, unopened file objects, or a design of `pack`) read from the element.
inline std::unique_ptr<Project> readProject(const QDomElement &element, ThemePack *pack = nullptr)
{
    auto project = std::make_unique<Project>(pack);
    project->initFromNode(element, Storable::File);
    return project;
}

// A project file at `path` whose document row holds `xml`.
inline bool writeProjectFile(Product *product, const QString &path, const QByteArray &xml)
{
    QString error;
    std::unique_ptr<Project> project(Project::createEmpty(product, false, error));
    if (!project || !project->saveAs(path, error))
        return false;
    return project->dbFile()->setDocumentData(project->documentId(), DbFile::ProjectDocument, xml);
}

// Empty when both elements are equal: names, attributes as sets (without `ignored` of the
// outermost element), texts, and child nodes in order; else where they first differ.
inline QString elementDifference(const QDomElement &a, const QDomElement &b, const QStringList &ignored = {},
                                 const QString &path = QString())
{
    const QString here = path + QLatin1Char('/') + a.tagName();
    if (a.tagName() != b.tagName())
        return here + QStringLiteral(": element ") + b.tagName();
    const QDomNamedNodeMap first = a.attributes();
    const QDomNamedNodeMap second = b.attributes();
    QSet<QString> names;
    for (int i = 0; i < first.count(); ++i)
        names.insert(first.item(i).nodeName());
    for (int i = 0; i < second.count(); ++i)
        names.insert(second.item(i).nodeName());
    for (const QString &name : std::as_const(names)) {
        if (ignored.contains(name))
            continue;
        if (a.hasAttribute(name) != b.hasAttribute(name) || a.attribute(name) != b.attribute(name))
            return here +
                   QStringLiteral(" @%1: \"%2\" / \"%3\"").arg(name, a.attribute(name), b.attribute(name));
    }
    QDomNode x = a.firstChild();
    QDomNode y = b.firstChild();
    int index = 0;
    for (; !x.isNull() && !y.isNull(); x = x.nextSibling(), y = y.nextSibling(), ++index) {
        if (x.nodeType() != y.nodeType())
            return here + QStringLiteral(": node %1 of another kind").arg(index);
        if (x.isElement()) {
            const QString difference = elementDifference(x.toElement(), y.toElement(), {}, here);
            if (!difference.isEmpty())
                return difference;
        } else if (x.isCharacterData() && x.toCharacterData().data() != y.toCharacterData().data()) {
            return here + QStringLiteral(": text of node %1").arg(index);
        }
    }
    if (!x.isNull() || !y.isNull())
        return here + QStringLiteral(": child counts differ after %1").arg(index);
    return QString();
}

} // namespace velmora::test
