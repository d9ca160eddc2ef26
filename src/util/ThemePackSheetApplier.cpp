// Theme-pack sheet applier: creation and placing one item's geometry. Ranking and copying
// template layouts come with the layout engine; until then no template layout fits.
#include "util/ThemePackSheetApplier.h"

#include "core/Storable.h"
#include "model/Item.h"
#include "model/Sheet.h"

#include <QDebug>
#include <QDomDocument>

namespace {

ThemePackSheetApplier::Factory &testFactory()
{
    static ThemePackSheetApplier::Factory factory;
    return factory;
}

} // namespace

ThemePackSheetApplier::ThemePackSheetApplier(Project *templateProject, Project *project)
    : mTemplateProject(templateProject), mProject(project)
{
}

ThemePackSheetApplier::~ThemePackSheetApplier() = default;

ThemePackSheetApplier *ThemePackSheetApplier::create(Project *templateProject, Project *project)
{
    if (const Factory &factory = testFactory())
        return factory(templateProject, project);
    return new ThemePackSheetApplier(templateProject, project);
}

void ThemePackSheetApplier::setFactoryForTesting(Factory factory)
{
    testFactory() = std::move(factory);
}

bool ThemePackSheetApplier::autoLayoutSide(Sheet *, int elementType, ImagePlacementList &)
{
    qDebug() << "ThemePackSheetApplier::autoLayoutSide - no template layout for element type" << elementType;
    return false;
}

void ThemePackSheetApplier::applyLayoutToSheet(Sheet *, Sheet *, int elementType, bool, bool)
{
    qDebug() << "ThemePackSheetApplier::applyLayoutToSheet - no template layout for element type"
             << elementType;
}

Item *ThemePackSheetApplier::placeItemGeometry(const Sheet *sheet, bool mirror, Item *templateItem,
                                               Item *target)
{
    if (!sheet || !templateItem)
        return nullptr;
    const double rotation = templateItem->rotation();
    const QPointF pos = templateItem->pos();
    const QSizeF size = templateItem->size();
    if (!target) {
        Storable *created = Storable::createFromClassName(templateItem->className());
        target = dynamic_cast<Item *>(created);
        if (!target) {
            delete created;
            return nullptr;
        }
        Storable::copyThroughClipboard(templateItem, target);
    }
    if (mirror) {
        target->setRotation(rotation == 0 ? 0.0 : 360.0 - rotation);
        target->setPos(QPointF(sheet->size().width() - pos.x() - size.width(), pos.y()));
    } else {
        target->setRotation(rotation);
        target->setPos(pos);
    }
    target->setSize(size);
    return target;
}
