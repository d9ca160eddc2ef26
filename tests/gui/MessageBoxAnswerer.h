// Answers every message box that opens while it lives (the sign-in dialogs' error boxes run
// modally without a parent): records its title and text and presses its OK button.
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

class MessageBoxAnswerer : public QObject
{
public:
    MessageBoxAnswerer()
    {
        connect(&mTimer, &QTimer::timeout, this, [this] {
            mAnswered.removeAll(QPointer<QMessageBox>());
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                auto *box = qobject_cast<QMessageBox *>(widget);
                if (!box || !box->isVisible() || mAnswered.contains(QPointer<QMessageBox>(box)))
                    continue;
                mAnswered.append(box);
                seen.append(box->windowTitle() + QLatin1Char('|') + box->text());
                icons.append(box->icon());
                if (QAbstractButton *ok = box->button(QMessageBox::Ok))
                    ok->click();
                else
                    box->reject();
            }
        });
        mTimer.start(10);
    }

    // "title|text" of each box, in the order they opened.
    QStringList seen;
    QList<QMessageBox::Icon> icons;

private:
    QTimer mTimer;
    // Boxes already answered that still exist (a box that is gone reads as null).
    QList<QPointer<QMessageBox>> mAnswered;
};
