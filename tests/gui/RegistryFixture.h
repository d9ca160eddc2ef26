// The controller's document registry for tests: the built-in catalogue, the editor page as the
// program registers it, a shown main window that the controller works with, new projects in
// temporary files and saved project files under the test's home folder, and a clean registry
// after every test function (everything closed without questions).
#pragma once

#include "ProjectFileFixtures.h"

#include "core/ApplicationConstants.h"
#include "core/DbFile.h"
#include "core/UserDefault.h"
#include "gui/DocumentManager.h"
#include "gui/DrawingProjectWidget.h"
#include "gui/MainWindow.h"
#include "gui/ProjectSelector.h"
#include "model/ImageItem.h"
#include "model/Layer.h"
#include "model/ProductManager.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "model/ThemePack.h"
#include "services/GoogleAnalyticsManager.h"
#include "startscreen/StartScreenWidget.h"
#include "util/AnimationTiming.h"
#include "util/LinkInformation.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTest>

#include <memory>

namespace velmora::test {

inline const QString kRegistryBook = QStringLiteral("Premium_A4_Portrait");

class RegistryFixture
{
public:
    // Once per test process.
    static void setUpProcess()
    {
        QGuiApplication::setQuitOnLastWindowClosed(false);
        setAnimationTimeFactorForTesting(0.02);
        ProductManager::instance()->loadProducts();
        ProductManager::instance()->buildGroups();
        DrawingProjectWidget::registerProjectWidgetFactory();
        QDir().mkpath(projectsFolder());
        // A new project's page asks for the automatic-layout hint, which would cover the window.
        UserDefault::setAutoLayoutHint(false);
        // Events reach the client (and its test sink) only with the user's consent.
        UserDefault::setGoogleAnalyticsAllowed(true);
        GoogleAnalyticsManager::setEventSinkForTesting(
            [](AnalyticsCategory category, const QString &action, const QString &label, int) {
                events().append(QStringLiteral("%1/%2/%3").arg(int(category)).arg(action, label));
            });
    }

    RegistryFixture()
    {
        window = std::make_unique<MainWindow>(manager());
        window->setGeometry(100, 50, 1300, 800);
        manager()->setMainWindowForTesting(window.get());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        events().clear();
    }

    ~RegistryFixture()
    {
        // Nothing asks: every document is closed unchanged, outside close-all afterwards. A text
        // still being typed is stored first (closing would store it and ask).
        for (Project *project : manager()->projects()) {
            manager()->endEditingIn(project);
            project->setModified(false);
        }
        if (Document *pack = manager()->themePack())
            pack->setModified(false);
        manager()->onCloseAll(true);
        manager()->onCloseAll(false);
        // The selector rests on the window between projects: it must not go with it.
        if (ProjectSelector *selector = manager()->projectSelector())
            selector->setHostWidget(nullptr);
        manager()->setMainWindowForTesting(nullptr);
        window.reset();
        DbFile::setWritableCheckForTesting({});
        DocumentManager::setBackgroundStopTimeoutForTesting(-1);
        setThemePackDesignerModeForTesting(std::nullopt);
    }

    static DocumentManager *manager() { return DocumentManager::instance(); }
    static Product *book() { return ProductManager::instance()->product(kRegistryBook); }
    static QString projectsFolder() { return QDir::home().filePath(QStringLiteral("projects")); }
    static QString projectPath(const QString &name)
    {
        return QDir(projectsFolder()).filePath(name + QStringLiteral(".velmora"));
    }
    static QStringList &events()
    {
        static QStringList list;
        return list;
    }

    // A new project in a temporary file, titled `title`.
    static Project *newProject(const QString &title = QStringLiteral("Book"))
    {
        QString error;
        Project *project = Project::createEmpty(book(), false, error);
        if (project) {
            project->setTitle(title);
            // As the start screen hands it over; the tests change it where they need to.
            project->setModified(false);
        }
        return project;
    }

    // A project saved as "<name>.velmora" in the projects folder and closed; its path. Saved
    // under a name, it takes the file's name as its title.
    static QString savedProjectFile(const QString &name)
    {
        std::unique_ptr<Project> project(newProject(name));
        QString error;
        const QString path = projectPath(name);
        QFile::remove(path);
        if (!project || !project->saveAs(path, error))
            return QString();
        return path;
    }

    // An image box on the project's first inner sheet, then an image fill of it with one
    // generated photo; the box, or null when the project has no inner sheet.
    static ImageItem *startImageFill(Project *project)
    {
        Sheet *inner = project->sheets().value(1);
        if (!inner || !inner->contentLayer())
            return nullptr;
        auto *box = new ImageItem;
        project->suspendUndo();
        box->setSize(QSizeF(200, 150));
        inner->contentLayer()->addItem(box);
        project->resumeUndo();
        const QString photo = QDir::temp().filePath(QStringLiteral("fill-%1.jpg").arg(project->title()));
        if (!writeWholeFile(photo, jpegBytes(QSize(64, 48), Qt::darkCyan)))
            return nullptr;
        LinkInformation link;
        link.url = QUrl::fromLocalFile(photo);
        project->updateWithLinkList({link});
        return box;
    }

    // Waits until the start screen's slide has ended.
    bool settleStartScreen() const
    {
        StartScreenWidget *screen = window->startScreenWidget();
        const bool settled = QTest::qWaitFor([screen] { return !screen->isAnimating(); }, 5000);
        QCoreApplication::processEvents();
        return settled;
    }

    std::unique_ptr<MainWindow> window;
};

} // namespace velmora::test
