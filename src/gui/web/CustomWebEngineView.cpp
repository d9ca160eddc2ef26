#include "gui/web/CustomWebEngineView.h"

#include <QWebEnginePage>
#include <QWebEngineSettings>

CustomWebEngineView::CustomWebEngineView(QWidget *parent) : QWebEngineView(parent)
{
    refuseOtherSchemes(page());
}

void CustomWebEngineView::refuseOtherSchemes(QWebEnginePage *page)
{
    if (page)
        page->settings()->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
}
