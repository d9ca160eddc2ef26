// Shared widget styles and the application style sheet.
#include "gui/WidgetStyles.h"

#include "gui/ApplicationStyleLoader.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>
#include <QWidget>

namespace {

// A widget does not own the style it is given: one style object per name serves every widget and
// is deleted with the application.
void applySharedStyle(QWidget *widget, const QString &name)
{
    if (!widget)
        return;
    static QHash<QString, QPointer<QStyle>> styles;
    QPointer<QStyle> &style = styles[name];
    if (!style) {
        style = QStyleFactory::create(name);
        if (!style)
            return;
        style->setParent(qApp);
    }
    widget->setStyle(style);
}

void setSheet(QWidget *widget, const QString &styleSheet);

} // namespace

void applyFusionStyle(QWidget *widget)
{
    applySharedStyle(widget, QStringLiteral("Fusion"));
}

void applyWindowsStyle(QWidget *widget)
{
    applySharedStyle(widget, QStringLiteral("Windows"));
}

void applyStyleSheet(QWidget *widget)
{
    if (widget)
        setSheet(widget, ApplicationStyleLoader::instance()->currentStyle().styleSheet);
}

void applyStyleSheetOfStyle(QWidget *widget, int styleId)
{
    if (widget)
        setSheet(widget, ApplicationStyleLoader::instance()->style(styleId).styleSheet);
}

namespace {

void setSheet(QWidget *widget, const QString &styleSheet)
{
    if (styleSheet.isEmpty() || widget->styleSheet() == styleSheet)
        return;
    // A shown tree is painted once, when it is restyled completely, and in the next turn of the
    // event loop: restyling and repainting a large window one after the other would hold the GUI
    // thread for as long as both take.
    const bool updatesEnabled = widget->updatesEnabled();
    widget->setUpdatesEnabled(false);
    // A sheet that replaces another is taken off first. Replaced in place, the toolkit re-polishes
    // the tree under the new sheet twice over (the widget's children once as its children, then
    // again as the widget's subtree); taking the old sheet off restores the plain style with no
    // rules to match, and the new sheet is then matched once: a third less time for a window of
    // a few hundred widgets. Updates stay off meanwhile, so the plain style is never painted.
    if (!widget->styleSheet().isEmpty())
        widget->setStyleSheet(QString());
    widget->setStyleSheet(styleSheet);
    if (!updatesEnabled)
        return;
    if (!widget->isVisible()) {
        widget->setUpdatesEnabled(true);
        return;
    }
    QTimer::singleShot(0, widget, [target = QPointer<QWidget>(widget)]() {
        if (target)
            target->setUpdatesEnabled(true);
    });
}

} // namespace

void repolish(QWidget *widget)
{
    if (!widget)
        return;
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    // Box-model values (padding, borders) reach frames and labels through the style change.
    QEvent styleChange(QEvent::StyleChange);
    QCoreApplication::sendEvent(widget, &styleChange);
    widget->updateGeometry();
    widget->update();
}
