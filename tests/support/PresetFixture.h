// Theme-pack presets built from a table of element rows, for tests that apply or compare them.
#pragma once

#include "model/ThemePackChangeElement.h"
#include "model/ThemePackPreset.h"

#include <QList>
#include <QString>

#include <initializer_list>
#include <memory>

namespace velmora::test {

struct PresetElementRow
{
    QString value;
    QString originalValue;
    int index = -1;
    int type = 0;
};

inline ThemePackChangeElement *makeChangeElement(const PresetElementRow &row)
{
    auto *element = new ThemePackChangeElement;
    element->setValue(row.value);
    element->setOriginalValue(row.originalValue);
    element->setIndex(row.index);
    element->setType(ThemePackChangeElement::ThemePackChangeElementType(row.type));
    return element;
}

// A preset with that identifier holding one element per row, in order.
inline std::unique_ptr<ThemePackPreset> makePreset(const QString &identifier,
                                                   const QList<PresetElementRow> &rows)
{
    auto preset = std::make_unique<ThemePackPreset>();
    preset->setIdentifier(identifier);
    ThemePackChangeElementList elements;
    for (const PresetElementRow &row : rows)
        elements.append(makeChangeElement(row));
    preset->setElements(elements);
    return preset;
}

} // namespace velmora::test
