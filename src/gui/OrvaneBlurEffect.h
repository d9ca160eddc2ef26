// A blurred snapshot of a source widget, shown behind the main window's overlays. The snapshot is
// taken when the overlay is shown and whenever its owner calls `refreshBlur`; it does not follow
// later changes of the source.
//
// Only the grab of the source runs on the GUI thread: the grab is blurred as a QImage on a thread
// of its own and put in when it arrives, so the overlay shows at once (over the plain grab) and the
// blurred picture follows a moment later. A refresh asked for several times in one turn of the
// event loop grabs once. While the overlay is resized the snapshot is drawn scaled to the new
// size, and grabbed again once the resizing has settled.
#pragma once

#include "gui/StyleAbleWidget.h"

#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QTimer>

class OrvaneBlurEffect : public StyleAbleWidget
{
    Q_OBJECT

public:
    // How long the size stays unchanged before a resized overlay is grabbed again.
    static constexpr int kResizeSettleMs = 150;

    OrvaneBlurEffect(QWidget *source, QWidget *parent = nullptr);

    // A new snapshot of the source while the overlay is visible (grabbed in the next turn of the
    // event loop; the one shown stays until the new one is in); hidden, or without a source, the
    // snapshot is dropped.
    void refreshBlur();
    // The snapshot stays, drawn scaled to the overlay; a new one is taken once no further call
    // came for `kResizeSettleMs`.
    void refreshBlurWhenSettled();
    QPixmap blurredPixmap() const { return mBlurredPixmap; }
    // A snapshot has been asked for or is being blurred and is not in yet.
    bool isBlurPending() const { return mRefreshTimer.isActive() || mPendingGeneration != 0; }

    // The pixmap blurred (radius 15) on a transparent pixmap grown by `margin` in both
    // directions; a null pixmap for a null one. GUI thread.
    static QPixmap blurPixmap(const QPixmap &pixmap, int margin);
    // The same on images: any thread.
    static QImage blurImage(const QImage &image, int margin);

    void setVisible(bool visible) override;

signals:
    // A new blurred snapshot is shown.
    void blurReady();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Grabs the source and hands the grab to a worker.
    void grabAndBlur();
    void takeBlurred(quint64 generation, const QImage &blurred, bool opaque);
    void dropSnapshot();
    // The pictures shown (the blurred one before the grab), each with whether it is opaque.
    void setPictures(const QPixmap &blurred, bool blurredOpaque, const QPixmap &grab, bool grabOpaque);

    QPixmap mBlurredPixmap;
    // The grab of a showing whose blurred snapshot is not in yet.
    QPixmap mGrabPixmap;
    QPointer<QWidget> mSource;
    QTimer mRefreshTimer;
    // Counts the grabs; a blurred grab is taken only when it is the last one asked for.
    quint64 mGeneration = 0;
    // The grab being blurred now, 0 for none.
    quint64 mPendingGeneration = 0;
};
