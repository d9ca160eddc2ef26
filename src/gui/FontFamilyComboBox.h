// The font family box: the built-in families under their five group rows, each family shown in
// its own face. Programmatic selection emits nothing; a user's choice emits `fontFamilyChanged`.
#pragma once

#include "gui/ComboBox.h"

class FontFamilyComboBox : public ComboBox
{
    Q_OBJECT

public:
    explicit FontFamilyComboBox(QWidget *parent = nullptr);

    // The family of the current row (empty on a group row or with no row).
    QString fontFamily() const;
    // Selects the row of the family named `family` once trimmed (exact, case-sensitive); an
    // unknown name keeps the selection. No signal.
    void setFontFamily(const QString &family);

    // The popup, opened scrolled to its top.
    void showPopup() override;

signals:
    void fontFamilyChanged(QString fontFamily);

public slots:
    void onUserActivated();

private:
    bool mUpdating = false;
};
