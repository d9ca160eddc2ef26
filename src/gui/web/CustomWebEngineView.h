// The web view that shows the content of the application's web pages.
#pragma once

#include <QWebEngineView>

class CustomWebEngineView : public QWebEngineView
{
    Q_OBJECT

public:
    explicit CustomWebEngineView(QWidget *parent = nullptr);
};
