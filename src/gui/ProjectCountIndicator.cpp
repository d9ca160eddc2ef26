/*
 * Paints the number of a document manager's open projects as a badge in the middle of the widget.
 */
#include "gui/ProjectCountIndicator.h"

#include "core/ApplicationConstants.h"
#include "gui/DocumentManager.h"
#include "gui/GuiHelpers.h"

#include <QPainter>

ProjectCountIndicator::ProjectCountIndicator(DocumentManager *manager, QWidget *parent)
    : QWidget(parent), mDocumentManager(manager)
{
}

void ProjectCountIndicator::paintEvent(QPaintEvent *)
{
    // Counted afresh at each paint; once the manager is gone the badge shows 0.
    const int count = mDocumentManager ? int(mDocumentManager->projects().size()) : 0;
    QPainter painter(this);
    const QPointF centre = QRectF(rect()).center();
    drawCountBadge(painter, QRectF(centre.x() - 8, centre.y() - 8, 16, 16), count, accentColor(), Qt::white);
}
