// The enlarged screen snapshot that the colour picker shows while it picks a colour from the
// screen: the snapshot scaled into the whole label with a red cross-hair through its centre.
#pragma once

#include <QLabel>
#include <QPixmap>

#include <functional>

class QScreen;

class ColorMagnifier : public QLabel
{
    Q_OBJECT

public:
    // Grabs `area` (the screen's own coordinates) of `screen`.
    using GrabFunction = std::function<QPixmap(QScreen *screen, const QRect &area)>;

    explicit ColorMagnifier(QWidget *parent = nullptr) : QLabel(parent, {}) {}

    // The last screen snapshot; null before the first.
    QPixmap magnifiedPixmap() const { return mMagnifiedPixmap; }

    // Grabs the screen area around `position` (desktop coordinates, device-independent pixels)
    // on `screen` for the device pixel ratio `ratio` and repaints; the snapshot is null when the
    // screen gives no picture.
    void grabAround(QScreen *screen, const QPoint &position, double ratio);
    // The snapshot's rectangle in desktop coordinates: 9 / ratio pixels wide and high (truncated),
    // around `position`, kept inside `available`.
    static QRect snapshotRect(const QPoint &position, const QRect &available, double ratio);

    // Test seam: grabs with `grab` instead of the screen's own grab; an empty function restores it.
    static void setGrabFunctionForTesting(GrabFunction grab);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap mMagnifiedPixmap;
};
