// The shared chooser of saved styles: filling, button rules, the name dialog and the questions.
#include "gui/SavedStyleChanger.h"

#include "gui/ComboBox.h"
#include "gui/GuiHelpers.h"
#include "gui/MainWindow.h"
#include "gui/SvgImageButton.h"

#include <QDebug>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QScopedValueRollback>

namespace {
// `askName` refuses this text as a name, so a style saved here cannot look like the mixed entry.
const QString kMixedEntry = QStringLiteral("--");
} // namespace

SavedStyleChanger::SavedStyleChanger(QWidget *parent) : StyleAbleWidget(parent)
{
    mCombo = new ComboBox(this);
    mAddButton = new SvgImageButton(this);
    mAddButton->setObjectName(QStringLiteral("addTextStyleButton"));
    mAddButton->setFocusPolicy(Qt::NoFocus);
    mRemoveButton = new SvgImageButton(this);
    mRemoveButton->setObjectName(QStringLiteral("removeTextStyleButton"));
    mRemoveButton->setFocusPolicy(Qt::NoFocus);
    mRemoveButton->setEnabled(false);
    // This signal also comes when the code itself changes the rows, so `onComboChanged` needs
    // `mUpdating` to tell a user's pick from a refill.
    connect(mCombo, &QComboBox::currentIndexChanged, this, &SavedStyleChanger::onComboChanged);
    connect(mAddButton, &QAbstractButton::clicked, this, &SavedStyleChanger::onAddClicked);
    connect(mRemoveButton, &QAbstractButton::clicked, this, &SavedStyleChanger::onRemoveClicked);
}

void SavedStyleChanger::setTexts(const Texts &texts)
{
    mTexts = texts;
    mCombo->setToolTip(texts.comboToolTip);
    mAddButton->setToolTip(texts.addToolTip);
    mRemoveButton->setToolTip(texts.removeToolTip);
}

void SavedStyleChanger::showEntry(int index)
{
    // The rollback restores the earlier value rather than false, so the flag is still set here
    // after the nested `refill` has returned.
    const QScopedValueRollback<bool> updating(mUpdating, true);
    mIndex = index;
    refill();
}

void SavedStyleChanger::refill()
{
    const QScopedValueRollback<bool> updating(mUpdating, true);
    const QStringList names = storedNames();
    mListedNames = names;
    const QString placeholder = placeholderName().toLower();
    QStringList shown;
    shown.reserve(names.size() + 1);
    mOffset = 0;
    // For the store's names P, A, B the mixed rows are "--", "No Style", A, B with row 0 current;
    // picking row 2 then means index 2 - 1 = 1, which is A. Otherwise rows and store indexes are
    // the same.
    if (mIndex == Mixed) {
        shown.append(kMixedEntry);
        mOffset = 1;
    }
    // A null name would read as a separator row.
    for (const QString &name : names)
        shown.append(name.toLower() == placeholder ? tr("No Style") : name.isNull() ? QLatin1String("") : name);
    // With the placeholder alone there is nothing to choose.
    mCombo->setEnabled(names.size() > 1);
    mAddButton->setEnabled(mIndex == 0);
    mRemoveButton->setEnabled(mIndex > 0);
    // Most refreshes show the same list again, which keeps its rows. An index beyond the list
    // leaves no entry current.
    mCombo->setRows(shown, mIndex > 0 ? mIndex + mOffset : 0);
}

void SavedStyleChanger::onStoreChanged()
{
    if (mIndex > 0) {
        const QString name = mListedNames.value(mIndex);
        // The search starts at 1 so that the placeholder is never taken for a saved style. With P,
        // A, B and B shown, deleting A moves B from 2 to 1 and the index follows. A null name,
        // from an index outside the old list, would equal an empty one, so it is not searched for.
        const qsizetype at = name.isNull() ? -1 : storedNames().indexOf(name, 1);
        mIndex = at > 0 ? int(at) : 0;
    }
    showEntry(mIndex);
}

void SavedStyleChanger::onComboChanged()
{
    if (mUpdating)
        return;
    // Row 0 of a mixed list gives -1, as does a combo box with no current row; both are ignored
    // below. The "--" row and its offset stay after a pick until the next `refill`.
    const int picked = mCombo->currentIndex() - mOffset;
    if (picked < 0 || picked == mIndex)
        return;
    mIndex = picked;
    // The index is set before `onPicked`, which may rely on it, and `changed` comes last, so that
    // a listener finds index and buttons already up to date.
    mAddButton->setEnabled(onPicked(picked));
    mRemoveButton->setEnabled(picked > 0);
    emit changed();
}

void SavedStyleChanger::onAddClicked()
{
    if (mIndex != 0 || !hasSomethingToSave()) {
        qDebug() << "can not save textstyle";
        return;
    }
    const QString name = askName();
    if (name.isEmpty())
        return;
    // Looks through the rows as shown, not the store. "Bold" and "bold" count as different names
    // here, so no question is asked.
    if (mCombo->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0 &&
        !askYesNo(mTexts.overwriteTitle, mTexts.overwriteText)) {
        qDebug() << "no overwrite";
        return;
    }
    const int index = store(name);
    if (index > 0)
        showStored(index);
    else
        qDebug() << "can not save textstyle UserDefault returned false" << name << savedDataText();
}

void SavedStyleChanger::onRemoveClicked()
{
    qDebug() << "remove saved style index:" << mIndex;
    if (mIndex <= 0)
        return;
    if (!askYesNo(tr("Do you really want to delete?"), mTexts.deleteText))
        return;
    removeStored(mIndex);
    // Back to the placeholder, where the add button is on and the remove button off.
    showStored(0);
}

QString SavedStyleChanger::askName()
{
    bool accepted = false;
    const QString name = QInputDialog::getText(mainWindow(), mTexts.nameTitle, mTexts.nameLabel,
                                               QLineEdit::Normal, QString(), &accepted);
    const QStringList names = storedNames();
    // Refuses a cancelled dialog, an empty text, the mixed entry's text and the name of the
    // store's element 0, which stands for "no style" and must not be overwritten. The list is read
    // after the dialog has closed, so it is up to date.
    if (!accepted || name.isEmpty() || name == kMixedEntry || (!names.isEmpty() && name == names.first())) {
        qDebug() << "can not save textstyle invalid name" << name;
        return QString();
    }
    return name;
}

bool SavedStyleChanger::askYesNo(const QString &title, const QString &text)
{
    // Yes is the default button, so Enter confirms; any other answer counts as no.
    return QMessageBox::warning(mainWindow(), title, text, QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::Yes) == QMessageBox::Yes;
}
