// Widget styles that single widgets use instead of the application's style.
#pragma once

class QWidget;

// Gives the widget the "Windows" widget style (used for menus and dialogs); nothing for null. All
// widgets share one style object, which the application owns.
void applyWindowsStyle(QWidget *widget);
