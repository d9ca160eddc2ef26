// The program's own libraries that it loads when first needed (the ImageMagick side of the image
// effects, OpenCV's face search, the web views): found next to the program, or in the build's
// output folder for the tests and benchmarks built into other folders of the build tree.
#pragma once

#include <QString>

// Loads the module of that file name (without its suffix) and resolves its entry function; null,
// with every attempt's reason in `error`, when no candidate loads or has the entry. A loaded
// module stays loaded until the process ends: what it made may live that long.
void *loadProgramModule(const QString &name, const char *entry, QString *error);

// The warning that a module cannot be loaded, starting with the caller's name.
void warnProgramModuleMissing(const char *caller, const QString &name, const QString &error);

// The table of functions that the module's entry (a function without arguments returning a
// pointer to it) hands out; null, with the warning above, when the module cannot be loaded.
template <typename Table>
const Table *loadProgramModuleTable(const QString &name, const char *entry, const char *caller)
{
    QString error;
    auto function = reinterpret_cast<const Table *(*)()>(loadProgramModule(name, entry, &error));
    if (!function) {
        warnProgramModuleMissing(caller, name, error);
        return nullptr;
    }
    return function();
}
