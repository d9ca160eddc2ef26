// A named set of personal dates that calendars print. The set is identified by its hash, which
// calendars use to name the sets active for them. It holds its holidays in a list and deletes
// those still listed when it is destroyed; removing a holiday does not delete it.
#pragma once

#include "core/Storable.h"
#include "model/CalendarHoliday.h"

#include <QList>
#include <QObject>
#include <QString>

using CalendarHolidayList = QList<CalendarHoliday *>;

class CalendarHolidaySet : public QObject, public Storable
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName)
    Q_PROPERTY(QString hash READ hash WRITE setHash)
    Q_PROPERTY(CalendarHolidayList calendarHolidays READ calendarHolidays)
    Q_PROPERTY(int standardType READ standardType WRITE setStandardType)

public:
    CalendarHolidaySet();
    ~CalendarHolidaySet() override;

    // Plain assignments: no undo step, no notification.
    QString name() const { return mName; }
    virtual void setName(const QString &name);
    QString hash() const { return mHash; }
    virtual void setHash(const QString &hash);
    virtual CalendarHolidayList calendarHolidays() const;
    // The type that new holidays of the set get (a CalendarHoliday::CalendarHolidayType).
    int standardType() const { return mStandardType; }
    virtual void setStandardType(int type);

    // Appends the holiday, which the set then holds.
    void addHoliday(CalendarHoliday *holiday);
    // Takes the first occurrence out of the list without deleting it.
    bool removeHoliday(CalendarHoliday *holiday);

    // A new set: no name, a new compact unique hash, standard type Event.
    void initDefaults() override;
    // "name", "hash", "standardType" (0 when missing), then every child element that yields a
    // CalendarHoliday, in document order.
    void initFromNode(const QDomElement &element, SaveMode mode) override;
    void saveToNode(XmlElement &element, SaveMode mode) override;
    bool appendInitFromNodeStorableChild(Storable *child) override;

private:
    QString mName;
    QString mHash;
    CalendarHolidayList mHolidays;
    int mStandardType = 0;
};
