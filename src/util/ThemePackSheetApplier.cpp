// Theme-pack layout applier: placing one item's geometry.
#include "util/ThemePackSheetApplier.h"

#include "core/Storable.h"
#include "model/Item.h"
#include "model/Sheet.h"

#include <QDomDocument>

Item *ThemePackSheetApplier::placeItemGeometry(const Sheet *sheet, bool mirror, Item *templateItem,
                                               Item *target)
{
    if (!sheet || !templateItem)
        return nullptr;
    const double rotation = templateItem->rotation();
    const QPointF pos = templateItem->pos();
    const QSizeF size = templateItem->size();
    if (!target) {
        QDomDocument document;
        QDomElement root = document.createElement(QStringLiteral("root"));
        document.appendChild(root);
        Storable::saveToChildElement(templateItem, root, Storable::Clipboard);
        const QDomElement element = root.firstChildElement();
        target = dynamic_cast<Item *>(Storable::createFromClassName(element.tagName()));
        if (!target)
            return nullptr;
        target->initFromNode(element, Storable::Clipboard);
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
