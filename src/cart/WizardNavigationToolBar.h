// The bottom bar of every order page and of the photo export pages: a "Cart" button on the left,
// hidden until a page shows it, and the "Next" arrow button on the right; between them a finishing
// button, hidden until a window that ends with it shows it. Users reach the buttons to change their
// texts, visibility and enabled state.
#pragma once

#include "gui/StyleAbleWidget.h"

class HighlightButton;
class RedShapedProgressButton;

class WizardNavigationToolBar : public StyleAbleWidget
{
    Q_OBJECT

public:
    // The height of the bar and of both buttons.
    static constexpr int kHeight = 36;

    explicit WizardNavigationToolBar(QWidget *parent = nullptr);

    HighlightButton *cartButton() const { return mCartButton; }
    RedShapedProgressButton *nextButton() const { return mNextButton; }
    HighlightButton *finishButton() const { return mFinishButton; }

private:
    HighlightButton *mCartButton = nullptr;
    RedShapedProgressButton *mNextButton = nullptr;
    HighlightButton *mFinishButton = nullptr;
};
