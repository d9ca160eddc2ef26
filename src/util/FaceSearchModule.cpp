// Finding and loading the face search module.
#include "util/FaceSearchModule.h"

#include "util/ProgramModule.h"

#include <QDebug>

namespace FaceSearchModuleLoader {

namespace {

const FaceSearchModule *load()
{
    QString error;
    auto entry = reinterpret_cast<const FaceSearchModule *(*)()>(
        loadProgramModule(QStringLiteral("velmora_facesearch"), "velmoraFaceSearchModule", &error));
    if (!entry) {
        qWarning().noquote() << "FaceSearchModuleLoader - the face search module cannot be loaded:" << error;
        return nullptr;
    }
    return entry();
}

} // namespace

const FaceSearchModule *module()
{
    static const FaceSearchModule *const loaded = load();
    return loaded;
}

} // namespace FaceSearchModuleLoader
