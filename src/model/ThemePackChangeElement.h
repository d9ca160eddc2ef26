// One replacement of a theme-pack preset: the colour or photo a design was made with
// ("originalValue") and what the preset puts in its place ("value"). A colour is stored as the text
// of its 32-bit ARGB value (lower-case hexadecimal, no leading zeros: opaque red is "ffff0000"),
// a photo as its image hash. Created without parent; the preset that holds it owns it.
#pragma once

#include "core/Storable.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>

class ThemePackPreset;

class ThemePackChangeElement : public QObject, public Storable
{
    Q_OBJECT
    Q_PROPERTY(QString value READ value WRITE setValue)
    Q_PROPERTY(QString originalValue READ originalValue WRITE setOriginalValue)
    Q_PROPERTY(int index READ index WRITE setIndex)
    Q_PROPERTY(ThemePackChangeElementType type READ type WRITE setType)

public:
    // What the values are. 2 is an image kind of older files that counts as an image when a
    // preset looks for repeats; nothing creates it. A file may carry any other number, which is
    // kept as it is and counts as neither colour nor image.
    enum ThemePackChangeElementType : int
    {
        ColorElement = 0,
        ImageElement = 1,
        OtherImageElement = 2,
    };
    Q_ENUM(ThemePackChangeElementType)

    ThemePackChangeElement();
    ~ThemePackChangeElement() override;

    QString value() const { return mValue; }
    QString originalValue() const { return mOriginalValue; }
    // The position of the element in the main preset; -1 for a new element.
    int index() const { return mIndex; }
    ThemePackChangeElementType type() const { return mType; }
    bool isImageElement() const { return mType == ImageElement || mType == OtherImageElement; }

    // Plain assignments: no notification, no undo.
    virtual void setValue(const QString &value);
    virtual void setOriginalValue(const QString &originalValue);
    virtual void setIndex(int index);
    virtual void setType(ThemePackChangeElementType type);

    // The stored text of a colour (alpha included).
    static QString colorText(const QColor &color);

    // A colour element's colour; a value that is no hexadecimal number gives transparent black.
    // Any other element gives the invalid colour. `ok`, when given, tells whether the value was a
    // colour element's hexadecimal number.
    QColor color(bool *ok = nullptr) const;
    // A colour element takes the colour's text as its value; other elements stay as they are.
    void setColor(const QColor &color);

    // A copy made through the factory and the element's clipboard XML; owned by the caller.
    ThemePackChangeElement *clone() const;

    // Orders the elements of a preset by the index of their counterparts in `mainPreset` (the
    // main element whose value is the element's original value). Elements without counterpart,
    // and all elements without main preset, come after the matched ones; a stable sort keeps
    // their order.
    static bool lessThanByMainPresetIndex(const ThemePackChangeElement *a, const ThemePackChangeElement *b,
                                          const ThemePackPreset *mainPreset);

    void initDefaults() override;
    void initFromNode(const QDomElement &element, SaveMode mode) override;
    void saveToNode(XmlElement &element, SaveMode mode) override;

private:
    QString mValue;
    QString mOriginalValue;
    int mIndex = -1;
    ThemePackChangeElementType mType = ColorElement;
};

using ThemePackChangeElementList = QList<ThemePackChangeElement *>;
