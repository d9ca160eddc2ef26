// Starts the setup program of a verified update. The factory looks for the setup program in the
// download folder; the caller owns the result and schedules it for deletion after `finished`.
#pragma once

#include <QObject>
#include <QString>

class Installer : public QObject
{
    Q_OBJECT

public:
    // An installer for the first regular file of the folder that matches "*.exe" (without regard
    // to case) and whose suffix is exactly "exe"; null when there is none. Each candidate is
    // logged at debug level.
    static Installer *create(const QString &folder);

    // The absolute path of the setup program.
    QString setupPath() const { return mSetupPath; }
    // Starts the setup program and emits `finished` inside the call.
    virtual void install() = 0;

signals:
    void finished(Installer *installer, bool hasError);

protected:
    explicit Installer(const QString &setupPath) : mSetupPath(setupPath) {}

private:
    QString mSetupPath;
};
