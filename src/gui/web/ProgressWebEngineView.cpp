#include "gui/web/ProgressWebEngineView.h"

#include "gui/web/CustomWebEngineView.h"

#include <QPalette>
#include <QStackedLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>

ProgressWebEngineView::ProgressWebEngineView(QWebEngineProfile *profile, QWidget *parent)
    : QWidget(parent), mStack(new QStackedLayout(this)), mLoadingPage(new QWidget(this)),
      mView(new CustomWebEngineView(this))
{
    mLoadingPage->setObjectName(QStringLiteral("webViewLoadingPage"));
    mLoadingPage->setAutoFillBackground(true);
    QPalette palette = mLoadingPage->palette();
    palette.setColor(QPalette::Window, QColor(0xF0, 0xF0, 0xF0));
    mLoadingPage->setPalette(palette);

    mPage = new QWebEnginePage(profile ? profile : QWebEngineProfile::defaultProfile(), mView);
    CustomWebEngineView::refuseOtherSchemes(mPage);
    mView->setPage(mPage);

    mStack->setContentsMargins(0, 0, 0, 0);
    mStack->addWidget(mLoadingPage);
    mStack->addWidget(mView);
    mStack->setCurrentWidget(mLoadingPage);
    connect(mView, &QWebEngineView::loadFinished, this, [this] { mStack->setCurrentWidget(mView); });
}

QWebEnginePage *ProgressWebEngineView::page() const
{
    return mPage;
}

QWebEngineView *ProgressWebEngineView::webView() const
{
    return mView;
}

bool ProgressWebEngineView::isShowingLoadingPage() const
{
    return mStack->currentWidget() == mLoadingPage;
}
