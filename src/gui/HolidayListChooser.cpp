/*
 * Lets the user walk down a tree of holiday lists, each level owning one combo box and, where
 * needed, a chooser for the level below. Choosing an entry stores its key and refills the next
 * level; a key given from outside is split and handed down the same way. The update flag on each
 * level keeps the box's own signals from re-entering while code changes it.
 */
#include "gui/HolidayListChooser.h"

#include "gui/ComboBox.h"

#include <QScopedValueRollback>
#include <QStringList>
#include <QVBoxLayout>

HolidayListChooser::HolidayListChooser(const QList<HolidayList> &lists) : TransparentWidget(nullptr)
{
    mComboBox = new ComboBox;
    mLayout = new QVBoxLayout(this);
    mLayout->setContentsMargins(0, 0, 0, 0);
    mLayout->addWidget(mComboBox);
    mComboBox->setCurrentIndex(0);
    connect(mComboBox, &QComboBox::currentIndexChanged, this, &HolidayListChooser::onComboBoxValueChanged);
    // The box is already connected, but filling it runs under the update flag, so the first entry
    // has to be selected explicitly afterwards.
    setHolidayLists(lists);
    setCurrentIndex(0);
}

void HolidayListChooser::setHolidayLists(const QList<HolidayList> &lists)
{
    if (mUpdating)
        return;
    QScopedValueRollback<bool> updating(mUpdating, true);
    mIndexByKey.clear();
    mEntryByIndex.clear();
    mComboBox->clear();
    QStringList names;
    names.reserve(lists.size());
    for (qsizetype i = 0; i < lists.size(); ++i) {
        const HolidayList &entry = lists.at(i);
        names.append(entry.displayName());
        // The first entry of a key keeps it.
        if (!mIndexByKey.contains(entry.key()))
            mIndexByKey.insert(entry.key(), int(i));
        // Every index keeps its entry, even one whose key an earlier entry holds.
        mEntryByIndex.insert(int(i), entry);
    }
    mComboBox->addItems(names);
}

void HolidayListChooser::setCurrentIndex(int index)
{
    // A box without a current entry reports -1; the stored key then stays.
    if (index < 0)
        return;
    const HolidayList entry = mEntryByIndex.value(index);
    mSelectedKey = entry.key();
    const QList<HolidayList> subLists = entry.regions();
    if (mSubChooser)
        mSubChooser->setVisible(!subLists.isEmpty());
    if (subLists.isEmpty())
        return;
    if (!mSubChooser) {
        mSubChooser = new HolidayListChooser(subLists);
        connect(mSubChooser, &HolidayListChooser::selectionChanged, this,
                &HolidayListChooser::selectionChanged);
        mLayout->addWidget(mSubChooser);
        mSubChooser->show();
    }
    mSubChooser->setHolidayLists(subLists);
    // The refilled box shows its first entry: the level below follows what it shows.
    mSubChooser->setCurrentIndex(mSubChooser->mComboBox->currentIndex());
    mSubChooser->setSelectedKey(mPendingSubKey);
}

void HolidayListChooser::onComboBoxValueChanged(int index)
{
    if (mUpdating)
        return;
    {
        // The levels below change under their own flags, so one choice here ends in one
        // selectionChanged.
        QScopedValueRollback<bool> updating(mUpdating, true);
        setCurrentIndex(index);
    }
    emit selectionChanged();
}

void HolidayListChooser::setSelectedKey(const QString &key)
{
    if (mUpdating)
        return;
    QScopedValueRollback<bool> updating(mUpdating, true);
    mPendingSubKey = key;
    if (key.isEmpty())
        return;
    const QStringList parts = key.split(QLatin1Char(';'), Qt::KeepEmptyParts);
    QString rest;
    // "A;B;" splits into "A", "B" and an empty part: "A" is looked up here and "B;;" goes to the
    // level below.
    for (qsizetype i = 1; i < parts.size(); ++i)
        rest += parts.at(i) + QLatin1Char(';');
    mPendingSubKey = rest;
    const auto found = mIndexByKey.constFind(parts.first());
    if (found == mIndexByKey.constEnd())
        return;
    if (mComboBox->currentIndex() != found.value())
        mComboBox->setCurrentIndex(found.value());
    // The slot ignored the box's change because of the flag, so the selection is made here, also
    // when the box already showed the entry.
    setCurrentIndex(found.value());
}

QString HolidayListChooser::selectedKey() const
{
    if (mSelectedKey.isEmpty())
        return QString();
    QString key = mSelectedKey + QLatin1Char(';');
    if (mSubChooser)
        key += mSubChooser->selectedKey();
    return key;
}
