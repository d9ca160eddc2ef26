// Holiday names by language.
#include "util/HolidayDate.h"

QString HolidayDate::name(const QLocale &locale) const
{
    if (mNames.isEmpty())
        return QString();
    // A locale named "de_AT" gives "de"; only this side is lower-cased, so a list code "DE" never
    // matches.
    const QString code = locale.name().left(2).toLower();
    const auto found = mNames.constFind(code);
    if (found != mNames.constEnd())
        return found.value();
    return mNames.value(QStringLiteral("en"));
}
