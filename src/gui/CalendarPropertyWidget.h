// The "Calendar" panel of the Details side bar: start month and year, language, calendar style,
// the colours of the month grid (two presets or ten single colours), background opacity, the
// family-planner columns, week numbers and holidays of the edited calendar project.
//
// Every control is bound to one property key in a registry (`ControlBinding`); two routines move
// values between the controls and the model: `controlToProperty` (control to model, one undo step
// per change, the opacity drag one grouped step) and `propertyToControl` (model to control). The
// style is a product option of the project, every other key a property of the project's
// `Calendar`. Below them: the hidden holiday list chooser, whose selection is the list a calendar
// without list gets when "Show Holidays" is switched on, one row per saved holiday set, and
// "Add Set".
#pragma once

#include "gui/PropertyWidget.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QVariant>

class Calendar;
class CalendarColorPreset;
class CalendarColorPresetWidget;
class ComboBox;
class FlatImageButton;
class HolidayListChooser;
class QLineEdit;
class QVBoxLayout;
class Sheet;
class SideBarContainerWidget;
class TransparentWidget;

// One entry of a combo box: its text and the value written when it is chosen.
struct ControlChoice
{
    QString text;
    QVariant value;
};

// One control of the registry and the property it edits.
struct ControlBinding
{
    PropertyKeyType key;
    QString label;
    QWidget *widget = nullptr;
    QList<ControlChoice> choices;
};

class CalendarPropertyWidget : public PropertyWidget
{
    Q_OBJECT

public:
    // The most column editors that are built: the range of "Count Columns".
    static constexpr int MaximumFamilyMembers = 6;

    explicit CalendarPropertyWidget(QWidget *parent = nullptr);
    ~CalendarPropertyWidget() override;

    void updateFromSelection(const EditorSelectionState &state) override;

    // The registry and its controls (tests read them).
    const QList<ControlBinding> &controls() const { return mControls; }
    QWidget *controlOf(PropertyKeyType key) const;
    Calendar *calendar() const;
    SideBarContainerWidget *section() const { return mContainer; }
    ComboBox *styleComboBox() const { return mStyleComboBox; }
    ComboBox *yearComboBox() const { return mYearComboBox; }
    QWidget *customColorContainer() const { return mCustomColorContainer; }
    QWidget *familyMemberContainer() const { return mFamilyMemberContainer; }
    QWidget *familyMemberColorRow() const { return mFamilyMemberColorRow; }
    QWidget *countColumnsWidget() const { return mCountColumnsWidget; }
    QWidget *holidayListRow() const { return mHolidayListRow; }
    TransparentWidget *holidaySetContainer() const { return mHolidaySetContainer; }
    HolidayListChooser *holidayListChooser() const { return mHolidayListChooser; }
    FlatImageButton *addSetButton() const;
    QList<QLineEdit *> familyMemberEdits() const;
    CalendarColorPresetWidget *presetWidget(int id) const;
    const QList<CalendarColorPreset *> &presets() const { return mPresets; }

public slots:
    void controlToProperty();
    void propertyToControl(PropertyKeyType property, bool force = false);
    void onSliderStarted();
    void onSliderFinished();

    void presetControlToProperty();
    void propertyToPresetWidget();

    void createFamilyMembersWidget();
    void onFamilyMemberEditFinished();
    void onFamilyMemberEdited();

    // "Add Set": the holiday set dialog in create mode; a saved new set is shown at once.
    void onAddHolidaySet();
    // Rebuilds the rows of the saved holiday sets.
    void reloadCalendarStyleList();

protected slots:
    void onPropertyDidChange(PropertyObserver *property, PropertyKeyType propertyKey, QVariant oldValue,
                             QVariant newValue) override;

private:
    QWidget *addControl(PropertyKeyType key, const QString &label, QWidget *widget,
                        const QList<ControlChoice> &choices = {});
    QWidget *createColorRow(PropertyKeyType key, const QString &rowLabel);
    void setComboChoices(ComboBox *box, const QList<ControlChoice> &choices);
    void reloadYearList();
    void updateYearInactiveState();
    void updateControlVisibility(PropertyKeyType key);
    ControlBinding *bindingOf(PropertyKeyType key);
    ControlBinding *bindingOfWidget(const QObject *widget);
    // The colour-conflict rule for a chosen header or background colour: true when it opened the
    // macro that the caller closes.
    bool resolveColorConflict(PropertyKeyType key, const QColor &chosen);
    bool holidayListsLoaded() const;

    QPointer<Calendar> mCalendar;
    SideBarContainerWidget *mContainer = nullptr;
    QList<ControlBinding> mControls;
    ComboBox *mStyleComboBox = nullptr;
    ComboBox *mYearComboBox = nullptr;
    HolidayListChooser *mHolidayListChooser = nullptr;
    TransparentWidget *mHolidaySetContainer = nullptr;
    QPointer<FlatImageButton> mAddSetButton;
    QList<QPointer<Sheet>> mSelectedSheets;
    CalendarColorPresetWidget *mPresetWidget2 = nullptr;
    CalendarColorPresetWidget *mPresetWidget1 = nullptr;
    CalendarColorPresetWidget *mCustomPresetWidget = nullptr;
    QList<CalendarColorPreset *> mPresets;
    QWidget *mCustomColorContainer = nullptr;
    QWidget *mFamilyMemberContainer = nullptr;
    QWidget *mFamilyMemberColorRow = nullptr;
    QWidget *mHolidayListRow = nullptr;
    QWidget *mCountColumnsWidget = nullptr;
    QVBoxLayout *mFamilyMemberLayout = nullptr;
    QTimer mFamilyMemberTimer;
    QList<QPointer<QLineEdit>> mFamilyMemberEdits;
    bool mPresetUpdating = false;
};
