// The application's menu, drawn in the "Windows" widget style.
#pragma once

#include <QMenu>

class Menu : public QMenu
{
    Q_OBJECT

public:
    explicit Menu(QWidget *parent = nullptr);
    explicit Menu(const QString &title, QWidget *parent = nullptr);
};
