// A slider whose handle is a recoloured SVG picture and whose groove is a thin bar in a theme
// colour. The wheel is left to the parent (a scroll area scrolls instead of the value changing).
#pragma once

#include "gui/AbstractSvgContentWidget.h"

#include <QColor>
#include <QSlider>

class Slider : public QSlider, public AbstractSvgContentWidget
{
    Q_OBJECT
    Q_PROPERTY(double rotation READ rotation WRITE setRotation)
    Q_PROPERTY(QString filePath READ filePath WRITE setFilePath)
    Q_PROPERTY(QColor svgHoverColor READ svgHoverColor WRITE setSvgHoverColor)
    Q_PROPERTY(QColor svgFillColor READ svgFillColor WRITE setSvgFillColor)
    Q_PROPERTY(QColor svgDisabledColor READ svgDisabledColor WRITE setSvgDisabledColor)
    Q_PROPERTY(QColor grooveColor READ grooveColor WRITE setGrooveColor)
    Q_PROPERTY(QColor grooveColorDisabled READ grooveColorDisabled WRITE setGrooveColorDisabled)

public:
    // Both drawing entries: the widget's own and the picture's.
    using AbstractSvgContentWidget::render;
    using QWidget::render;

    explicit Slider(QWidget *parent = nullptr);
    explicit Slider(Qt::Orientation orientation, QWidget *parent = nullptr);

    // The groove colours are stored only; the slider uses them on its next paint.
    virtual QColor grooveColor() const;
    virtual void setGrooveColor(const QColor &color);
    virtual QColor grooveColorDisabled() const;
    virtual void setGrooveColorDisabled(const QColor &color);

    // The bar drawn over the native groove: 4 px high, centred on the groove.
    QRect grooveBarRect() const;
    // The rectangle the handle picture is drawn into.
    QRect handleRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    QColor mGrooveColor;
    QColor mGrooveColorDisabled;
};
