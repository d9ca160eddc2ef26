// The cover preview overlay of the open-spine products.
#include "gui/SignatureCoverPreviewOverlayWidget.h"

#include "model/Project.h"

SignatureCoverPreviewOverlayWidget::SignatureCoverPreviewOverlayWidget(Project *project, QWidget *parent)
    : StyleAbleWidget(parent), mProject(project)
{
    setObjectName(QStringLiteral("SignatureCoverPreviewOverlayWidget"));
}

Project *SignatureCoverPreviewOverlayWidget::project() const
{
    return mProject.data();
}

void SignatureCoverPreviewOverlayWidget::onFullyShown()
{
    ++mRenderRequests;
}
