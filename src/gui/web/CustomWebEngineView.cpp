#include "gui/web/CustomWebEngineView.h"

CustomWebEngineView::CustomWebEngineView(QWidget *parent) : QWebEngineView(parent) {}
