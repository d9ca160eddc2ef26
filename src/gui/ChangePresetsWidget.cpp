/*
 * Builds the window's widgets from the open theme pack and writes edits back to it.
 * rebuildPresetList is the centre: adding a preset and reloading both end there, and it drops the
 * old widgets through clearContent before creating new ones inside mContent, which itself stays.
 * Handlers that write fetch the pack through livePack first, so that widgets built for one pack
 * cannot change another. The boxes and the notes editor are tracked by QPointer, which turns null
 * when they are deleted.
 */
#include "gui/ChangePresetsWidget.h"

#include "graphics/TextItemContentGraphics.h"
#include "gui/DocumentManager.h"
#include "gui/ThemePackPresetWidget.h"
#include "model/ThemePack.h"
#include "model/ThemePackPreset.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// The notes come from the pack file: a picture or style sheet they name is not read from the disk.
class NotesEdit : public QTextEdit
{
public:
    using QTextEdit::QTextEdit;

    QVariant loadResource(int type, const QUrl &name) override
    {
        if (TextItemDocument::isProgramResource(name))
            return QTextEdit::loadResource(type, name);
        return TextItemDocument::standInResource(type);
    }
};

} // namespace

ChangePresetsWidget::ChangePresetsWidget(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    mContent = new QWidget(this);
    layout->addWidget(mContent);
}

ThemePack *ChangePresetsWidget::openThemePack()
{
    return DocumentManager::instance()->themePack();
}

ThemePack *ChangePresetsWidget::livePack(const QPointer<ThemePack> &captured)
{
    ThemePack *pack = captured.data();
    // The guarded pointer covers a destroyed pack; the comparison covers one that still exists but
    // has been replaced as the open pack.
    return pack && pack == openThemePack() ? pack : nullptr;
}

ThemePack *ChangePresetsWidget::themePack() const
{
    return mThemePack.data();
}

QTextEdit *ChangePresetsWidget::developerNotesEdit() const
{
    return mDeveloperNotesEdit.data();
}

QList<ThemePackPresetWidget *> ChangePresetsWidget::presetWidgets() const
{
    QList<ThemePackPresetWidget *> widgets;
    for (const QPointer<ThemePackPresetWidget> &widget : mPresetWidgets) {
        if (widget)
            widgets.append(widget.data());
    }
    return widgets;
}

void ChangePresetsWidget::clearContent()
{
    // The old layout must go at once, since a widget takes only one layout and rebuildPresetList
    // installs a new one right after. Deleting it leaves the widgets alive, so they are collected
    // separately.
    delete mContent->layout();
    const QList<QWidget *> children =
        mContent->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *child : children) {
        child->hide();
        child->deleteLater();
    }
    mPresetWidgets.clear();
    mDeveloperNotesEdit = nullptr;
}

void ChangePresetsWidget::onThemePackDestroyed()
{
    clearContent();
    mThemePack = nullptr;
}

void ChangePresetsWidget::rebuildPresetList()
{
    ThemePack *pack = openThemePack();
    if (!pack)
        return;
    // Connecting only on a change of pack avoids a duplicate connection per reload; the old pack
    // is disconnected so that its later destruction does not empty a window that shows the new
    // one.
    if (mThemePack != pack) {
        if (mThemePack)
            disconnect(mThemePack, &QObject::destroyed, this, &ChangePresetsWidget::onThemePackDestroyed);
        mThemePack = pack;
        connect(pack, &QObject::destroyed, this, &ChangePresetsWidget::onThemePackDestroyed);
    }
    pack->updateMainPreset();
    clearContent();

    auto *layout = new QVBoxLayout(mContent);
    layout->setContentsMargins(0, 0, 0, 0);

    auto *scrollArea = new QScrollArea(mContent);
    scrollArea->setWidgetResizable(true);
    layout->addWidget(scrollArea, 1);

    auto *notes = new NotesEdit(mContent);
    // Filled before textChanged is connected; otherwise each rebuild would write the notes back
    // and mark the pack modified.
    notes->setHtml(pack->developerNotes());
    connect(notes, &QTextEdit::textChanged, this, &ChangePresetsWidget::developerNotesChanged);
    mDeveloperNotesEdit = notes;
    layout->addWidget(notes);

    auto *addButton = new QPushButton(QStringLiteral("Add Preset"), mContent);
    connect(addButton, &QPushButton::clicked, this, &ChangePresetsWidget::onAddPreset);
    layout->addWidget(addButton);
    auto *reloadButton = new QPushButton(QStringLiteral("Reload"), mContent);
    connect(reloadButton, &QPushButton::clicked, this, &ChangePresetsWidget::onReload);
    layout->addWidget(reloadButton);

    auto *list = new QWidget;
    auto *listLayout = new QVBoxLayout(list);
    listLayout->setContentsMargins(0, 0, 0, 0);
    if (ThemePackPreset *main = pack->mainPreset())
        listLayout->addWidget(createPresetWidget(main));
    for (ThemePackPreset *preset : pack->presets()) {
        if (preset)
            listLayout->addWidget(createPresetWidget(preset));
    }
    listLayout->addStretch();
    scrollArea->setWidget(list);
}

ThemePackPresetWidget *ChangePresetsWidget::createPresetWidget(ThemePackPreset *preset)
{
    // The window is only the first parent: adding the box to the list's layout reparents it, so
    // that clearContent removes it along with the scroll area.
    auto *widget = new ThemePackPresetWidget(preset, this);
    connect(widget, &ThemePackPresetWidget::reload, this, &ChangePresetsWidget::onReload,
            Qt::QueuedConnection);
    mPresetWidgets.append(widget);
    return widget;
}

void ChangePresetsWidget::onAddPreset()
{
    ThemePack *pack = livePack(mThemePack);
    if (!pack)
        return;
    // Recomputed first so that the clone holds the pack's current designs; the clone is then
    // unmarked as main before it joins the list.
    pack->updateMainPreset();
    ThemePackPreset *copy = pack->mainPreset() ? pack->mainPreset()->clone() : nullptr;
    if (!copy)
        return;
    copy->setIsMainPreset(false);
    pack->appendPreset(copy);
    pack->setModified(true);
    rebuildPresetList();
}

void ChangePresetsWidget::onReload()
{
    rebuildPresetList();
}

void ChangePresetsWidget::developerNotesChanged()
{
    ThemePack *pack = livePack(mThemePack);
    if (!pack || !mDeveloperNotesEdit)
        return;
    pack->setDeveloperNotes(mDeveloperNotesEdit->toHtml());
    pack->setModified(true);
}
