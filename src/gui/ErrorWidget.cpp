#include "gui/ErrorWidget.h"

#include "util/Utilities.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int kWidth = 400;
constexpr int kMessageHeight = 50;
} // namespace

ErrorWidget::ErrorWidget(QWidget *parent)
    : QWidget(parent), mIconLabel(new QLabel(this)), mTitleLabel(new QLabel(this)),
      mMessageLabel(new QLabel(this))
{
    const QPixmap icon = loadPixmap(QStringLiteral(":/images/ic_warning_red_24px.png"));
    const QSize iconSize = icon.deviceIndependentSize().toSize();
    mIconLabel->setPixmap(icon);
    mIconLabel->setFixedSize(iconSize);
    mTitleLabel->setFixedHeight(iconSize.height());
    mMessageLabel->setWordWrap(true);
    mMessageLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    mMessageLabel->setFixedSize(kWidth, kMessageHeight);
    setFixedWidth(kWidth);

    auto *row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(mIconLabel, 0, Qt::AlignCenter);
    row->addWidget(mTitleLabel, 0, Qt::AlignLeft | Qt::AlignVCenter);
    row->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(row);
    layout->addWidget(mMessageLabel, 0, Qt::AlignLeft | Qt::AlignTop);
}

void ErrorWidget::setText(const QString &title, const QString &message)
{
    mTitleLabel->setText(title);
    mMessageLabel->setText(message);
}
