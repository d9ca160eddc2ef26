// The loopback sink of the upload benchmarks: a raw QTcpServer, on a thread of its own, that reads
// each request, discards the body while it computes its MD5 and answers 200, so that the client
// is measured alone; and the three order files (300 MB) with their upload records.
#pragma once

#include "cart/CartItemFile.h"
#include "cart/UploadInfo.h"
#include "cart/Uploader.h"
#include "core/ApplicationFolders.h"
#include "core/UserDefault.h"

#include "InstallationConfigFixture.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace uploadbench {

const qint64 kSizes[] = {150LL * 1024 * 1024, 100LL * 1024 * 1024, 50LL * 1024 * 1024};

// One connection of the sink: requests one after the other, bodies hashed and dropped.
class SinkConnection : public QObject
{
public:
    explicit SinkConnection(QTcpSocket *socket) : mSocket(socket)
    {
        connect(socket, &QTcpSocket::readyRead, this, [this] { read(); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QObject::destroyed, this, &QObject::deleteLater);
    }

private:
    void read()
    {
        while (mSocket->bytesAvailable() > 0) {
            if (mRemaining < 0) {
                mHead += mSocket->read(qMin<qint64>(mSocket->bytesAvailable(), 8192));
                const int end = mHead.indexOf("\r\n\r\n");
                if (end < 0)
                    continue;
                const QByteArray rest = mHead.mid(end + 4);
                mRemaining = 0;
                for (const QByteArray &line : mHead.left(end).split('\n'))
                    if (line.toLower().startsWith("content-length:"))
                        mRemaining = line.mid(15).trimmed().toLongLong();
                mHead.clear();
                mHash.reset();
                consume(rest);
            } else {
                consume(mSocket->read(qMin<qint64>(mSocket->bytesAvailable(), 1 << 20)));
            }
        }
    }
    void consume(const QByteArray &bytes)
    {
        const qint64 take = qMin<qint64>(bytes.size(), mRemaining);
        mHash.addData(QByteArrayView(bytes).first(take));
        mRemaining -= take;
        if (mRemaining == 0) {
            mSocket->write("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n");
            mRemaining = -1;
            if (take < bytes.size())
                mHead = bytes.mid(take);
        }
    }

    QTcpSocket *mSocket;
    QByteArray mHead;
    qint64 mRemaining = -1;
    QCryptographicHash mHash{QCryptographicHash::Md5};
};

class Sink : public QTcpServer
{
protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto *socket = new QTcpSocket(this);
        socket->setSocketDescriptor(descriptor);
        new SinkConnection(socket);
    }
};

// Starts the sink on `thread`; its port, or 0 when it cannot listen.
inline quint16 startSink(Sink &sink, QThread &thread)
{
    sink.moveToThread(&thread);
    thread.start();
    quint16 port = 0;
    QMetaObject::invokeMethod(
        &sink, [&] { port = sink.listen(QHostAddress::LocalHost, 0) ? sink.serverPort() : 0; },
        Qt::BlockingQueuedConnection);
    return port;
}

inline void stopSink(Sink &sink, QThread &thread)
{
    QMetaObject::invokeMethod(
        &sink, [&] { sink.close(); }, Qt::BlockingQueuedConnection);
    thread.quit();
    thread.wait();
}

// Points the shop at the sink (which answers every request with 200) with a token, so that the
// uploader's marks go there too; the sink's base address.
inline QString useSinkAsShop(quint16 port)
{
    velmora::test::useInstallationConfig(
        QStringLiteral("[hosts]\nshopApiHost = 127.0.0.1:%1\n[network]\ntransferTimeoutMs = 30000\n")
            .arg(port)
            .toUtf8());
    UserDefault::instance()->setPrestaToken(QStringLiteral("bench-token"));
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

// The three order files in the cart folder; empty when one cannot be written.
inline QStringList writeOrderFiles()
{
    QStringList paths;
    QByteArray block(1 << 20, Qt::Uninitialized);
    for (int i = 0; i < block.size(); ++i)
        block[i] = char(i * 7);
    for (int n = 0; n < 3; ++n) {
        const QString path = cartDirectory() + QStringLiteral("/bench%1_content.vmo").arg(n);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        for (qint64 written = 0; written < kSizes[n]; written += block.size())
            file.write(block);
        paths << path;
    }
    return paths;
}

// The cart files of the order files.
inline QList<CartItemFile *> makeCartFiles(const QStringList &paths, QObject *parent)
{
    QList<CartItemFile *> files;
    for (const QString &path : paths) {
        auto *file = new CartItemFile(path, parent);
        file->setRemoteProjectId(QStringLiteral("bench"));
        files << file;
    }
    return files;
}

// The records of one run: each file goes to "<base>/storage/f<n>" without headers.
inline QList<UploadInfo *> makeInfos(Uploader &uploader, const QList<CartItemFile *> &files,
                                     const QString &base)
{
    QList<UploadInfo *> infos;
    for (int n = 0; n < files.size(); ++n) {
        auto *info = new UploadInfo(files.at(n), &uploader);
        info->setUploadInfos(
            {{QStringLiteral("data"),
              QVariantMap{{QStringLiteral("id"), QStringLiteral("f%1").arg(n)},
                          {QStringLiteral("url"), base + QStringLiteral("/storage/f%1").arg(n)},
                          {QStringLiteral("headers"), QVariantMap()}}}});
        infos << info;
    }
    return infos;
}

} // namespace uploadbench
