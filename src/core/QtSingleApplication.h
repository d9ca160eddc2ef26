// The application object of a program that runs once per user session.
//
// It owns the single-instance guard (`QtLocalPeer`): a start asks `isAnotherInstanceRunning`
// and, when another instance runs, hands it a message with `sendMessage`; the running instance
// receives it as `messageReceived`. Requests of the system to open a file arrive as
// `fileOpenRequest`. Destroying the application object releases the guard.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QString>
#include <QWidget>

class QtLocalPeer;

class QtSingleApplication : public QApplication
{
    Q_OBJECT

public:
    QtSingleApplication(const QString &appId, int &argc, char **argv);
    ~QtSingleApplication() override;

    // False when this process owns the guard (the first call claims it when it is free).
    bool isAnotherInstanceRunning();
    QString applicationId() const;
    QtLocalPeer *peer() const { return mPeer; }

    // Stores the window to activate; with `activateOnMessage` every received message activates
    // it.
    void setWindowToActivate(QWidget *window, bool activateOnMessage = true);
    QWidget *windowToActivate() const { return mWindowToActivate; }

    bool notify(QObject *receiver, QEvent *event) override;

public slots:
    // Delivers `message` to the running instance; true when it was acknowledged within
    // `timeout` ms.
    bool sendMessage(const QString &message, int timeout = 5000);
    // Restores, raises and activates the stored window, if any.
    void activateWindow();

signals:
    void messageReceived(const QString &message);
    void fileOpenRequest(const QString &file);

protected:
    bool event(QEvent *event) override;

private:
    QtLocalPeer *mPeer = nullptr;
    QPointer<QWidget> mWindowToActivate;
};
