#include "gui/FontFamilyComboBox.h"

#include "gui/FontComboMenuDelegate.h"
#include "util/BuiltInFonts.h"

#include <QAbstractItemView>
#include <QStandardItemModel>

namespace {

struct FontGroup
{
    const char *name;
    const QStringList &(*families)();
};

// A family's row: its family as user data, "child" as its description and the family's font,
// all answered from its text when asked for (the popup asks for the rows it shows), so that a
// box of some two hundred rows is quickly made.
class FamilyRow : public QStandardItem
{
public:
    explicit FamilyRow(const QString &family) : QStandardItem(family) {}

    QVariant data(int role) const override
    {
        switch (role) {
        case Qt::UserRole:
            return QStandardItem::data(Qt::DisplayRole);
        case Qt::AccessibleDescriptionRole:
            return QStringLiteral("child");
        case Qt::FontRole:
            return QFont(QStandardItem::data(Qt::DisplayRole).toString());
        default:
            return QStandardItem::data(role);
        }
    }
};

} // namespace

FontFamilyComboBox::FontFamilyComboBox(QWidget *parent) : ComboBox(parent, false)
{
    setRowDelegate(new FontComboMenuDelegate(this));

    // The tables are filled by the start-up; a box made before it fills them itself.
    builtInFontFamilies();
    const FontGroup groups[] = {
        {QT_TR_NOOP("Serif"), &serifFontFamilies},
        {QT_TR_NOOP("Sans Serif"), &sansSerifFontFamilies},
        {QT_TR_NOOP("Display"), &displayFontFamilies},
        {QT_TR_NOOP("Handwriting"), &handwritingFontFamilies},
        {QT_TR_NOOP("Monospace"), &monospaceFontFamilies},
    };
    QList<QStandardItem *> rows;
    QFont groupFont;
    groupFont.setItalic(true);
    for (const FontGroup &group : groups) {
        auto *groupRow = new QStandardItem(tr(group.name).toUpper());
        groupRow->setData(QStringLiteral("parent"), Qt::AccessibleDescriptionRole);
        groupRow->setFlags(groupRow->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
        groupRow->setFont(groupFont);
        rows.append(groupRow);
        for (const QString &family : group.families())
            rows.append(new FamilyRow(family));
    }
    // The rows go into the box's own (empty) item model at once: a model of their own would
    // have the box and its list let go of the first one and connect to the second.
    auto *model = qobject_cast<QStandardItemModel *>(this->model());
    mUpdating = true;
    if (!model) {
        model = new QStandardItemModel(this);
        setModel(model);
    }
    model->invisibleRootItem()->appendRows(rows);
    // As a new model would: the first row that can be chosen is the current one, not the first
    // group row.
    for (int row = 0; row < count(); ++row) {
        if (model->item(row)->isEnabled()) {
            setCurrentIndex(row);
            break;
        }
    }
    mUpdating = false;
    connect(this, &QComboBox::activated, this, &FontFamilyComboBox::onUserActivated);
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
    view()->setAutoScroll(false);
    ComboBox::showPopup();
    view()->scrollToTop();
}

void FontFamilyComboBox::onUserActivated()
{
    emit fontFamilyChanged(fontFamily());
}
