// Unpacks a verified update download before it is installed. The factory chooses the kind by the
// file's suffix; the caller owns the result and schedules it for deletion after `finished`.
#pragma once

#include <QObject>
#include <QString>

class Unarchiver : public QObject
{
    Q_OBJECT

public:
    // An unarchiver for the file, chosen by its suffix (the text after the last ".", in lower
    // case): "exe" gives an `UnarchiverExe`; any other kind none (null).
    static Unarchiver *create(const QString &filePath);

    QString filePath() const { return mFilePath; }
    // Unpacks the file and emits `finished`.
    virtual void unarchive() = 0;

signals:
    void finished(Unarchiver *ua, bool hasError);

protected:
    explicit Unarchiver(const QString &filePath) : mFilePath(filePath) {}

private:
    QString mFilePath;
};
