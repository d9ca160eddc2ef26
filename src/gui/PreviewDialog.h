// The preview of a theme-pack preset: a modal window over a copy of the active project with the
// preset applied, in its page overview; a page tile shows that sheet, "<" and ">" step through
// the sheets and "Back" returns to the overview. The dialog disposes of the copy.
#pragma once

#include <QDialog>
#include <QPointer>

class DrawingView;
class GraphicsScene;
class Project;
class QPushButton;
class Sheet;

class PreviewDialog : public QDialog
{
    Q_OBJECT

public:
    // Takes the project copy over.
    PreviewDialog(Project *project, QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~PreviewDialog() override;

    Project *project() const { return mProject.data(); }
    DrawingView *view() const { return mView; }
    GraphicsScene *scene() const { return mScene; }
    QPushButton *backButton() const { return mBackButton; }
    QPushButton *previousButton() const { return mPreviousButton; }
    QPushButton *nextButton() const { return mNextButton; }

public slots:
    void onDisplaySheet(Sheet *sheet);
    void onBack();
    void onPrevious();
    void onNext();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The sheet `step` places after (1) or before (-1) the current one; null at either end.
    Sheet *neighbourSheet(int step) const;

    QPointer<Project> mProject;
    DrawingView *mView = nullptr;
    GraphicsScene *mScene = nullptr;
    QPushButton *mBackButton = nullptr;
    QPushButton *mPreviousButton = nullptr;
    QPushButton *mNextButton = nullptr;
};
