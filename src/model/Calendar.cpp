// Calendar settings: construction state, getters and the undoable setters, the start values and
// languages, the style chosen by the product option, holiday look-ups and the XML form.
#include "model/Calendar.h"

#include "core/Clock.h"
#include "core/UserDefault.h"
#include "model/AttributeValue.h"
#include "model/CalendarHoliday.h"
#include "model/CalendarHolidaySet.h"
#include "model/CalendarStyle.h"
#include "model/ProductAttributeKey.h"
#include "model/Project.h"
#include "model/PropertyKeys.h"
#include "model/Sheet.h"
#include "util/HolidayListLoader.h"
#include "util/LocalisationUtilities.h"

#include <QDebug>
#include <QDomElement>

namespace {

// Greys made from their share of full intensity, kept as 8-bit values.
QColor grey(float share)
{
    return QColor::fromRgba(QColor::fromRgbF(share, share, share, 1.0f).rgba());
}

const QColor kWhite = QColor(Qt::white);
const QColor kDarkGrey = grey(0.26f);
const QColor kMiddleGrey = grey(0.47f);
const QColor kLightGrey = grey(0.92f);

int intAttribute(const QDomElement &element, const QString &name, const QString &fallback)
{
    return element.attribute(name, fallback).toInt();
}

} // namespace

Calendar::Calendar() = default;

Calendar::~Calendar() = default;

int Calendar::startMonth() const
{
    return mStartMonth;
}

void Calendar::setStartMonth(int startMonth)
{
    setUndoable(this, mStartMonth, startMonth, PropertyKey::startMonth,
                QT_TR_NOOP("Calendar start month changed"));
}

int Calendar::countFamilyMember() const
{
    return mCountFamilyMember;
}

void Calendar::setCountFamilyMember(int countFamilyMember)
{
    setUndoable(this, mCountFamilyMember, countFamilyMember, PropertyKey::countFamilyMember,
                QT_TR_NOOP("Calendar count family member changed"));
}

QString Calendar::familyMembers() const
{
    return mFamilyMembers;
}

void Calendar::setFamilyMembers(const QString &familyMembers)
{
    setUndoable(this, mFamilyMembers, familyMembers, PropertyKey::familyMembers,
                QT_TR_NOOP("Family Members Changed"));
}

QColor Calendar::familyMemberColor() const
{
    return mFamilyMemberColor;
}

void Calendar::setFamilyMemberColor(const QColor &familyMemberColor)
{
    setUndoable(this, mFamilyMemberColor, familyMemberColor, PropertyKey::familyMemberColor,
                QT_TR_NOOP("Family Member color changed"));
}

int Calendar::startYear() const
{
    return mStartYear;
}

void Calendar::setStartYear(int startYear)
{
    setUndoable(this, mStartYear, startYear, PropertyKey::startYear,
                QT_TR_NOOP("Calendar start year changed"));
}

QLocale Calendar::language() const
{
    return mLanguage;
}

void Calendar::setLanguage(const QLocale &language)
{
    setUndoable(this, mLanguage, language, PropertyKey::language, QT_TR_NOOP("Calendar language changed"));
}

double Calendar::backgroundOpacity() const
{
    return mBackgroundOpacity;
}

void Calendar::setBackgroundOpacity(double backgroundOpacity)
{
    setUndoable(this, mBackgroundOpacity, backgroundOpacity, PropertyKey::backgroundOpacity,
                QT_TR_NOOP("Calendar background opacity changed"));
}

QColor Calendar::backgroundColor() const
{
    return mBackgroundColor;
}

void Calendar::setBackgroundColor(const QColor &backgroundColor)
{
    setUndoable(this, mBackgroundColor, backgroundColor, PropertyKey::backgroundColor,
                QT_TR_NOOP("Calendar background color changed"));
}

QColor Calendar::headerColor() const
{
    return mHeaderColor;
}

void Calendar::setHeaderColor(const QColor &headerColor)
{
    setUndoable(this, mHeaderColor, headerColor, PropertyKey::headerColor,
                QT_TR_NOOP("Calendar header color changed"));
}

QColor Calendar::weekdayColor() const
{
    return mWeekdayColor;
}

void Calendar::setWeekdayColor(const QColor &weekdayColor)
{
    setUndoable(this, mWeekdayColor, weekdayColor, PropertyKey::weekdayColor,
                QT_TR_NOOP("Calendar weekday color changed"));
}

QColor Calendar::saturdayColor() const
{
    return mSaturdayColor;
}

void Calendar::setSaturdayColor(const QColor &saturdayColor)
{
    setUndoable(this, mSaturdayColor, saturdayColor, PropertyKey::saturdayColor,
                QT_TR_NOOP("Calendar saturday color changed"));
}

QColor Calendar::sundayColor() const
{
    return mSundayColor;
}

void Calendar::setSundayColor(const QColor &sundayColor)
{
    setUndoable(this, mSundayColor, sundayColor, PropertyKey::sundayColor,
                QT_TR_NOOP("Calendar sunday color changed"));
}

QColor Calendar::holidayColor() const
{
    return mHolidayColor;
}

void Calendar::setHolidayColor(const QColor &holidayColor)
{
    setUndoable(this, mHolidayColor, holidayColor, PropertyKey::holidayColor,
                QT_TR_NOOP("Calendar holiday color changed"));
}

QColor Calendar::gridColor() const
{
    return mGridColor;
}

void Calendar::setGridColor(const QColor &gridColor)
{
    setUndoable(this, mGridColor, gridColor, PropertyKey::gridColor,
                QT_TR_NOOP("Calendar grid color changed"));
}

QColor Calendar::yearColor() const
{
    return mYearColor;
}

void Calendar::setYearColor(const QColor &yearColor)
{
    setUndoable(this, mYearColor, yearColor, PropertyKey::yearColor,
                QT_TR_NOOP("Calendar year color changed"));
}

QColor Calendar::weekNumberColor() const
{
    return mWeekNumberColor;
}

void Calendar::setWeekNumberColor(const QColor &weekNumberColor)
{
    setUndoable(this, mWeekNumberColor, weekNumberColor, PropertyKey::weekNumberColor,
                QT_TR_NOOP("Calendar weeknumber color changed"));
}

CalendarStyle *Calendar::calendarStyle() const
{
    return mCalendarStyle.data();
}

int Calendar::showWeekNumber() const
{
    return mShowWeekNumber;
}

void Calendar::setShowWeekNumber(int showWeekNumber)
{
    setUndoable(this, mShowWeekNumber, showWeekNumber, PropertyKey::showWeekNumber,
                QT_TR_NOOP("Calendar show week number changed"));
}

QString Calendar::holidayListKey() const
{
    return mHolidayListKey;
}

void Calendar::setHolidayListKey(const QString &holidayListKey)
{
    setUndoable(this, mHolidayListKey, holidayListKey, PropertyKey::holidayListKey,
                QT_TR_NOOP("Holiday List Key Changed"));
}

int Calendar::showHolidays() const
{
    return mShowHolidays;
}

void Calendar::setShowHolidays(int showHolidays)
{
    setUndoable(this, mShowHolidays, showHolidays, PropertyKey::showHolidays,
                QT_TR_NOOP("Calendar show Holidays changed"));
}

QString Calendar::holidaySetKey() const
{
    return mHolidaySetKey;
}

void Calendar::setHolidaySetKey(const QString &holidaySetKey)
{
    setUndoable(this, mHolidaySetKey, holidaySetKey, PropertyKey::holidaySetKey,
                QT_TR_NOOP("Holiday Set Key Changed"));
}

double Calendar::marginLeft() const
{
    return mMarginLeft;
}

void Calendar::setMarginLeft(double marginLeft)
{
    setUndoable(this, mMarginLeft, marginLeft, PropertyKey::marginLeft,
                QT_TR_NOOP("Calendar margin left changed"));
}

double Calendar::marginRight() const
{
    return mMarginRight;
}

void Calendar::setMarginRight(double marginRight)
{
    setUndoable(this, mMarginRight, marginRight, PropertyKey::marginRight,
                QT_TR_NOOP("Calendar margin right changed"));
}

void Calendar::replaceCalendarStyle(CalendarStyle *style)
{
    CalendarStyle *previous = mCalendarStyle.data();
    if (style == previous)
        return;
    if (style) {
        setObserverParent(style, this);
        style->connectToRoot();
    }
    mCalendarStyle = style;
    notifyPropertyDidChange(this, this, PropertyKey::calendarStyle, QVariant::fromValue(previous),
                            QVariant::fromValue(style));
    delete previous;
}

QList<CalendarLanguage> Calendar::supportedLanguages()
{
    const auto language = [](const char *code, const QString &name) {
        const QString text = QString::fromLatin1(code);
        return CalendarLanguage{QLocale(text), name, text};
    };
    return {language("en", tr("English")), language("de", tr("German")), language("fr", tr("French")),
            language("it", tr("Italian"))};
}

QLocale Calendar::languageForCode(const QString &code)
{
    const QString given = code.isEmpty() ? LocalisationUtilities::currentLanguageCode() : code;
    const QString prefix = given.left(2).toLower();
    if (!prefix.isEmpty()) {
        for (const CalendarLanguage &language : supportedLanguages()) {
            if (language.locale.name().toLower().startsWith(prefix))
                return language.locale;
        }
    }
    return LocalisationUtilities::currentLocale();
}

int Calendar::defaultStartYear()
{
    return Clock::currentYear() + 1;
}

int Calendar::firstSupportedYear()
{
    return Clock::currentYear();
}

int Calendar::lastSupportedYear()
{
    return Clock::currentYear() + 4;
}

bool Calendar::isYearSupported(int year)
{
    return year >= firstSupportedYear() && year <= lastSupportedYear();
}

bool Calendar::hasUnsupportedStartYear() const
{
    return !isYearSupported(mStartYear);
}

QList<int> Calendar::selectableYears(int year)
{
    const int first = firstSupportedYear();
    const int last = lastSupportedYear();
    QList<int> years;
    if (year != 0 && year < first)
        years.append(year);
    for (int y = first; y <= last; ++y)
        years.append(y);
    if (year != 0 && year > last)
        years.append(year);
    return years;
}

QDate Calendar::startDate() const
{
    return QDate(mStartYear, mStartMonth, 1);
}

void Calendar::updateStartValues(int year, int month, const QLocale &language)
{
    if (month >= 1 && month <= 12)
        mStartMonth = month;
    else
        qWarning() << "Calendar::updateStartValues: ignoring invalid start month" << month;
    if (year >= 1)
        mStartYear = year;
    else
        qWarning() << "Calendar::updateStartValues: ignoring invalid start year" << year;
    mLanguage = language;
}

void Calendar::resetStartValues()
{
    mStartMonth = 1;
    mStartYear = defaultStartYear();
    mLanguage = languageForCode(QString());
}

bool Calendar::hasCalendarStyle() const
{
    const CalendarStyle *style = mCalendarStyle.data();
    return style && qstrcmp(style->metaObject()->className(), "CalendarStyleNone") != 0;
}

Project *Calendar::project() const
{
    return qobject_cast<Project *>(parent());
}

void Calendar::setProject(Project *project)
{
    setObserverParent(this, project);
    if (project)
        observeRoot(this, project);
}

void Calendar::setCalendarStyleFromProjectCalendarStyleAttribute(Project *source)
{
    Project *owner = project();
    if (!owner) {
        qWarning()
            << "Calendar::setCalendarStyleFromProjectCalendarStyleAttribute: project() is null, skipping";
        return;
    }
    const Project *optionProject = source ? source : owner;
    const QString name = optionProject->attribute(ProductAttribute::calendarStyle)
                             .value(AttributeValueKeys::className)
                             .toString();
    CalendarStyle *current = mCalendarStyle.data();
    if (current && current->className() == name)
        return;
    CalendarStyle *style = nullptr;
    if (!name.isEmpty()) {
        Storable *created = Storable::createFromClassName(name);
        style = dynamic_cast<CalendarStyle *>(created);
        if (!style)
            delete created;
    }
    if (!style) {
        if (!name.isEmpty() || current)
            qWarning().noquote()
                << "Calendar::setCalendarStyleFromProjectCalendarStyleAttribute: no calendar "
                   "style class named"
                << (name.isEmpty() ? QStringLiteral("\"\"") : name) << "- keeping the current style";
        return;
    }
    style->initDefaults();
    replaceCalendarStyle(style);
    for (Sheet *sheet : owner->sheets()) {
        if (sheet)
            sheet->invalidateMagneticGrid();
    }
}

void Calendar::onPropertyDidChange(PropertyObserver *observer, PropertyKeyType key, const QVariant &,
                                   const QVariant &newValue)
{
    Project *owner = project();
    if (owner && observer == owner && key == PropertyKey::attribute &&
        newValue.value<AttributeValue>().attributeKey() == ProductAttribute::calendarStyle)
        setCalendarStyleFromProjectCalendarStyleAttribute();
    if (key == PropertyKey::holidayListKey)
        reloadPublicHolidays(newValue.toString());
}

QList<CalendarHolidaySet *> Calendar::activeHolidaySets() const
{
    QList<CalendarHolidaySet *> sets;
    if (mKeepsHolidaySetCopies) {
        for (const std::unique_ptr<CalendarHolidaySet> &copy : mHolidaySetCopies)
            sets.append(copy.get());
        return sets;
    }
    const QStringList hashes = mHolidaySetKey.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &hash : hashes) {
        if (CalendarHolidaySet *set = UserDefault::instance()->savedCalendarSet(hash))
            sets.append(set);
    }
    return sets;
}

void Calendar::keepCopiesOfHolidaySets()
{
    mKeepsHolidaySetCopies = false;
    const QList<CalendarHolidaySet *> copies = UserDefault::copiesOfCalendarSets(activeHolidaySets());
    mHolidaySetCopies.clear();
    for (CalendarHolidaySet *copy : copies)
        mHolidaySetCopies.emplace_back(copy);
    mKeepsHolidaySetCopies = true;
}

void Calendar::setHolidaySetActive(CalendarHolidaySet *set, bool active)
{
    if (!set)
        return;
    QList<CalendarHolidaySet *> sets = activeHolidaySets();
    if (active && !sets.contains(set))
        sets.append(set);
    else if (!active)
        sets.removeOne(set);
    QString key;
    for (const CalendarHolidaySet *kept : std::as_const(sets))
        key += kept->hash() + QLatin1Char(';');
    setHolidaySetKey(key);
}

CalendarHoliday *Calendar::calendarHolidayAt(const QDate &date) const
{
    if (!date.isValid())
        return nullptr;
    for (const CalendarHolidaySet *set : activeHolidaySets()) {
        for (CalendarHoliday *holiday : set->calendarHolidays()) {
            if (holiday && holiday->occurrenceIn(this) == date)
                return holiday;
        }
    }
    return nullptr;
}

bool Calendar::isPublicHoliday(const QDate &date) const
{
    for (const HolidayDate &holiday : mPublicHolidays) {
        if (holiday.date() == date)
            return true;
    }
    return false;
}

HolidayDate Calendar::publicHolidayAt(const QDate &date) const
{
    for (const HolidayDate &holiday : mPublicHolidays) {
        if (holiday.date() == date)
            return holiday;
    }
    return HolidayDate();
}

void Calendar::reloadPublicHolidays(const QString &key)
{
    mPublicHolidays.clear();
    mPublicHolidays = HolidayListLoader::instance()->holidays(key);
}

void Calendar::copyValuesFrom(const Calendar *other, bool withStyle)
{
    if (!other)
        return;
    resetStartValues();
    mBackgroundOpacity = other->mBackgroundOpacity;
    mMarginLeft = other->mMarginLeft;
    mMarginRight = other->mMarginRight;
    mCountFamilyMember = other->mCountFamilyMember;
    mBackgroundColor = other->mBackgroundColor;
    mHeaderColor = other->mHeaderColor;
    mWeekdayColor = other->mWeekdayColor;
    mWeekNumberColor = other->mWeekNumberColor;
    mSaturdayColor = other->mSaturdayColor;
    mSundayColor = other->mSundayColor;
    mHolidayColor = other->mHolidayColor;
    mYearColor = other->mYearColor;
    mGridColor = other->mGridColor;
    mShowWeekNumber = other->mShowWeekNumber;
    mShowHolidays = other->mShowHolidays;
    mHolidayListKey = other->mHolidayListKey;
    // The public holidays the other calendar shows go along: nothing loads them for the copy
    // before the project is read again.
    mPublicHolidays = other->mPublicHolidays;
    mHolidaySetKey = other->mHolidaySetKey;
    mFamilyMembers = other->mFamilyMembers;
    mFamilyMemberColor = other->mFamilyMemberColor;
    if (withStyle)
        setCalendarStyleFromProjectCalendarStyleAttribute(other->project());
}

void Calendar::applyValuesFrom(const Calendar *other, bool withStyle)
{
    if (!other)
        return;
    resetStartValues();
    setBackgroundOpacity(other->backgroundOpacity());
    setMarginLeft(other->marginLeft());
    setMarginRight(other->marginRight());
    setBackgroundColor(other->backgroundColor());
    setHeaderColor(other->headerColor());
    setWeekdayColor(other->weekdayColor());
    setWeekNumberColor(other->weekNumberColor());
    setSaturdayColor(other->saturdayColor());
    setSundayColor(other->sundayColor());
    setYearColor(other->yearColor());
    setHolidayColor(other->holidayColor());
    setGridColor(other->gridColor());
    setShowWeekNumber(other->showWeekNumber());
    setShowHolidays(other->showHolidays());
    setHolidayListKey(other->holidayListKey());
    setCountFamilyMember(other->countFamilyMember());
    setFamilyMembers(other->familyMembers());
    setFamilyMemberColor(other->familyMemberColor());
    setHolidaySetKey(other->holidaySetKey());
    if (withStyle)
        setCalendarStyleFromProjectCalendarStyleAttribute(other->project());
}

void Calendar::initDefaults()
{
    moveToApplicationThread(this);
    resetStartValues();
    mBackgroundOpacity = 1.0;
    mBackgroundColor = kWhite;
    mHeaderColor = kDarkGrey;
    mWeekdayColor = kDarkGrey;
    mSaturdayColor = kDarkGrey;
    mSundayColor = kDarkGrey;
    mHolidayColor = kDarkGrey;
    mWeekNumberColor = kDarkGrey;
    mYearColor = kMiddleGrey;
    mGridColor = kLightGrey;
    mShowWeekNumber = 0;
    mShowHolidays = 0;
    mHolidayListKey.clear();
    mHolidaySetKey.clear();
    mFamilyMembers.clear();
    mMarginLeft = 0.0;
    mMarginRight = 0.0;
    mFamilyMemberColor = mWeekdayColor;
    mCountFamilyMember = 1;
    setCalendarStyleFromProjectCalendarStyleAttribute();
}

void Calendar::initFromNode(const QDomElement &element, SaveMode)
{
    mStartMonth = intAttribute(element, QStringLiteral("startMonth"), QStringLiteral("1"));
    mStartYear = intAttribute(element, QStringLiteral("startYear"), QString::number(defaultStartYear()));
    mCountFamilyMember = intAttribute(element, QStringLiteral("countFamilyMember"), QStringLiteral("1"));
    mLanguage = languageForCode(element.attribute(QStringLiteral("language")));
    mBackgroundOpacity =
        numberFromText(element.attribute(QStringLiteral("backgroundOpacity"), QStringLiteral("1")));
    mMarginLeft = numberFromText(element.attribute(QStringLiteral("marginLeft"), QStringLiteral("0")));
    mMarginRight = numberFromText(element.attribute(QStringLiteral("marginRight"), QStringLiteral("0")));
    mBackgroundColor = loadColorFromElement(element, QStringLiteral("backgroundColor"), kWhite);
    mHeaderColor = loadColorFromElement(element, QStringLiteral("headerColor"), kDarkGrey);
    mGridColor = loadColorFromElement(element, QStringLiteral("gridColor"), kLightGrey);
    mWeekdayColor = loadColorFromElement(element, QStringLiteral("weekdayColor"), kDarkGrey);
    mWeekNumberColor = loadColorFromElement(element, QStringLiteral("weekNumberColor"), kDarkGrey);
    mSaturdayColor = loadColorFromElement(element, QStringLiteral("saturdayColor"), kDarkGrey);
    mYearColor = loadColorFromElement(element, QStringLiteral("yearColor"), kMiddleGrey);
    mHolidayColor = loadColorFromElement(element, QStringLiteral("holidayColor"), kDarkGrey);
    mSundayColor = loadColorFromElement(element, QStringLiteral("sundayColor"), kDarkGrey);
    mShowWeekNumber = intAttribute(element, QStringLiteral("showWeekNumber"), QStringLiteral("0"));
    mShowHolidays = intAttribute(element, QStringLiteral("showHolidays"), QStringLiteral("0"));
    mHolidayListKey = element.attribute(QStringLiteral("holidayListKey"));
    mHolidaySetKey = element.attribute(QStringLiteral("holidaySetKey"));
    mFamilyMembers = element.attribute(QStringLiteral("familyMembers"));
    mFamilyMemberColor = loadColorFromElement(element, QStringLiteral("familyMemberColor"), mWeekdayColor);
    reloadPublicHolidays(mHolidayListKey);
    if (project())
        setCalendarStyleFromProjectCalendarStyleAttribute();
    else
        qWarning() << "Calendar::initFromNode: project() is null, skipping "
                      "setCalendarStyleFromProjectCalendarStyleAttribute";
}

void Calendar::saveToNode(XmlElement &element, SaveMode)
{
    element.setAttribute(QStringLiteral("startMonth"), QString::number(mStartMonth));
    element.setAttribute(QStringLiteral("startYear"), QString::number(mStartYear));
    element.setAttribute(QStringLiteral("countFamilyMember"), QString::number(mCountFamilyMember));
    element.setAttribute(QStringLiteral("language"), mLanguage.name());
    element.setAttribute(QStringLiteral("backgroundOpacity"), numberToText(mBackgroundOpacity));
    element.setAttribute(QStringLiteral("marginLeft"), numberToText(mMarginLeft));
    element.setAttribute(QStringLiteral("marginRight"), numberToText(mMarginRight));
    element.setAttribute(QStringLiteral("showWeekNumber"), QString::number(mShowWeekNumber));
    element.setAttribute(QStringLiteral("showHolidays"), QString::number(mShowHolidays));
    saveColorToElement(element, mBackgroundColor, QStringLiteral("backgroundColor"));
    saveColorToElement(element, mHeaderColor, QStringLiteral("headerColor"));
    saveColorToElement(element, mWeekdayColor, QStringLiteral("weekdayColor"));
    saveColorToElement(element, mWeekNumberColor, QStringLiteral("weekNumberColor"));
    saveColorToElement(element, mSaturdayColor, QStringLiteral("saturdayColor"));
    saveColorToElement(element, mSundayColor, QStringLiteral("sundayColor"));
    saveColorToElement(element, mHolidayColor, QStringLiteral("holidayColor"));
    saveColorToElement(element, mGridColor, QStringLiteral("gridColor"));
    saveColorToElement(element, mYearColor, QStringLiteral("yearColor"));
    element.setAttribute(QStringLiteral("holidayListKey"), mHolidayListKey);
    element.setAttribute(QStringLiteral("holidaySetKey"), mHolidaySetKey);
    element.setAttribute(QStringLiteral("familyMembers"), mFamilyMembers);
    saveColorToElement(element, mFamilyMemberColor, QStringLiteral("familyMemberColor"));
}
