/*
 * Filters mouse events on the application object and hands moves and left or right presses to one
 * stored procedure. install sets the procedure, eventFilter calls it, and its answer to a press is
 * kept per button until the release, so that a double click gets the same treatment. remove clears
 * the procedure and the kept answers.
 */
#include "platform/ApplicationMouseHook.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWindow>

ApplicationMouseHook::ApplicationMouseHook() = default;

bool ApplicationMouseHook::install(Procedure procedure)
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!application)
        return false;
    mProcedure = std::move(procedure);
    // A second install only replaces the procedure; the filter object stays registered once.
    if (!mInstalled)
        application->installEventFilter(this);
    mInstalled = true;
    return true;
}

void ApplicationMouseHook::remove()
{
    if (!mInstalled)
        return;
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeEventFilter(this);
    mInstalled = false;
    mProcedure = nullptr;
    mSwallowedButtons = Qt::NoButton;
}

QPoint ApplicationMouseHook::screenPosition(QObject *window, const QMouseEvent *event) const
{
    // Qt gives device-independent positions: with a ratio of 1.5, (100, 40) becomes (150, 60).
    const qreal ratio = static_cast<QWindow *>(window)->devicePixelRatio();
    return (event->globalPosition() * ratio).toPoint();
}

bool ApplicationMouseHook::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonPress &&
        type != QEvent::MouseButtonDblClick && type != QEvent::MouseButtonRelease)
        return false;
    // The window check also makes the cast to QWindow in screenPosition valid.
    if (!mInstalled || !mProcedure || !watched->isWindowType())
        return false;
    const auto *mouse = static_cast<QMouseEvent *>(event);
    const Qt::MouseButton button = mouse->button();
    switch (type) {
    case QEvent::MouseMove: {
        // The procedure may remove the hook while it runs.
        const Procedure procedure = mProcedure;
        return procedure(true, screenPosition(watched, mouse));
    }
    case QEvent::MouseButtonPress: {
        if (button != Qt::LeftButton && button != Qt::RightButton)
            return false;
        const Procedure procedure = mProcedure;
        const bool swallowed = procedure(false, screenPosition(watched, mouse));
        mSwallowedButtons.setFlag(button, swallowed);
        return swallowed;
    }
    case QEvent::MouseButtonDblClick:
        // The procedure is not asked again; the press's answer still stands because the release
        // has not cleared it yet.
        return mSwallowedButtons.testFlag(button);
    default: // release
        mSwallowedButtons.setFlag(button, false);
        return false;
    }
}
