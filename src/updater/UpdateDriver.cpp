// The end of an update check.
#include "updater/UpdateDriver.h"

void UpdateDriver::abortUpdate()
{
    setFinished();
    emit updateAborted();
}
