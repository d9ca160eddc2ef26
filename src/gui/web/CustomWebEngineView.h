// The web view that shows the content of the application's web pages.
#pragma once

#include <QWebEngineView>

class CustomWebEngineView : public QWebEngineView
{
    Q_OBJECT

public:
    explicit CustomWebEngineView(QWidget *parent = nullptr);

    // A page shown in one of our views opens no link of a scheme that the web engine does not
    // speak itself: such a link is not handed to the desktop's program for that scheme.
    static void refuseOtherSchemes(QWebEnginePage *page);
};
