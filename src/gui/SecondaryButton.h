// The secondary action button. The style sheet gives it its look.
#pragma once

#include "gui/SvgImageButton.h"

class SecondaryButton : public SvgImageButton
{
    Q_OBJECT

public:
    explicit SecondaryButton(const QString &text, QWidget *parent = nullptr) : SvgImageButton(text, parent) {}
    explicit SecondaryButton(QWidget *parent = nullptr) : SvgImageButton(parent) {}
};
