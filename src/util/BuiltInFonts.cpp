#include "util/BuiltInFonts.h"

#include <QDebug>
#include <QDir>
#include <QFontDatabase>

void initializeFonts()
{
    registerFontFolder(QStringLiteral(":/fonts"));
}

void registerFontFolder(const QString &folder)
{
    qInfo() << "Initializing fonts";
    const QDir directory(folder, QString(), QDir::NoSort, QDir::Files | QDir::NoDotAndDotDot);
    const QFileInfoList files = directory.entryInfoList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")},
                                                        QDir::Files, QDir::NoSort);
    for (const QFileInfo &file : files) {
        const QString path = file.absoluteFilePath();
        if (QFontDatabase::addApplicationFont(path) == -1)
            qWarning().noquote() << "not added font " + path;
    }
    qInfo() << "fonts loading finished";
}
