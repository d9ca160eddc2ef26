// Second base of the controls that draw an SVG picture recoloured for their state (buttons, check
// boxes, slider handles). The style sheet chooses the picture and its colours through properties
// of the user classes, which route them to the accessors here. Not a QObject: it is placed after
// the widget base of its users.
//
// Recolouring sets the "fill" attribute of the picture's root element (nothing else), as
// "#RRGGBB". The parsed file itself never changes: each colour gets a renderer of its own from a
// recoloured copy, made once and kept until the file is loaded again, so a state whose colour is
// transparent (or invalid) always draws the file's own colours and a repaint parses nothing.
// A built-in picture cannot change while the program runs: the widgets showing one share its
// parsed file, renderers and drawn images (a window shows the same arrow on dozens of buttons),
// which are released when the last of them lets the file go.
#pragma once

#include <QColor>
#include <QDomDocument>
#include <QHash>
#include <QImage>
#include <QRectF>
#include <QString>

#include <memory>

class QPainter;
class QStyleOption;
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
    // Stores the path and loads the SVG file from it; a file that cannot be opened or parsed
    // gives an empty document whose renderer draws nothing (one warning). Setting the same path
    // again reloads it. The previous renderers are scheduled for deletion.
    virtual void setFilePath(const QString &path);
    virtual double padding() const;
    virtual void setPadding(double padding);
    virtual double rotation() const;
    virtual void setRotation(double rotation);
    // Draws the picture into the option's rectangle less the padding (aspect kept; centred for
    // an SvgImageButton, at the top-left corner for other users) in the colour of the option's
    // state: disabled colour when not enabled, else the hover colour when pressed, checked or
    // under the mouse, else the fill colour.
    virtual void render(QPainter *painter, const QStyleOption *option);

    // Users that rotate the picture turn it around the centre of their contents rectangle
    // instead of the centre of their painted area.
    void setRotatesAroundContents(bool on) { mRotatesAroundContents = on; }
    bool rotatesAroundContents() const { return mRotatesAroundContents; }

    // No renderer, rotation 0, the three colours transparent (transparent means: do not recolour),
    // an empty document, padding 0 and no rotation around the contents.
    void resetSvgContent();

    // The renderer of the loaded file; null after a reset.
    QSvgRenderer *svgRenderer() const;
    // The file as parsed; recolouring never changes it.
    const QDomDocument &svgDocument() const;
    // The renderer that draws the picture in `color`: the file's own when the colour is
    // transparent or invalid, or the root element carries no "fill"; a recoloured copy's
    // otherwise (made on first use).
    QSvgRenderer *recoloredRenderer(const QColor &color);
    // The rectangle the picture is drawn into for `area`; empty when nothing can be drawn (no
    // renderer, an empty view box, padding at least as large as the area).
    QRectF pictureRect(const QRectF &area, bool centred) const;

protected:
    double mRotation = 0.0;
    QString mFilePath;
    QColor mHoverColor;
    QColor mFillColor;
    QColor mDisabledColor;
    double mPadding = 0.0;
    bool mRotatesAroundContents = false;

private:
    struct Content;

    void releaseRenderers(bool now);
    // Draws the renderer's picture into the target through a kept image of it, drawn on the
    // same device pixels; false (nothing drawn) where the painter turns, shears, composes other
    // than over or draws at an opacity, or the picture is large.
    bool renderKeptPicture(QPainter *painter, QSvgRenderer *renderer, const QRectF &target);

    // The loaded file; null after a reset.
    std::shared_ptr<Content> mContent;
};
