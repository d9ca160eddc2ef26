#include "core/Version.h"

#include <QCoreApplication>
#include <QList>
#include <QOperatingSystemVersion>
#include <QRegularExpression>
#include <QStringList>
#include <QStringView>
#include <QSysInfo>

namespace {

// Registered before main, so that "Version" is known by name to the meta-type system.
[[maybe_unused]] const int kVersionMetaTypeId = qRegisterMetaType<Version>("Version");

// One field read as a decimal integer: surrounding spaces and a leading "+" are allowed; anything
// else is 0. Kept as its digits without leading zeros, so that fields of any size compare by
// value.
QStringView fieldDigits(QStringView field)
{
    field = field.trimmed();
    if (field.startsWith(QLatin1Char('+')))
        field = field.mid(1);
    if (field.isEmpty())
        return u"";
    for (const QChar c : field)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return u"";
    qsizetype start = 0;
    while (start < field.size() && field.at(start) == QLatin1Char('0'))
        ++start;
    return field.mid(start);
}

// -1, 0 or 1 as the number of field a is smaller than, equal to or greater than that of b.
int compareFields(QStringView a, QStringView b)
{
    const QStringView da = fieldDigits(a);
    const QStringView db = fieldDigits(b);
    if (da.size() != db.size())
        return da.size() < db.size() ? -1 : 1;
    const int c = da.compare(db);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// The suffix: the last "."-field of the second "-"-part.
QStringView suffixField(QStringView secondPart)
{
    const qsizetype dot = secondPart.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? secondPart : secondPart.mid(dot + 1);
}

// -1, 0 or 1: a lower than, equal to or higher than b.
int compareVersions(const QString &a, const QString &b)
{
    const QList<QStringView> partsA = QStringView(a).split(QLatin1Char('-'));
    const QList<QStringView> partsB = QStringView(b).split(QLatin1Char('-'));
    const bool suffixes = partsA.size() >= 2 && partsB.size() >= 2 && partsA.first() == partsB.first();

    const QList<QStringView> fieldsA = partsA.first().split(QLatin1Char('.'));
    const QList<QStringView> fieldsB = partsB.first().split(QLatin1Char('.'));
    const qsizetype count = qMax(fieldsA.size(), fieldsB.size());
    for (qsizetype i = 0; i < count; ++i) {
        const QStringView fa = i < fieldsA.size() ? fieldsA.at(i) : QStringView(u"0");
        const QStringView fb = i < fieldsB.size() ? fieldsB.at(i) : QStringView(u"0");
        if (const int c = compareFields(fa, fb))
            return c;
    }
    if (suffixes)
        return compareFields(suffixField(partsA.at(1)), suffixField(partsB.at(1)));
    return 0;
}

// The leading run of digits of a text as a number, 0 when there is none.
int leadingNumber(const QString &text)
{
    qsizetype end = 0;
    while (end < text.size() && text.at(end).isDigit() && text.at(end).unicode() < 128)
        ++end;
    bool ok = false;
    const int value = text.left(end).toInt(&ok);
    return ok ? value : 0;
}

} // namespace

bool Version::operator<(const Version &other) const
{
    return isVersionLower(*this, other);
}

bool Version::operator>(const Version &other) const
{
    return isVersionHigher(*this, other);
}

bool Version::operator==(const Version &other) const
{
    return compareVersions(mText, other.mText) == 0;
}

bool isVersionLower(const Version &a, const Version &b)
{
    return compareVersions(a.toString(), b.toString()) < 0;
}

bool isVersionHigher(const Version &a, const Version &b)
{
    return compareVersions(a.toString(), b.toString()) > 0;
}

bool isValidVersion(const QString &text)
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral(R"((\d+\.){1,3}\d+)")));
    return pattern.match(text).hasMatch();
}

Version currentVersion()
{
    return Version(QCoreApplication::applicationVersion());
}

QString operatingSystemName()
{
    // The toolkit's own record where it knows the system (Windows 10 and 11 both report 10.0);
    // elsewhere the product type and version of the system information.
    const QOperatingSystemVersion system = QOperatingSystemVersion::current();
    if (!system.name().isEmpty() && system.majorVersion() >= 0)
        return QStringLiteral("%1 %2.%3")
            .arg(system.name())
            .arg(system.majorVersion())
            .arg(qMax(0, system.minorVersion()));

    QString name = QSysInfo::productType();
    if (name.isEmpty())
        name = QSysInfo::kernelType();
    if (name.isEmpty())
        name = QStringLiteral("unknown");
    const QStringList fields = QSysInfo::productVersion().split(QLatin1Char('.'));
    const int major = leadingNumber(fields.value(0));
    const int minor = leadingNumber(fields.value(1));
    return QStringLiteral("%1 %2.%3").arg(name).arg(major).arg(minor);
}
