// One request of the generic network loader: it emits exactly one of its result signals and is
// then deleted by the loader. A receiver connects to it right after the request was made.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QPixmap>
#include <QString>

class GenericNetworkRequest : public QObject
{
    Q_OBJECT

public:
    explicit GenericNetworkRequest(QObject *parent = nullptr) : QObject(parent) {}

signals:
    // Result of a plain download; error is empty on success.
    void done(const QByteArray &data, const QString &error);
    // Result of a picture download; the pixmap is null whenever error is set.
    void donePixmap(const QPixmap &pixmap, const QString &error);
};
