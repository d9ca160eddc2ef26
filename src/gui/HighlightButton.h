// The primary action button. The style sheet gives it its look.
#pragma once

#include "gui/SvgImageButton.h"

class HighlightButton : public SvgImageButton
{
    Q_OBJECT

public:
    HighlightButton(const QIcon &icon, const QString &text, QWidget *parent = nullptr)
        : SvgImageButton(icon, text, parent)
    {
    }
    explicit HighlightButton(const QString &text, QWidget *parent = nullptr) : SvgImageButton(text, parent) {}
    explicit HighlightButton(QWidget *parent = nullptr) : SvgImageButton(parent) {}
};
