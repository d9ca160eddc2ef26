// The window of the preview PDF command: a fixed-size dialog whose navigation stack holds one
// PDF creation page for a preview job of the project, written to the file the user chose. The
// page's "Close" closes the dialog.
#pragma once

#include <QDialog>

class NavigationWidget;
class PdfCreationNavigationPage;
class Project;

class PdfPreviewCreationDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kWidth = 825;
    static constexpr int kHeight = 600;

    PdfPreviewCreationDialog(Project *project, const QString &filePath, QWidget *parent = nullptr);

    NavigationWidget *navigationWidget() const { return mNavigationWidget; }
    PdfCreationNavigationPage *page() const { return mPage; }

private:
    NavigationWidget *mNavigationWidget = nullptr;
    PdfCreationNavigationPage *mPage = nullptr;
};
