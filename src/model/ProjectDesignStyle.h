// The project-wide design defaults: font family, size and colour of texts, and the background
// colour of each page part with the mode that says whether the whole page or each page side is
// coloured. Sheets take the background from it; items and sheets fall back to its text values.
#pragma once

#include "model/BackgroundColorMap.h"
#include "model/DefaultItemStyle.h"

#include <QColor>
#include <QString>

class Product;
class Project;

class ProjectDesignStyle : public DefaultItemStyle
{
    Q_OBJECT
    Q_PROPERTY(int backgroundColorMode READ backgroundColorMode WRITE setBackgroundColorMode)
    Q_PROPERTY(QString fontFamily READ fontFamily WRITE setFontFamily)
    Q_PROPERTY(double fontSize READ fontSize WRITE setFontSize)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor)
    Q_PROPERTY(BackgroundColorMap backgroundColor READ backgroundColor WRITE setBackgroundColor)

public:
    // Background colour modes.
    enum BackgroundColorMode
    {
        PageSidesMode = 0, // the page sides and the spine each have their colour
        FullPageMode = 1,  // the "FullPage" colour covers the whole page
    };

    ProjectDesignStyle();
    ~ProjectDesignStyle() override;

    virtual int backgroundColorMode() const;
    // Undoable ("BackgroundColorMode changed").
    virtual void setBackgroundColorMode(int mode);
    virtual QString fontFamily() const;
    // Undoable ("FontFamily changed").
    virtual void setFontFamily(const QString &family);
    virtual double fontSize() const;
    // Undoable ("FontSize changed"); any value is taken, the bounds apply only when reading.
    virtual void setFontSize(double size);
    virtual QColor textColor() const;
    // Undoable ("TextColor changed").
    virtual void setTextColor(const QColor &color);

    BackgroundColorMap backgroundColor() const { return mBackgroundColor; }
    // Undoable ("backgroundColor changed"); stored directly, the change is reported without values.
    void setBackgroundColor(const BackgroundColorMap &colors);

    // The colour stored for the position; opaque white without an entry.
    QColor backgroundColorAt(DataTypes::BackgroundPosition position) const;
    // Sets one position's colour as one step: a whole-page colour clears both sides, a side or
    // spine colour clears the whole page; with `setMode` the mode follows (1 or 0).
    void setBackgroundColorAt(DataTypes::BackgroundPosition position, const QColor &color, bool setMode);
    // False for "LeftPage" and "RightPage" of a project whose product has flat sheets.
    bool hasBackgroundPosition(DataTypes::BackgroundPosition position) const;

    // The defaults of a new project's style, stored without steps or reports.
    void initForProduct(const Product *product);

    // The design style never takes a value from elsewhere.
    bool usesOwnProperty(quint64 flags) const override;

    Project *project() const;

    void initFromNode(const QDomElement &element, SaveMode mode) override;
    void saveToNode(XmlElement &element, SaveMode mode) override;

private:
    int mBackgroundColorMode = PageSidesMode;
    QString mFontFamily;
    double mFontSize = 12.0;
    QColor mTextColor;
    BackgroundColorMap mBackgroundColor;
};
