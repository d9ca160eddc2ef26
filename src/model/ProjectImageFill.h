// One image fill of a project: the photos of a link list go, in order, into the plain image boxes
// of the inner pages. A worker thread loads and stores the photos (reading the file, its id and
// size, the project file through the worker's own connection, the face record); every change of
// a box is made on the GUI thread, one queued step per box, inside the project's open undo macro
// "Image Fill" and with its change signals suspended. The project starts it and owns it.
#pragma once

#include "core/DbFile.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>

class ImageItem;
class ImageManager;
class Project;
class SingleBackgroundThread;

class ProjectImageFill : public QObject
{
    Q_OBJECT

public:
    // The boxes in fill order and the photos' URL texts, both taken on the GUI thread. The
    // project has opened its macro and suspended its change signals.
    ProjectImageFill(Project *project, const QList<ImageItem *> &boxes, const QStringList &urlTexts);
    // Tells the worker to stop and waits for it; releases the photos it stored that no box took.
    // Closes nothing of the project (the project may be going).
    ~ProjectImageFill() override;

    // Starts the worker and the first step.
    void start();
    // No further step: closes the macro, resumes the change signals and reports what changed.
    void stop();
    bool isRunning() const { return mState == State::Running; }

    // What the worker gives for one photo.
    struct LoadedPhoto
    {
        QUrl url;
        // Empty when the photo could not be read or stored.
        QString imageId;
        DbFile::FaceInfo faceInfo;
    };

private slots:
    void onPhotoLoaded();
    void onWorkerFinished();

private:
    enum class State
    {
        Idle,
        Running,
        Done,
    };
    struct Shared;

    void scheduleStep();
    void step();
    // Empties the box and gives it the photo, when there is one.
    void fillBox(ImageItem *box, const LoadedPhoto *photo);
    // Closes the macro, resumes the change signals and marks a changed project modified.
    void close();
    void finish();
    void joinWorker();

    QPointer<Project> mProject;
    ImageManager *mImageManager = nullptr;
    QList<QPointer<ImageItem>> mBoxes;
    QStringList mUrlTexts;
    // The photos to load: no more than there are boxes.
    int mLoadCount = 0;
    std::shared_ptr<Shared> mShared;
    SingleBackgroundThread *mThread = nullptr;
    State mState = State::Idle;
    bool mStepScheduled = false;
    bool mWorkerFinished = false;
    int mNextBox = 0;
    // Photos taken from the list so far.
    int mTaken = 0;
    QSet<QString> mPlacedIds;
    bool mChanged = false;
};
