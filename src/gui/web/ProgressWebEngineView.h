// A web view that shows a plain loading page (#F0F0F0) until its first load has finished, so
// that a dialog never shows an empty white view while a page comes in. The view's page works
// on the profile given to the constructor.
#pragma once

#include <QWidget>

class QStackedLayout;
class QWebEnginePage;
class QWebEngineProfile;
class QWebEngineView;

class ProgressWebEngineView : public QWidget
{
    Q_OBJECT

public:
    // A null profile means the default profile.
    explicit ProgressWebEngineView(QWebEngineProfile *profile, QWidget *parent = nullptr);

    // The page that loads the addresses.
    QWebEnginePage *page() const;
    // The view (which emits `urlChanged(QUrl)` and `loadFinished(bool)`).
    QWebEngineView *webView() const;
    // Whether the loading page is still shown.
    bool isShowingLoadingPage() const;

private:
    QStackedLayout *mStack = nullptr;
    QWidget *mLoadingPage = nullptr;
    QWebEngineView *mView = nullptr;
    QWebEnginePage *mPage = nullptr;
};
