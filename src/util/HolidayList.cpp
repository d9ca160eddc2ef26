// The display name of a holiday list.
#include "util/HolidayList.h"

#include "util/LocalisationUtilities.h"

QString HolidayList::displayName() const
{
    const auto found = mNames.constFind(LocalisationUtilities::currentLanguageCode());
    return found != mNames.constEnd() ? found.value() : mKey;
}
