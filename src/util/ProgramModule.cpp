#include "util/ProgramModule.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLibrary>
#include <QStringList>

void *loadProgramModule(const QString &name, const char *entry, QString *error)
{
    QStringList folders;
    if (QCoreApplication::instance())
        folders << QCoreApplication::applicationDirPath();
#ifdef VELMORA_MODULE_DIR
    folders << QStringLiteral(VELMORA_MODULE_DIR);
#endif
    folders.removeDuplicates();
    QStringList errors;
    for (const QString &folder : std::as_const(folders)) {
        // Kept once loaded: deleting the handle would leave the library loaded anyway.
        auto *library = new QLibrary(folder + QLatin1Char('/') + name);
        // Bound whole at once: a symbol that the module lacks fails the load instead of ending
        // the process at its first call.
        library->setLoadHints(QLibrary::ResolveAllSymbolsHint);
        if (void *function = reinterpret_cast<void *>(library->resolve(entry)))
            return function;
        errors << library->errorString();
        delete library;
    }
    if (error)
        *error = errors.join(QLatin1String("; "));
    return nullptr;
}

void warnProgramModuleMissing(const char *caller, const QString &name, const QString &error)
{
    qWarning().noquote() << caller << "- the module" << name << "cannot be loaded:" << error;
}
