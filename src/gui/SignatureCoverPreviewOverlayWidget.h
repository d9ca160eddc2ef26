// The cover preview of the products with an open spine, shown in place of the preview drawing mode
// on their first and last sheet. For now it holds its project and counts the requests to compose the
// cover; the composed picture comes with the overlay itself.
#pragma once

#include "gui/StyleAbleWidget.h"

#include <QPointer>

class Project;

class SignatureCoverPreviewOverlayWidget : public StyleAbleWidget
{
    Q_OBJECT

public:
    SignatureCoverPreviewOverlayWidget(Project *project, QWidget *parent = nullptr);

    Project *project() const;
    // How often `onFullyShown` asked for the cover to be composed.
    int renderRequests() const { return mRenderRequests; }

public slots:
    // Starts composing the cover; called once the overlay is fully shown.
    void onFullyShown();

private:
    QPointer<Project> mProject;
    int mRenderRequests = 0;
};
