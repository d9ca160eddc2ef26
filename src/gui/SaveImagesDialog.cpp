/*
 * Sets up the modal export window around a navigation stack and puts the folder page on it as the
 * first page. Each show is announced through a signal, sent after the base class has handled the
 * event.
 */
#include "gui/SaveImagesDialog.h"

#include "gui/NavigationWidget.h"
#include "gui/SaveImagesOptionNavigationPage.h"

#include <QVBoxLayout>

SaveImagesDialog::SaveImagesDialog(QWidget *parent) : QDialog(parent)
{
    setFixedSize(kWidth, kHeight);
    setWindowModality(Qt::ApplicationModal);

    mNavigationWidget = new NavigationWidget(this);
    mNavigationWidget->setElidedTextWidth(120);
    mOptionPage = new SaveImagesOptionNavigationPage(this, mNavigationWidget, nullptr);
    mNavigationWidget->push(mOptionPage, true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mNavigationWidget);
}

void SaveImagesDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    emit shown();
}
