/*
 * Derives a server name from the application id, takes an exclusive lock on a file of that name
 * and, as its owner, accepts framed messages on a local socket. The constructor only settles the
 * names and opens the lock file; isSecondaryInstance claims the lock and starts listening, so
 * nothing is received before its first call. sendToPrimary makes that call itself and sends only
 * when the lock is taken elsewhere. Each incoming connection has its own state, deadline and
 * handlers, so a slow sender does not hold up the others.
 */
#include "core/QtLocalPeer.h"

#include "core/ApplicationFolders.h"
#include "platform/UserSession.h"

#include <QCoreApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>
#include <QtEndian>

#include <cstdio>
#include <memory>

namespace {

constexpr int kLengthBytes = 4;
constexpr int kAckCloseMs = 1000;
constexpr int kRetryDelayMs = 250;
const QByteArray kAck = QByteArrayLiteral("ack");

// One incoming connection, read as its bytes arrive.
struct IncomingMessage
{
    QByteArray lengthBytes;
    bool hasLength = false;
    quint32 length = 0;
    QByteArray payload;
    bool finished = false;
};

} // namespace

QtLocalPeer::QtLocalPeer(QObject *parent, const QString &appId) : QObject(parent), mId(appId)
{
    if (mId.isEmpty())
        mId = QCoreApplication::applicationFilePath();

    const QByteArray idBytes = mId.toUtf8();
    const quint16 checksum = qChecksum(QByteArrayView(idBytes), Qt::ChecksumIso3309);
    // Hex digits come without leading zeros: checksum 0x0a3f in session 2 gives
    // "qtsingleapplication-a3f-2".
    mServerName = QLatin1String("qtsingleapplication-") + QString::number(checksum, 16);
    if (const std::optional<quint64> session = currentSessionNumber())
        mServerName += QLatin1Char('-') + QString::number(*session, 16);

    mServer = new QLocalServer(this);
    // Without a folder of our own there is neither lock file nor socket: no guard.
    const QString folder = runtimeDirectory();
    if (!folder.isEmpty()) {
        mSocketPath = folder + QLatin1Char('/') + mServerName;
        mLockFile.setFileName(folder + QLatin1Char('/') + mServerName + QLatin1String("-lockfile"));
    }
    if (folder.isEmpty() ||
        !mLockFile.open(QIODevice::ReadWrite, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        const QByteArray path = QFile::encodeName(mLockFile.fileName());
        qWarning("QtSingleCoreApplication: cannot open lock file %s", path.constData());
        // The peer is made before logging is switched on; this must still be seen.
        std::fprintf(stderr, "QtSingleCoreApplication: cannot open lock file %s\n", path.constData());
    }
}

QtLocalPeer::~QtLocalPeer()
{
    // This body runs before the members are destroyed, so the socket is closed while mLockFile
    // still holds the lock.
    mServer->close();
}

bool QtLocalPeer::isSecondaryInstance()
{
    // Without this early answer a later call would remove this process's own socket and connect
    // newConnection a second time.
    if (mOwner)
        return false;
    if (!mLockFile.isOpen()) {
        // Without the lock nobody can tell who owns the guard; refusing every start would make
        // the application impossible to run, so this process runs as the owner. A server that
        // may belong to a running instance is left alone.
        qWarning("QtLocalPeer::isSecondaryInstance - no lock file, running as the owner");
        mOwner = true;
        listen();
        return false;
    }
    // Does not block: a second instance must get its answer now, not when the first one ends.
    if (!mLockFile.lock(QtLockedFile::ExclusiveLock, false))
        return true;
    mOwner = true;
    // Comes only after the lock is won, when a socket still present is a leftover; left in place,
    // it could make listen fail because the address is in use.
    if (!QLocalServer::removeServer(mSocketPath))
        qWarning("QtSingleCoreApplication: could not cleanup socket");
    listen();
    return false;
}

void QtLocalPeer::listen()
{
    // The access option takes effect when listening starts, so it has to be set first.
    mServer->setSocketOptions(QLocalServer::UserAccessOption);
    if (!mServer->listen(mSocketPath))
        qWarning("QtSingleCoreApplication: listen on local socket failed, %s",
                 qPrintable(mServer->errorString()));
    connect(mServer, &QLocalServer::newConnection, this, &QtLocalPeer::receiveConnection);
}

bool QtLocalPeer::isListening() const
{
    return mServer->isListening();
}

bool QtLocalPeer::sendToPrimary(const QString &message, int timeout)
{
    if (!isSecondaryInstance())
        return false;

    QLocalSocket socket;
    bool connected = false;
    // Two attempts share the time-out: 5000 ms gives 2500 ms each, plus the pause of 250 ms
    // between them. The second helps when the owner already has the lock but does not listen yet.
    for (int attempt = 0; attempt < 2 && !connected; ++attempt) {
        if (attempt > 0)
            QThread::msleep(kRetryDelayMs);
        socket.connectToServer(mSocketPath, QIODevice::ReadWrite);
        connected = socket.waitForConnected(timeout / 2);
    }
    if (!connected)
        return false;

    const QByteArray payload = message.toUtf8();
    // All four bytes are overwritten next, so they need no initial value. The message "ok" is sent
    // as 00 00 00 02 6f 6b.
    QByteArray frame(kLengthBytes, Qt::Uninitialized);
    qToBigEndian<quint32>(static_cast<quint32>(payload.size()), frame.data());
    frame.append(payload);
    socket.write(frame);
    if (!socket.waitForBytesWritten(timeout))
        return false;

    QByteArray reply;
    // The reply may come in pieces. A time-out or a closed connection leaves it short, and the
    // comparison below then gives false.
    while (reply.size() < kAck.size()) {
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(timeout))
            break;
        reply += socket.read(kAck.size() - reply.size());
    }
    return reply == kAck;
}

void QtLocalPeer::receiveConnection()
{
    // One signal may stand for several waiting connections, so the queue is emptied each time.
    while (QLocalSocket *socket = mServer->nextPendingConnection())
        readConnection(socket);
}

// Sets up the handlers of one connection and returns without waiting for data. The handlers share
// `state`, which lives as long as one of them does; the timer is the socket's child and goes with
// it. Whichever of finish, fail or drop comes first sets `finished`, and the handlers that fire
// later then do nothing.
void QtLocalPeer::readConnection(QLocalSocket *socket)
{
    auto state = std::make_shared<IncomingMessage>();
    auto *deadline = new QTimer(socket);
    deadline->setSingleShot(true);

    // Ends the connection without a message.
    auto drop = [socket, state, deadline]() {
        // Set before abort, which can emit disconnected at once and so re-enter the handler below.
        state->finished = true;
        deadline->stop();
        socket->abort();
        socket->deleteLater();
    };
    auto fail = [socket, drop]() {
        qWarning("QtLocalPeer: Message reception failed %s", qPrintable(socket->errorString()));
        drop();
    };
    auto finish = [this, socket, state, deadline]() {
        state->finished = true;
        deadline->stop();
        const QString message = QString::fromUtf8(state->payload);
        state->payload.clear();
        if (socket->state() == QLocalSocket::ConnectedState) {
            // Connected before disconnectFromServer, which may complete immediately.
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            // Bounds the wait for a sender that does not close its end. With the socket as
            // context, the timer call lapses once the socket is deleted.
            QTimer::singleShot(kAckCloseMs, socket, [socket]() { socket->abort(); });
            socket->write(kAck);
            // Hand the reply to the system now: a receiver of the message may end the process.
            socket->flush();
            socket->disconnectFromServer();
        } else {
            socket->deleteLater();
        }
        // Emitted last and from a local copy, so the reply does not depend on what a receiver
        // does.
        emit messageReceived(message);
    };
    auto consume = [socket, state, fail, finish]() {
        if (state->finished)
            return;
        if (!state->hasLength) {
            // The length itself may arrive split, say three bytes and then one; only the missing
            // bytes are read, so no payload gets into it.
            state->lengthBytes += socket->read(kLengthBytes - state->lengthBytes.size());
            if (state->lengthBytes.size() < kLengthBytes)
                return;
            state->length = qFromBigEndian<quint32>(state->lengthBytes.constData());
            state->hasLength = true;
            // Checked before the reserve below, so an announced length above the limit allocates
            // nothing. Exactly 1048576 bytes are still accepted.
            if (state->length > MaximumMessageBytes) {
                fail();
                return;
            }
            state->payload.reserve(static_cast<qsizetype>(state->length));
        }
        // A length of 0 leaves nothing missing, and an empty message is delivered at once.
        const qsizetype missing = static_cast<qsizetype>(state->length) - state->payload.size();
        if (missing > 0)
            state->payload += socket->read(missing);
        if (state->payload.size() == static_cast<qsizetype>(state->length))
            finish();
    };

    connect(socket, &QLocalSocket::readyRead, socket, consume);
    connect(socket, &QLocalSocket::disconnected, socket, [state, consume, fail, drop]() {
        if (state->finished)
            return;
        // The last bytes may still sit unread in the socket's buffer and can complete the message.
        consume();
        if (state->finished)
            return;
        // A sender that left before giving a full length is dropped without a warning.
        if (state->hasLength)
            fail();
        else
            drop();
    });
    connect(deadline, &QTimer::timeout, socket, [state, fail, drop]() {
        if (state->finished)
            return;
        if (state->hasLength)
            fail();
        else
            drop();
    });
    deadline->start(ConnectionDeadlineMs);
    // Bytes that arrived before readyRead was connected may not be announced again.
    consume();
}
