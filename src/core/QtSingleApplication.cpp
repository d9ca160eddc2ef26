/*
 * Joins a QtLocalPeer to the application object: questions and outgoing messages go to the peer,
 * and its messageReceived signal is passed on and can also activate a stored window. Messages
 * arrive only once isAnotherInstanceRunning or sendMessage has made this process the owner.
 */
#include "core/QtSingleApplication.h"

#include "core/QtLocalPeer.h"

#include <QFileOpenEvent>
#include <QWidget>

QtSingleApplication::QtSingleApplication(const QString &appId, int &argc, char **argv)
    : QApplication(argc, argv)
{
    mPeer = new QtLocalPeer(this, appId);
    connect(mPeer, &QtLocalPeer::messageReceived, this, &QtSingleApplication::messageReceived);
}

QtSingleApplication::~QtSingleApplication()
{
    // The peer is a child, deleted later by the base class; until then it must not signal an
    // object that is already partly destroyed.
    disconnect(mPeer, &QtLocalPeer::messageReceived, this, nullptr);
}

bool QtSingleApplication::isAnotherInstanceRunning()
{
    return mPeer->isSecondaryInstance();
}

QString QtSingleApplication::applicationId() const
{
    return mPeer->applicationId();
}

bool QtSingleApplication::sendMessage(const QString &message, int timeout)
{
    return mPeer->sendToPrimary(message, timeout);
}

void QtSingleApplication::setWindowToActivate(QWidget *window, bool activateOnMessage)
{
    mWindowToActivate = window;
    if (activateOnMessage)
        connect(mPeer, &QtLocalPeer::messageReceived, this, &QtSingleApplication::activateWindow,
                Qt::UniqueConnection);
    else
        disconnect(mPeer, &QtLocalPeer::messageReceived, this, &QtSingleApplication::activateWindow);
}

void QtSingleApplication::activateWindow()
{
    if (!mWindowToActivate)
        return;
    // Clears just the minimized bit, so a maximized window comes back maximized.
    mWindowToActivate->setWindowState(mWindowToActivate->windowState() & ~Qt::WindowMinimized);
    mWindowToActivate->raise();
    mWindowToActivate->activateWindow();
}

bool QtSingleApplication::notify(QObject *receiver, QEvent *event)
{
    return QApplication::notify(receiver, event);
}

bool QtSingleApplication::event(QEvent *event)
{
    if (event->type() == QEvent::FileOpen) {
        emit fileOpenRequest(static_cast<QFileOpenEvent *>(event)->file());
        return true;
    }
    return QApplication::event(event);
}
