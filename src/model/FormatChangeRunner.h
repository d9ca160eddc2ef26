// The background job of a format change. Its pool work copies the photo rows that the old
// project's sheets use into the new project's file (the ids are collected on the GUI thread; the
// rows are read and written through the pool thread's own store connections) with their face
// records (when face detection is on and the new file has none: the source's record, else one
// made there, the photos examined side by side), then waits while
// the change of the model runs on the GUI thread in queued steps, one sheet per step, each
// followed by the sheet-filled notification. The completion hands the final payload over on the
// GUI thread.
//
// The source project is only read. When it stops its background work or goes, the change ends as
// cancelled; its album links, taken when the runner was made, are carried all the same.
#pragma once

#include "core/AsyncRunner.h"
#include "model/FormatChangePayload.h"

#include <QImage>
#include <QPointer>
#include <QStringList>

#include <memory>

class DbFile;
class ImageManager;
class ProjectFormatChange;
class Sheet;

class FormatChangeRunner : public AsyncRunner
{
    Q_OBJECT

public:
    // Joins the runner list. Made on the GUI thread: takes the photo ids and the album links of
    // the payload's source project. Its own copy of the payload names it as the running runner.
    FormatChangeRunner(AsyncRunnerList *list, const FormatChangePayload &payload);
    ~FormatChangeRunner() override;

    // The finished signal to the receiver's finished slot (automatic connection), the sheet
    // signal to its sheet slot (queued).
    void connectSignals() override;

    const FormatChangePayload &formatPayload() const { return mPayload; }

    // Unless the runner is cancelled: the sheet's thumbnail at the payload's size (an empty image
    // for a null sheet or no size) with notifySheetFilled. A thumbnail whose photos are not
    // cached yet comes once the pool work has decoded them; the sheets keep their order.
    void emitSheetFilled(Sheet *sheet);

signals:
    void notifyFinished(FormatChangePayload payload);
    void notifySheetFilled(Sheet *sheet, QImage thumbnail);

public slots:
    void cleanup() override;

protected:
    // Ends the GUI-thread steps if they have not ended (a cancelled change resets the new
    // project's sheets and still carries the album links), then sends the payload: cancelled
    // when the runner was cancelled, and then never successful.
    void afterRun() override;

private slots:
    void threadRunPrivate() override;
    void beginSteps();
    void step();
    void deliverThumbnail();
    void onSourceStopping();

private:
    struct Shared;

    // The pool work's first part: the photo rows and their face records; false when cancelled.
    bool copyPhotoRows();
    void scheduleStep();
    // Steps 8 to 10 once; wakes the pool work.
    void endSteps(bool cancelled);
    bool isSourceGone() const;
    bool wantsThumbnails() const;
    QImage thumbnailOf(Sheet *sheet) const;

    FormatChangePayload mPayload;
    std::shared_ptr<Shared> mShared;
    QPointer<Project> mProject;
    QPointer<Project> mSource;
    std::unique_ptr<ProjectFormatChange> mChange;
    // Read by the pool work: the ids and the two files' sides, taken on the GUI thread.
    QStringList mImageIds;
    DbFile *mSourceFile = nullptr;
    ImageManager *mSourceImages = nullptr;
    ImageManager *mTargetImages = nullptr;
    // Whether the copied photos get their face records (the setting, read on the GUI thread).
    bool mDetectFaces = false;
    bool mCleanedUp = false;
    bool mStepsBegun = false;
    bool mStepsEnded = false;
    bool mStepScheduled = false;
    // Filled sheets whose thumbnails wait for the pool work's decoding, in order.
    QList<QPointer<Sheet>> mWaitingThumbnails;
};
