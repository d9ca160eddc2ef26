// One personal date of a holiday set: the day, the text printed for it and its kind.
#pragma once

#include "core/Storable.h"

#include <QDate>
#include <QObject>
#include <QString>

class CalendarHoliday : public QObject, public Storable
{
    Q_OBJECT
    Q_PROPERTY(QDate date READ date WRITE setDate)
    Q_PROPERTY(QString holidayDescription READ holidayDescription WRITE setHolidayDescription)
    Q_PROPERTY(int holidayType READ holidayType WRITE setHolidayType)

public:
    enum CalendarHolidayType
    {
        Event = 1,
        Birthday = 2,
        Dead = 3,
        Wedding = 4,
    };
    Q_ENUM(CalendarHolidayType)

    CalendarHoliday();
    ~CalendarHoliday() override;

    // Plain assignments: no undo step, no notification.
    QDate date() const { return mDate; }
    virtual void setDate(const QDate &date);
    QString holidayDescription() const { return mHolidayDescription; }
    virtual void setHolidayDescription(const QString &description);
    int holidayType() const { return mHolidayType; }
    virtual void setHolidayType(int type);

    // A new holiday: an event of today without description.
    void initDefaults() override;
    // "holidayType" (0 when missing), "holidayDescription" and "date" as "yyyyMMdd" (invalid when
    // missing or malformed).
    void initFromNode(const QDomElement &element, SaveMode mode) override;
    void saveToNode(QDomElement &element, SaveMode mode) override;

private:
    QDate mDate;
    QString mHolidayDescription;
    int mHolidayType = 0;
};
