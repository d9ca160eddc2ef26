// The "Saved Text Style:" row of the text style panel: the text styles the user saved, with add
// (save the edited boxes' style under a new name) and remove. The panel applies a pick to its
// boxes; the changer shows, adds and removes entries only.
#pragma once

#include "gui/SavedStyleChanger.h"

#include <QPointer>

class DefaultTextItemStyle;

class SavedTextStyleChanger : public SavedStyleChanger
{
    Q_OBJECT

public:
    explicit SavedTextStyleChanger(QWidget *parent = nullptr);

    // Shows the entry (−1: the boxes differ, "--" first) and keeps the style that saving would
    // store (the panel's copy; it may be deleted later, and reads as none then).
    void setTextStyle(int index, QObject *style);
    int index() const { return currentIndex(); }
    // Reads the store's list again.
    using SavedStyleChanger::refill;

protected:
    QStringList storedNames() const override;
    QString placeholderName() const override;
    bool hasSomethingToSave() const override;
    bool onPicked(int index) override;
    int store(const QString &name) override;
    QString savedDataText() const override;
    void removeStored(int index) override;
    void showStored(int index) override;

    DefaultTextItemStyle *keptStyle() const;

private:
    QPointer<QObject> mStyle;
};
