/*
 * Registers the grid's filter and sort enums through a start-up hook, which Qt runs when the
 * application object is constructed.
 */
#include "gui/AlbumDataTypes.h"

#include <QCoreApplication>
#include <QMetaType>

void AlbumDataTypes::registerMetaTypes()
{
    qRegisterMetaType<AlbumDataTypes::LinkFilter>("AlbumDataTypes::LinkFilter");
    qRegisterMetaType<AlbumDataTypes::Sorting>("AlbumDataTypes::Sorting");
}

namespace {

void registerAlbumDataTypes()
{
    AlbumDataTypes::registerMetaTypes();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerAlbumDataTypes)
