// One personal date of a holiday set: the day, the text printed for it and its kind.
#pragma once

#include "core/Storable.h"

#include <QDate>
#include <QObject>
#include <QPainterPath>
#include <QPixmap>
#include <QString>

class Calendar;

class CalendarHoliday : public QObject, public Storable
{
    Q_OBJECT
    Q_PROPERTY(QDate date READ date WRITE setDate)
    Q_PROPERTY(QString holidayDescription READ holidayDescription WRITE setHolidayDescription)
    Q_PROPERTY(int holidayType READ holidayType WRITE setHolidayType)

public:
    enum CalendarHolidayType
    {
        NoType = 0,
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

    // "Event", "Birthday", "Dead", "Wedding" (not translated); empty for any other value.
    static QString typeName(int type);
    // The outline of the type's icon, read once per type and kept for the run (safe from any
    // thread); empty for types without icon and for an icon file that gives no outline.
    static QPainterPath typeIconPath(int type);
    // The icon on a transparent 50 x 50 pixmap, white in the default (dark) application style and
    // black otherwise, kept in the pixmap cache per application style; null without icon. GUI
    // thread only.
    static QPixmap typeIconPixmap(int type);
    // Tests: reads the type's icon from another file from now on (an empty name returns to the
    // built-in icon) and forgets the outline read so far.
    static void setIconFileForTesting(int type, const QString &fileName);
    QPainterPath iconPath() const { return typeIconPath(mHolidayType); }
    QPixmap iconPixmap() const { return typeIconPixmap(mHolidayType); }

    // The day on which the date falls in the calendar: its month and day in the start year, or in
    // the following year for a month before the start month; invalid when that day does not
    // exist (29 February of a common year) or without calendar.
    QDate occurrenceIn(const Calendar *calendar) const;

    // A new holiday: an event of today without description.
    void initDefaults() override;
    // "holidayType" (0 when missing), "holidayDescription" and "date" as "yyyyMMdd" (invalid when
    // missing or malformed).
    void initFromNode(const QDomElement &element, SaveMode mode) override;
    void saveToNode(XmlElement &element, SaveMode mode) override;

private:
    QDate mDate;
    QString mHolidayDescription;
    int mHolidayType = 0;
};
