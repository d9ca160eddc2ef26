#include "gui/NavigationTitleBar.h"

#include "gui/HeadLineLabel.h"
#include "gui/HighlightArrowButton.h"

#include <QFontMetrics>
#include <QHBoxLayout>

#include <algorithm>

NavigationTitleBar::NavigationTitleBar(const QString &title, QWidget *parent) : StyleAbleWidget(parent)
{
    mBackButton = new HighlightArrowButton(HighlightArrowButton::Left, tr("back"), this);
    mFullBackButtonText = mBackButton->text();
    mTitle = title;
    mTitleLabel = new HeadLineLabel(title, this);
    // A long title must not push the back button out of the bar.
    mTitleLabel->setMinimumWidth(1);
    setFixedSize(parent ? std::max(0, parent->width()) : 0, kHeight);
    connect(mBackButton, &QAbstractButton::clicked, this, &NavigationTitleBar::backRequested);
    setAutoFillBackground(true);

    mLayout = new QHBoxLayout(this);
    mLayout->setContentsMargins(0, 0, 0, 0);
    mLayout->addWidget(mBackButton, 0, Qt::AlignLeft);
    mLayout->addWidget(mTitleLabel, 1, Qt::AlignHCenter);
}

void NavigationTitleBar::setTitle(const QString &text)
{
    mTitle = text;
    mTitleLabel->setText(text);
}

QString NavigationTitleBar::title() const
{
    return mTitleLabel->text();
}

void NavigationTitleBar::elideHeaderText()
{
    const int customWidth = mCustomWidget ? mCustomWidget->width() : 0;
    const int freeWidth = width() - 12 - mTitleLabel->x() - customWidth;
    if (freeWidth <= 0)
        return;
    const QFontMetrics metrics(mTitleLabel->font());
    if (metrics.horizontalAdvance(mTitle) > freeWidth)
        mTitleLabel->setText(metrics.elidedText(mTitle, Qt::ElideMiddle, freeWidth));
    else
        mTitleLabel->setText(mTitle);
}

void NavigationTitleBar::setBackButtonText(const QString &text)
{
    mFullBackButtonText = text;
    const QString shown =
        QFontMetrics(mBackButton->font()).elidedText(text, Qt::ElideMiddle, mElidedTextWidth);
    mBackButton->setText(shown);
    if (!mExplicitToolTip)
        mBackButton->setToolTip(shown == text ? QString() : text);
}

QString NavigationTitleBar::backButtonText() const
{
    return mBackButton->text();
}

void NavigationTitleBar::setBackButtonToolTip(const QString &text)
{
    mBackButton->setToolTip(text);
    mExplicitToolTip = true;
}

void NavigationTitleBar::setBackButtonHidden(bool hidden)
{
    mBackButton->setVisible(!hidden);
}

void NavigationTitleBar::setElidedTextWidth(int width)
{
    mElidedTextWidth = std::max(0, width);
}

void NavigationTitleBar::setCustomWidget(QWidget *widget)
{
    if (widget && widget == mCustomWidget)
        return;
    if (mCustomWidget) {
        mLayout->removeWidget(mCustomWidget);
        delete mCustomWidget.data();
    }
    mCustomWidget = widget;
    if (!widget)
        return;
    widget->setParent(this);
    mLayout->addWidget(widget, 0, Qt::AlignRight);
    widget->show();
}
