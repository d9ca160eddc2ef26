// The application's radio button, whose indicator is an SVG picture chosen by its state.
#pragma once

#include "gui/AbstractSvgContentWidget.h"

#include <QRadioButton>

class RadioButton : public QRadioButton, public AbstractSvgContentWidget
{
    Q_OBJECT
    Q_PROPERTY(double rotation READ rotation WRITE setRotation)
    Q_PROPERTY(QString filePath READ filePath WRITE setFilePath)
    Q_PROPERTY(QColor svgHoverColor READ svgHoverColor WRITE setSvgHoverColor)
    Q_PROPERTY(QColor svgFillColor READ svgFillColor WRITE setSvgFillColor)
    Q_PROPERTY(QColor svgDisabledColor READ svgDisabledColor WRITE setSvgDisabledColor)

public:
    // Both drawing entries: the widget's own and the picture's.
    using AbstractSvgContentWidget::render;
    using QWidget::render;

    explicit RadioButton(const QString &text, QWidget *parent = nullptr);
    explicit RadioButton(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
