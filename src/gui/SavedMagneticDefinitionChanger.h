// The "Custom Style:" row of the magnetic-grid pop-over: the grid styles the user saved, with add
// (save the grid shown under a new name) and remove. The chooser only reports a pick; the
// pop-over applies it and tells the chooser which saved style matches the grid shown.
#pragma once

#include "gui/SavedStyleChanger.h"
#include "model/MagneticGridDefinition.h"

class SavedMagneticDefinitionChanger : public SavedStyleChanger
{
    Q_OBJECT

public:
    explicit SavedMagneticDefinitionChanger(QWidget *parent = nullptr);

    // The saved index that matches the grid shown (0: none), and that grid. Emits nothing; the
    // same index and grid again change nothing.
    void setCurrent(int index, const MagneticGridDefinition &definition);

protected:
    QStringList storedNames() const override;
    QString placeholderName() const override;
    bool hasSomethingToSave() const override;
    bool onPicked(int index) override;
    int store(const QString &name) override;
    QString savedDataText() const override;
    void removeStored(int index) override;
    void showStored(int index) override;

private:
    MagneticGridDefinition mDefinition;
};
