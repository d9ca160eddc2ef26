// The page that stands in the photo grid of a picker album while the user picks photos in the
// picker service's own page: it shows the session's picker link as a button and as a QR code
// (to pick on a phone), opens the link in the browser once it is announced, and turns the
// client's errors into one fixed sentence (the details go to the log). Only https links (http
// only to this computer) are opened or shown; any other link leaves the page waiting.
//
// Destroying the page stops the client's polling.
#pragma once

#include <QWidget>

class QLabel;
class QrCodeGenerator;
class SvgImageButton;

class GooglePhotosPickerWidget : public QWidget
{
    Q_OBJECT

public:
    explicit GooglePhotosPickerWidget(QWidget *parent = nullptr);
    ~GooglePhotosPickerWidget() override;

public slots:
    void onPickerUriAvailable(const QUrl &uri);
    void onNotAuthenticated();
    void onError(const QString &where, int httpStatus, const QString &message);

private:
    void onChooseClicked();
    void updateUiForPickerUri(const QUrl &uri);
    void showError(const QString &text, const QString &details);
    void setPickerControlsVisible(bool visible);

    QLabel *mInfoLabel = nullptr;
    SvgImageButton *mChooseButton = nullptr;
    QLabel *mHintLabel = nullptr;
    QLabel *mQrLabel = nullptr;
    QrCodeGenerator *mQrCodeGenerator = nullptr;
};
