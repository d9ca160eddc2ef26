// Base of the application's buttons: a flat push button with the pointing-hand cursor that
// reports the pointer entering and leaving it.
#pragma once

#include <QPushButton>

class FlatImageButton : public QPushButton
{
    Q_OBJECT

public:
    FlatImageButton(const QIcon &icon, const QString &text, QWidget *parent = nullptr);
    explicit FlatImageButton(const QString &text, QWidget *parent = nullptr);
    explicit FlatImageButton(QWidget *parent = nullptr);

signals:
    // True when the pointer enters the button, false when it leaves.
    void hoverStateChanged(bool hovered);

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void setUp();
};
