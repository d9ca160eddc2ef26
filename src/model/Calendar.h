// The settings that every month page of a calendar shares: first month and year, language, the
// colours of the month grid, margins, family-planner columns, holiday keys, and the calendar style
// that lays out and paints the grid.
#pragma once

#include "core/Storable.h"
#include "model/PropertyKeys.h"
#include "model/PropertyObserver.h"

#include <QColor>
#include <QLocale>
#include <QPointer>
#include <QString>

class CalendarStyle;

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

    void initFromNode(const QDomElement &element, SaveMode mode) override;
    void saveToNode(QDomElement &element, SaveMode mode) override;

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
};
