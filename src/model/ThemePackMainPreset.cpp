// Theme-pack document: rebuilding the main preset from the loaded designs and bringing the further
// presets in line with it.
#include "model/ThemePack.h"

#include "model/DefaultItemStyle.h"
#include "model/DefaultTextItemStyle.h"
#include "model/ImageItem.h"
#include "model/Item.h"
#include "model/ItemStyle.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "model/SpineBackgroundColorStyle.h"

namespace {

bool isShown(const QColor &color)
{
    return color.isValid() && color.alpha() != 0;
}

// The colours and photos of one item, in the order the main preset lists them.
void collectItem(const Item *item, ThemePackPreset *preset)
{
    if (const ItemStyle *style = item->itemStyle()) {
        if (style->hasShadow())
            preset->addColor(style->shadowColor());
        if (const auto *box = qobject_cast<const DefaultItemStyle *>(style)) {
            if (isShown(box->fillColor()) && box->backgroundOpacity() > 0.0)
                preset->addColor(box->fillColor());
            if (box->hasBorder())
                preset->addColor(box->borderColor());
        }
        if (const auto *spine = qobject_cast<const SpineBackgroundColorStyle *>(style)) {
            if (isShown(spine->color()))
                preset->addColor(spine->color());
        }
        if (const auto *text = qobject_cast<const DefaultTextItemStyle *>(style))
            preset->addColor(text->format().foreground().color());
    }
    if (const auto *image = qobject_cast<const ImageItem *>(item))
        preset->addImage(image->imageHash());
}

} // namespace

void ThemePack::updateMainPreset()
{
    if (!mMainPreset) {
        mMainPreset = new ThemePackPreset(this);
        mMainPreset->setIsMainPreset(true);
    }
    mMainPreset->setElements({});
    // Only designs loaded already: the rebuild loads nothing.
    for (const ProjectInfo &entry : projectEntries()) {
        if (!entry.project)
            continue;
        for (const Sheet *sheet : entry.project->sheets()) {
            if (sheet->backgroundColorMode() == 0) {
                mMainPreset->addColor(sheet->backgroundColor(DataTypes::RightPage));
                mMainPreset->addColor(sheet->backgroundColor(DataTypes::LeftPage));
            } else {
                mMainPreset->addColor(sheet->backgroundColor(DataTypes::FullPage));
            }
            for (const Item *item : sheet->itemsOfClass(QString()))
                collectItem(item, mMainPreset);
        }
    }

    const ThemePackChangeElementList mainElements = mMainPreset->elements();
    for (ThemePackPreset *preset : std::as_const(mPresets)) {
        if (!preset || preset == mMainPreset)
            continue;
        ThemePackChangeElementList elements = preset->elements();
        for (const ThemePackChangeElement *mainElement : mainElements) {
            if (!preset->counterpart(mMainPreset, mainElement->originalValue())) {
                if (ThemePackChangeElement *copy = mainElement->clone())
                    elements.append(copy);
            }
        }
        // Elements that replace nothing the designs still use go (setElements deletes them).
        elements.removeIf([this](const ThemePackChangeElement *element) {
            return !mMainPreset->elementWithValue(element->originalValue());
        });
        preset->setElements(elements);
        preset->sortByMainPresetIndex(mMainPreset);
    }
}
