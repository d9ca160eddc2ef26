// One replacement of a theme-pack preset: the colour or photo a design was made with
// ("originalValue") and what replaces it ("value"). Type 0 is a colour.
#pragma once

#include <QColor>
#include <QString>

class ThemePackChangeElement
{
public:
    ThemePackChangeElement() = default;
    ThemePackChangeElement(const QString &value, const QString &originalValue, int index, int type)
        : mValue(value), mOriginalValue(originalValue), mIndex(index), mType(type)
    {
    }

    QString value() const { return mValue; }
    QString originalValue() const { return mOriginalValue; }
    int index() const { return mIndex; }
    int type() const { return mType; }
    // The value read as hexadecimal ARGB for a colour element, else the invalid colour.
    QColor color() const;

private:
    QString mValue;
    QString mOriginalValue;
    int mIndex = 0;
    int mType = 0;
};
