// The chooser of saved magnetic grid styles.
#include "gui/SavedMagneticDefinitionChanger.h"

#include "core/UserDefault.h"
#include "gui/ComboBox.h"
#include "gui/SvgImageButton.h"
#include "model/SavedMagneticGridDefinition.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

SavedMagneticDefinitionChanger::SavedMagneticDefinitionChanger(QWidget *parent) : SavedStyleChanger(parent)
{
    // The texts are matched to the fields of `Texts` by position alone, so their order must follow
    // the struct.
    setTexts(
        {tr("selection from saved magnetic grid styles"), tr("save settings as magnetic grid style"),
         tr("delete selected magnetic grid style"), tr("New magnetic grid style"),
         tr("Name for new magnetic grid style:"), tr("Overwrite magnetic grid style?"),
         tr("A magnetic grid style with this name already exists. Would you like to overwrite the style?"),
         tr("Do you really want to delete this magnetic grid style?")});
    comboBox()->setFocusPolicy(Qt::NoFocus);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);
    column->addWidget(comboBox(), 1);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(addButton());
    buttons->addWidget(removeButton());
    column->addLayout(buttons);
    // The index is still `NeverShown` here, so this call passes the early return in `setCurrent`
    // and fills the rows for the first time.
    setCurrent(0, MagneticGridDefinition());
    connect(UserDefault::instance(), &UserDefault::savedMagneticGridDefinitionsChanged, this,
            &SavedMagneticDefinitionChanger::onStoreChanged);
}

void SavedMagneticDefinitionChanger::setCurrent(int index, const MagneticGridDefinition &definition)
{
    // Both have to match. At an unchanged index a different grid must still be taken over, since
    // `store` saves whatever `mDefinition` holds.
    if (index == currentIndex() && definition == mDefinition)
        return;
    mDefinition = definition;
    showEntry(index);
}

// Keeps the store's order: a position in this list is the index that `removeStored` hands back to
// the store.
QStringList SavedMagneticDefinitionChanger::storedNames() const
{
    QStringList names;
    for (const SavedMagneticGridDefinition &entry : UserDefault::instance()->savedMagneticGridDefinitions())
        names.append(entry.name);
    return names;
}

QString SavedMagneticDefinitionChanger::placeholderName() const
{
    // Not translated, because `refill` compares it, ignoring case, with the names in the store and
    // shows the translated "No Style" instead.
    return QStringLiteral("No Definition");
}

bool SavedMagneticDefinitionChanger::hasSomethingToSave() const
{
    return !mDefinition.isEmpty();
}

// Until that call comes, the grid of the entry left behind is forgotten, so `store` cannot save it
// by mistake.
bool SavedMagneticDefinitionChanger::onPicked(int index)
{
    // The pop-over applies the pick and tells the definition with its next `setCurrent`.
    mDefinition = MagneticGridDefinition();
    return index == 0 && !mDefinition.isEmpty();
}

int SavedMagneticDefinitionChanger::store(const QString &name)
{
    // Saves the grid last told through `setCurrent`; nothing is read from the pop-over here.
    return UserDefault::instance()->addSavedMagneticGridDefinition(name, mDefinition);
}

// Goes only into the debug line for a refused save, hence no translation.
QString SavedMagneticDefinitionChanger::savedDataText() const
{
    const MagneticGridDefinition &d = mDefinition;
    return QStringLiteral("top %1 left %2 right %3 bottom %4 gap %5 columns %6 rows %7 colour %8")
        .arg(d.top)
        .arg(d.left)
        .arg(d.right)
        .arg(d.bottom)
        .arg(d.gap)
        .arg(d.columns)
        .arg(d.rows)
        .arg(d.color.name());
}

void SavedMagneticDefinitionChanger::removeStored(int index)
{
    UserDefault::instance()->removeSavedMagneticGridDefinition(index);
}

// After a removal the index is 0 with the same grid, which turns the add button on. If the store's
// change signal has already led to that state, `setCurrent` returns early.
void SavedMagneticDefinitionChanger::showStored(int index)
{
    // The grid shown stays what it was, so that it can be saved again under another name.
    setCurrent(index, mDefinition);
}
