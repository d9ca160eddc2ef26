// A flat button that also draws a recoloured SVG picture, centred in the part of its contents
// left free by its text (a strip as wide as the text plus 28 px on the right) and turned by its
// rotation. The style sheet gives the picture and its colours through the properties.
#pragma once

#include "gui/AbstractSvgContentWidget.h"
#include "gui/FlatImageButton.h"

class SvgImageButton : public FlatImageButton, public AbstractSvgContentWidget
{
    Q_OBJECT
    Q_PROPERTY(double padding READ padding WRITE setPadding)
    Q_PROPERTY(double rotation READ rotation WRITE setRotation)
    Q_PROPERTY(QString filePath READ filePath WRITE setFilePath)
    Q_PROPERTY(QColor svgHoverColor READ svgHoverColor WRITE setSvgHoverColor)
    Q_PROPERTY(QColor svgFillColor READ svgFillColor WRITE setSvgFillColor)
    Q_PROPERTY(QColor svgDisabledColor READ svgDisabledColor WRITE setSvgDisabledColor)

public:
    // Both drawing entries: the widget's own and the picture's.
    using AbstractSvgContentWidget::render;
    using QWidget::render;

    SvgImageButton(const QIcon &icon, const QString &text, QWidget *parent = nullptr);
    explicit SvgImageButton(const QString &text, QWidget *parent = nullptr);
    explicit SvgImageButton(QWidget *parent = nullptr);

    // The rectangle the picture is centred in: the push-button contents less the text strip
    // (empty when the text leaves no room).
    QRect pictureArea() const;

    // The push button's size hint. A button with neither text nor icon nor menu measures a
    // placeholder text in its font; that measure is taken once per font and screen resolution
    // (and again after the font database changes), not for every button made, since tool bars
    // of icon buttons are made anew each time they are shown.
    QSize sizeHint() const override;

protected:
    // The same for a known push-button contents rectangle.
    QRect pictureArea(const QRect &contents) const;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};
