#include "gui/ProjectCountIndicator.h"

#include "core/ApplicationConstants.h"
#include "gui/DocumentManager.h"

#include <QPainter>

ProjectCountIndicator::ProjectCountIndicator(DocumentManager *manager, QWidget *parent)
    : QWidget(parent), mDocumentManager(manager)
{
}

void ProjectCountIndicator::paintEvent(QPaintEvent *)
{
    const int count = mDocumentManager ? int(mDocumentManager->projects().size()) : 0;
    QPainter painter(this);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(accentColor());
    painter.drawEllipse(QRectF(rect()).center(), 8, 8);
    painter.setPen(QPen(Qt::white, 1));
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(10);
    painter.setFont(font);
    painter.drawText(rect(), Qt::AlignCenter, QString::number(count));
    painter.restore();
}
