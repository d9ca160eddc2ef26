// Update feed loader: construction and ownership of its records.
#include "updater/Appcast.h"

#include "core/InstallationConfig.h"

Appcast::Appcast()
{
    mNetworkAccessManager.setTransferTimeout(InstallationConfig::instance().transferTimeoutMs());
}

Appcast::~Appcast()
{
    qDeleteAll(mItems);
}
