// The read-only snapshot of a project (see `Project::createSnapshot`) made in short steps on the
// GUI thread, so that the event loop keeps running while a large project is copied.
//
// Writing: each step writes some sheets into XML of their own, within a time budget; the last one
// writes the project's own element without its sheets. When the project changed meanwhile (its
// root heard of a change, or its sheet list moved), the sheets written so far may belong to
// different states of the project, so the writing starts again; after `MaximumRounds` such rounds
// the last round is written in one step. The snapshot is thus always one state of the project, the
// one it had when its writing ended.
// Reading: each step reads some of the written sheets into the snapshot, within the budget; the
// last one completes it. The written XML is the job's own: edits no longer matter then.
//
// The job belongs to the GUI thread. A project that goes away during the job ends it without a
// snapshot.
#pragma once

#include <QDomDocument>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>

#include <memory>

class Project;
class Sheet;

class ProjectSnapshotJob : public QObject
{
    Q_OBJECT

public:
    // Rounds of stepped writing before the last one is written at once.
    static constexpr int MaximumRounds = 3;
    // Milliseconds of work in one step, unless set otherwise.
    static constexpr int DefaultStepBudgetMs = 8;

    explicit ProjectSnapshotJob(Project *project, QObject *parent = nullptr);
    // Deletes a snapshot that nobody took.
    ~ProjectSnapshotJob() override;

    // Milliseconds of work per step; negative: everything in one step. Each step moves on by at
    // least one sheet.
    void setStepBudget(int milliseconds) { mStepBudgetMs = milliseconds; }
    // The budget of jobs made from now on (tests make jobs that others start take many steps).
    static void setDefaultStepBudgetForTesting(int milliseconds) { defaultStepBudget() = milliseconds; }

    // Runs the first step at once (a small project is done then, and `finished` has been
    // emitted) and queues the others. Only on the GUI thread; once.
    void start();
    // No further step and no `finished`; a snapshot being read is deleted.
    void cancel();

    bool isFinished() const { return mState == State::Done && !mCancelled; }
    // The snapshot once finished (null when the project went away); the caller owns it then.
    Project *takeSnapshot();

    // The project's sheets that the snapshot's sheets copy, in the same order.
    QList<QPointer<Sheet>> sourceSheets() const { return mSheets; }

    // What the job did, for tests: its steps, and the rounds of writing it needed.
    int stepCount() const { return mSteps; }
    int roundCount() const { return mRound; }
    qint64 longestStepMs() const { return mLongestStepMs; }

signals:
    // The snapshot is ready (take it with `takeSnapshot`), or the project went away.
    void finished();

private:
    enum class State
    {
        Idle,
        Writing,
        Reading,
        Done,
    };
    struct ReadState;

    static int &defaultStepBudget();
    void noteStep(const QElapsedTimer &timer);
    void scheduleStep();
    void step();
    bool withinBudget(const QElapsedTimer &timer) const;
    void beginRound();
    // True when the project changed since the round began.
    bool changedSinceRoundBegan() const;
    // Writes the project's own element and makes the empty snapshot that the sheets go into.
    void beginReading();
    void finish();
    void onSheetListChanged();

    QPointer<Project> mProject;
    State mState = State::Idle;
    int mStepBudgetMs = DefaultStepBudgetMs;
    qint64 mLongestStepMs = 0;
    bool mStepScheduled = false;
    bool mCancelled = false;
    int mSteps = 0;
    int mRound = 0;

    // The round being written: the sheets in order, their XML, and the change count and sheet
    // list it began with.
    QList<QPointer<Sheet>> mSheets;
    QList<QDomDocument> mSheetDocuments;
    quint64 mRoundChangeCount = 0;
    bool mSheetListChanged = false;

    QDomDocument mProjectDocument;
    Project *mSnapshot = nullptr;
    std::unique_ptr<ReadState> mReadState;
    bool mReadingProject = false;
    bool mProjectBegan = false;
    int mNextSheet = 0;
};
