// Title label of the navigation bars; the style sheet addresses it by its object name.
#pragma once

#include <QLabel>

class HeadLineLabel : public QLabel
{
    Q_OBJECT

public:
    explicit HeadLineLabel(QWidget *parent = nullptr, Qt::WindowFlags flags = {}) : QLabel(parent, flags)
    {
        setObjectName(QStringLiteral("headLineLabel"));
    }
    explicit HeadLineLabel(const QString &text, QWidget *parent = nullptr, Qt::WindowFlags flags = {})
        : QLabel(text, parent, flags)
    {
        setObjectName(QStringLiteral("headLineLabel"));
    }
};
