/*
 * Shows a project in a large dialog, either as an overview of its sheets or one sheet at a time. A
 * sheet picked in the overview arrives in `onDisplaySheet`, which makes it current and switches
 * the mode; the next and previous buttons find a neighbour and take the same path. `onBack`
 * returns to the overview. The scene belongs to the view, so both pointers are set together and
 * cleared together, and both stay null without a project.
 */
#include "gui/PreviewDialog.h"

#include "graphics/DrawingView.h"
#include "graphics/GraphicsScene.h"
#include "graphics/OverviewDisplayGraphics.h"
#include "model/Project.h"
#include "model/Sheet.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

PreviewDialog::PreviewDialog(Project *project, QWidget *parent, Qt::WindowFlags flags)
    : QDialog(parent, flags), mProject(project)
{
    auto *layout = new QVBoxLayout(this);
    if (project) {
        mView = new DrawingView(project, this);
        mScene = mView->graphicsScene();
    }

    auto *buttons = new QHBoxLayout;
    mBackButton = new QPushButton(QStringLiteral("Back"), this);
    mBackButton->setShortcut(QKeySequence(Qt::Key_Backspace));
    mPreviousButton = new QPushButton(QStringLiteral("<"), this);
    mPreviousButton->setShortcut(QKeySequence(Qt::Key_Left));
    mNextButton = new QPushButton(QStringLiteral(">"), this);
    mNextButton->setShortcut(QKeySequence(Qt::Key_Right));
    mPreviousButton->setEnabled(false);
    mNextButton->setEnabled(false);
    // Buttons never take the focus: the arrow keys stay the shortcuts of "<" and ">".
    for (QPushButton *button : {mBackButton, mPreviousButton, mNextButton}) {
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoDefault(false);
    }
    buttons->addWidget(mBackButton, 1);
    buttons->addWidget(mPreviousButton, 0);
    buttons->addWidget(mNextButton, 0);
    layout->addLayout(buttons);
    if (mView)
        layout->addWidget(mView);

    connect(mBackButton, &QPushButton::clicked, this, &PreviewDialog::onBack);
    connect(mPreviousButton, &QPushButton::clicked, this, &PreviewDialog::onPrevious);
    connect(mNextButton, &QPushButton::clicked, this, &PreviewDialog::onNext);
    if (mScene && mScene->overviewDisplay())
        connect(mScene->overviewDisplay(), &OverviewDisplayGraphics::displaySheet, this,
                &PreviewDialog::onDisplaySheet);
}

// The view goes first, while the project it was built on still exists. The dialog disposes of the
// project itself, so the caller must not delete it as well.
PreviewDialog::~PreviewDialog()
{
    delete mView;
    mView = nullptr;
    mScene = nullptr;
    if (mProject)
        mProject->deleteLater();
}

void PreviewDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    resize(1920, 1080);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        // Uses the new size: on a screen of 2560 x 1440, a frame of 1920 x 1080 starts at (320,
        // 180).
        QRect frame = geometry();
        frame.moveCenter(screen->geometry().center());
        move(frame.topLeft());
    }
    if (!mView) {
        // From the event loop: inside `exec` the dialog's loop starts only after the show.
        QMetaObject::invokeMethod(
            this, [this] { done(0); }, Qt::QueuedConnection);
        return;
    }
    mView->setDragMode(QGraphicsView::NoDrag);
    mView->setMouseTracking(false);
    mView->onZoomChanged(2.0);
    mView->horizontalScrollBar()->setValue(0);
    mView->verticalScrollBar()->setValue(0);
}

void PreviewDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Close) || event->matches(QKeySequence::Quit)) {
        event->accept();
        done(0);
        return;
    }
    QDialog::keyPressEvent(event);
}

void PreviewDialog::onDisplaySheet(Sheet *sheet)
{
    if (!mScene || !mProject || !sheet || !mProject->sheets().contains(sheet))
        return;
    mScene->onSceneSelectionChanged({});
    mProject->setCurrentSheet(sheet);
    // Both buttons stay enabled on the first and last sheet too; a click without a neighbour there
    // does nothing.
    if (mScene->displayMode() != GraphicsScene::SingleSheetMode) {
        mPreviousButton->setEnabled(true);
        mNextButton->setEnabled(true);
        mScene->setDisplayMode(GraphicsScene::SingleSheetMode);
    }
    mView->centerOnCurrentSheet(true);
    mScene->update();
}

void PreviewDialog::onBack()
{
    // In the overview the button has no effect; it does not close the dialog.
    if (!mScene || mScene->displayMode() != GraphicsScene::SingleSheetMode)
        return;
    mPreviousButton->setEnabled(false);
    mNextButton->setEnabled(false);
    mScene->setDisplayMode(GraphicsScene::OverviewMode);
    mView->centerOnCurrentSheet(true);
}

Sheet *PreviewDialog::neighbourSheet(int step) const
{
    if (!mProject)
        return nullptr;
    const QList<Sheet *> sheets = mProject->sheets();
    const qsizetype index = sheets.indexOf(mProject->currentSheet());
    // Without this test a current sheet missing from the list, index -1, would give sheet 0 for a
    // step of 1.
    if (index < 0)
        return nullptr;
    const qsizetype next = index + step;
    // No wrapping: with three sheets, a step of 1 from index 2 gives 3 and so null, as does a step
    // of -1 from index 0.
    return next >= 0 && next < sheets.size() ? sheets.at(next) : nullptr;
}

void PreviewDialog::onNext()
{
    if (Sheet *sheet = neighbourSheet(1))
        onDisplaySheet(sheet);
}

void PreviewDialog::onPrevious()
{
    if (Sheet *sheet = neighbourSheet(-1))
        onDisplaySheet(sheet);
}
