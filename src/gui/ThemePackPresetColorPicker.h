// One colour element of a preset in the theme preset editor: a 75 x 75 colour button with the
// colour's name below it. A picked colour becomes the element's value and marks the pack modified.
#pragma once

#include <QPointer>
#include <QWidget>

class ColorPicker;
class QLabel;
class ThemePack;
class ThemePackChangeElement;

class ThemePackPresetColorPicker : public QWidget
{
    Q_OBJECT

public:
    explicit ThemePackPresetColorPicker(QWidget *parent = nullptr);

    // The element edited; set by the creator.
    void setElement(ThemePackChangeElement *element) { mElement = element; }
    ThemePackChangeElement *element() const { return mElement.data(); }
    // Shows the colour and its name, without a change signal.
    void setColor(const QColor &color);

    QLabel *colorLabel() const { return mColorLabel; }
    ColorPicker *colorPicker() const { return mColorPicker; }

public slots:
    void onChangeColor(const QColor &color);

private:
    QPointer<ThemePackChangeElement> mElement;
    QPointer<ThemePack> mThemePack;
    QLabel *mColorLabel = nullptr;
    ColorPicker *mColorPicker = nullptr;
};
