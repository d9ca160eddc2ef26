// The controller's notices (the update overlay, the news screen, the update-required message and
// the not-installed hint), the manual update check, and the log folder's pruning and export.
#include "gui/DocumentManager.h"

#include "core/ApplicationConstants.h"
#include "core/ApplicationFolders.h"
#include "core/UserDefault.h"
#include "gui/CheckBox.h"
#include "gui/GuiHelpers.h"
#include "gui/HighlightButton.h"
#include "gui/MainWindow.h"
#include "startscreen/StartScreenOverlayContentWidget.h"
#include "startscreen/StartScreenOverlayWidget.h"
#include "startscreen/StartScreenWidget.h"
#include "startscreen/UpdateAvailableOverlayWidget.h"
#include "updater/Updater.h"
#include "util/ExternalUrl.h"
#include "util/NewsPageLoader.h"
#include "util/Utilities.h"

#include <quazip/JlCompress.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QUrl>
#include <QVBoxLayout>

#include <exception>

namespace {

// Builds notice panels as children of the main window and hands each to its showOverlay with an id
// and options; the wrapper that comes back is what closes the panel later. The callbacks hold
// guarded pointers, because panel or wrapper may be gone when they run. Each overlay shown is
// appended to mShownOverlays and written to the test record. The update-required message is a
// blocking message box instead and leaves no such entry. The two log functions work on folders and
// touch no overlay.
const QString kUpdateOverlayId = QStringLiteral("update-available");
// Shared by the news screen and the not-installed hint, so the two can't be told apart by overlay
// id.
const QString kHintOverlayId = QStringLiteral("image-picker");
// Counts the entries kept beside the current day's file, so up to eleven can remain after pruning.
constexpr int kMaximumLogFiles = 10;

// The row of the hint panels' buttons: margins 20/10/20/10, a stretch, then the buttons.
QHBoxLayout *hintButtonRow(QVBoxLayout *panelLayout)
{
    // Created without a parent: addLayout below hands it to the panel's layout, which then owns
    // it. The caller adds the stretch and the buttons itself.
    auto *row = new QHBoxLayout();
    row->setContentsMargins(20, 10, 20, 10);
    row->setSpacing(0);
    panelLayout->addLayout(row);
    return row;
}

} // namespace

void DocumentManager::onCheckForUpdates()
{
    mUpdateChecks.append(QStringLiteral("dialog"));
    Updater::instance()->checkForUpdates(false);
    writeTestRecord();
}

void DocumentManager::showUpdateGUI()
{
    // Without an updater driver or a main window the request is dropped silently, and nothing is
    // recorded.
    if (!Updater::instance()->driver() || !mMainWindow)
        return;
    // A repeated call while the update overlay is the active one must not stack a second panel on
    // top of it.
    if (StartScreenOverlayContentWidget *active = mMainWindow->activeOverlayContent()) {
        if (active->overlayId() == kUpdateOverlayId)
            return;
    }
    auto *panel = new UpdateAvailableOverlayWidget(mMainWindow);
    // The callbacks below are stored with the overlay and may run after the panel has been
    // deleted; the guard then reads as null and they do nothing.
    const QPointer<UpdateAvailableOverlayWidget> guarded(panel);
    OverlayOptions options;
    options.showCloseButton = true;
    options.closeOnClickOutside = false;
    options.fillOverlay = false;
    options.onFullyShown = [guarded]() {
        if (guarded)
            guarded->onFullyShown();
    };
    // The installation starts from the closing of the overlay, not from the button: the panel only
    // remembers the request, which is read here. Closing it without that request leaves the update
    // alone.
    options.onClosed = [guarded]() {
        if (guarded && guarded->isInstallRequested())
            Updater::instance()->proceedWithUpdate();
    };
    StartScreenOverlayContentWidget *wrapper = mMainWindow->showOverlay(panel, kUpdateOverlayId, options);
    // Can be connected only now, since the wrapper doesn't exist before showOverlay returns it.
    connect(panel, &UpdateAvailableOverlayWidget::closeOverlay, wrapper, &StartScreenOverlayContentWidget::performClose);
    mShownOverlays.append(kUpdateOverlayId);
    writeTestRecord();
}

void DocumentManager::showNewsScreen()
{
    // Three conditions must hold: a window to show it in, the user's setting still on, and start
    // news already present in the loader. Otherwise the call does nothing and doesn't try again
    // later.
    if (!mMainWindow || !UserDefault::showNewsscreenAfterStart() || !NewsPageLoader::instance()->hasStartNews())
        return;
    auto *content = new QWidget(mMainWindow);
    content->setObjectName(QStringLiteral("DeactiveAutoLayoutWidget"));
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *news = new StartScreenWidget(content);
    news->setMode(NewsOnly);
    news->setVisible(true);
    layout->addWidget(news, 1);
    QHBoxLayout *row = hintButtonRow(layout);
    auto *dontShow = new CheckBox(tr("Dont show this anymore"), content);
    row->addWidget(dontShow);
    // Keeps the check box at the left edge and pushes the Close button to the right.
    row->addStretch();
    auto *buttons = new QHBoxLayout();
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(10);
    auto *close = new HighlightButton(tr("Close"), content);
    buttons->addWidget(close);
    row->addLayout(buttons);

    // Ticked: the news screen is not shown again.
    connect(dontShow, &QCheckBox::stateChanged, content,
            [](int state) { UserDefault::setShowNewsscreenAfterStart(state != Qt::Checked); });

    const QPointer<StartScreenWidget> guardedNews(news);
    OverlayOptions options;
    options.showCloseButton = true;
    options.closeOnClickOutside = true;
    options.fillOverlay = true;
    // Covers closing by the close button of the overlay or by a click outside; the panel's own
    // Close button resets the news itself as well.
    options.onClosed = [guardedNews]() {
        if (guardedNews)
            guardedNews->reset();
    };
    StartScreenOverlayContentWidget *wrapper = mMainWindow->showOverlay(content, kHintOverlayId, options);
    const QPointer<StartScreenOverlayContentWidget> guardedWrapper(wrapper);
    // With the content as context object the connection ends when the panel is deleted. Both
    // pointers are tested separately, as closing the overlay may already have taken the news
    // widget away.
    connect(close, &QAbstractButton::clicked, content, [guardedWrapper, guardedNews]() {
        if (guardedWrapper)
            StartScreenOverlayWidget::closeParentOverlay(guardedWrapper);
        if (guardedNews)
            guardedNews->reset();
    });
    connect(news, &StartScreenWidget::newsScreenLinkClicked, this, [this, guardedWrapper](const QUrl &url) {
        // The overlay goes first; the link opens once it is out.
        if (!guardedWrapper) {
            openCustomUrl(url);
            return;
        }
        // The url is captured by value: the signal's reference is no longer valid when the closing
        // has finished and the callback runs.
        StartScreenOverlayWidget::closeParentOverlay(guardedWrapper, [this, url]() { openCustomUrl(url); });
    });
    mShownOverlays.append(kHintOverlayId);
    writeTestRecord();
}

void DocumentManager::showUpdateRequiredHint()
{
    QMessageBox box(mMainWindow);
    // Removes the maximize button from the title bar; the customize hint makes the window hints
    // count as set here instead of the platform's defaults.
    box.setWindowFlags((box.windowFlags() & ~Qt::WindowMaximizeButtonHint) | Qt::CustomizeWindowHint);
    box.setIconPixmap(loadPixmap(QStringLiteral(":/images/update_icon.png")));
    box.setText(tr("Please update"));
    box.setInformativeText(tr("With your current Version of Velmora you cannot order anymore. Please update to "
                              "the current Version"));
    box.addButton(QMessageBox::Cancel);
    // Kept for the comparison after exec. Cancel also answers Escape and closing the box, so
    // neither of them starts the update.
    QAbstractButton *install = box.addButton(tr("Install Update"), QMessageBox::YesRole);
    box.exec();
    if (box.clickedButton() == install)
        Updater::instance()->proceedWithUpdate();
}

void DocumentManager::showNotInstalledHint()
{
    if (!mMainWindow)
        return;
    auto *content = new QWidget(mMainWindow);
    content->setObjectName(QStringLiteral("DeactiveAutoLayoutWidget"));
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *top = new QHBoxLayout();
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    auto *picture = new QLabel(content);
    picture->setObjectName(QStringLiteral("DeactiveAutoLayoutWidgetPixmap"));
    picture->setPixmap(loadPixmap(QStringLiteral(":/images/start_from_dmg_hint.jpg")));
    top->addWidget(picture);
    auto *column = new QVBoxLayout();
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(0);
    auto *headline = new QLabel(tr("Not correctly installed"), content);
    headline->setObjectName(QStringLiteral("DeactiveAutoLayoutWidgetHeadline"));
    column->addWidget(headline);
    column->addSpacing(20);
    auto *description = new QLabel(
        QStringLiteral("- ") +
            tr("Um Velmora korrekt zu nutzen müssen sie die App in den Applications Ordner ziehen"),
        content);
    description->setObjectName(QStringLiteral("DeactiveAutoLayoutWidgetDescription"));
    description->setWordWrap(true);
    column->addWidget(description);
    column->addSpacing(5);
    // Takes the spare height, so the headline and the description stay at the top beside a taller
    // picture.
    column->addStretch();
    top->addLayout(column);
    layout->addLayout(top);

    QHBoxLayout *row = hintButtonRow(layout);
    row->addStretch();
    auto *buttons = new QHBoxLayout();
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(10);
    auto *ok = new HighlightButton(QStringLiteral("OK"), content);
    buttons->addWidget(ok);
    row->addLayout(buttons);

    OverlayOptions options;
    // With no close button and no closing by a click outside, the OK button is the way out that
    // the panel offers, and it quits the application.
    options.showCloseButton = false;
    options.closeOnClickOutside = false;
    options.fillOverlay = false;
    StartScreenOverlayContentWidget *wrapper = mMainWindow->showOverlay(content, kHintOverlayId, options);
    const QPointer<StartScreenOverlayContentWidget> guardedWrapper(wrapper);
    connect(ok, &QAbstractButton::clicked, content, [guardedWrapper]() {
        if (guardedWrapper)
            StartScreenOverlayWidget::closeParentOverlay(guardedWrapper);
        // Stands outside the guard's condition: the application quits even if the overlay has
        // already gone.
        DocumentManager::requestQuit();
    });
    mShownOverlays.append(kHintOverlayId);
    writeTestRecord();
}

void DocumentManager::pruneLogFolder(const QString &folder, const QString &currentName)
{
    // A folder that doesn't exist yields an empty list, so nothing is removed.
    const QDir logs(folder);
    // Files and folders alike; the day names sort oldest first. The current day's file (the
    // program's first lines are already in it) is not one of the ten.
    QStringList names = logs.entryList({QStringLiteral("*.txt")},
                                       QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                       QDir::NoSort);
    names.removeAll(currentName);
    // The listing is unsorted, so the order that decides what is deleted comes from here alone.
    names.sort(Qt::CaseSensitive);
    // Removes from the front until ten names are left. With 12 names, i = 0 and 1 pass (0 + 10 <
    // 12, 1 + 10 < 12) and i = 2 stops; with ten or fewer the loop never starts.
    for (qsizetype i = 0; i + kMaximumLogFiles < names.size(); ++i) {
        const QString path = logs.absoluteFilePath(names.at(i));
        const QFileInfo info(path);
        // A link to a folder is removed as a link in the other branch; following it would empty a
        // folder that lies elsewhere.
        if (info.isDir() && !info.isSymLink())
            QDir(path).removeRecursively();
        else
            QFile::remove(path);
    }
}

void DocumentManager::exportLogFiles()
{
    // A desktop folder that does not exist would stand in the chooser's name field.
    QString start = desktopDirectory();
    if (!QFileInfo(start).isDir())
        start = QDir::homePath();
    // An empty answer means the chooser was cancelled, and the export ends without a message.
    const QString folder = chooseExistingDirectory(mMainWindow, tr("Choose Log Path"), start);
    if (folder.isEmpty())
        return;
    const QString archive = folder + QDir::separator() + QStringLiteral("logs_velmora.zip");
    bool packed = false;
    try {
        // The last argument makes the archive include subfolders. Failure can arrive as a false
        // result or as an exception; packed stays false in both cases, so no mail is opened for an
        // archive that wasn't written.
        packed = JlCompress::compressDir(archive, logsDirectory(), true);
    } catch (const std::exception &error) {
        qWarning() << "DocumentManager::exportLogFiles - the archive could not be written:" << error.what();
    }
    if (!packed) {
        qWarning() << "DocumentManager::exportLogFiles - the archive could not be written";
        return;
    }
    QString body = tr("Bitte fügen Sie die Log Dateien (logs_velmora.zip) unter {{PATH}} als Anhang dieser Mail an.");
    // Filled in after the translation, so a translated text must keep the {{PATH}} marker
    // literally. It must also happen before the encoding below, which would change the braces.
    body.replace(QStringLiteral("{{PATH}}"), archive);
    // Encoded as a whole: a "&", "#" or "%" in the folder's path stays part of the body.
    const QUrl mail(QStringLiteral("mailto:") + supportMailAddress() + QStringLiteral("?subject=LogFiles&body=") +
                        QString::fromLatin1(QUrl::toPercentEncoding(body)),
                    QUrl::StrictMode);
    ExternalUrl::open(mail);
}
