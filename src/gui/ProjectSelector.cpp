#include "gui/ProjectSelector.h"

#include <QEvent>

ProjectSelector::ProjectSelector(DocumentManager *manager, QWidget *parent)
    : TransparentWidget(parent), mDocumentManager(manager)
{
    setObjectName(QStringLiteral("ProjectSelector"));
    if (parent)
        parent->installEventFilter(this);
}

void ProjectSelector::setHostWidget(QWidget *host)
{
    if (host == parentWidget())
        return;
    const bool visible = !isHidden();
    if (QWidget *old = parentWidget())
        old->removeEventFilter(this);
    setParent(host);
    if (!host) {
        // Without a host it would become a window of its own.
        hide();
        return;
    }
    host->installEventFilter(this);
    setVisible(visible);
}

bool ProjectSelector::eventFilter(QObject *watched, QEvent *event)
{
    // The placement inside the host comes with the selector's own layout; nothing is consumed.
    return TransparentWidget::eventFilter(watched, event);
}
