// The bar at the top of a navigation stack: a back button on the left, the page title in the
// middle and an optional widget of the current page on the right. The stack drives it; the bar
// owns the page widget it is given and deletes it when the next one is installed.
#pragma once

#include "gui/StyleAbleWidget.h"

#include <QPointer>

class HeadLineLabel;
class HighlightArrowButton;
class QHBoxLayout;

class NavigationTitleBar : public StyleAbleWidget
{
    Q_OBJECT

public:
    // The height of the bar in pixels.
    static constexpr int kHeight = 35;
    // The default width to which the back-button text is shortened.
    static constexpr int kDefaultElidedTextWidth = 80;

    explicit NavigationTitleBar(const QString &title, QWidget *parent = nullptr);

    // Shows `text` unshortened in the title label.
    void setTitle(const QString &text);
    QString title() const;

    // Shows `text` on the back button, shortened in the middle to the elided-text width. Unless a
    // tool tip was set from outside, the tool tip is the full text when it had to be shortened
    // and empty otherwise.
    void setBackButtonText(const QString &text);
    // The text the button shows (possibly shortened).
    QString backButtonText() const;
    // The text last given to setBackButtonText.
    QString fullBackButtonText() const { return mFullBackButtonText; }
    // Sets the button's tool tip; later back-button texts leave it alone.
    void setBackButtonToolTip(const QString &text);
    void setBackButtonHidden(bool hidden);
    // Applies from the next setBackButtonText; values below 0 count as 0.
    void setElidedTextWidth(int width);
    int elidedTextWidth() const { return mElidedTextWidth; }

    // Deletes the current custom widget and installs `widget` (null only removes the current one).
    // Handing in the widget already installed keeps it.
    void setCustomWidget(QWidget *widget);
    QWidget *customWidget() const { return mCustomWidget; }

    HighlightArrowButton *backButton() const { return mBackButton; }
    HeadLineLabel *titleLabel() const { return mTitleLabel; }

public slots:
    // Fits the title into the width left beside the label's position and the custom widget:
    // shortened in the middle when it does not fit; nothing changes when no width is left.
    void elideHeaderText();

signals:
    void backRequested();

private:
    HighlightArrowButton *mBackButton = nullptr;
    HeadLineLabel *mTitleLabel = nullptr;
    QPointer<QWidget> mCustomWidget;
    QHBoxLayout *mLayout = nullptr;
    QString mFullBackButtonText;
    QString mTitle;
    int mElidedTextWidth = kDefaultElidedTextWidth;
    bool mExplicitToolTip = false;
};
