// One round button of the calendar panel's colour row: white (preset 1), black (preset 2) or the
// grey custom button with the palette picture (id -1). A ring in the accent colour marks the
// chosen button and the one under the mouse.
#pragma once

#include "gui/TransparentWidget.h"

class CalendarColorPresetWidget : public TransparentWidget
{
    Q_OBJECT

public:
    static constexpr int CustomId = -1;
    static constexpr int ButtonSize = 30;

    explicit CalendarColorPresetWidget(int id, QWidget *parent = nullptr);

    int id() const { return mId; }
    bool isSelected() const { return mSelected; }
    bool isHovered() const { return mHovered; }
    void setSelected(bool selected);
    void setHovered(bool hovered);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int mId = 0;
    bool mHovered = false;
    bool mSelected = false;
};
