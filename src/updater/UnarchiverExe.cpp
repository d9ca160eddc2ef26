// A setup program needs no unpacking.
#include "updater/UnarchiverExe.h"

void UnarchiverExe::unarchive()
{
    emit finished(this, false);
}
