// The second page of the photo export: every photo the active project's image boxes use is
// written, as stored in the project file, into the target folder, one after the other (one
// runner at a time), with a preview of the photo written last and the count done. Then the
// finished message and "Close", which accepts the dialog.
#pragma once

#include "cart/WizardNavigationPage.h"
#include "util/ImageSavePayload.h"

#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QImage>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>

class Document;
class Project;
class QLabel;
class QProgressBar;
class QStackedWidget;
class SaveImagesDialog;

class SaveImagesProgressNavigationPage : public WizardNavigationPage
{
    Q_OBJECT

public:
    // Starts the export at once (or shows the finished state when no box uses a photo).
    SaveImagesProgressNavigationPage(const QString &targetFolder, bool addAsSource, SaveImagesDialog *dialog,
                                     NavigationWidget *navigationWidget, NavigationPage *context = nullptr);
    ~SaveImagesProgressNavigationPage() override;

    // The image hashes an export of the project writes: those of its image boxes (backgrounds
    // and stickers included), each once, without the full-page texture of a material cover.
    static QStringList exportedImageHashes(const Project *project);

    QStringList pendingHashes() const { return mPending; }
    QString targetFolder() const { return mTargetFolder; }
    QLabel *previewLabel() const { return mPreview; }
    QProgressBar *progressBar() const { return mProgress; }
    QStackedWidget *stack() const { return mStack; }
    bool isFinished() const;
    // The text of the finished state.
    QString finishedText() const;

    // Tests: hears each payload just before its runner starts (null: none).
    static void setRunnerStartHookForTesting(std::function<void(const ImageSavePayload &)> hook);

private slots:
    // One photo done: preview, source link, progress, then the next photo or the finished state.
    void onImageSaved(ImageSavePayload payload);
    // Accepts the nearest enclosing dialog.
    void onCloseClicked();
    void onPreviewReady();
    void onPreviewDue();

private:
    void startNextImage();
    void showFinished();
    // The preview is decoded on a worker, the latest photo only: the export does not wait for it.
    void requestPreview(const QByteArray &bytes);

    QStringList mPending;
    QString mTargetFolder;
    QLabel *mPreview = nullptr;
    QProgressBar *mProgress = nullptr;
    QStackedWidget *mStack = nullptr;
    QLabel *mFinished = nullptr;
    // The photos whose file could not be written.
    int mFailedCount = 0;
    QPointer<SaveImagesDialog> mDialog;
    bool mAddAsSource = false;
    bool mSourceLinked = false;
    // The least time between the starts of two preview decodings.
    static constexpr qint64 kPreviewIntervalMs = 200;
    QFutureWatcher<QImage> mPreviewWatcher;
    QByteArray mWaitingPreview;
    QElapsedTimer mPreviewClock;
    QTimer mPreviewTimer;
    // The next photo's bytes, read while the current one is written.
    QString mReadAheadHash;
    const Document *mReadAheadDocument = nullptr;
    QByteArray mReadAheadBytes;
    // The project whose photos are exported: another project made active meanwhile (a file
    // opened from outside) changes neither the photos read nor the folder linked.
    QPointer<Project> mSource;
};
