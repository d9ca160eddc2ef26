// The controller's Settings commands: the style, performance and spell-check choices, the
// switches of the Settings menu, the analytics consent and the sign-outs of the photo sources.
// Each stores a setting; the store's change signals bring the rest of the interface in line.
#include "gui/DocumentManager.h"
#include "gui/DocumentManagerMenuEntries.h"

#include "core/FlickrAccount.h"
#include "core/UserDefault.h"
#include "gui/ApplicationStyleLoader.h"
#include "gui/MainWindow.h"
#include "gui/WidgetStyles.h"
#include "services/GoogleAnalyticsManager.h"
#include "services/GooglePhotosPickerManager.h"

#include <QAction>
#include <QActionGroup>
#include <QDebug>

namespace {

// The id of the sending entry's data; false when the sender is no menu entry.
bool senderData(QObject *sender, QVariant *data)
{
    // The sender is null when the slot is called directly instead of through a signal. The result
    // is false then, `data` stays untouched and the callers do nothing.
    auto *action = qobject_cast<QAction *>(sender);
    if (!action)
        return false;
    *data = action->data();
    return true;
}

void sendAppEvent(const QString &action)
{
    GoogleAnalyticsManager::instance()->sendEvent(AnalyticsCategory::App, action);
}

// "Deactivate<name>" when the switch was on, else "Activate<name>".
void sendSwitchEvent(bool wasOn, const QString &name)
{
    sendAppEvent((wasOn ? QStringLiteral("Deactivate") : QStringLiteral("Activate")) + name);
}

} // namespace

// The setting is stored first, so that code reading it while the style sheet is applied or the
// signal is handled finds the new id. The signal goes out even without a main window.
void DocumentManager::applyApplicationStyle(int id)
{
    UserDefault::setApplicationStyle(id);
    if (mMainWindow)
        applyStyleSheet(mMainWindow->centralWidget());
    emit applicationStyleChanged();
    // Ids 2 and 3 have an event of their own; other styles are applied without one.
    if (id == 2)
        sendAppEvent(QStringLiteral("ActivateDarkTheme"));
    else if (id == 3)
        sendAppEvent(QStringLiteral("ActivateBrightTheme"));
}

void DocumentManager::onAppStyleChange()
{
    QVariant data;
    if (!senderData(sender(), &data))
        return;
    const int id = data.toInt();
    // Choosing the current style again would restyle the whole window and send another event for
    // no change.
    if (id == UserDefault::applicationStyle())
        return;
    applyApplicationStyle(id);
}

// Steps to the style after the stored one and wraps around. The style files are read again first,
// so the list reflects what is there now.
void DocumentManager::onToggleStylSheet()
{
    qDebug().noquote() << "DocumentManager::onToggleStylSheet";
    ApplicationStyleLoader *loader = ApplicationStyleLoader::instance();
    loader->reloadStyleSheets(false);
    const QList<ApplicationStyle> styles = loader->styles();
    if (styles.isEmpty())
        return;
    const int stored = UserDefault::applicationStyle();
    // The first style is the fallback. With the ids 2, 3, 5 and 3 stored, the loop finds 5; with 5
    // stored, it stops before the last entry and 2 remains. A stored id that is no longer in the
    // list also leads to 2.
    int next = styles.first().id;
    for (int i = 0; i + 1 < styles.size(); ++i) {
        if (styles.at(i).id == stored) {
            next = styles.at(i + 1).id;
            break;
        }
    }
    applyApplicationStyle(next);
    if (mMenuEntries) {
        // The change did not come from a menu entry, so the check marks have to be moved by hand.
        for (QAction *action : mMenuEntries->appearanceGroup->actions())
            action->setChecked(action->data().toInt() == next);
    }
}

void DocumentManager::onAppPerformanceChange()
{
    QVariant data;
    if (!senderData(sender(), &data))
        return;
    // An entry whose data is no number gives 0 here, so each entry of this menu needs its numeric
    // value set.
    const int value = data.toInt();
    if (value != UserDefault::performanceOption())
        UserDefault::setPerformanceOption(value);
}

void DocumentManager::onSpellCheckerLanguageChanged()
{
    QVariant data;
    if (!senderData(sender(), &data))
        return;
    // Stored also when it is the current one: the text editors load the dictionary again.
    UserDefault::instance()->setSpellCheckLanguage(data.toInt());
}

void DocumentManager::onToggleRulerActive()
{
    UserDefault *store = UserDefault::instance();
    store->setRulerActive(!store->rulerActive());
}

void DocumentManager::toggleReferenceLineFixed()
{
    UserDefault *store = UserDefault::instance();
    store->setReferenceLineFixed(!store->referenceLineFixed());
}

void DocumentManager::onShowToolTipsActive()
{
    UserDefault::setShowTooltips(!UserDefault::showTooltips());
}

// The entry's check mark is copied, not the stored value flipped, so calling this twice changes
// nothing more.
void DocumentManager::onTextEditZoomChanged()
{
    if (mMenuEntries)
        UserDefault::setTextEditZoom(mMenuEntries->textEditZoom->isChecked());
}

void DocumentManager::onItemClipboardActiveChanged()
{
    const bool wasOn = UserDefault::isItemClipboardActive();
    // Sent before the flip with the old state: if the clipboard was on, the event is
    // "DeactivateClipboard".
    sendSwitchEvent(wasOn, QStringLiteral("Clipboard"));
    UserDefault::setIsItemClipboardActive(!wasOn);
    // A click has already changed the check mark. It still equals the old state when the command
    // came another way, and only then is it corrected.
    if (mMenuEntries && mMenuEntries->itemClipboard->isChecked() == wasOn)
        mMenuEntries->itemClipboard->setChecked(!wasOn);
}

void DocumentManager::onUseFaceDetectionChanged()
{
    const bool wasOn = UserDefault::useFaceDetection();
    sendSwitchEvent(wasOn, QStringLiteral("FaceDetection"));
    UserDefault::setUseFaceDetection(!wasOn);
}

void DocumentManager::onAutomaticSidebarSwitchChange()
{
    const bool wasOn = UserDefault::automaticSidebarSwitch();
    sendSwitchEvent(wasOn, QStringLiteral("AutomaticSidebarSwitch"));
    UserDefault::setAutomaticSidebarSwitch(!wasOn);
}

void DocumentManager::toggleAnalyticsConsent()
{
    // Remembered before the setting is overwritten below; both the event's name and the final
    // value depend on it.
    const bool wasAllowed = UserDefault::googleAnalyticsAllowed();
    // Allowed for a moment, so that the event about the change is sent.
    UserDefault::setGoogleAnalyticsAllowed(true);
    sendAppEvent(wasAllowed ? QStringLiteral("DisableTracking") : QStringLiteral("EnableTracking"));
    UserDefault::setGoogleAnalyticsAllowed(!wasAllowed);
}

// Sets a given answer instead of flipping the stored one, and sends no event itself. The menu
// entry is brought in line when the menu exists; the setting is stored in either case.
void DocumentManager::setGooleAnalyticsAllowed(bool allowed)
{
    if (mMenuEntries)
        mMenuEntries->analyticsConsent->setChecked(allowed);
    UserDefault::setGoogleAnalyticsAllowed(allowed);
}

void DocumentManager::onDisconnectGoogle()
{
    // The manager's `authenticatedChanged` refreshes the Settings menu.
    GooglePhotosPickerManager::instance()->signOut();
}

// Unlike the Google sign-out, which its manager carries out, this one and the two below go through
// the settings store.
void DocumentManager::onDisconnectFacebook()
{
    UserDefault::instance()->setFacebookToken(QString(), false);
}

void DocumentManager::onDisconnectInstagram()
{
    UserDefault::instance()->setInstagramToken(QString(), false);
}

void DocumentManager::onDisconnectFlickr()
{
    UserDefault::instance()->setFlickrToken(FlickrAccount(), false);
}
