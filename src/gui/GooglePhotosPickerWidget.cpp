#include "gui/GooglePhotosPickerWidget.h"

#include "core/QrCodeGenerator.h"
#include "gui/SvgImageButton.h"
#include "services/GooglePhotosPickerManager.h"
#include "util/ExternalUrl.h"
#include "util/NetworkDownload.h"

#include <QDebug>
#include <QLabel>
#include <QPixmap>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// A link the page may open and show: valid, and https (http only to this computer).
bool isShowableLink(const QUrl &uri)
{
    return uri.isValid() && !uri.isEmpty() && ExternalUrl::isOpenable(uri) &&
           uri.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) != 0;
}

} // namespace

GooglePhotosPickerWidget::GooglePhotosPickerWidget(QWidget *parent)
    : QWidget(parent), mInfoLabel(new QLabel(this)), mChooseButton(new SvgImageButton(this)),
      mHintLabel(new QLabel(this)), mQrLabel(new QLabel(this)), mQrCodeGenerator(new QrCodeGenerator(this))
{
    mInfoLabel->setTextFormat(Qt::RichText);
    mInfoLabel->setWordWrap(true);
    mInfoLabel->setAlignment(Qt::AlignCenter);

    mChooseButton->setText(tr("Choose from Google Photos"));
    mChooseButton->setToolTip(tr("Choose your photos from Google Photos to use in this application"));

    mHintLabel->setWordWrap(true);
    mHintLabel->setAlignment(Qt::AlignCenter);
    mHintLabel->setText(tr(
        "<br>Alternatively, scan the QR code with your phone to open the Google Photos Picker there.<br>"));

    mQrLabel->setObjectName(QStringLiteral("qr"));
    mQrLabel->setAlignment(Qt::AlignCenter);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(mInfoLabel);
    layout->addWidget(mChooseButton);
    layout->addWidget(mHintLabel);
    layout->addWidget(mQrLabel);
    layout->addStretch(1);

    GooglePhotosPickerManager *client = GooglePhotosPickerManager::instance();
    connect(client, &GooglePhotosPickerManager::pickerUriAvailable, this,
            &GooglePhotosPickerWidget::onPickerUriAvailable);
    connect(client, &GooglePhotosPickerManager::notAuthenticated, this,
            &GooglePhotosPickerWidget::onNotAuthenticated);
    connect(client, &GooglePhotosPickerManager::errorOccurred, this, &GooglePhotosPickerWidget::onError);
    connect(mChooseButton, &QPushButton::clicked, this, &GooglePhotosPickerWidget::onChooseClicked);

    updateUiForPickerUri(QUrl());
}

GooglePhotosPickerWidget::~GooglePhotosPickerWidget()
{
    GooglePhotosPickerManager::instance()->stopPolling();
    qInfo() << "GooglePhotosPickerWidget destroyed, polling stopped.";
}

void GooglePhotosPickerWidget::onPickerUriAvailable(const QUrl &uri)
{
    updateUiForPickerUri(uri);
}

void GooglePhotosPickerWidget::onNotAuthenticated()
{
    setPickerControlsVisible(false);
    mQrLabel->clear();
}

void GooglePhotosPickerWidget::onError(const QString &where, int httpStatus, const QString &message)
{
    qWarning().noquote() << "GooglePhotosPickerWidget error@" << where << httpStatus << message;
    const QString details =
        QStringLiteral("%1 (HTTP %2)").arg(message.isEmpty() ? where : message, QString::number(httpStatus));
    showError(tr("Something went wrong while preparing the Google Photos Picker. Please try again."),
              details);
}

void GooglePhotosPickerWidget::onChooseClicked()
{
    const QUrl uri = GooglePhotosPickerManager::instance()->pickerUri();
    if (isShowableLink(uri))
        ExternalUrl::open(uri);
}

void GooglePhotosPickerWidget::updateUiForPickerUri(const QUrl &uri)
{
    qInfo().noquote() << QStringLiteral("GooglePhotosPickerWidget::updateUiForPickerUri: hasUrl=%1, uri=%2")
                             .arg(uri.isValid() ? QLatin1String("true") : QLatin1String("false"),
                                  NetworkDownload::loggedAddress(uri));
    bool showable = isShowableLink(uri);
    if (uri.isValid() && !uri.isEmpty() && !showable)
        qWarning().noquote()
            << "GooglePhotosPickerWidget::updateUiForPickerUri - the picker link is not https:"
            << NetworkDownload::loggedAddress(uri);
    QImage qrCode;
    if (showable) {
        qrCode = mQrCodeGenerator->createImage(QString::fromLatin1(uri.toEncoded(QUrl::FullyEncoded)), 200, 1,
                                               QrCodeGenerator::Medium);
    }
    setPickerControlsVisible(showable);
    if (showable) {
        mInfoLabel->setText(
            tr("<br>Click <i>Choose photos</i> to open the Google Photos Picker. Select the photos "
               "you want and confirm your choice.<br>"));
        mQrLabel->setPixmap(QPixmap::fromImage(qrCode));
        ExternalUrl::open(uri);
    } else {
        mInfoLabel->setText(tr("<i>Waiting for the Picker URL…</i>"));
        mQrLabel->clear();
    }
}

void GooglePhotosPickerWidget::showError(const QString &text, const QString &details)
{
    if (!details.isEmpty())
        qWarning().noquote() << "Picker error (details):" << details;
    mQrLabel->clear();
    mInfoLabel->setText(tr("<span style='color:#a00'>%1</span>").arg(text.toHtmlEscaped()));
    setPickerControlsVisible(false);
}

void GooglePhotosPickerWidget::setPickerControlsVisible(bool visible)
{
    mChooseButton->setVisible(visible);
    mHintLabel->setVisible(visible);
    mQrLabel->setVisible(visible);
}
