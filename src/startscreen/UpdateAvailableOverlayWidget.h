// The panel through which the user follows an update check and decides to install: the check's
// state as a title, and an install and a close button. Both buttons ask the surrounding overlay
// to close (`closeOverlay`); the install button first notes that the user asked to install. The
// full panel (texts per state, progress) comes with the update overlay's own issue.
#pragma once

#include "gui/StyleAbleWidget.h"

#include <QPointer>

class BasicUpdateDriver;
class HighlightButton;
class QLabel;

class UpdateAvailableOverlayWidget : public StyleAbleWidget
{
    Q_OBJECT

public:
    explicit UpdateAvailableOverlayWidget(QWidget *parent = nullptr);

    bool isInstallRequested() const { return mInstallRequested; }
    HighlightButton *installButton() const { return mInstallButton; }
    HighlightButton *cancelButton() const { return mCancelButton; }
    bool isFollowingDriver() const { return mFollowing; }

signals:
    void closeOverlay();

public slots:
    // Shows the driver's current state and follows its changes from now on.
    void onFullyShown();

private slots:
    void onUpdateStateChanged();

private:
    bool mInstallRequested = false;
    bool mFollowing = false;
    QPointer<BasicUpdateDriver> mDriver;
    QLabel *mTitleLabel = nullptr;
    HighlightButton *mInstallButton = nullptr;
    HighlightButton *mCancelButton = nullptr;
};
