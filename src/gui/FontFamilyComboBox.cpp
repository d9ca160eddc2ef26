#include "gui/FontFamilyComboBox.h"

#include "gui/FontComboMenuDelegate.h"
#include "util/BuiltInFonts.h"

#include <QAbstractItemView>
#include <QPointer>
#include <QStandardItemModel>

namespace {

struct FontGroup
{
    const char *name;
    const QStringList &(*families)();
};

} // namespace

FontFamilyComboBox::FontFamilyComboBox(QWidget *parent) : ComboBox(parent)
{
    // The box's plain delegate goes (whether the combo box deletes it itself or not).
    const QPointer<QAbstractItemDelegate> plain = itemDelegate();
    setItemDelegate(new FontComboMenuDelegate(this));
    if (plain)
        plain->deleteLater();

    // The tables are filled by the start-up; a box made before it fills them itself.
    builtInFontFamilies();
    const FontGroup groups[] = {
        {QT_TR_NOOP("Serif"), &serifFontFamilies},
        {QT_TR_NOOP("Sans Serif"), &sansSerifFontFamilies},
        {QT_TR_NOOP("Display"), &displayFontFamilies},
        {QT_TR_NOOP("Handwriting"), &handwritingFontFamilies},
        {QT_TR_NOOP("Monospace"), &monospaceFontFamilies},
    };
    auto *model = new QStandardItemModel(this);
    QFont groupFont;
    groupFont.setItalic(true);
    for (const FontGroup &group : groups) {
        auto *groupRow = new QStandardItem(tr(group.name).toUpper());
        groupRow->setData(QStringLiteral("parent"), Qt::AccessibleDescriptionRole);
        groupRow->setFlags(groupRow->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
        groupRow->setFont(groupFont);
        model->appendRow(groupRow);
        for (const QString &family : group.families()) {
            auto *familyRow = new QStandardItem(family);
            familyRow->setData(family, Qt::UserRole);
            familyRow->setData(QStringLiteral("child"), Qt::AccessibleDescriptionRole);
            familyRow->setFont(QFont(family));
            model->appendRow(familyRow);
        }
    }
    mUpdating = true;
    setModel(model);
    mUpdating = false;
    connect(this, &QComboBox::activated, this, &FontFamilyComboBox::onUserActivated);
    view()->setAutoScroll(false);
}

QString FontFamilyComboBox::fontFamily() const
{
    return currentData(Qt::UserRole).toString();
}

void FontFamilyComboBox::setFontFamily(const QString &family)
{
    const QString name = family.trimmed();
    int row = findData(name, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // A table name with blanks of its own ("Sue Ellen Francisco ") is found by its trimmed form.
    for (int i = 0; row < 0 && i < count(); ++i) {
        const QString rowFamily = itemData(i, Qt::UserRole).toString();
        if (!rowFamily.isEmpty() && rowFamily.trimmed() == name)
            row = i;
    }
    if (row < 0)
        return;
    const bool wasUpdating = mUpdating;
    mUpdating = true;
    setCurrentIndex(row);
    mUpdating = wasUpdating;
}

void FontFamilyComboBox::showPopup()
{
    ComboBox::showPopup();
    view()->scrollToTop();
}

void FontFamilyComboBox::onUserActivated()
{
    emit fontFamilyChanged(fontFamily());
}
