// A second process for the tests of the controller's menus: the menus are built once per
// controller, from what the process finds when it starts (its dictionaries folder, the graphics
// switch, the stored settings, the style files, the build variant), so every case runs in a
// process of its own. Prints the Settings and Help menus as built and after `updateMenus`, and
// the addresses the About entries opened, as one JSON object.
//
// Arguments: "-opengl" (started with desktop OpenGL), "-designer" (the theme-pack designer
// variant), "-styleroot <folder>" (the style files), "-trigger" (triggers every entry of the
// About menu and of the style, language-free submenus, and records what they open).
#include "core/ApplicationConstants.h"
#include "core/UserDefault.h"
#include "gui/ApplicationStyleLoader.h"
#include "gui/DocumentManager.h"
#include "model/ModelClassFactory.h"
#include "services/GoogleAnalyticsManager.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QUrl>

#include <cstdio>
#include <cstring>

namespace {

QJsonArray dumpMenu(const QMenu *menu)
{
    QJsonArray entries;
    for (const QAction *action : menu->actions()) {
        QJsonObject entry;
        entry.insert(QLatin1String("text"), action->isSeparator() ? QStringLiteral("-") : action->text());
        entry.insert(QLatin1String("visible"), action->isVisible());
        entry.insert(QLatin1String("enabled"), action->isEnabled());
        entry.insert(QLatin1String("checked"), action->isChecked());
        entry.insert(QLatin1String("data"), action->data().toString());
        if (action->menu())
            entry.insert(QLatin1String("menu"), dumpMenu(action->menu()));
        entries.append(entry);
    }
    return entries;
}

QJsonObject dumpMenus(const DocumentManager *manager)
{
    QJsonObject menus;
    menus.insert(QLatin1String("Settings"), dumpMenu(manager->settingsMenu()));
    menus.insert(QLatin1String("Help"), dumpMenu(manager->helpMenu()));
    menus.insert(QLatin1String("About"), dumpMenu(manager->aboutMenu()));
    return menus;
}

class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    QJsonArray urls;

public slots:
    void open(const QUrl &url) { urls.append(url.toString()); }
};

// Triggers the About entries (not the licence dialog) and the appearance choices.
void triggerEntries(DocumentManager *manager)
{
    for (QAction *action : manager->aboutMenu()->actions()) {
        if (!action->isSeparator() && action->text() != QLatin1String("Third Party Licences") &&
            action->text() != QLatin1String("Check for Update..."))
            action->trigger();
    }
    for (QAction *action : manager->settingsMenu()->actions()) {
        if (action->menu() && action->text() == QLatin1String("Change Appreance")) {
            for (QAction *choice : action->menu()->actions())
                choice->trigger();
        }
    }
    manager->onToggleStylSheet();
}

} // namespace

int main(int argc, char *argv[])
{
    bool trigger = false;
    bool designer = false;
    QString styleRoot;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-opengl") == 0)
            QCoreApplication::setAttribute(Qt::AA_UseDesktopOpenGL);
        else if (std::strcmp(argv[i], "-designer") == 0)
            designer = true;
        else if (std::strcmp(argv[i], "-trigger") == 0)
            trigger = true;
        else if (std::strcmp(argv[i], "-styleroot") == 0 && i + 1 < argc)
            styleRoot = QString::fromLocal8Bit(argv[++i]);
    }
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Velmora"));
    QCoreApplication::setApplicationName(QStringLiteral("Velmora"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELMORA_VERSION_STRING));
    ModelClassFactory::registerClasses();
    ApplicationStyleLoader::registerSettingsHook();
    GoogleAnalyticsManager::registerSettingsHook();
    if (!styleRoot.isEmpty())
        ApplicationStyleLoader::setStyleSheetRootForTesting(styleRoot);
    if (designer)
        setThemePackDesignerModeForTesting(true);

    UrlRecorder recorder;
    for (const char *scheme : {"https", "http", "mailto", "file"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &recorder, "open");

    DocumentManager *manager = DocumentManager::instance();
    QJsonObject result;
    result.insert(QLatin1String("created"), dumpMenus(manager));
    manager->updateMenus();
    result.insert(QLatin1String("updated"), dumpMenus(manager));
    if (trigger)
        triggerEntries(manager);
    result.insert(QLatin1String("opened"), recorder.urls);
    std::fputs(QJsonDocument(result).toJson(QJsonDocument::Compact).constData(), stdout);
    std::fputs("\n", stdout);
    std::fflush(stdout);
    // The controller lives until the process ends, as in the program.
    std::_Exit(0);
}

#include "menus_probe.moc"
