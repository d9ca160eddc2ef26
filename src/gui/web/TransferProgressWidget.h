// The body of the upload page: the upload hint page in a web view, a thin progress bar, the
// headline with the byte progress below it, two explanatory texts and the start button. The page
// drives it with `setProgress` and `resetProgress`.
#pragma once

#include "cart/Uploader.h"

#include <QMap>
#include <QString>
#include <QUrl>
#include <QWidget>

class CustomWebEngineView;
class HighlightButton;
class QLabel;
class QProgressBar;

class TransferProgressWidget : public QWidget
{
    Q_OBJECT

public:
    // The height of the hint page's view.
    static constexpr int kWebViewHeight = 284;

    // `texts`: entry 0 is the label of the start button.
    explicit TransferProgressWidget(const QMap<int, QString> &texts, QWidget *parent = nullptr);

    // Shows the progress bar and the record's progress under the status text; a record of an
    // aborted run is ignored.
    void setProgress(const Uploader::Progress &progress, const QString &statusText);
    // The start button again, without progress.
    void resetProgress();

    // The page the hint view shows: the online upload news when the news loader found them,
    // otherwise the local page of the user's language.
    static QUrl hintPageUrl();

    CustomWebEngineView *webView() const { return mWebView; }
    QProgressBar *progressBar() const { return mProgressBar; }
    HighlightButton *startButton() const { return mStartButton; }
    QLabel *headlineLabel() const { return mHeadlineLabel; }
    QLabel *progressLabel() const { return mProgressLabel; }

signals:
    void start();

private:
    QMap<int, QString> mTexts;
    CustomWebEngineView *mWebView = nullptr;
    QProgressBar *mProgressBar = nullptr;
    HighlightButton *mStartButton = nullptr;
    QLabel *mHeadlineLabel = nullptr;
    QLabel *mProgressLabel = nullptr;
};
