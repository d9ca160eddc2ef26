// A button that also draws a recoloured SVG picture.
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
    explicit SvgImageButton(QWidget *parent = nullptr);
};
