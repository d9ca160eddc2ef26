// The start screen: the host of the new-project, link, format-change, image-fill, theme-pack and
// product-option flows, which slides over the project pages of the main window. For each mode it
// builds a fresh page stack once it has slid in; a page ends the flow by handing it a result (a
// new project, a project file to open or picked photos), which the main window reads once the
// host has slid out again. So far the host, its slides and its flow, without the pages.
#pragma once

#include "gui/NavigationWidget.h"
#include "gui/StyleAbleWidget.h"
#include "util/LinkInformation.h"

#include <QAbstractAnimation>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>

class Project;
class QVBoxLayout;

// What a start-screen flow is for.
enum StartScreenMode
{
    FirstPage = 0,
    NewProject = 1,
    FormatChange = 2,
    CopyThemePackProjectToNewFormat = 3,
    ImageFill = 4,
    AddThemePackProject = 5,
    NewsOnly = 6,
    NewsLink = 7,
    ProductOptionChange = 8,
};

class StartScreenWidget : public StyleAbleWidget
{
    Q_OBJECT
    Q_PROPERTY(QPoint mCurrentPos READ currentPos WRITE setTopLeft)

public:
    static constexpr int kSlideDurationMs = 400;

    explicit StartScreenWidget(QWidget *parent = nullptr);
    ~StartScreenWidget() override;

    // Stores the mode and slides to the parent's top-left corner; there `onShown` runs, then
    // the mode's first page is built. Nothing, and `onShown` dropped, when it is there already.
    void showAnimated(int mode, std::function<void()> onShown);
    // Slides to the parent's bottom-left corner; there `onHidden` runs, then `reset`. Nothing,
    // and `onHidden` dropped, when it is there already.
    void hideAnimated(std::function<void()> onHidden);

    // Starts a flow: clears the result project and path, keeps `completion` and shows the host.
    void begin(std::function<void()> completion);
    // End a flow with a result; the completion of the flow runs once, with the first of them.
    void finish(Project *project);
    void finishWithProjectPath(const QString &path);
    void finishWithPhotos(const QList<LinkInformation> &photos);
    // Whether the host holds a result: a project, a project path or picked photos.
    bool isBusy() const;
    // Stops the slide, deletes the page stack and clears the result; mode, link and a stored
    // completion stay.
    void reset();
    // Sets the mode, resets and builds the mode's first page at once, without a slide.
    void setMode(int mode);

    QPoint currentPos() const { return mCurrentPos; }
    void setTopLeft(const QPoint &position);
    // The link of mode 7; sets that mode.
    void setLinkUrl(const QUrl &url);

    int mode() const { return mMode; }
    Project *resultProject() const { return mResultProject; }
    QString projectPath() const { return mProjectPath; }
    QList<LinkInformation> chosenPhotos() const { return mChosenPhotos; }
    QUrl linkUrl() const { return mLinkUrl; }
    NavigationWidget *pageHost() const { return mPageHost; }
    bool isAnimating() const { return mSlide != nullptr; }
    bool hasCompletion() const { return bool(mCompletion); }

signals:
    void newsScreenLinkClicked(const QUrl &url);

private:
    void animateTo(bool in, std::function<void()> callback);
    void showFirstPage();
    void runCompletion();

    QPointer<NavigationWidget> mPageHost;
    QVBoxLayout *mLayout = nullptr;
    Project *mResultProject = nullptr;
    QString mProjectPath;
    QUrl mLinkUrl;
    QList<LinkInformation> mChosenPhotos;
    QPoint mCurrentPos;
    std::function<void()> mCompletion;
    QPointer<QAbstractAnimation> mSlide;
    int mMode = FirstPage;
};
