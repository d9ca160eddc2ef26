/*
 * Builds the box for one preset and carries out its edits. The constructor lays out a colour or
 * image widget per element, and those write into their elements themselves; the slots here handle
 * the identifier, cloning and preview. Each slot asks again for the live pack, because pack and
 * preset may have gone since the widget was built. The widget does not refresh its own element
 * row: a clone or a click on delete emits reload, and the listener has to rebuild.
 */
#include "gui/ThemePackPresetWidget.h"

#include "gui/ChangePresetsWidget.h"
#include "gui/DocumentManager.h"
#include "gui/PresetDeleteButton.h"
#include "gui/PreviewDialog.h"
#include "gui/ThemePackPresetColorPicker.h"
#include "gui/ThemePackPresetImage.h"
#include "model/Project.h"
#include "model/ThemePack.h"
#include "model/ThemePackChangeElement.h"
#include "model/ThemePackPreset.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

ThemePackPresetWidget::ThemePackPresetWidget(ThemePackPreset *preset, QWidget *parent)
    : QWidget(parent), mPreset(preset), mThemePack(ChangePresetsWidget::openThemePack())
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    const ThemePack *pack = mThemePack.data();
    mIsMain = preset && pack && preset == pack->mainPreset();
    // The number is the position counted from 0; without a pack, or for a preset the pack does not
    // list, it reads "Preset -1".
    mTitle = mIsMain ? QStringLiteral("Main Preset")
                     : QStringLiteral("Preset %1").arg(pack ? pack->presets().indexOf(preset) : -1);

    auto *box = new QGroupBox(mTitle, this);
    auto *boxLayout = new QVBoxLayout(box);
    auto *elementRow = new QHBoxLayout;
    elementRow->setContentsMargins(0, 0, 0, 0);
    const ThemePackChangeElementList elements = preset ? preset->elements() : ThemePackChangeElementList();
    for (ThemePackChangeElement *element : elements) {
        if (!element)
            continue;
        if (element->type() == ThemePackChangeElement::ColorElement) {
            auto *picker = new ThemePackPresetColorPicker(box);
            picker->setElement(element);
            // The main preset stays read-only in two ways: its colour pickers are disabled here,
            // and its images below are created as not editable, so they take no drops.
            picker->setEnabled(!mIsMain);
            picker->setColor(element->color());
            elementRow->addWidget(picker);
        } else {
            elementRow->addWidget(new ThemePackPresetImage(!mIsMain, element, box));
        }
    }
    elementRow->addStretch();
    boxLayout->addLayout(elementRow);
    layout->addWidget(box);

    // The main preset cannot be edited, cloned, deleted or previewed.
    if (mIsMain || !preset)
        return;

    auto *identifierRow = new QWidget(this);
    auto *form = new QFormLayout(identifierRow);
    form->setContentsMargins(0, 0, 0, 0);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    mIdentifierEdit = new QLineEdit(preset->identifier(), identifierRow);
    // Connected after the edit got its initial text, so filling it does not mark the pack
    // modified. From then on each change of the text is stored at once.
    connect(mIdentifierEdit, &QLineEdit::textChanged, this, &ThemePackPresetWidget::descriptionChanged);
    form->addRow(QStringLiteral("Identifier"), mIdentifierEdit);
    layout->addWidget(identifierRow);

    auto *buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(0, 0, 0, 0);
    auto *deleteButton = new PresetDeleteButton(QStringLiteral("Delete Preset"), box);
    deleteButton->setPreset(preset);
    // Queued, so reload goes out only after the button's click handling has returned; a rebuild
    // that destroys this widget then does not pull the button away in the middle of its own
    // signal.
    connect(deleteButton, &QPushButton::clicked, this, &ThemePackPresetWidget::reload, Qt::QueuedConnection);
    buttonRow->addWidget(deleteButton);
    auto *cloneButton = new QPushButton(QStringLiteral("Clone Preset"), box);
    connect(cloneButton, &QPushButton::clicked, this, &ThemePackPresetWidget::clonePreset);
    buttonRow->addWidget(cloneButton);
    auto *previewButton = new QPushButton(QStringLiteral("Preview"), box);
    connect(previewButton, &QPushButton::clicked, this, &ThemePackPresetWidget::previewPreset);
    buttonRow->addWidget(previewButton);
    buttonRow->addStretch();
    boxLayout->addLayout(buttonRow);
}

void ThemePackPresetWidget::descriptionChanged()
{
    ThemePack *pack = ChangePresetsWidget::livePack(mThemePack);
    if (!pack || !mPreset || !mIdentifierEdit)
        return;
    mPreset->setIdentifier(mIdentifierEdit->text());
    pack->setModified(true);
}

void ThemePackPresetWidget::clonePreset()
{
    ThemePack *pack = ChangePresetsWidget::livePack(mThemePack);
    if (!pack || !mPreset)
        return;
    pack->updateMainPreset();
    // The rebuild may have let go of the preset (it is still listed, so it stays).
    if (!mPreset)
        return;
    ThemePackPreset *copy = mPreset->clone();
    if (!copy)
        return;
    copy->setIsMainPreset(false);
    // The copy is in the list before reload is emitted, so a rebuild already finds it.
    pack->appendPreset(copy);
    pack->setModified(true);
    emit reload();
}

void ThemePackPresetWidget::previewPreset()
{
    ThemePack *pack = ChangePresetsWidget::livePack(mThemePack);
    Project *active = DocumentManager::instance()->activeProject();
    QString error;
    // A gone pack, no active project, a gone preset and a failed load all give null here and end
    // in the same message; the error text is not shown.
    Project *copy =
        pack && active && mPreset ? Project::loadFromThemePack(active->documentId(), pack, error) : nullptr;
    if (!copy) {
        QMessageBox::about(this, QStringLiteral("Error"),
                           QStringLiteral("Please save your themepack first!"));
        return;
    }
    // The preset is applied to the loaded copy, not to the active project, which only lends its
    // document id. This comes before the dialog is created, so it opens on the changed copy.
    copy->applyPreset(mPreset.data());
    PreviewDialog dialog(copy, nullptr, Qt::WindowFlags());
    dialog.exec();
}
