// The frame around one panel shown on the main window's layer of modal panels. It carries the
// panel's identifier and the options it was shown with, and slides by its property "mCurrentPos".
// Clicks beside it count only from 500 ms after it was made.
#pragma once

#include "gui/TransparentWidget.h"

#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QString>

class StartScreenOverlayContentWidget : public TransparentWidget
{
    Q_OBJECT
    Q_PROPERTY(QPoint mCurrentPos READ currentPos WRITE setCurrentPos)

public:
    // From its creation until a release beside the frame may close it.
    static constexpr int kOutsideClickArmingMs = 500;

    // Lays `content` (may be null) out without margins; Fusion style and the bright style's sheet.
    StartScreenOverlayContentWidget(QWidget *content, const QString &identifier, QWidget *parent = nullptr);

    QPoint currentPos() const { return mCurrentPos; }
    void setCurrentPos(const QPoint &position);

    QString overlayId() const { return mIdentifier; }
    QWidget *content() const { return mContent; }

    bool showCloseButton() const { return mShowCloseButton; }
    void setShowCloseButton(bool show) { mShowCloseButton = show; }
    bool closeOnOutsideClick() const { return mCloseOnOutsideClick; }
    void setCloseOnOutsideClick(bool close) { mCloseOnOutsideClick = close; }
    // Whether a release beside the frame may close it yet.
    bool isOutsideClickArmed() const { return mOutsideClickArmed; }
    bool fillsOverlay() const { return mFillsOverlay; }
    void setFillsOverlay(bool fills) { mFillsOverlay = fills; }
    // True once the slide-out has finished, false again after a slide-in.
    bool isClosed() const { return mClosed; }
    void setClosed(bool closed) { mClosed = closed; }

    // The size of the panel; (-1, -1) without one (also once it has deleted itself).
    QSize innerSize() const;

public slots:
    // As the layer's close button: `overlayClosed`, then the slide-out. Nothing outside the layer.
    void performClose();
    // Slides out without `overlayClosed`.
    void onCloseOverlay();

signals:
    void overlayClosed();
    void fullyShown();

private:
    QPoint mCurrentPos;
    QPointer<QWidget> mContent;
    QString mIdentifier;
    bool mShowCloseButton = true;
    bool mCloseOnOutsideClick = true;
    bool mOutsideClickArmed = false;
    bool mFillsOverlay = false;
    bool mClosed = false;
};
