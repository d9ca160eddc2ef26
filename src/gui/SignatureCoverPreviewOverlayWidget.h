// The cover preview of the books with an open spine (product types 27 and 28), shown in place of
// the preview drawing mode on their first and last sheet: one wide picture with the back cover
// (the last sheet) on the left, a simulated open spine in the middle and the front cover (the
// first sheet) on the right, above a short explanation.
//
// Once the overlay is fully shown it copies the project into a read-only snapshot in short
// GUI-thread steps and composes the cover from it on a low-priority thread of its own, behind a
// spinner; the picture comes back as an image and becomes a pixmap on the GUI thread. Each showing
// composes anew. The thread has no parent: closing the overlay never waits for it, and a late
// cover is dropped. The project's closing waits for a running composition (the snapshot reads the
// project's file and image manager), and the snapshot goes on the GUI thread before its project.
#pragma once

#include "gui/StyleAbleWidget.h"

#include <QImage>
#include <QPointer>
#include <QSizeF>

#include <functional>

class EmptyHelpWidget;
class Project;
class ProjectSnapshotJob;
class QLabel;
class QProgressIndicator;
class Sheet;

class SignatureCoverPreviewOverlayWidget : public StyleAbleWidget
{
    Q_OBJECT

public:
    // The size each cover sheet is rendered for.
    static constexpr QSizeF kRenderSize{3840, 2160};
    static constexpr const char *kSpineColor = "#656565";
    static constexpr const char *kCanvasColor = "#fafafa";

    SignatureCoverPreviewOverlayWidget(Project *project, QWidget *parent = nullptr);

    Project *project() const;
    EmptyHelpWidget *pixmapWidget() const { return mPixmapWidget; }
    QProgressIndicator *progressIndicator() const { return mProgressIndicator; }
    QLabel *descriptionLabel() const { return mDescription; }
    // How often `onFullyShown` started composing the cover.
    int renderRequests() const { return mRenderRequests; }
    // From `onFullyShown` until the cover (or nothing) has arrived.
    bool isComposing() const { return mComposing; }

    // The spine in millimetres for the project's page count and the "paperwidth" of its content
    // paper: 0 without product, without pages, or for a paper width that is missing, not a
    // number or not positive. GUI thread.
    static double spineWidthMm(const Project *project);
    // The spine in pixels beside a front picture `frontPixels` wide of a sheet `sheetWidthMm`
    // wide, taken up to a whole pixel; 0 for anything not finite or not positive.
    static int spinePixelWidth(double spineMm, double sheetWidthMm, int frontPixels);
    // The composed cover: back (stretched to the front's height), spine with one line per leaf
    // (half the page count, an odd count giving one more), front; on "#fafafa". Null when neither
    // sheet gives a picture or the canvas would be beyond the image allocation limit. Any thread.
    static QImage composeCover(Sheet *back, Sheet *front, double spineMm, double sheetWidthMm, int pageCount,
                               const QSizeF &renderSize = kRenderSize);

    // Runs on the composing thread before the composition (tests hold it there).
    static void setCompositionHookForTesting(std::function<void()> hook);

public slots:
    // Starts composing the cover; called once the overlay has been shown completely.
    void onFullyShown();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void composeFromSnapshot(ProjectSnapshotJob *job);
    void onCoverComposed(QImage cover);

    EmptyHelpWidget *mPixmapWidget = nullptr;
    QPointer<Project> mProject;
    QProgressIndicator *mProgressIndicator = nullptr;
    QLabel *mDescription = nullptr;
    QPointer<ProjectSnapshotJob> mSnapshotJob;
    int mRenderRequests = 0;
    bool mComposing = false;
};
