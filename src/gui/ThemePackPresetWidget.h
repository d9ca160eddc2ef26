// One preset in the theme preset editor: a box with one widget per element (colours and
// images), and for every preset but the main one an identifier row and the buttons "Delete
// Preset", "Clone Preset" and "Preview". The main preset is shown read-only.
#pragma once

#include <QPointer>
#include <QWidget>

class QLineEdit;
class ThemePack;
class ThemePackPreset;

class ThemePackPresetWidget : public QWidget
{
    Q_OBJECT

public:
    ThemePackPresetWidget(ThemePackPreset *preset, QWidget *parent = nullptr);

    // Null once the preset is gone.
    ThemePackPreset *preset() const { return mPreset.data(); }
    // Null for the main preset.
    QLineEdit *identifierEdit() const { return mIdentifierEdit; }
    bool isMainPresetBox() const { return mIsMain; }
    // "Main Preset", or "Preset <position in the pack's list>".
    QString title() const { return mTitle; }

signals:
    // Asks the window to rebuild (connected queued, so it runs after the click that asked).
    void reload();

public slots:
    void descriptionChanged();
    void clonePreset();
    void previewPreset();

private:

    QPointer<ThemePackPreset> mPreset;
    QPointer<ThemePack> mThemePack;
    QLineEdit *mIdentifierEdit = nullptr;
    bool mIsMain = false;
    QString mTitle;
};
