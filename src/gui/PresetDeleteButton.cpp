/*
 * Removes one preset from a theme pack on a click, working on a copy of the pack's list that is
 * then set back as a whole.
 */
#include "gui/PresetDeleteButton.h"

#include "gui/ChangePresetsWidget.h"
#include "model/ThemePack.h"
#include "model/ThemePackPreset.h"

PresetDeleteButton::PresetDeleteButton(const QString &text, QWidget *parent)
    : QPushButton(text, parent), mThemePack(ChangePresetsWidget::openThemePack())
{
    connect(this, &QPushButton::clicked, this, &PresetDeleteButton::onClicked);
}

void PresetDeleteButton::onClicked()
{
    ThemePack *pack = ChangePresetsWidget::livePack(mThemePack);
    if (!mPreset || !pack)
        return;
    ThemePackPresetList presets = pack->presets();
    // A preset that the pack does not list is neither deleted nor forgotten, and the pack is not
    // marked as modified.
    const bool removed = presets.contains(mPreset.data());
    if (removed) {
        ThemePackPreset *preset = mPreset.data();
        presets.removeAll(preset);
        mPreset = nullptr;
        delete preset;
    }
    pack->setPresets(presets);
    // The pack asks to be saved when it closes, as after every other edit here.
    if (removed)
        pack->setModified(true);
}
