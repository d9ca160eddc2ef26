// One row per persisted model class: the class registers under its meta-object class name, which
// is the element name it writes, so that the name read back creates the same class. A class that
// is added here is switched on in the factory test's table as well.
#include "model/ModelClassFactory.h"

#include "core/Storable.h"

#include <mutex>

void ModelClassFactory::registerClasses()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // Older element names, registered with the class that reads them now:
        //   "PolaroidImageItemStyle" -> DefaultImageItemStyle
        //     (Storable::registerClass<DefaultImageItemStyle>(QStringLiteral("PolaroidImageItemStyle")))
    });
}
