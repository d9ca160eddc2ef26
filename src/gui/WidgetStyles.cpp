// Shared widget styles.
#include "gui/WidgetStyles.h"

#include <QApplication>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

void applyWindowsStyle(QWidget *widget)
{
    if (!widget)
        return;
    // A widget does not own the style it is given: one style object serves every widget and is
    // deleted with the application.
    static QPointer<QStyle> style;
    if (!style) {
        style = QStyleFactory::create(QStringLiteral("Windows"));
        if (!style)
            return;
        style->setParent(qApp);
    }
    widget->setStyle(style);
}
