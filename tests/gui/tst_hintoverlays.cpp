// The controller's hint panels and the Expert Mode switch on real projects in a shown main window:
// the shared layout's object names, the "Dont show this anymore" boxes and their settings, the
// overlay options of each hint, the manual-mode hint between the switch and the project, the
// favourites hint per star click, the no-layout hint's calendar text and its way to manual mode,
// the position hint's descriptions, closing by a click beside a panel, and the panels' looks.
#include "LogCapture.h"
#include "ReferenceImage.h"
#include "RegistryFixture.h"
#include "TestMain.h"

#include "gui/ApplicationStyleLoader.h"
#include "gui/CheckBox.h"
#include "gui/DocumentManager.h"
#include "gui/HighlightButton.h"
#include "gui/SecondaryButton.h"
#include "startscreen/StartScreenOverlayContentWidget.h"
#include "startscreen/StartScreenOverlayWidget.h"

#include <QAction>
#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QMenu>

#include <functional>
#include <memory>

using namespace velmora::test;

namespace {

const QString kCalendar = QStringLiteral("Calendar_A4_Portrait");
const QString kPhotoCalendar = QStringLiteral("Realphotocalendar_A3_Portrait");

bool waitForSlides(MainWindow &window)
{
    const bool settled = QTest::qWaitFor([&window] { return !window.overlayLayer()->isAnimating(); }, 5000);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    return settled;
}

QStringList labelTexts(const QWidget *content, const QString &objectName)
{
    QStringList texts;
    for (const QLabel *label : content->findChildren<QLabel *>(objectName))
        texts << label->text();
    return texts;
}

// What the getter of a hint key reads.
QString storedKey(const QString &key)
{
    const QHash<QString, std::function<bool()>> getters = {
        {QStringLiteral("autoLayouthint"), &UserDefault::autoLayoutHint},
        {QStringLiteral("showManualHint"), &UserDefault::showManualHint},
        {QStringLiteral("addToFavoriteshint"), &UserDefault::addToFavoritesHint},
        {QStringLiteral("noLayoutFoundhint"), &UserDefault::noLayoutFoundHint}};
    return getters.value(key)() ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

class TestHintOverlays : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void expertModeSwitch_data();
    void expertModeSwitch();
    void manualHintOkAfterTheProjectClosed();
    void hintLayouts_data();
    void hintLayouts();
    void favouritesHintUntilTicked();
    void noLayoutCalendarText_data();
    void noLayoutCalendarText();
    void changeToManualModeAfterTheHint_data();
    void changeToManualModeAfterTheHint();
    void clickBesideCloses_data();
    void clickBesideCloses();
    void looks_data();
    void looks();

private:
    Project *openNew(const QString &productId = kRegistryBook);
    // Shows the hint named in the tables below; false when it could not be asked for.
    bool showHint(const QString &hint);
    StartScreenOverlayContentWidget *frame() const { return mFixture->window->activeOverlayContent(); }
    QWidget *content() const { return frame() ? frame()->content() : nullptr; }
    template <class T> T *button(const QString &text) const
    {
        for (T *candidate : content()->findChildren<T *>()) {
            if (candidate->text() == text)
                return candidate;
        }
        return nullptr;
    }

    std::unique_ptr<RegistryFixture> mFixture;
    DocumentManager *mManager = nullptr;
};

void TestHintOverlays::initTestCase()
{
    RegistryFixture::setUpProcess();
    mManager = RegistryFixture::manager();
    mManager->setStartupFinishedForTesting(true);
}

void TestHintOverlays::init()
{
    for (const auto &setter : {&UserDefault::setAutoLayoutHint, &UserDefault::setShowManualHint,
                               &UserDefault::setAddToFavoritesHint, &UserDefault::setNoLayoutFoundHint})
        setter(true);
    // A new project's page asks for the automatic-layout hint; the tests ask for it themselves.
    UserDefault::setAutoLayoutHint(false);
    mFixture = std::make_unique<RegistryFixture>();
    RegistryFixture::events().clear();
}

void TestHintOverlays::cleanup()
{
    if (mFixture)
        mFixture->window->hideOverlays();
    mFixture.reset();
}

Project *TestHintOverlays::openNew(const QString &productId)
{
    QString error;
    Project *project = Project::createEmpty(ProductManager::instance()->product(productId), false, error);
    if (!project)
        return nullptr;
    project->setModified(false);
    if (!mManager->addDocument(project, false)) {
        delete project;
        return nullptr;
    }
    mFixture->settleStartScreen();
    return project;
}

bool TestHintOverlays::showHint(const QString &hint)
{
    if (hint == "auto layout") {
        UserDefault::setAutoLayoutHint(true);
        mManager->showAutoLayoutHint();
    } else if (hint == "manual mode") {
        Project *project = mManager->activeProject();
        if (!project)
            return false;
        project->setAutoLayoutActive(true);
        mManager->onAutoLayoutChange();
    } else if (hint == "favourites") {
        mManager->onAddToFavoriteClicked();
    } else if (hint == "no layout") {
        mManager->showNoLayoutFoundHint();
    } else if (hint == "position") {
        mManager->showOutstandingHint(false);
    } else if (hint == "embossing position") {
        mManager->showOutstandingHint(true);
    } else {
        return false;
    }
    return frame() && waitForSlides(*mFixture->window);
}

// ---- Expert Mode

void TestHintOverlays::expertModeSwitch_data()
{
    QTest::addColumn<bool>("autoLayout");
    QTest::addColumn<bool>("manualHint");
    // Empty: switch only; "OK", "Cancel" or "tick, Cancel" in the hint.
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("hintShown");
    QTest::addColumn<bool>("autoLayoutAfter");
    QTest::newRow("off: on at once") << false << true << "" << false << true;
    QTest::newRow("off, hint off: on at once") << false << false << "" << false << true;
    QTest::newRow("on, hint off: off at once") << true << false << "" << false << false;
    QTest::newRow("on, hint, OK") << true << true << "OK" << true << false;
    QTest::newRow("on, hint, Cancel") << true << true << "Cancel" << true << true;
    QTest::newRow("on, hint, tick and Cancel") << true << true << "tick, Cancel" << true << true;
}

void TestHintOverlays::expertModeSwitch()
{
    QFETCH(bool, autoLayout);
    QFETCH(bool, manualHint);
    QFETCH(QString, answer);
    QFETCH(bool, hintShown);
    QFETCH(bool, autoLayoutAfter);
    Project *project = openNew();
    QVERIFY(project);
    project->setAutoLayoutActive(autoLayout);
    UserDefault::setShowManualHint(manualHint);
    project->setModified(false);
    RegistryFixture::events().clear();
    const int shown = int(mManager->shownOverlays().size());
    // Through the Project menu's entry, which checks itself when chosen.
    QAction *expert = nullptr;
    for (QAction *entry : mManager->projectMenu()->actions()) {
        if (entry->text() == QStringLiteral("Expert Mode"))
            expert = entry;
    }
    QVERIFY(expert);
    mManager->updateMenus();
    QCOMPARE(expert->isChecked(), !autoLayout);

    expert->trigger();
    QCOMPARE(int(mManager->shownOverlays().size()) - shown, hintShown ? 1 : 0);
    // The check mark says what the project does, also while the hint is up.
    QCOMPARE(expert->isChecked(), !project->autoLayoutActive());
    if (!hintShown) {
        QVERIFY(!frame());
        QCOMPARE(project->autoLayoutActive(), autoLayoutAfter);
        QCOMPARE(expert->isChecked(), !autoLayoutAfter);
        QCOMPARE(RegistryFixture::events().size(), 1);
        QVERIFY(RegistryFixture::events().constFirst().contains(autoLayoutAfter ? "/ActivateSmartLayout/"
                                                                                : "/DeactivateSmartLayout/"));
        return;
    }
    QVERIFY(waitForSlides(*mFixture->window));
    QVERIFY(frame());
    // Nothing changes while the hint is up; it closes only through its buttons.
    QVERIFY(project->autoLayoutActive());
    QVERIFY(RegistryFixture::events().isEmpty());
    QVERIFY(!frame()->showCloseButton());
    QVERIFY(!frame()->closeOnOutsideClick());
    QVERIFY(!frame()->fillsOverlay());
    QTRY_VERIFY(frame()->isOutsideClickArmed() || !frame()->closeOnOutsideClick());
    QTest::qWait(StartScreenOverlayContentWidget::kOutsideClickArmingMs + 50);
    QTest::mouseRelease(mFixture->window->overlayLayer(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QVERIFY(frame());

    if (answer.startsWith("tick"))
        QTest::mouseClick(content()->findChild<CheckBox *>(), Qt::LeftButton);
    const QString pressed = answer.section(QLatin1Char(' '), -1);
    if (pressed == "OK")
        QTest::mouseClick(button<HighlightButton>(QStringLiteral("OK")), Qt::LeftButton);
    else
        QTest::mouseClick(button<SecondaryButton>(QStringLiteral("Cancel")), Qt::LeftButton);
    QVERIFY(waitForSlides(*mFixture->window));
    QVERIFY(!frame());
    QCOMPARE(project->autoLayoutActive(), autoLayoutAfter);
    QCOMPARE(expert->isChecked(), !autoLayoutAfter);
    if (pressed == "OK") {
        QCOMPARE(RegistryFixture::events().size(), 1);
        QVERIFY(RegistryFixture::events().constFirst().endsWith(QStringLiteral("/DeactivateSmartLayout/")));
    } else
        QVERIFY(RegistryFixture::events().isEmpty());

    if (answer.startsWith("tick")) {
        // Switched off for good: the next switch turns automatic layout off at once.
        QVERIFY(!UserDefault::showManualHint());
        mManager->onAutoLayoutChange();
        QVERIFY(!frame());
        QVERIFY(!project->autoLayoutActive());
    }
}

void TestHintOverlays::manualHintOkAfterTheProjectClosed()
{
    {
        // Without a project only the debug line.
        LogCapture log;
        mManager->onAutoLayoutChange();
        QVERIFY(log.contains(QStringLiteral("DocumentManager::onAutoLayoutChange - No Active Project For Auto "
                                            "Layout Change!"),
                             QtDebugMsg));
        QVERIFY(!frame());
    }
    Project *project = openNew();
    QVERIFY(project);
    project->setAutoLayoutActive(true);
    mManager->onAutoLayoutChange();
    QVERIFY(waitForSlides(*mFixture->window));
    QPointer<HighlightButton> ok = button<HighlightButton>(QStringLiteral("OK"));
    QVERIFY(ok);
    project->setModified(false);
    QVERIFY(mManager->closeDocument(project));
    QVERIFY(!mManager->activeProject());
    if (ok) {
        RegistryFixture::events().clear();
        ok->click();
        QVERIFY(waitForSlides(*mFixture->window));
        QVERIFY(RegistryFixture::events().isEmpty());
    }
}

// ---- the panels

void TestHintOverlays::hintLayouts_data()
{
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("descriptions");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<bool>("closeButton");
    QTest::addColumn<bool>("outsideClick");
    QTest::newRow("manual mode") << "manual mode" << "showManualHint"
                                 << QStringList{"- Freie Grösse und Position für Bild- und Textboxen",
                                                "- Freies Gestalten", "- Eigene Layouts anlegen",
                                                "For automatic image assignment..."}
                                 << QStringList{"Cancel", "OK"} << false << false;
    QTest::newRow("favourites") << "favourites" << "addToFavoriteshint"
                                << QStringList{"- Markieren Sie Ihre Lieblingsbilder als Favoriten",
                                               "- Bessere Bildübersicht durch Filterung nach Favoriten-Bilder",
                                               "- Ihre Favoriten-Bilder landen automatisch im Favoriten-Ordner"}
                                << QStringList{"OK"} << false << false;
    QTest::newRow("no layout") << "no layout" << "noLayoutFoundhint"
                               << QStringList{"For your new image no layout was found. Please note that automatic "
                                              "layouting is only for max 6 Images.",
                                              "Please change to manual mode if you would like to add more images.."}
                               << QStringList{"Change to Manual Mode", "OK"} << true << true;
    QTest::newRow("position") << "position" << ""
                              << QStringList{"Please change the position of the object. ",
                                             "Move it further into the trimming area (dark gray area) or increase "
                                             "the distance to the edge. ",
                                             "Otherwise, when cropping a project with narrow margins, it can lead "
                                             "to undesirable results."}
                              << QStringList{"OK"} << true << true;
    QTest::newRow("embossing position") << "embossing position" << ""
                                        << QStringList{"Please change the position of the object. ",
                                                       "Place the embossing boxes in the designated areas."}
                                        << QStringList{"OK"} << true << true;
    QTest::newRow("auto layout") << "auto layout" << "autoLayouthint" << QStringList{} << QStringList{"OK"} << true
                                 << true;
}

void TestHintOverlays::hintLayouts()
{
    QFETCH(QString, hint);
    QFETCH(QString, key);
    QFETCH(QStringList, descriptions);
    QFETCH(QStringList, buttons);
    QFETCH(bool, closeButton);
    QFETCH(bool, outsideClick);
    QVERIFY(openNew());
    QVERIFY(showHint(hint));
    QCOMPARE(frame()->overlayId(), QStringLiteral("image-picker"));
    QCOMPARE(frame()->showCloseButton(), closeButton);
    QCOMPARE(frame()->closeOnOutsideClick(), outsideClick);
    QVERIFY(!frame()->fillsOverlay());
    QWidget *panel = content();
    if (hint == "auto layout") {
        QCOMPARE(panel->objectName(), QStringLiteral("AutoLayoutHintWidget"));
        QCOMPARE(labelTexts(panel, "AutoLayoutHintWidgetDescription"),
                 QStringList({"1. Drop Images on page", "2. Switch layout", "3. Already done"}));
        QVERIFY(!panel->findChild<QLabel *>("AutoLayoutHintWidgetPixmap")->pixmap().isNull());
        QVERIFY(button<HighlightButton>("OK")->minimumWidth() >= 100);
    } else {
        QCOMPARE(panel->objectName(), QStringLiteral("DeactiveAutoLayoutWidget"));
        QVERIFY(!panel->findChild<QLabel *>("DeactiveAutoLayoutWidgetPixmap")->pixmap().isNull());
        QCOMPARE(labelTexts(panel, "DeactiveAutoLayoutWidgetHeadline").size(), 1);
        QCOMPARE(labelTexts(panel, "DeactiveAutoLayoutWidgetDescription"), descriptions);
        for (const QLabel *label : panel->findChildren<QLabel *>("DeactiveAutoLayoutWidgetDescription"))
            QVERIFY(label->wordWrap());
    }
    QStringList shownButtons;
    for (QAbstractButton *candidate : panel->findChildren<QAbstractButton *>()) {
        if (!qobject_cast<CheckBox *>(candidate) && candidate->parentWidget() == panel)
            shownButtons << candidate->text();
    }
    QCOMPARE(shownButtons, buttons);

    auto *box = panel->findChild<CheckBox *>();
    QCOMPARE(box != nullptr, !key.isEmpty());
    if (box) {
        QCOMPARE(box->text(), QStringLiteral("Dont show this anymore"));
        QVERIFY(!box->isChecked());
        // Showing changes nothing; each click stores the negation of the box.
        QCOMPARE(storedKey(key), QStringLiteral("true"));
        QTest::mouseClick(box, Qt::LeftButton);
        QCOMPARE(storedKey(key), QStringLiteral("false"));
        QTest::mouseClick(box, Qt::LeftButton);
        QCOMPARE(storedKey(key), QStringLiteral("true"));
    }
    QTest::mouseClick(button<HighlightButton>("OK"), Qt::LeftButton);
    QVERIFY(waitForSlides(*mFixture->window));
    QVERIFY(!frame());
}

void TestHintOverlays::favouritesHintUntilTicked()
{
    // Never without a project.
    const int before = int(mManager->shownOverlays().size());
    mManager->onAddToFavoriteClicked();
    QCOMPARE(int(mManager->shownOverlays().size()), before);
    QVERIFY(openNew());
    for (int click = 0; click < 3; ++click) {
        QVERIFY(showHint("favourites"));
        if (click == 2)
            QTest::mouseClick(content()->findChild<CheckBox *>(), Qt::LeftButton);
        QTest::mouseClick(button<HighlightButton>("OK"), Qt::LeftButton);
        QVERIFY(waitForSlides(*mFixture->window));
    }
    QCOMPARE(int(mManager->shownOverlays().size()), before + 3);
    mManager->onAddToFavoriteClicked();
    QVERIFY(!frame());
    QCOMPARE(int(mManager->shownOverlays().size()), before + 3);
}

void TestHintOverlays::noLayoutCalendarText_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<bool>("calendar");
    QTest::newRow("book") << QString(kRegistryBook) << false;
    QTest::newRow("wall calendar") << kCalendar << true;
    QTest::newRow("photo calendar") << kPhotoCalendar << true;
}

void TestHintOverlays::noLayoutCalendarText()
{
    QFETCH(QString, product);
    QFETCH(bool, calendar);
    QVERIFY2(ProductManager::instance()->product(product), qPrintable(product));
    QVERIFY(openNew(product));
    QVERIFY(showHint("no layout"));
    const QString first = labelTexts(content(), "DeactiveAutoLayoutWidgetDescription").value(0);
    QCOMPARE(first.startsWith(QStringLiteral("Maximale Anzahl an Bilder erreicht.")), calendar);
}

void TestHintOverlays::changeToManualModeAfterTheHint_data()
{
    QTest::addColumn<bool>("manualHint");
    // the project went to manual mode (from the menu) while the hint was open
    QTest::addColumn<bool>("manualMeanwhile");
    QTest::newRow("manual-mode hint on") << true << false;
    QTest::newRow("manual-mode hint off") << false << false;
    QTest::newRow("manual mode already") << false << true;
}

void TestHintOverlays::changeToManualModeAfterTheHint()
{
    QFETCH(bool, manualHint);
    QFETCH(bool, manualMeanwhile);
    Project *project = openNew();
    QVERIFY(project);
    project->setAutoLayoutActive(true);
    UserDefault::setShowManualHint(manualHint);
    QVERIFY(showHint("no layout"));
    const int shown = int(mManager->shownOverlays().size());
    if (manualMeanwhile)
        project->setAutoLayoutActive(false);
    QTest::mouseClick(button<SecondaryButton>("Change to Manual Mode"), Qt::LeftButton);
    QVERIFY(waitForSlides(*mFixture->window));
    QElapsedTimer sinceClosed;
    sinceClosed.start();
    QVERIFY(!frame());
    if (manualMeanwhile) {
        QTest::qWait(500);
        QVERIFY(!project->autoLayoutActive());
        QVERIFY(!frame());
        return;
    }
    QVERIFY(project->autoLayoutActive());
    if (manualHint) {
        QTRY_VERIFY(frame());
        QCOMPARE(content()->findChild<QLabel *>("DeactiveAutoLayoutWidgetHeadline")->text(),
                 QStringLiteral("The manual mode"));
        QCOMPARE(int(mManager->shownOverlays().size()), shown + 1);
        QVERIFY(project->autoLayoutActive());
    } else {
        QTRY_VERIFY(!project->autoLayoutActive());
        QVERIFY(!frame());
    }
    QVERIFY2(sinceClosed.elapsed() >= 250, qPrintable(QString::number(sinceClosed.elapsed())));
}

void TestHintOverlays::clickBesideCloses_data()
{
    QTest::addColumn<QString>("hint");
    QTest::newRow("auto layout") << "auto layout";
    QTest::newRow("no layout") << "no layout";
    QTest::newRow("position") << "position";
}

void TestHintOverlays::clickBesideCloses()
{
    QFETCH(QString, hint);
    QVERIFY(openNew());
    QVERIFY(showHint(hint));
    QTRY_VERIFY(frame()->isOutsideClickArmed());
    QTest::mouseRelease(mFixture->window->overlayLayer(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QVERIFY(waitForSlides(*mFixture->window));
    QVERIFY(!frame());
}

void TestHintOverlays::looks_data()
{
    QTest::addColumn<QString>("hint");
    for (const char *hint : {"manual mode", "favourites", "no layout", "position", "embossing position",
                             "auto layout"})
        QTest::newRow(hint) << QString::fromLatin1(hint);
}

void TestHintOverlays::looks()
{
    QFETCH(QString, hint);
    QVERIFY(openNew());
    // The dark style and a fixed font.
    const ApplicationStyle style = ApplicationStyleLoader::instance()->style(2);
    QVERIFY(!style.styleSheet.isEmpty());
    mFixture->window->setStyleSheet(style.styleSheet);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    QApplication::setFont(font);
    QVERIFY(showHint(hint));
    QWidget *panel = content();
    // The panel as shown, scaled to fit the reference size.
    const QImage image = panel->grab()
                             .toImage()
                             .scaled(256, 256, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QString name = hint;
    name.replace(QLatin1Char(' '), QLatin1Char('_'));
    VELMORA_COMPARE_REFERENCE(image, "gui/reference/hint_" + name + ".png");
}

VELMORA_TEST_MAIN(TestHintOverlays)

#include "tst_hintoverlays.moc"
