// A blurred snapshot of a source widget, shown behind the main window's overlays. The snapshot is
// taken when the overlay is shown and whenever its owner calls `refreshBlur`; it does not follow
// later changes of the source.
#pragma once

#include "gui/StyleAbleWidget.h"

#include <QPixmap>
#include <QPointer>

class OrvaneBlurEffect : public StyleAbleWidget
{
    Q_OBJECT

public:
    OrvaneBlurEffect(QWidget *source, QWidget *parent = nullptr);

    // Takes a new snapshot of the source while the overlay is visible; otherwise, or without a
    // source, the snapshot is dropped.
    void refreshBlur();
    QPixmap blurredPixmap() const { return mBlurredPixmap; }

    // The pixmap blurred (radius 15) on a transparent pixmap grown by `margin` in both
    // directions; a null pixmap for a null one.
    static QPixmap blurPixmap(const QPixmap &pixmap, int margin);

    void setVisible(bool visible) override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap mBlurredPixmap;
    QPointer<QWidget> mSource;
};
