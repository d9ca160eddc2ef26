// The photo export window: a fixed-size, application-modal dialog whose navigation stack starts
// with the folder page of the export. The controller runs it modally; the progress page's "Close"
// accepts it.
#pragma once

#include <QDialog>

class NavigationWidget;
class SaveImagesOptionNavigationPage;

class SaveImagesDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;

    explicit SaveImagesDialog(QWidget *parent = nullptr);

    NavigationWidget *navigationWidget() const { return mNavigationWidget; }
    SaveImagesOptionNavigationPage *optionPage() const { return mOptionPage; }

signals:
    // Every time the dialog is shown.
    void shown();

protected:
    void showEvent(QShowEvent *event) override;

private:
    NavigationWidget *mNavigationWidget = nullptr;
    SaveImagesOptionNavigationPage *mOptionPage = nullptr;
};
