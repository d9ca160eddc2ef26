// The colour button of the widget kit: it shows its colour and opens a `ColorPickerMenu`; a
// colour the user chooses that differs from the shown one is reported with `colorChanged`.
#pragma once

#include "gui/FlatImageButton.h"

#include <QColor>

class ColorPickerMenu;

class ColorPicker : public FlatImageButton
{
    Q_OBJECT

public:
    explicit ColorPicker(QWidget *parent = nullptr);

    QColor color() const { return mColor; }
    ColorPickerMenu *pickerMenu() const { return mMenu; }

public slots:
    // Shows `color` and marks it in the menu's grids; no signal.
    void setColor(const QColor &color);

signals:
    void colorChanged(QColor color);

protected:
    void paintEvent(QPaintEvent *event) override;

private slots:
    void onColorSelected(const QColor &color);

private:
    QColor mColor = QColor(Qt::yellow);
    ColorPickerMenu *mMenu = nullptr;
};
