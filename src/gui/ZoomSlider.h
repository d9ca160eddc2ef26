// The editor's zoom control: a slider from zoom 1 to 2 (positions 100 … 200) between a zoom-out
// and a zoom-in button, without the spin box. The buttons and the keyboard move it in five equal
// parts of the range, the wheel by at most a twentieth of it per event.
#pragma once

#include "gui/SliderValueWidget.h"

class SvgImageButton;

class ZoomSlider : public SliderValueWidget
{
    Q_OBJECT

public:
    explicit ZoomSlider(QWidget *parent = nullptr);

    // One snap step in or out: to the next border of the five parts of the range; nothing beyond
    // the ends.
    void zoomStep(bool in);
    // A wheel step of `delta` (the wheel's vertical angle delta) positions, at most a twentieth of
    // the range; nothing for 0 or at the end of the range.
    void wheelZoom(int delta);

    void setZoomInToolTip(const QString &toolTip);
    void setZoomOutToolTip(const QString &toolTip);
    void setSliderWidth(int width);

    SvgImageButton *zoomInButton() const { return mZoomInButton; }
    SvgImageButton *zoomOutButton() const { return mZoomOutButton; }

private slots:
    void onZoomInButtonClicked();
    void onZoomOutButtonClicked();
    void onZoomSliderValueChanged(int value);

private:
    SvgImageButton *mZoomOutButton;
    SvgImageButton *mZoomInButton;
};
