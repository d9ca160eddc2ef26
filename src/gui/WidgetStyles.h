// Widget styles and style sheets that single widgets are given.
#pragma once

class QWidget;

// Gives the widget the "Fusion" widget style; nothing for null. All widgets share one style
// object per style name, which the application owns.
void applyFusionStyle(QWidget *widget);
// The same with the "Windows" widget style (used for menus and dialogs).
void applyWindowsStyle(QWidget *widget);
// Sets the style sheet of the current application style on the widget; nothing for null, and
// the widget keeps its sheet when the current style has none (no styles, unknown id). A widget
// that has the sheet already is left alone; a shown one is painted once, after the change.
void applyStyleSheet(QWidget *widget);
// The same with the sheet of the application style of that id, whichever style the user chose.
void applyStyleSheetOfStyle(QWidget *widget, int styleId);
// Has the widget's style apply the sheet again after one of its dynamic properties changed, so
// that rules selecting on the property take effect at once; nothing for null.
void repolish(QWidget *widget);
