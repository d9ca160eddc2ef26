// A colour and photo preset of a theme pack. The main preset lists every colour and photo the
// pack's designs use (value and original value alike); every other preset holds replacements,
// looked up by the original value. Pages and items apply a preset through `counterpart` with no
// main preset (or `elementWithOriginalValue`).
#pragma once

#include "core/Storable.h"
#include "model/ThemePackChangeElement.h"

#include <QColor>
#include <QObject>
#include <QString>

class ThemePackPreset : public QObject, public Storable
{
    Q_OBJECT
    Q_PROPERTY(ThemePackChangeElementList elements READ elements WRITE setElements)
    Q_PROPERTY(QString descriptionEN READ descriptionEN WRITE setDescriptionEN)
    Q_PROPERTY(QString descriptionDE READ descriptionDE WRITE setDescriptionDE)
    Q_PROPERTY(QString descriptionFR READ descriptionFR WRITE setDescriptionFR)
    Q_PROPERTY(bool isMainPreset READ isMainPreset WRITE setIsMainPreset)
    Q_PROPERTY(QString identifier READ identifier WRITE setIdentifier)

public:
    // With its defaults (initDefaults); the parent is the owning theme pack.
    explicit ThemePackPreset(QObject *parent = nullptr);
    // Deletes the elements.
    ~ThemePackPreset() override;

    // The elements, in order; owned by the preset.
    ThemePackChangeElementList elements() const { return mElements; }
    QString descriptionEN() const { return mDescriptionEN; }
    QString descriptionDE() const { return mDescriptionDE; }
    QString descriptionFR() const { return mDescriptionFR; }
    bool isMainPreset() const { return mIsMainPreset; }
    QString identifier() const { return mIdentifier; }

    // Plain assignments: no notification, no undo. The preset takes the new elements over and
    // deletes those of the old list that the new one does not hold (an element listed twice is
    // kept once).
    virtual void setElements(const ThemePackChangeElementList &elements);
    virtual void setDescriptionEN(const QString &description);
    virtual void setDescriptionDE(const QString &description);
    virtual void setDescriptionFR(const QString &description);
    virtual void setIsMainPreset(bool isMainPreset);
    virtual void setIdentifier(const QString &identifier);

    // Appends a colour element (value and original value the colour's text, the next index)
    // unless the colour is Qt::transparent or a colour element has the same red, green and blue.
    void addColor(const QColor &color);
    // Appends an image element (the next index) unless the hash is empty or an image element
    // holds it as its value.
    void addImage(const QString &imageHash);

    // The first element whose value, or whose original value, equals the text; null when none.
    ThemePackChangeElement *elementWithValue(const QString &value) const;
    ThemePackChangeElement *elementWithOriginalValue(const QString &originalValue) const;
    // The element of this preset that replaces `value`: without main preset the element of that
    // original value; with one, the main element of that value and then this preset's element of
    // the main element's original value. Null when a step finds nothing.
    ThemePackChangeElement *counterpart(const ThemePackPreset *mainPreset, const QString &value) const;
    // Sorts the elements by the index of their counterparts in `mainPreset`, keeping the order of
    // equal ones (ThemePackChangeElement::lessThanByMainPresetIndex).
    void sortByMainPresetIndex(const ThemePackPreset *mainPreset);

    // A copy made through the factory and the preset's clipboard XML (elements included), without
    // parent; owned by the caller.
    ThemePackPreset *clone() const;

    void initDefaults() override;
    // Replaces the attributes and the elements by those of the element; children of another tag
    // are ignored.
    void initFromNode(const QDomElement &element, SaveMode mode) override;
    void saveToNode(XmlElement &element, SaveMode mode) override;

private:
    ThemePackChangeElementList mElements;
    QString mDescriptionEN;
    QString mDescriptionDE;
    QString mDescriptionFR;
    bool mIsMainPreset = false;
    QString mIdentifier;
};

using ThemePackPresetList = QList<ThemePackPreset *>;
