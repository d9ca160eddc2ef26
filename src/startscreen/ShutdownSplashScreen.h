// The window shown while the program cleans up at its end: a busy bar and the name of the
// current clean-up step, on the background picture the style sheet gives through
// "customPixmap". Mouse presses do not hide it.
#pragma once

#include <QPixmap>
#include <QSplashScreen>

class QLabel;
class QProgressBar;

class ShutdownSplashScreen : public QSplashScreen
{
    Q_OBJECT
    Q_PROPERTY(QPixmap customPixmap READ customPixmap WRITE setCustomPixmap)

public:
    explicit ShutdownSplashScreen(QScreen *screen = nullptr);

    QPixmap customPixmap() const { return mCustomPixmap; }
    // Shows the picture and lays the bar and the label out for its size.
    void setCustomPixmap(const QPixmap &pixmap);

    QProgressBar *progressBar() const { return mProgressBar; }
    // The step name; the controller writes it.
    QLabel *progressLabel() const { return mProgressLabel; }

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    QPixmap mCustomPixmap;
    QProgressBar *mProgressBar = nullptr;
    QLabel *mProgressLabel = nullptr;
};
