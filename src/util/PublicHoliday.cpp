// Public-holiday names by language.
#include "util/PublicHoliday.h"

QString PublicHoliday::name(const QLocale &locale) const
{
    const QString code = locale.name().left(2).toLower();
    const auto found = mNames.constFind(code);
    if (found != mNames.constEnd())
        return found.value();
    return mNames.value(QStringLiteral("en"));
}
