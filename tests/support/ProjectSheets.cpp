#include "ProjectSheets.h"

#include "model/Project.h"
#include "model/Sheet.h"

namespace velmora::test {

void discardSheets(Project &project)
{
    const QList<Sheet *> sheets = project.sheets();
    project.suspendUndo();
    project.removeSheets(sheets);
    project.resumeUndo();
    qDeleteAll(sheets);
}

} // namespace velmora::test
