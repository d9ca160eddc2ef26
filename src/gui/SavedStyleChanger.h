// What the two choosers of saved styles share (the magnetic-grid pop-over's "Custom Style:" row
// and the text style panel's "Saved Text Style:" row): a combo box of the styles the user saved in
// the settings store, an add button that saves what is shown under a new name, and a remove
// button that deletes the chosen style. Entry 0 of a store's list is its placeholder ("no saved
// style matches"); the combo box may show one extra entry in front of the store's (offset 1).
//
// The subclass names its store and texts; this class fills the combo box, keeps the buttons'
// rules, asks for the name, refuses bad names, asks before overwriting and before deleting.
#pragma once

#include "gui/StyleAbleWidget.h"

#include <QString>
#include <QStringList>

class ComboBox;
class SvgImageButton;

class SavedStyleChanger : public StyleAbleWidget
{
    Q_OBJECT

public:
    // The index before the first `show`, and the one of mixed selections.
    static constexpr int NeverShown = -2;
    static constexpr int Mixed = -1;

    explicit SavedStyleChanger(QWidget *parent = nullptr);

    // The entry shown: 0 for the placeholder, a positive index for a saved style.
    int currentIndex() const { return mIndex; }

    ComboBox *comboBox() const { return mCombo; }
    SvgImageButton *addButton() const { return mAddButton; }
    SvgImageButton *removeButton() const { return mRemoveButton; }

signals:
    // The user picked another entry; `currentIndex` holds it.
    void changed();

protected:
    // The texts of the subclass's own translation context.
    struct Texts
    {
        QString comboToolTip;
        QString addToolTip;
        QString removeToolTip;
        QString nameTitle;
        QString nameLabel;
        QString overwriteTitle;
        QString overwriteText;
        QString deleteText;
    };
    void setTexts(const Texts &texts);

    // The store's list of names, element 0 included.
    virtual QStringList storedNames() const = 0;
    // The name of the store's element 0 that a chooser shows as "No Style".
    virtual QString placeholderName() const = 0;
    // Whether there is something to save (the index is checked here).
    virtual bool hasSomethingToSave() const = 0;
    // The user picked `index` (already current): whether the add button is enabled now.
    virtual bool onPicked(int index) = 0;
    // Saves under the name: the stored entry's index, 0 or less when the store refused.
    virtual int store(const QString &name) = 0;
    // What the failure line names beside the name.
    virtual QString savedDataText() const = 0;
    virtual void removeStored(int index) = 0;
    // Shows the entry after a save (`index`) or a removal (0), as the subclass's own setter does.
    virtual void showStored(int index) = 0;

    // Stores the index and refills, with the updating flag set for the duration; the mixed
    // index puts the "--" entry in front.
    void showEntry(int index);
    void refill();
    void setIndex(int index) { mIndex = index; }
    bool isUpdating() const { return mUpdating; }

protected slots:
    void onComboChanged();
    void onAddClicked();
    void onRemoveClicked();
    // The store changed, maybe through another project's chooser: the entry shown is found again
    // by its name (none when it is gone) and the rows are filled anew, so that a pick or a removal
    // acts on the entry the user sees.
    void onStoreChanged();

private:
    // The name the user chose; empty when it is refused (logged).
    QString askName();
    bool askYesNo(const QString &title, const QString &text);

    bool mUpdating = false;
    int mIndex = NeverShown;
    // The store's names as last shown.
    QStringList mListedNames;
    int mOffset = 0;
    Texts mTexts;
    ComboBox *mCombo = nullptr;
    SvgImageButton *mRemoveButton = nullptr;
    SvgImageButton *mAddButton = nullptr;
};
