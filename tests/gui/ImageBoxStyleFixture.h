// Support of the image box style tests. The border resources: a registry standing in for the built-in one,
// with the built-in backgrounds, shapes, stencils and line ends and, as borders, the groups
// "frames" (seven borders, title "Frames"), "classic" (three, "Classic") and "photostrip" (two).
// The borders are built-in border pictures, so their pictures and thumbnails exist. Other trees:
// the same with a border group "empty" that holds no border, and one without any border group.
// The registry is the program's from construction until destruction. And the selection state in
// an order the test chooses.
#pragma once

#include "gui/EditorSelectionState.h"
#include "model/Item.h"
#include "util/ResourceDefinition.h"
#include "util/ResourceFactory.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <numeric>
#include <vector>

namespace velmora::test {

class BorderResourceFixture
{
public:
    enum Tree
    {
        FramesClassicPhotostrip,
        WithEmptyGroup,
        NoBorderGroups,
    };

    explicit BorderResourceFixture(Tree tree = FramesClassicPhotostrip)
    {
        ResourceFactory *factory = ResourceFactory::createForTesting(QStringLiteral(":/"));
        factory->loadStretchImageDefinitinons(
            ResourceFactory::Background,
            factory->folder(ResourceFactory::Background) + QStringLiteral("background.xml"), false);
        factory->loadDefinitinons(ResourceFactory::ShapePath, false);
        factory->loadDefinitinons(ResourceFactory::Stencil, false);
        factory->loadDefinitinons(ResourceFactory::LineType, false);
        if (tree != NoBorderGroups) {
            QString xml = QStringLiteral("<xml>");
            xml += group(QStringLiteral("frames"), QStringLiteral("vintage"), 7);
            xml += group(QStringLiteral("classic"), QStringLiteral("wood"), 3);
            if (tree == WithEmptyGroup)
                xml += QStringLiteral("<group name=\"empty\"/>");
            xml += group(QStringLiteral("photostrip"), QStringLiteral("photostrip"), 2);
            xml += QStringLiteral("</xml>");
            const QString path = mDir.filePath(QStringLiteral("border.xml"));
            QFile file(path);
            if (file.open(QIODevice::WriteOnly))
                file.write(xml.toUtf8());
            file.close();
            factory->loadStretchImageDefinitinons(ResourceFactory::Border, path, false);
            factory->ensureGroup(ResourceFactory::Border, QStringLiteral("frames")).title =
                QStringLiteral("Frames");
            factory->ensureGroup(ResourceFactory::Border, QStringLiteral("classic")).title =
                QStringLiteral("Classic");
        }
        ResourceFactory::setInstanceForTesting(factory);
    }
    ~BorderResourceFixture() { ResourceFactory::setInstanceForTesting(nullptr); }
    BorderResourceFixture(const BorderResourceFixture &) = delete;
    BorderResourceFixture &operator=(const BorderResourceFixture &) = delete;

    // The border ids of a group, in order ("frames": vintage01.png .. vintage07.png).
    static QStringList ids(const QString &groupName)
    {
        QStringList found;
        for (const ResourceDefinition *definition :
             ResourceFactory::instance()->group(ResourceFactory::Border, groupName).definitions)
            found.append(definition->fileName);
        return found;
    }
    static QString thumbnail(const QString &id)
    {
        const ResourceDefinition *definition =
            ResourceFactory::instance()->resource(ResourceFactory::Border, id);
        return definition ? definition->thumbnailPath() : QString();
    }

private:
    static QString group(const QString &name, const QString &pictures, int count)
    {
        QString xml = QStringLiteral("<group name=\"%1\">").arg(name);
        for (int i = 1; i <= count; ++i)
            xml += QStringLiteral("<image filename=\"%1%2.png\" sliceX=\"53\" sliceY=\"53\" offsetTop=\"33\" "
                                  "offsetBottom=\"33\" offsetRight=\"33\" offsetLeft=\"33\"/>")
                       .arg(pictures)
                       .arg(i, 2, 10, QLatin1Char('0'));
        return xml + QStringLiteral("</group>");
    }

    QTemporaryDir mDir;
};

// The state with its selected objects in the order of `items` (a scene hands out its selection
// in an order of its own); other objects follow in their own order.
inline EditorSelectionState inOrder(EditorSelectionState state, const QList<Item *> &items)
{
    SelectionSummary &selection = state.selection;
    std::vector<int> order(size_t(selection.objects.size()));
    std::iota(order.begin(), order.end(), 0);
    const auto rank = [&](int i) {
        const qsizetype at = items.indexOf(qobject_cast<Item *>(selection.objects.at(i).data()));
        return at < 0 ? items.size() : at;
    };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return rank(a) < rank(b); });
    QList<QPointer<QObject>> objects;
    QList<QPointer<QObject>> graphics;
    for (int i : order) {
        objects.append(selection.objects.at(i));
        graphics.append(selection.graphics.value(i));
    }
    selection.objects = objects;
    selection.graphics = graphics;
    return state;
}

} // namespace velmora::test
