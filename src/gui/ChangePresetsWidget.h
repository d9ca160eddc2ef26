// The authoring window of the open theme pack's presets: one box per preset (the main preset
// first, read-only), the pack's developer notes, "Add Preset" and "Reload". Every build starts by
// recomputing the main preset from the pack's designs; the window is rebuilt completely by every
// "Change Presets", "Reload", "Add Preset", clone and delete. Its texts are shown as written.
//
// The window outlives theme packs: it holds the pack it was built for through a guarded pointer,
// empties itself when that pack goes away, and none of its widgets acts on a pack that is no
// longer the open one. Nothing here goes through the undo stack; edits mark the pack modified.
#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class QTextEdit;
class ThemePack;
class ThemePackPreset;
class ThemePackPresetWidget;

class ChangePresetsWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ChangePresetsWidget(QWidget *parent = nullptr);

    // The controller's open theme pack; null without.
    static ThemePack *openThemePack();
    // `captured` while it is still the open pack; else null. The window's parts act only on it.
    static ThemePack *livePack(const QPointer<ThemePack> &captured);

    // Builds the window for the open theme pack; nothing without one.
    void rebuildPresetList();
    // A box for the preset, parented to the window; its reload() rebuilds the window (queued).
    ThemePackPresetWidget *createPresetWidget(ThemePackPreset *preset);

    // The pack the window shows; null when empty.
    ThemePack *themePack() const;
    QWidget *content() const { return mContent; }
    QTextEdit *developerNotesEdit() const;
    // The preset boxes of the current build, in order (the main preset first).
    QList<ThemePackPresetWidget *> presetWidgets() const;

public slots:
    void onAddPreset();
    void onReload();
    void developerNotesChanged();

private slots:
    // The shown pack went away: the window lets go of its widgets.
    void onThemePackDestroyed();

private:
    // Hides the widgets of the previous build and deletes them from the event loop (a rebuild may
    // start from a click on one of them).
    void clearContent();

    QWidget *mContent = nullptr;
    QPointer<QTextEdit> mDeveloperNotesEdit;
    QPointer<ThemePack> mThemePack;
    QList<QPointer<ThemePackPresetWidget>> mPresetWidgets;
};
