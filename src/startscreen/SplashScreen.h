// The window shown while the program starts: the name of the current start-up step at the top
// left, the product name, the version and a bottom line, on the background picture the style
// sheet gives through "customPixmap". The controller writes the step names into the status label.
#pragma once

#include <QPixmap>
#include <QSplashScreen>

class QLabel;

class SplashScreen : public QSplashScreen
{
    Q_OBJECT
    Q_PROPERTY(QPixmap customPixmap READ customPixmap WRITE setCustomPixmap)

public:
    explicit SplashScreen(QScreen *screen = nullptr);

    QPixmap customPixmap() const { return mCustomPixmap; }
    // Shows the picture; the splash takes its size.
    void setCustomPixmap(const QPixmap &pixmap);

    // The name of the running start-up step; the controller writes it.
    QLabel *statusLabel() const { return mStatusLabel; }

private:
    QPixmap mCustomPixmap;
    QLabel *mStatusLabel = nullptr;
};
