// The "Delete Preset" button of a preset box: a click takes its preset out of the open theme
// pack and deletes it at once, without a question, and marks the pack modified.
#pragma once

#include <QPointer>
#include <QPushButton>

class ThemePack;
class ThemePackPreset;

class PresetDeleteButton : public QPushButton
{
    Q_OBJECT

public:
    PresetDeleteButton(const QString &text, QWidget *parent = nullptr);

    // Set by the creator; null again after the deletion.
    void setPreset(ThemePackPreset *preset) { mPreset = preset; }
    ThemePackPreset *preset() const { return mPreset.data(); }

public slots:
    void onClicked();

private:
    QPointer<ThemePackPreset> mPreset;
    QPointer<ThemePack> mThemePack;
};
