// A warning: the red warning icon and a title in one row, the message below (400 px wide).
#pragma once

#include <QWidget>

class QLabel;

class ErrorWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ErrorWidget(QWidget *parent = nullptr);

    void setText(const QString &title, const QString &message);

    QLabel *iconLabel() const { return mIconLabel; }
    QLabel *titleLabel() const { return mTitleLabel; }
    QLabel *messageLabel() const { return mMessageLabel; }

private:
    QLabel *mIconLabel;
    QLabel *mTitleLabel;
    QLabel *mMessageLabel;
};
