// Second base of the controls that draw an SVG picture recoloured for their state (buttons, check
// boxes, slider handles). The style sheet chooses the picture and its colours through properties
// of the user classes, which route them to the accessors here. Not a QObject: it is placed after
// the widget base of its users.
#pragma once

#include <QColor>
#include <QDomDocument>
#include <QString>

class QSvgRenderer;

class AbstractSvgContentWidget
{
public:
    AbstractSvgContentWidget();
    virtual ~AbstractSvgContentWidget();

    AbstractSvgContentWidget(const AbstractSvgContentWidget &) = delete;
    AbstractSvgContentWidget &operator=(const AbstractSvgContentWidget &) = delete;

    // The colour, padding and rotation setters only store the value: the widget picks it up on
    // its next paint, so setting them requests no repaint and emits nothing.
    virtual QColor svgHoverColor() const;
    virtual void setSvgHoverColor(const QColor &color);
    virtual QColor svgFillColor() const;
    virtual void setSvgFillColor(const QColor &color);
    virtual QColor svgDisabledColor() const;
    virtual void setSvgDisabledColor(const QColor &color);
    virtual QString filePath() const;
    // Stores the path and loads the SVG file from it; a file that cannot be opened gives an empty
    // document whose renderer draws nothing. Setting the same path again reloads it.
    virtual void setFilePath(const QString &path);
    virtual double padding() const;
    virtual void setPadding(double padding);
    virtual double rotation() const;
    virtual void setRotation(double rotation);

    // No renderer, rotation 0, the three colours transparent (transparent means: do not recolour),
    // an empty document, padding 0 and no rotation around the contents.
    void resetSvgContent();

    // The renderer of the loaded document; null after a reset.
    QSvgRenderer *svgRenderer() const { return mRenderer; }
    const QDomDocument &svgDocument() const { return mDocument; }

protected:
    QDomDocument mDocument;
    QSvgRenderer *mRenderer = nullptr;
    double mRotation = 0.0;
    QString mFilePath;
    QColor mHoverColor;
    QColor mFillColor;
    QColor mDisabledColor;
    double mPadding = 0.0;
    bool mRotatesAroundContents = false;

private:
    void releaseRenderer();
};
