// The single-instance guard of one process: claims the guard or finds it taken, runs the local
// server of the running instance and carries messages from a second instance to it.
//
// The guard is the exclusive lock on the lock file "<server name>-lockfile"; the running
// instance listens on a local socket of the server name. Both live in the runtime folder
// (`runtimeDirectory`), and the socket is open to the user only. The server name is
// "qtsingleapplication-", the CRC-16/X-25 of the application id's UTF-8 bytes in lower-case hex,
// "-" and the session number in lower-case hex (without a session number the name ends after the
// checksum), so every process of one session computes the same name.
//
// A message is a frame of a 32-bit big-endian length and that many bytes of UTF-8 text, answered
// by "ack". The running instance reads each connection on its own, without blocking: a frame
// must arrive within two seconds of the connection, and lengths above one mebibyte are refused.
#pragma once

#include "core/QtLockedFile.h"

#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

class QtLocalPeer : public QObject
{
    Q_OBJECT

public:
    static constexpr int ConnectionDeadlineMs = 2000;
    static constexpr quint32 MaximumMessageBytes = 1024 * 1024;

    // An empty `appId` stands for the program's file path. Opens the lock file; when it cannot be
    // opened the peer warns and later runs as the owner without the lock, so that the
    // application can always start.
    explicit QtLocalPeer(QObject *parent = nullptr, const QString &appId = QString());
    // Stops listening before the lock goes, so that a successor's socket is never removed.
    ~QtLocalPeer() override;

    // True when another process owns the guard. Otherwise this process owns it: the first such
    // call removes a stale server of the same name and starts listening; later calls only
    // answer false.
    bool isSecondaryInstance();
    // Sends `message` to the running instance and waits up to `timeout` ms for each step; true
    // when it was delivered and acknowledged. False at once in the running instance itself.
    bool sendToPrimary(const QString &message, int timeout);

    QString applicationId() const { return mId; }
    QString serverName() const { return mServerName; }
    // The local socket's path: the runtime folder, then the server name.
    QString socketPath() const { return mSocketPath; }
    QString lockFilePath() const { return mLockFile.fileName(); }
    // Whether this peer listens for messages.
    bool isListening() const;

signals:
    void messageReceived(const QString &message);

protected slots:
    void receiveConnection();

private:
    void readConnection(QLocalSocket *socket);
    void listen();

    QString mId;
    QString mServerName;
    QString mSocketPath;
    QLocalServer *mServer = nullptr;
    QtLockedFile mLockFile;
    // Set once this process owns the guard.
    bool mOwner = false;
};
