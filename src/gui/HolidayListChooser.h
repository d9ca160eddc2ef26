// Cascading combo boxes over the tree of downloaded holiday lists: one box per level, a box of
// sub-lists below an entry that has regions. The selected key names the chosen path, each
// entry's key followed by ";" ("A;B;" for region B of list A).
#pragma once

#include "gui/TransparentWidget.h"
#include "util/HolidayList.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>

class ComboBox;
class QVBoxLayout;

class HolidayListChooser : public TransparentWidget
{
    Q_OBJECT

public:
    explicit HolidayListChooser(const QList<HolidayList> &lists);

    // Refills this level's box; the selected key stays until an index is chosen.
    void setHolidayLists(const QList<HolidayList> &lists);
    // Selects the path of the key: the first part at this level, the rest below. A first part
    // that names no entry changes nothing else; an empty key only forgets the pending rest.
    void setSelectedKey(const QString &key);
    // The chosen path; empty while this level has no entry selected.
    QString selectedKey() const;

    ComboBox *comboBox() const { return mComboBox; }
    // The chooser of the next level; null until an entry with regions was selected.
    HolidayListChooser *subChooser() const { return mSubChooser; }

signals:
    void selectionChanged();

public slots:
    void onComboBoxValueChanged(int index);
    void setCurrentIndex(int index);

private:
    QVBoxLayout *mLayout = nullptr;
    ComboBox *mComboBox = nullptr;
    QPointer<HolidayListChooser> mSubChooser;
    QString mSelectedKey;
    QString mPendingSubKey;
    QHash<QString, int> mIndexByKey;
    QHash<int, HolidayList> mEntryByIndex;
    bool mUpdating = false;
};
