// The order wizard: one modal dialog for ordering a project, looking at the cart and resuming an
// interrupted upload. It holds a navigation stack of wizard pages, starting on the page of its
// mode, and a hidden web view with the local upload page. It does not close while a page refuses
// (the upload page while it runs); Escape and Return do nothing.
//
// It holds web views, so it lives in the web library; the controller and the cart manager run it
// through cart/CartDialogRunner.h once `registerDialogRunner` has run.
#pragma once

#include <QDialog>
#include <QPointer>

class NavigationPage;
class NavigationWidget;
class Project;
class QWebEngineView;

class CartDialog : public QDialog
{
    Q_OBJECT

public:
    enum Mode
    {
        OrderProject = 0,
        OpenCart = 1,
        ResumeUpload = 2,
    };
    Q_ENUM(Mode)

    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;
    static constexpr int kElidedBackTextWidth = 120;

    // `project` is ordered in mode OrderProject (not owned) and ignored otherwise. An unknown mode,
    // or OrderProject without a project, opens the cart instead (with a warning).
    CartDialog(Project *project, int mode, QWidget *parent = nullptr);
    ~CartDialog() override;

    Mode mode() const { return mMode; }
    Project *project() const;
    bool newProjectRequested() const { return mNewProjectRequested; }
    NavigationWidget *navigationWidget() const { return mNavigationWidget; }
    // The page the dialog started with (null once the stack deleted it).
    NavigationPage *firstPage() const;
    QWebEngineView *uploadWebView() const { return mWebView; }

    // Makes this dialog the one that cart/CartDialogRunner.h runs (and the upload page the one
    // that cart/UploadPageFactory.h creates, which the cart view opens).
    static void registerDialogRunner();

signals:
    void shown();

public slots:
    void onShown();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    NavigationPage *createFirstPage();

    Mode mMode = OpenCart;
    QPointer<Project> mProject;
    bool mNewProjectRequested = false;
    NavigationWidget *mNavigationWidget = nullptr;
    QPointer<NavigationPage> mFirstPage;
    QWebEngineView *mWebView = nullptr;
};
