// A holiday: its values, its place in a calendar, its type icons and its XML form.
#include "model/CalendarHoliday.h"

#include "core/Clock.h"
#include "core/UserDefault.h"
#include "gui/ApplicationStyleLoader.h"
#include "model/Calendar.h"
#include "util/QExt.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>
#include <QPixmapCache>

#include <algorithm>

namespace {

const QString kHolidayType = QStringLiteral("holidayType");
const QString kHolidayDescription = QStringLiteral("holidayDescription");
const QString kDate = QStringLiteral("date");
// Reading and writing share this format, so 5 March 2024 is stored as "20240305". With a different
// format, dates in existing projects would no longer parse.
const QString kDateFormat = QStringLiteral("yyyyMMdd");

constexpr int kIconPixmapSide = 50;

// The icon outlines by type name. Month pages are also painted by PDF and thumbnail workers, so
// the cache is guarded.
QMutex s_iconPathMutex;
QHash<QString, QPainterPath> s_iconPaths;
QHash<int, QString> s_iconFilesForTesting;

// The icon file of a type; empty for types without icon. Called under the mutex.
QString iconFile(int type)
{
    // A replacement set for tests wins over the built-in file.
    const auto replaced = s_iconFilesForTesting.constFind(type);
    if (replaced != s_iconFilesForTesting.constEnd())
        return replaced.value();
    switch (type) {
    case CalendarHoliday::Event:
        return QStringLiteral(":/images/calendar_holiday_event.svg");
    case CalendarHoliday::Birthday:
        return QStringLiteral(":/images/calendar_holiday_birthday.svg");
    case CalendarHoliday::Dead:
        return QStringLiteral(":/images/calendar_holiday_dead.svg");
    case CalendarHoliday::Wedding:
        return QStringLiteral(":/images/calendar_holiday_wedding.svg");
    default:
        return QString();
    }
}

} // namespace

CalendarHoliday::CalendarHoliday() = default;

CalendarHoliday::~CalendarHoliday() = default;

void CalendarHoliday::setDate(const QDate &date)
{
    mDate = date;
}

void CalendarHoliday::setHolidayDescription(const QString &description)
{
    mHolidayDescription = description;
}

void CalendarHoliday::setHolidayType(int type)
{
    mHolidayType = type;
}

// The names also serve as keys of the outline and pixmap caches, so they must stay distinct; a
// type without a name gets no icon at all.
QString CalendarHoliday::typeName(int type)
{
    switch (type) {
    case Event:
        return QStringLiteral("Event");
    case Birthday:
        return QStringLiteral("Birthday");
    case Dead:
        return QStringLiteral("Dead");
    case Wedding:
        return QStringLiteral("Wedding");
    default:
        return QString();
    }
}

QPainterPath CalendarHoliday::typeIconPath(int type)
{
    const QString name = typeName(type);
    if (name.isEmpty())
        return QPainterPath();
    // The lock spans lookup, file reading and insertion, so two threads that ask for the same type
    // don't both parse the file. QMutex is not recursive: nothing called from here may lock it
    // again.
    QMutexLocker locker(&s_iconPathMutex);
    const QString file = iconFile(type);
    if (file.isEmpty())
        return QPainterPath();
    const auto cached = s_iconPaths.constFind(name);
    if (cached != s_iconPaths.constEnd())
        return cached.value();
    const QPainterPath path = qExt::singlePathFromSvg(file);
    // An empty outline is not cached, so the file is tried again at the next call.
    if (path.isEmpty())
        return QPainterPath();
    s_iconPaths.insert(name, path);
    return path;
}

void CalendarHoliday::setIconFileForTesting(int type, const QString &fileName)
{
    QMutexLocker locker(&s_iconPathMutex);
    if (fileName.isEmpty())
        s_iconFilesForTesting.remove(type);
    else
        s_iconFilesForTesting.insert(type, fileName);
    s_iconPaths.remove(typeName(type));
}

QPixmap CalendarHoliday::typeIconPixmap(int type)
{
    const QString name = typeName(type);
    if (name.isEmpty())
        return QPixmap();
    // The style number is part of the key: with style 2 a birthday is kept as "2_Birthday", and a
    // change of style finds no pixmap painted in the other colour.
    const QString key = QString::number(UserDefault::applicationStyle()) + QLatin1Char('_') + name;
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    const QPainterPath path = typeIconPath(type);
    if (path.isEmpty())
        return QPixmap();
    pixmap = QPixmap(kIconPixmapSide, kIconPixmapSide);
    // A new QPixmap has undefined content until it is filled.
    pixmap.fill(Qt::transparent);
    const QRectF bounds = path.boundingRect();
    // The smaller ratio keeps the proportions and fits both sides: an outline of 100 x 200 gives
    // 0.5 and 0.25, so it is drawn 25 x 50. A side of zero length gives the factor 0 instead of a
    // division by zero.
    const double factor = std::min(bounds.width() > 0 ? kIconPixmapSide / bounds.width() : 0.0,
                                   bounds.height() > 0 ? kIconPixmapSide / bounds.height() : 0.0);
    const bool dark = ApplicationStyleLoader::instance()->currentStyle().isDefault;
    {
        // The block ends the painter before the pixmap is copied into the cache.
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(factor, factor);
        painter.fillPath(path, dark ? Qt::white : Qt::black);
    }
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

QDate CalendarHoliday::occurrenceIn(const Calendar *calendar) const
{
    if (!calendar || !mDate.isValid())
        return QDate();
    const int month = mDate.month();
    // The stored year plays no part. With a start in September 2025, a date in March (3 < 9) falls
    // in 2026, while one in September or October stays in 2025.
    const int year = calendar->startYear() + (month < calendar->startMonth() ? 1 : 0);
    return QDate(year, month, mDate.day());
}

void CalendarHoliday::initDefaults()
{
    setHolidayType(Event);
    setHolidayDescription(QString());
    setDate(Clock::currentDate());
}

void CalendarHoliday::initFromNode(const QDomElement &element, SaveMode)
{
    // Text that is no number also gives 0. An unknown number is kept and saved again.
    setHolidayType(element.attribute(kHolidayType, QStringLiteral("0")).toInt());
    setHolidayDescription(element.attribute(kHolidayDescription));
    setDate(QDate::fromString(element.attribute(kDate), kDateFormat));
}

void CalendarHoliday::saveToNode(XmlElement &element, SaveMode)
{
    element.setAttribute(kHolidayType, mHolidayType);
    element.setAttribute(kHolidayDescription, mHolidayDescription);
    // An invalid date is written as an empty string, which reads back as an invalid date.
    element.setAttribute(kDate, mDate.toString(kDateFormat));
}
