// A named colour and photo preset of a theme pack: the replacements that recolour a design.
#pragma once

#include "model/ThemePackChangeElement.h"

#include <QList>
#include <QString>

class ThemePackPreset
{
public:
    ThemePackPreset() = default;
    ThemePackPreset(const QString &identifier, const QList<ThemePackChangeElement> &elements)
        : mIdentifier(identifier), mChangeElements(elements)
    {
    }

    QString identifier() const { return mIdentifier; }
    QList<ThemePackChangeElement> changeElements() const { return mChangeElements; }
    // The first element, in list order, whose original value equals the text exactly; null when
    // none.
    const ThemePackChangeElement *changeElementForOriginal(const QString &text) const;

private:
    QString mIdentifier;
    QList<ThemePackChangeElement> mChangeElements;
};
