#include "gui/NavigationToolBar.h"

#include "gui/FlatImageButton.h"

#include <QDialog>
#include <QHBoxLayout>

#include <algorithm>

NavigationToolBar::NavigationToolBar(const QString &finishText, QWidget *parent)
    : StyleAbleWidget(parent), mParent(parent)
{
    if (parent)
        setFixedSize(std::max(0, parent->width()), kHeight);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    mCancelButton = new FlatImageButton(tr("Cancel"), this);
    mFinishButton = new FlatImageButton(finishText, this);
    layout->addWidget(mCancelButton, 0, Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(mFinishButton, 0, Qt::AlignRight | Qt::AlignVCenter);
    connect(mFinishButton, &QAbstractButton::clicked, this, &NavigationToolBar::finished);
    connect(mCancelButton, &QAbstractButton::clicked, this, &NavigationToolBar::onAbortClicked);
}

void NavigationToolBar::onAbortClicked()
{
    for (QWidget *widget = parentWidget(); widget; widget = widget->parentWidget()) {
        if (auto *dialog = qobject_cast<QDialog *>(widget)) {
            dialog->reject();
            return;
        }
    }
}
