// The application's check box, whose indicator is an SVG picture chosen by its state and drawn at
// the top-left corner of its contents, as high as the box. The style sheet sizes the native
// indicator without an image, so that only the picture shows. A partially checked box shows the
// unchecked picture.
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
    // Both drawing entries: the widget's own and the picture's.
    using AbstractSvgContentWidget::render;
    using QWidget::render;

    explicit CheckBox(const QString &text, QWidget *parent = nullptr);
    explicit CheckBox(QWidget *parent = nullptr);

    // The picture of a state; subclasses show other pictures.
    virtual QString pictureFor(bool checked, bool enabled) const;

protected:
    void paintEvent(QPaintEvent *event) override;
};
