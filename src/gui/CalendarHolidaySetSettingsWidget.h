// The dialog in which a user creates a holiday set or edits a saved one: the set's name, its
// default type and a table of its entries (type icon, type, date in the calendar year, name).
//
// Create mode (no set given) makes a new, empty set and offers "Save Set"; the set passes to the
// saved sets once it is stored, and a set never stored is deleted with the dialog. Edit mode
// changes the given saved set in place and writes the saved sets when the dialog ends. However
// the dialog ends (close button, Escape, "Save Set", reject, accept), the closing routine runs
// once: it writes the saved sets when the set is among them, and otherwise asks to save it.
//
// Dates are shown in the calendar of the active project; without one an entry shows its own
// date and a new entry starts today.
#pragma once

#include "gui/ComboBox.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QPointer>
#include <QTableWidgetItem>

class Calendar;
class CalendarHoliday;
class CalendarHolidaySet;
class FlatImageButton;
class QLineEdit;
class QTableWidget;
class QTreeWidgetItem;

// A type chooser that knows the entry it edits (none for the set's default type).
class HolidayComboBox : public ComboBox
{
    Q_OBJECT

public:
    explicit HolidayComboBox(CalendarHoliday *holiday, QWidget *parent = nullptr);
    CalendarHoliday *holiday() const { return mHoliday; }

private:
    QPointer<CalendarHoliday> mHoliday;
};

// The date chooser of one entry.
class HolidayDateChooser : public QCalendarWidget
{
    Q_OBJECT

public:
    explicit HolidayDateChooser(CalendarHoliday *holiday, QWidget *parent = nullptr);
    CalendarHoliday *holiday() const { return mHoliday; }

private:
    QPointer<CalendarHoliday> mHoliday;
};

// A table cell that knows the entry of its row.
class OrvaneTableItem : public QTableWidgetItem
{
public:
    explicit OrvaneTableItem(CalendarHoliday *holiday);
    CalendarHoliday *holiday() const { return mHoliday; }

private:
    QPointer<CalendarHoliday> mHoliday;
};

// The Date cell: sorts by the date under the user data role, never by its text.
class TableDateItem : public OrvaneTableItem
{
public:
    explicit TableDateItem(CalendarHoliday *holiday) : OrvaneTableItem(holiday) {}
    bool operator<(const QTableWidgetItem &other) const override;
};

class CalendarHolidaySetSettingsWidget : public QDialog
{
    Q_OBJECT

public:
    enum Column
    {
        IconColumn = 0,
        TypeColumn = 1,
        DateColumn = 2,
        NameColumn = 3,
    };

    // The date text of the Date column (English day and month names in every language).
    static constexpr const char *DateFormat = "ddd MMMM d";

    CalendarHolidaySetSettingsWidget(CalendarHolidaySet *set, QObject *context, QWidget *parent = nullptr);
    ~CalendarHolidaySetSettingsWidget() override;

    // The set edited or created; read it after `exec`, a created one only when `isSaved`.
    CalendarHolidaySet *holidaySet() const { return mHolidaySet; }
    bool isSaved() const { return mSaved; }
    bool isCreateMode() const { return mCreateMode; }

    // The controls (tests drive them).
    QLineEdit *nameEdit() const { return mNameEdit; }
    QTableWidget *table() const { return mTable; }
    FlatImageButton *addButton() const { return mAddButton; }
    FlatImageButton *removeButton() const { return mRemoveButton; }
    FlatImageButton *saveButton() const { return mSaveButton; }
    HolidayComboBox *defaultTypeComboBox() const { return mTypeComboBox; }
    FlatImageButton *typeIconButton() const { return mTypeIconButton; }
    // The open date chooser's pop-over; null when none is open.
    QWidget *datePopover() const { return mDatePopover; }

    // The calendar that dates are shown in: that of the active project; null without one.
    static Calendar *activeCalendar();
    // The entry's day in the calendar year, or its own date without calendar.
    static QDate displayedDate(const CalendarHoliday *holiday, const Calendar *calendar);

    void done(int result) override;

signals:
    void shown();
    void closed();

public slots:
    void onSetNameChanged();
    void onSaveSet();
    void onAddHoliday();
    void onRemoveHoliday();
    void onSetDefaultTypeChanged(int index);
    void onCellChanged(int row, int column);
    void onCellPressed(int row, int column);
    void onComboValueChanged(int index);
    void onDateChoosen(const QDate &date);
    void onShown();
    void onItemChanged(QTreeWidgetItem *item, int column);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupHolidayTable();
    HolidayComboBox *createHolidayComboBox(CalendarHoliday *holiday, QWidget *parent = nullptr);
    void updateHolidayRow(CalendarHoliday *holiday, bool asNew);
    // Sizes the table to its contents and sorts it again (after one row, or once after loading).
    void finishTableUpdate();
    // Gives the rows in view (and a few beyond) their type box; rows further down get theirs
    // when they come into view, so that a long set opens at once.
    void ensureTypeBoxes();
    int rowOf(const CalendarHoliday *holiday) const;
    bool validateSet();
    // Asks whether to store a new set and stores it when the user says Yes and the set is
    // complete; false when the user said Yes to a set that cannot be stored yet.
    bool askToSaveSet(bool closeAfterwards);
    // What every end of the dialog does, once.
    // False when the dialog is to stay open: the user asked to keep a new set that lacks its
    // name or its dates, and is to complete it rather than lose its entries.
    bool finishEditing();

    bool mUpdating = false;
    // While the rows of a set are loaded: each row is filled without sizing and sorting.
    bool mLoading = false;
    QLineEdit *mNameEdit = nullptr;
    QTableWidget *mTable = nullptr;
    FlatImageButton *mAddButton = nullptr;
    FlatImageButton *mRemoveButton = nullptr;
    FlatImageButton *mSaveButton = nullptr;
    CalendarHolidaySet *mHolidaySet = nullptr;
    QPointer<QObject> mContext;
    bool mSaved = false;
    FlatImageButton *mTypeIconButton = nullptr;
    HolidayComboBox *mTypeComboBox = nullptr;
    QPointer<QWidget> mDatePopover;
    bool mCreateMode = false;
    bool mFinished = false;
};
