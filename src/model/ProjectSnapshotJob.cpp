// The stepped snapshot of a project: writing its sheets, then reading them into the copy.
#include "model/ProjectSnapshotJob.h"

#include "model/Calendar.h"

#include "core/XmlTree.h"
#include "model/Project.h"
#include "model/Sheet.h"

#include <QCoreApplication>
#include <QDebug>
#include <QThread>

struct ProjectSnapshotJob::ReadState
{
    Project::ReadState state;
};

namespace {

bool onGuiThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// The object written alone under a document root, as a DOM.
QDomDocument writtenDocument(Storable *object)
{
    XmlTree tree;
    Storable::saveToChildElement(object, Storable::createDocumentRoot(tree), Storable::File);
    return tree.toDomDocument();
}

QDomElement writtenElement(const QDomDocument &document)
{
    return document.documentElement().firstChildElement();
}

} // namespace

ProjectSnapshotJob::ProjectSnapshotJob(Project *project, QObject *parent)
    : QObject(parent), mProject(project), mStepBudgetMs(defaultStepBudget())
{
}

ProjectSnapshotJob::~ProjectSnapshotJob()
{
    delete mSnapshot;
}

void ProjectSnapshotJob::start()
{
    if (mState != State::Idle)
        return;
    if (!onGuiThread()) {
        qWarning() << "ProjectSnapshotJob::start - only the GUI thread makes snapshots";
        return;
    }
    if (!mProject) {
        finish();
        return;
    }
    // Sheets inserted, removed or moved in between make the round stale.
    connect(mProject.data(), &Project::didModifySheetList, this, &ProjectSnapshotJob::onSheetListChanged);
    mState = State::Writing;
    beginRound();
    step();
}

void ProjectSnapshotJob::cancel()
{
    mCancelled = true;
    mState = State::Done;
    delete mSnapshot;
    mSnapshot = nullptr;
    mSheetDocuments.clear();
}

Project *ProjectSnapshotJob::takeSnapshot()
{
    if (mState != State::Done)
        return nullptr;
    Project *snapshot = mSnapshot;
    mSnapshot = nullptr;
    return snapshot;
}

void ProjectSnapshotJob::scheduleStep()
{
    if (mStepScheduled || mState == State::Done)
        return;
    mStepScheduled = true;
    QMetaObject::invokeMethod(this, &ProjectSnapshotJob::step, Qt::QueuedConnection);
}

int &ProjectSnapshotJob::defaultStepBudget()
{
    static int budget = DefaultStepBudgetMs;
    return budget;
}

void ProjectSnapshotJob::noteStep(const QElapsedTimer &timer)
{
    mLongestStepMs = qMax(mLongestStepMs, timer.elapsed());
}

bool ProjectSnapshotJob::withinBudget(const QElapsedTimer &timer) const
{
    return mStepBudgetMs < 0 || timer.elapsed() < mStepBudgetMs;
}

void ProjectSnapshotJob::beginRound()
{
    ++mRound;
    mSheets.clear();
    mSheetDocuments.clear();
    const QList<Sheet *> sheets = mProject->sheets();
    for (Sheet *sheet : sheets)
        mSheets.append(sheet);
    mRoundChangeCount = mProject->changeCount();
    mSheetListChanged = false;
}

bool ProjectSnapshotJob::changedSinceRoundBegan() const
{
    if (mSheetListChanged || mProject->changeCount() != mRoundChangeCount)
        return true;
    const QList<Sheet *> sheets = mProject->sheets();
    if (sheets.size() != mSheets.size())
        return true;
    for (int i = 0; i < sheets.size(); ++i) {
        if (sheets.at(i) != mSheets.at(i).data())
            return true;
    }
    return false;
}

void ProjectSnapshotJob::onSheetListChanged()
{
    mSheetListChanged = true;
}

void ProjectSnapshotJob::step()
{
    mStepScheduled = false;
    if (mState == State::Done)
        return;
    ++mSteps;
    if (!mProject) {
        // The file and image manager it shared went with the project.
        if (mSnapshot) {
            mSnapshot->mSnapshotFile = nullptr;
            mSnapshot->mSnapshotImageManager = nullptr;
        }
        delete mSnapshot;
        mSnapshot = nullptr;
        finish();
        return;
    }
    QElapsedTimer timer;
    timer.start();

    if (mState == State::Writing) {
        for (;;) {
            // The last round is written here and now, so that edits cannot keep the job from
            // ending.
            const bool atOnce = mRound >= MaximumRounds;
            // Each step moves on by at least one sheet.
            int written = 0;
            while (mSheetDocuments.size() < mSheets.size() &&
                   (atOnce || written == 0 || withinBudget(timer))) {
                ++written;
                Sheet *sheet = mSheets.at(mSheetDocuments.size()).data();
                if (!sheet) {
                    // Gone since the round began: the round is stale anyway.
                    mSheetListChanged = true;
                    mSheetDocuments.append(QDomDocument());
                    continue;
                }
                mSheetDocuments.append(writtenDocument(sheet));
            }
            if (mSheetDocuments.size() < mSheets.size()) {
                noteStep(timer);
                scheduleStep();
                return;
            }
            if (!changedSinceRoundBegan())
                break;
            beginRound();
            if (mRound < MaximumRounds) {
                noteStep(timer);
                scheduleStep();
                return;
            }
        }
        // Unchanged since the round began: the sheets and the project's element written now are
        // one state of the project.
        beginReading();
        if (!withinBudget(timer)) {
            noteStep(timer);
            scheduleStep();
            return;
        }
    }

    if (mReadingProject) {
        mReadingProject = false;
        const QDomElement element = writtenElement(mProjectDocument);
        mProjectBegan = mSnapshot->beginReading(element, Storable::File, mReadState->state);
        if (!mProjectBegan) {
            // Without a product nothing more is read, as a whole read would end there.
            mNextSheet = int(mSheetDocuments.size());
        } else {
            for (QDomElement child = element.firstChildElement(); !child.isNull();
                 child = child.nextSiblingElement())
                mSnapshot->readChild(child, Storable::File, mReadState->state);
        }
    }
    int read = 0;
    while (mNextSheet < mSheetDocuments.size() && (read++ == 0 || withinBudget(timer))) {
        const QDomElement element = writtenElement(mSheetDocuments.at(mNextSheet));
        mSheetDocuments[mNextSheet] = QDomDocument();
        ++mNextSheet;
        if (!element.isNull())
            mSnapshot->readChild(element, Storable::File, mReadState->state);
    }
    if (mNextSheet < mSheetDocuments.size()) {
        noteStep(timer);
        scheduleStep();
        return;
    }
    if (mProjectBegan)
        mSnapshot->endReading(writtenElement(mProjectDocument), Storable::File, mReadState->state);
    // The holiday sets are the user's, outside the project: the snapshot draws copies of the
    // sets its own calendar names (as written when the snapshot began).
    if (Calendar *calendar = mSnapshot->calendar())
        calendar->keepCopiesOfHolidaySets();
    if (mSnapshot->mSheets.size() != mSheets.size())
        qWarning() << "Project::createSnapshot - the snapshot has" << mSnapshot->mSheets.size() << "of"
                   << mSheets.size() << "sheets";
    noteStep(timer);
    finish();
}

void ProjectSnapshotJob::beginReading()
{
    Project *project = mProject.data();
    project->mWritingWithoutSheets = true;
    mProjectDocument = writtenDocument(project);
    project->mWritingWithoutSheets = false;

    auto *snapshot = new Project(Project::SnapshotOf{project});
    // Nothing the snapshot does is recorded or reported, and it has no undo stacks.
    snapshot->suspendUndo();
    snapshot->suspendChangeRecording();
    snapshot->suspendChangeSignals();
    snapshot->setDocumentId(project->documentId());
    snapshot->mProduct = project->mProduct;
    snapshot->mAdventDisplayMode = project->mAdventDisplayMode;
    mSnapshot = snapshot;
    mReadState = std::make_unique<ReadState>();
    mReadingProject = true;
    mProjectBegan = false;
    mNextSheet = 0;
    mState = State::Reading;
    disconnect(project, &Project::didModifySheetList, this, &ProjectSnapshotJob::onSheetListChanged);
}

void ProjectSnapshotJob::finish()
{
    mState = State::Done;
    mSheetDocuments.clear();
    mProjectDocument = QDomDocument();
    mReadState.reset();
    emit finished();
}
