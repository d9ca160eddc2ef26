#include "gui/web/TransferProgressWidget.h"

#include "core/ApplicationConstants.h"
#include "gui/HighlightButton.h"
#include "gui/TransparentWidget.h"
#include "gui/web/CustomWebEngineView.h"
#include "util/LocalisationUtilities.h"
#include "util/NewsPageLoader.h"

#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QWebEnginePage>

#include <algorithm>
#include <cmath>

namespace {

// Whether the ratio can be shown as a share of the bar (NaN is not).
bool isShownRatio(double progress)
{
    return progress >= 0.0 && progress <= 1.0;
}

} // namespace

TransferProgressWidget::TransferProgressWidget(const QMap<int, QString> &texts, QWidget *parent)
    : QWidget(parent), mTexts(texts)
{
    mWebView = new CustomWebEngineView(this);
    mWebView->setContentsMargins(0, 0, 0, 0);
    mWebView->setStyleSheet(QStringLiteral("background:transparent"));
    mWebView->setAttribute(Qt::WA_TranslucentBackground);
    mWebView->page()->setBackgroundColor(Qt::transparent);
    mWebView->setFixedHeight(kWebViewHeight);
    mWebView->load(hintPageUrl());

    mProgressBar = new QProgressBar(this);
    mProgressBar->setObjectName(QStringLiteral("uploadProgress"));
    mProgressBar->setAttribute(Qt::WA_TranslucentBackground);
    mProgressBar->setFixedHeight(5);
    mProgressBar->setTextVisible(false);
    mProgressBar->hide();

    mStartButton = new HighlightButton(mTexts.value(0), this);
    mStartButton->setObjectName(QStringLiteral("uploadPageStartButton"));

    auto *headline = new TransparentWidget(this);
    auto *headlineLayout = new QVBoxLayout(headline);
    headlineLayout->setContentsMargins(0, 0, 0, 0);
    mHeadlineLabel = new QLabel(tr("Transfer Project Data to Online Cart"), headline);
    mHeadlineLabel->setObjectName(QStringLiteral("uploadPageHeadlineLabel"));
    mProgressLabel = new QLabel(headline);
    mProgressLabel->setObjectName(QStringLiteral("uploadPageHeadlineProgressLabel"));
    headlineLayout->addWidget(mHeadlineLabel);
    headlineLayout->addWidget(mProgressLabel);

    auto *powerHint =
        new QLabel(tr("This Progress takes a while. Do not urn off your machine and connect your "
                      "notebook to power supply"),
                   this);
    auto *cartHint =
        new QLabel(tr("Your Data is ready for upload. Please notice that address and payment data "
                      "has moved to online cart. After Upload your will be redirected to the "
                      "shopping cart"),
                   this);
    for (QLabel *label : {powerHint, cartHint}) {
        label->setObjectName(QStringLiteral("uploadPageDescriptionLabel"));
        label->setWordWrap(true);
    }

    auto *content = new TransparentWidget(this);
    content->setObjectName(QStringLiteral("uploadPageContentWidget"));
    content->setFixedHeight(175);
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(10, 10, 10, 0);
    grid->setSpacing(10);
    grid->addWidget(headline, 1, 0, 1, 3, Qt::AlignTop);
    grid->addWidget(cartHint, 2, 0, 1, 2, Qt::AlignTop);
    grid->addWidget(powerHint, 3, 0, 1, 2, Qt::AlignTop);
    grid->addWidget(mStartButton, 3, 2, 1, 1, Qt::AlignBottom);
    grid->addItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Expanding), 4, 0, 1, 3);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(3);
    layout->addWidget(mWebView);
    layout->addWidget(mProgressBar);
    layout->addWidget(content);
    layout->addStretch(1);

    connect(mStartButton, &QAbstractButton::clicked, this, &TransferProgressWidget::start);
}

QUrl TransferProgressWidget::hintPageUrl()
{
    if (NewsPageLoader::instance()->isUploadPageAvailable())
        return QUrl(uploadNewsPageUrl());
    return uploadWebViewUrl();
}

void TransferProgressWidget::setProgress(const Uploader::Progress &progress, const QString &statusText)
{
    if (progress.aborted)
        return;
    mProgressBar->show();
    mStartButton->hide();
    const bool shown = isShownRatio(progress.progress);
    if (shown) {
        mProgressBar->setRange(0, 100);
        mProgressBar->setValue(int(progress.progress * 100.0));
    } else {
        // A busy bar.
        mProgressBar->setRange(0, 0);
    }
    // Ratios outside [0, 1] count as nothing sent or everything sent.
    double ratio = std::isnan(progress.progress) ? 0.0 : std::clamp(progress.progress, 0.0, 1.0);
    const auto sent = quint64(std::floor(double(progress.totalBytes) * ratio));
    mProgressLabel->setText(LocalisationUtilities::formatTransferProgress(
        sent, progress.totalBytes, quint64(std::max<qint64>(0, progress.bytesPerSecond))));
    mHeadlineLabel->setText(statusText);
}

void TransferProgressWidget::resetProgress()
{
    mStartButton->show();
    mProgressBar->hide();
    mHeadlineLabel->setText(tr("Transfer Project Data to Online Cart"));
    mProgressLabel->clear();
}
