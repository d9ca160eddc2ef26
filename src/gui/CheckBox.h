// The application's check box, whose indicator is an SVG picture chosen by its state.
#pragma once

#include "gui/AbstractSvgContentWidget.h"

#include <QCheckBox>

class CheckBox : public QCheckBox, public AbstractSvgContentWidget
{
    Q_OBJECT
    Q_PROPERTY(double rotation READ rotation WRITE setRotation)
    Q_PROPERTY(QString filePath READ filePath WRITE setFilePath)
    Q_PROPERTY(QColor svgHoverColor READ svgHoverColor WRITE setSvgHoverColor)
    Q_PROPERTY(QColor svgFillColor READ svgFillColor WRITE setSvgFillColor)
    Q_PROPERTY(QColor svgDisabledColor READ svgDisabledColor WRITE setSvgDisabledColor)

public:
    explicit CheckBox(QWidget *parent = nullptr) : QCheckBox(parent), AbstractSvgContentWidget() {}
};
