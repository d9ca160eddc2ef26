// Template layouts for the layout switcher's tests and benchmark: a master theme pack written with
// the program's own theme-pack code into the test's Resources folder, made of designs whose
// template sheets carry given numbers of image boxes (some inside a group), text boxes, lines and
// stickers; and pages of real projects filled the same way.
#pragma once

#include "core/ApplicationConstants.h"
#include "model/ImageItem.h"
#include "model/Item.h"
#include "model/ItemGroup.h"
#include "model/Layer.h"
#include "model/LineItem.h"
#include "model/Product.h"
#include "model/ProductManager.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "model/StickerItem.h"
#include "model/TextItem.h"
#include "model/ThemePack.h"
#include "util/ThemePackSheetApplier.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>

#include <memory>

namespace velmora::test {

// What one page or template side holds.
struct BoxCounts
{
    int images = 0;
    int texts = 0;
    int lines = 0;
    int stickers = 0;
    // Of the images, how many stand inside one group.
    int groupedImages = 0;
};

// One template layout of a design.
struct TemplateLayout
{
    int role = ThemePack::SheetElement;
    BoxCounts boxes;
};

// One design of the master pack.
struct TemplateDesign
{
    QString productId;
    QList<TemplateLayout> layouts;
};

inline Product *switcherProduct(const QString &id)
{
    return ProductManager::instance()->product(id);
}

// Adds the boxes to the sheet's content layer, in a grid over `area`, with undo suspended.
inline void fillBoxes(Project *project, Sheet *sheet, const BoxCounts &boxes, const QRectF &area)
{
    const int total = boxes.images + boxes.texts + boxes.lines + boxes.stickers;
    if (total == 0 || !sheet->contentLayer())
        return;
    const int columns = std::max(1, int(std::ceil(std::sqrt(double(total)))));
    const int rows = (total + columns - 1) / columns;
    const QSizeF cell(area.width() / columns, area.height() / rows);
    int slot = 0;
    auto nextRect = [&] {
        const QRectF rect(area.left() + (slot % columns) * cell.width() + cell.width() * 0.1,
                          area.top() + (slot / columns) * cell.height() + cell.height() * 0.1,
                          cell.width() * 0.8, cell.height() * 0.8);
        ++slot;
        return rect;
    };
    project->suspendUndo();
    QList<Item *> grouped;
    auto add = [&](Item *item) {
        const QRectF rect = nextRect();
        item->initialize(rect.topLeft(), rect.size());
        sheet->contentLayer()->addItem(item);
        return item;
    };
    for (int i = 0; i < boxes.images; ++i) {
        Item *image = add(new ImageItem);
        if (i < boxes.groupedImages)
            grouped.append(image);
    }
    for (int i = 0; i < boxes.texts; ++i)
        add(new TextItem);
    for (int i = 0; i < boxes.lines; ++i)
        add(new LineItem);
    for (int i = 0; i < boxes.stickers; ++i)
        add(new StickerItem);
    if (grouped.size() > 1)
        ItemGroup::groupItems(nullptr, grouped);
    project->resumeUndo();
}

// The part of the sheet a side of the role covers.
inline QRectF sideArea(const Sheet *sheet, int role)
{
    const QRectF crop = sheet->cropBox();
    if (role == ThemePack::LeftPageElement || role == ThemePack::LeftCoverElement)
        return QRectF(crop.left(), crop.top(), crop.width() / 2, crop.height());
    if (role == ThemePack::RightPageElement || role == ThemePack::RightCoverElement)
        return QRectF(crop.center().x(), crop.top(), crop.width() / 2, crop.height());
    return crop;
}

// Writes the master theme pack with the designs to masterThemePackPath(); the template sheets'
// ids are "<product>-<index>". False when it cannot be written.
inline bool writeMasterThemePack(const QList<TemplateDesign> &designs, QString *error = nullptr)
{
    QString text;
    ThemePack pack;
    if (!pack.createFile(text)) {
        if (error)
            *error = text;
        return false;
    }
    for (const TemplateDesign &design : designs) {
        Product *product = switcherProduct(design.productId);
        if (!product)
            return false;
        std::unique_ptr<Project> source(Project::createEmpty(product, true, text));
        if (!source)
            return false;
        for (const TemplateLayout &layout : design.layouts) {
            Sheet *sheet = ThemePackSheetApplier::createTypedSheet(layout.role, product);
            if (!sheet)
                return false;
            source->suspendUndo();
            source->addSheet(sheet);
            source->resumeUndo();
            fillBoxes(source.get(), sheet, layout.boxes, sideArea(sheet, layout.role));
        }
        Project *added = pack.addProject(source.get());
        if (!added)
            return false;
        const QList<Sheet *> sheets = added->sheets();
        added->suspendUndo();
        for (qsizetype i = 0; i < sheets.size(); ++i)
            sheets.at(i)->setSheetId(QStringLiteral("%1-%2").arg(design.productId).arg(i));
        added->resumeUndo();
    }
    const QString path = masterThemePackPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile::remove(path);
    if (!pack.saveAs(path, text)) {
        if (error)
            *error = text;
        return false;
    }
    return true;
}

} // namespace velmora::test
