// Finding and loading the face search module.
#include "util/FaceSearchModule.h"

#include "util/ProgramModule.h"

namespace FaceSearchModuleLoader {

const FaceSearchModule *module()
{
    static const FaceSearchModule *const loaded = loadProgramModuleTable<FaceSearchModule>(
        QStringLiteral("velmora_facesearch"), "velmoraFaceSearchModule", "FaceSearchModuleLoader");
    return loaded;
}

} // namespace FaceSearchModuleLoader
