// The settings that every month page of a calendar shares: first month and year, language, the
// colours of the month grid, margins, family-planner columns, holiday keys, and the calendar style
// that lays out and paints the grid.
#pragma once

#include "core/Storable.h"
#include "model/PropertyKeys.h"
#include "model/PropertyObserver.h"
#include "util/HolidayDate.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QLocale>
#include <QPointer>
#include <QString>
#include <memory>
#include <vector>

class CalendarHoliday;
class CalendarHolidaySet;
class CalendarStyle;
class Project;

// A language a calendar can be printed in.
struct CalendarLanguage
{
    QLocale locale;
    QString name; // translated display name
    QString code; // two-letter code
};

class Calendar : public PropertyObserver, public Storable
{
    Q_OBJECT
    Q_PROPERTY(int startMonth READ startMonth WRITE setStartMonth)
    Q_PROPERTY(int countFamilyMember READ countFamilyMember WRITE setCountFamilyMember)
    Q_PROPERTY(QString familyMembers READ familyMembers WRITE setFamilyMembers)
    Q_PROPERTY(QColor familyMemberColor READ familyMemberColor WRITE setFamilyMemberColor)
    Q_PROPERTY(int startYear READ startYear WRITE setStartYear)
    Q_PROPERTY(QLocale language READ language WRITE setLanguage)
    Q_PROPERTY(double backgroundOpacity READ backgroundOpacity WRITE setBackgroundOpacity)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor)
    Q_PROPERTY(QColor headerColor READ headerColor WRITE setHeaderColor)
    Q_PROPERTY(QColor weekdayColor READ weekdayColor WRITE setWeekdayColor)
    Q_PROPERTY(QColor saturdayColor READ saturdayColor WRITE setSaturdayColor)
    Q_PROPERTY(QColor sundayColor READ sundayColor WRITE setSundayColor)
    Q_PROPERTY(QColor holidayColor READ holidayColor WRITE setHolidayColor)
    Q_PROPERTY(QColor gridColor READ gridColor WRITE setGridColor)
    Q_PROPERTY(QColor yearColor READ yearColor WRITE setYearColor)
    Q_PROPERTY(QColor weekNumberColor READ weekNumberColor WRITE setWeekNumberColor)
    Q_PROPERTY(int showWeekNumber READ showWeekNumber WRITE setShowWeekNumber)
    Q_PROPERTY(QString holidayListKey READ holidayListKey WRITE setHolidayListKey)
    Q_PROPERTY(int showHolidays READ showHolidays WRITE setShowHolidays)
    Q_PROPERTY(QString holidaySetKey READ holidaySetKey WRITE setHolidaySetKey)
    Q_PROPERTY(double marginLeft READ marginLeft WRITE setMarginLeft)
    Q_PROPERTY(double marginRight READ marginRight WRITE setMarginRight)

public:
    Calendar();
    ~Calendar() override;

    // Every setter is undoable with its own text in the context "Calendar". Values equal to the
    // stored one change nothing; doubles compare exactly, so every bit counts. No setter clamps or
    // validates: a start month of 13 or a negative margin is stored as given.
    virtual int startMonth() const;
    virtual void setStartMonth(int startMonth);
    virtual int countFamilyMember() const;
    virtual void setCountFamilyMember(int countFamilyMember);
    virtual QString familyMembers() const;
    virtual void setFamilyMembers(const QString &familyMembers);
    virtual QColor familyMemberColor() const;
    virtual void setFamilyMemberColor(const QColor &familyMemberColor);
    virtual int startYear() const;
    virtual void setStartYear(int startYear);
    virtual QLocale language() const;
    virtual void setLanguage(const QLocale &language);
    virtual double backgroundOpacity() const;
    virtual void setBackgroundOpacity(double backgroundOpacity);
    virtual QColor backgroundColor() const;
    virtual void setBackgroundColor(const QColor &backgroundColor);
    virtual QColor headerColor() const;
    virtual void setHeaderColor(const QColor &headerColor);
    virtual QColor weekdayColor() const;
    virtual void setWeekdayColor(const QColor &weekdayColor);
    virtual QColor saturdayColor() const;
    virtual void setSaturdayColor(const QColor &saturdayColor);
    virtual QColor sundayColor() const;
    virtual void setSundayColor(const QColor &sundayColor);
    virtual QColor holidayColor() const;
    virtual void setHolidayColor(const QColor &holidayColor);
    virtual QColor gridColor() const;
    virtual void setGridColor(const QColor &gridColor);
    virtual QColor yearColor() const;
    virtual void setYearColor(const QColor &yearColor);
    virtual QColor weekNumberColor() const;
    virtual void setWeekNumberColor(const QColor &weekNumberColor);
    virtual CalendarStyle *calendarStyle() const;
    virtual int showWeekNumber() const;
    virtual void setShowWeekNumber(int showWeekNumber);
    virtual QString holidayListKey() const;
    virtual void setHolidayListKey(const QString &holidayListKey);
    virtual int showHolidays() const;
    virtual void setShowHolidays(int showHolidays);
    virtual QString holidaySetKey() const;
    virtual void setHolidaySetKey(const QString &holidaySetKey);
    virtual double marginLeft() const;
    virtual void setMarginLeft(double marginLeft);
    virtual double marginRight() const;
    virtual void setMarginRight(double marginRight);

    // Takes ownership of the style (null removes it), reports the change under "calendarStyle"
    // with the previous and the new style, and deletes the previous style. Never an undo step:
    // the style follows a project attribute whose change is the undoable step.
    void replaceCalendarStyle(CalendarStyle *style);

    // English, German, French and Italian, in this order, with their names translated at each call.
    static QList<CalendarLanguage> supportedLanguages();
    // The supported language whose locale name starts with the code's first two letters (any
    // letter case); an empty code stands for the application language; the application locale
    // when none matches.
    static QLocale languageForCode(const QString &code);
    // Next year; this year; four years on (by the program's clock).
    static int defaultStartYear();
    static int firstSupportedYear();
    static int lastSupportedYear();
    static bool isYearSupported(int year);
    bool hasUnsupportedStartYear() const;
    // The years of the year chooser: a given year (not 0) before the supported ones first, then
    // the supported years, then a given year after them.
    static QList<int> selectableYears(int year);
    // The first day of the start month in the start year (invalid for a month outside 1 to 12).
    QDate startDate() const;

    // Sets up the start values of a new project directly, without report or undo step; a month
    // outside 1 to 12 and a year below 1 are ignored with a warning, the language is always set.
    void updateStartValues(int year, int month, const QLocale &language);
    // January of the default start year in the application language, directly.
    void resetStartValues();

    // A style exists and is not the style without grid.
    bool hasCalendarStyle() const;

    // The project is the calendar's parent; null when it has none.
    Project *project() const;
    // Makes the project the calendar's parent and listens to its root.
    void setProject(Project *project);
    // Creates the style that the "className" of the project's "calendarStyle" option names (that
    // of `source` when given), unless the current style is of that class. The change is reported
    // under "calendarStyle", the old style deleted afterwards and every sheet's magnetic grid
    // invalidated. A name without style class keeps the current style with a warning.
    void setCalendarStyleFromProjectCalendarStyleAttribute(Project *source = nullptr);

    // The saved holiday sets that holidaySetKey names, in its order; unknown hashes are skipped.
    // A calendar that keeps copies answers with its copies.
    QList<CalendarHolidaySet *> activeHolidaySets() const;
    // Keeps copies of the saved sets that holidaySetKey names (on the GUI thread, which owns the
    // saved sets), so that a snapshot drawn off the GUI thread reads none of the user's sets.
    void keepCopiesOfHolidaySets();
    // Adds the set at the end of the active ones, or takes it out (one undoable step of
    // holidaySetKey when the key changes).
    void setHolidaySetActive(CalendarHolidaySet *set, bool active);
    // The first holiday of the active sets, in set and list order, that falls on the date.
    CalendarHoliday *calendarHolidayAt(const QDate &date) const;

    // The public holidays loaded for holidayListKey (dates compared, times ignored).
    bool isPublicHoliday(const QDate &date) const;
    // The first entry on the date; an empty entry when there is none.
    HolidayDate publicHolidayAt(const QDate &date) const;
    QList<HolidayDate> publicHolidays() const { return mPublicHolidays; }
    void reloadPublicHolidays(const QString &key);

    // Takes over the design of another calendar: the start values are reset, the design values
    // assigned directly (no report, the public holidays are not reloaded); with the style, the
    // other project's "calendarStyle" option chooses the style.
    void copyValuesFrom(const Calendar *other, bool withStyle);
    // The same through the undoable setters, one step per value that differs.
    void applyValuesFrom(const Calendar *other, bool withStyle);

    // A new calendar: the default start values and colours, one family member, and the style of
    // the project's option.
    void initDefaults() override;
    void initFromNode(const QDomElement &element, SaveMode mode) override;
    void saveToNode(XmlElement &element, SaveMode mode) override;

public slots:
    // The project's "calendarStyle" option chooses the style; a new holidayListKey reloads the
    // public holidays.
    virtual void onPropertyDidChange(PropertyObserver *observer, PropertyKeyType key,
                                     const QVariant &oldValue, const QVariant &newValue);

public:
    static constexpr PropertyKeyType saturdayColorPropertyKey() { return PropertyKey::saturdayColor; }

private:
    int mStartMonth = 0;
    int mCountFamilyMember = 0;
    QString mFamilyMembers;
    QColor mFamilyMemberColor;
    int mStartYear = 0;
    QLocale mLanguage;
    double mBackgroundOpacity = 0.0;
    QColor mBackgroundColor;
    QColor mHeaderColor;
    QColor mWeekdayColor;
    QColor mSaturdayColor;
    QColor mSundayColor;
    QColor mHolidayColor;
    QColor mGridColor;
    QColor mYearColor;
    QColor mWeekNumberColor;
    QPointer<CalendarStyle> mCalendarStyle;
    int mShowWeekNumber = 0;
    QString mHolidayListKey;
    int mShowHolidays = 0;
    QString mHolidaySetKey;
    double mMarginLeft = 0.0;
    double mMarginRight = 0.0;
    QList<HolidayDate> mPublicHolidays;
    std::vector<std::unique_ptr<CalendarHolidaySet>> mHolidaySetCopies;
    bool mKeepsHolidaySetCopies = false;
};
