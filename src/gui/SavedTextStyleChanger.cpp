// The chooser of saved text styles.
#include "gui/SavedTextStyleChanger.h"

#include "core/SavedTextStyle.h"
#include "core/UserDefault.h"
#include "gui/ComboBox.h"
#include "gui/SvgImageButton.h"
#include "model/DefaultTextItemStyle.h"

#include <QHBoxLayout>

SavedTextStyleChanger::SavedTextStyleChanger(QWidget *parent) : SavedStyleChanger(parent)
{
    setTexts({tr("selection from saved text styles"), tr("save settings as text style"),
              tr("delete selected text style"), tr("New text style"), tr("Name for new text style:"),
              tr("Overwrite text style?"),
              tr("A text style with this name already exists. Would you like to overwrite the style?"),
              tr("Do you really want to delete this text style?")});
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(comboBox(), 1);
    row->addWidget(addButton());
    row->addWidget(removeButton());
    // Differs from `NeverShown`, so the rows are filled although no style is kept yet. The add
    // button is on at index 0, but a click saves nothing until `setTextStyle` brings a style.
    setTextStyle(0, nullptr);
    connect(UserDefault::instance(), &UserDefault::savedTextStylesChanged, this,
            &SavedTextStyleChanger::onStoreChanged);
}

void SavedTextStyleChanger::setTextStyle(int index, QObject *style)
{
    // A kept style that no longer exists counts as none.
    if (index == currentIndex() && style == mStyle.data())
        return;
    // Any `QObject` is accepted here; whether it can be saved is decided later by `keptStyle`.
    mStyle = style;
    showEntry(index);
}

// The positions in this list serve as store indexes in `removeStored`, so no entry may be skipped
// or sorted.
QStringList SavedTextStyleChanger::storedNames() const
{
    QStringList names;
    for (const SavedTextStyle &entry : UserDefault::instance()->savedTextStyles())
        names.append(entry.name);
    return names;
}

QString SavedTextStyleChanger::placeholderName() const
{
    return QStringLiteral("No Style");
}

DefaultTextItemStyle *SavedTextStyleChanger::keptStyle() const
{
    // Gives null both for no object and for one of another class, and `hasSomethingToSave` then
    // stops the save before a name is asked for.
    return qobject_cast<DefaultTextItemStyle *>(mStyle.data());
}

bool SavedTextStyleChanger::hasSomethingToSave() const
{
    return keptStyle() != nullptr;
}

bool SavedTextStyleChanger::onPicked(int index)
{
    // The same rule `refill` applies: only the placeholder may be saved under a new name. The kept
    // style is not touched by a pick.
    return index == 0;
}

int SavedTextStyleChanger::store(const QString &name)
{
    return UserDefault::instance()->addSavedTextStyle(name, keptStyle());
}

QString SavedTextStyleChanger::savedDataText() const
{
    const DefaultTextItemStyle *style = keptStyle();
    // The data are raw bytes, so they are logged as hex; without a style the text is empty. The
    // cast is there because `createSavedTextStyleData` is given a non-const pointer.
    return style ? QString::fromLatin1(
                       createSavedTextStyleData(const_cast<DefaultTextItemStyle *>(style)).toHex())
                 : QString();
}

// The index counts the placeholder as 0, so 1 is the first saved style; `onRemoveClicked` lets
// nothing below 1 start a removal.
void SavedTextStyleChanger::removeStored(int index)
{
    UserDefault::instance()->removeSavedTextStyle(index);
}

void SavedTextStyleChanger::showStored(int index)
{
    // The boxes' style stays the one kept, so that it can be saved again under another name.
    setTextStyle(index, mStyle.data());
}
