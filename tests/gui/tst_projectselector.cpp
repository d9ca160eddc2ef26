// The project selector with the real controller and projects opened through its registry: what it
// shows for none, one and several projects, the hover swap of badge and close button, names of
// equal titles, elision, choosing and closing projects, its placement in a host, the badge's
// picture and bad titles; and the modal message box answered by button and key.
#include "DialogResponder.h"
#include "ReferenceImage.h"
#include "RegistryFixture.h"
#include "TestMain.h"

#include "gui/ComboBox.h"
#include "gui/GuiHelpers.h"
#include "gui/ProjectCountIndicator.h"
#include "gui/ProjectLabel.h"
#include "gui/ProjectSelector.h"
#include "gui/SvgImageButton.h"

#include <QApplication>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <memory>

using namespace velmora::test;

namespace {

// A project file titled `title` in a folder of its own below the projects folder.
QString savedInFolder(const QString &folder, const QString &title)
{
    // The folder is what lets two projects share one title: the file is named after the title
    // alone, so folders "a" and "b" can both hold Same.velmora.
    const QString dir = QDir(RegistryFixture::projectsFolder()).filePath(folder);
    QDir().mkpath(dir);
    const QString path = QDir(dir).filePath(title + QStringLiteral(".velmora"));
    // A file left by an earlier run would still be on this path. The result is ignored, since
    // there is usually nothing to remove.
    QFile::remove(path);
    // The project lives just long enough to be written. Callers get the path and open the file as
    // a project of its own.
    std::unique_ptr<Project> project(RegistryFixture::newProject(title));
    QString error;
    // Gives a null string when no project could be made or the save failed; the error text is
    // dropped, so the caller notices through the failed opening.
    return project && project->saveAs(path, error) ? path : QString();
}

// Sends the event straight to the widget instead of moving the mouse pointer. sendEvent() returns
// after delivery, so the new state can be checked on the next line.
void hover(QWidget *widget, bool inside)
{
    if (inside) {
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), widget->mapToGlobal(QPointF(1, 1)));
        QCoreApplication::sendEvent(widget, &enter);
    } else {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(widget, &leave);
    }
}

} // namespace

class TestProjectSelector : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void shownForOpenProjects_data();
    void shownForOpenProjects();
    void equalTitlesAndDecorations();
    void entriesElidedUntilActivation();
    void chooseAndClose();
    void placementInHost();
    void badgePicture();
    void badTitles();

    void messageBox_data();
    void messageBox();
    void messageBoxWithoutFittingButtons();
    void messageBoxWhoseParentGoes();

private:
    // Asked from the manager at each call, as every test runs with a fresh fixture and a kept
    // pointer would outlive its selector.
    ProjectSelector *selector() const { return RegistryFixture::manager()->projectSelector(); }
    bool openNew(int count);

    std::unique_ptr<RegistryFixture> mFixture;
};

void TestProjectSelector::initTestCase()
{
    RegistryFixture::setUpProcess();
}

void TestProjectSelector::init()
{
    // Qt Test calls this before each test function and each data row, so projects opened by one
    // row are not counted in the next.
    mFixture = std::make_unique<RegistryFixture>();
}

void TestProjectSelector::cleanup()
{
    // Runs after a failed check too, so a test that stops half way still gives up its fixture.
    mFixture.reset();
}

// Opens projects titled "Book 0", "Book 1" and so on; the numbers start again at 0 with each call.
// A count of 0 succeeds without opening anything, and the first refusal ends the loop with the
// earlier projects still open.
bool TestProjectSelector::openNew(int count)
{
    for (int i = 0; i < count; ++i) {
        if (!RegistryFixture::manager()->addDocument(RegistryFixture::newProject(QStringLiteral("Book %1").arg(i)),
                                                     false))
            return false;
    }
    return true;
}

void TestProjectSelector::shownForOpenProjects_data()
{
    QTest::addColumn<int>("projects");
    QTest::addColumn<bool>("hovered");
    QTest::addColumn<bool>("label");
    QTest::addColumn<bool>("combo");
    QTest::addColumn<bool>("badge");
    QTest::addColumn<bool>("closeButton");
    // The rows hold one rule: the label stands for exactly one project and the combo box for
    // several; hovering shows the close button if there is a project, and takes the badge away.
    QTest::newRow("none") << 0 << false << false << false << false << false;
    QTest::newRow("one") << 1 << false << true << false << false << false;
    QTest::newRow("one, hovered") << 1 << true << true << false << false << true;
    QTest::newRow("three") << 3 << false << false << true << true << false;
    QTest::newRow("three, hovered") << 3 << true << false << true << false << true;
}

void TestProjectSelector::shownForOpenProjects()
{
    QFETCH(int, projects);
    QFETCH(bool, hovered);
    QFETCH(bool, label);
    QFETCH(bool, combo);
    QFETCH(bool, badge);
    QFETCH(bool, closeButton);
    QVERIFY(openNew(projects));
    ProjectSelector *s = selector();
    QVERIFY(s);
    // isVisible() asks whether the selector is really on screen, with its parents. The parts below
    // are asked with isHidden(), which looks at their own show or hide state.
    QCOMPARE(s->isVisible(), projects > 0);
    QCOMPARE(s->comboBox()->count(), projects);
    if (projects == 0)
        QVERIFY(s->label()->text().isEmpty());
    if (projects == 1)
        QCOMPARE(s->label()->text(), QStringLiteral("Book 0"));
    if (hovered)
        hover(s, true);
    QCOMPARE(!s->label()->isHidden(), label);
    QCOMPARE(!s->comboBox()->isHidden(), combo);
    QCOMPARE(!s->countIndicator()->isHidden(), badge);
    QCOMPARE(!s->closeButton()->isHidden(), closeButton);
    if (hovered) {
        // Leaving brings the badge back (with several projects) and hides the button.
        hover(s, false);
        QVERIFY(s->closeButton()->isHidden());
        QCOMPARE(!s->countIndicator()->isHidden(), projects >= 2);
    }
}

void TestProjectSelector::equalTitlesAndDecorations()
{
    DocumentManager *manager = RegistryFixture::manager();
    // Equal titles need two files, as the path is what tells the entries apart.
    const QString first = savedInFolder(QStringLiteral("a"), QStringLiteral("Same"));
    const QString second = savedInFolder(QStringLiteral("b"), QStringLiteral("Same"));
    QVERIFY(manager->openDocument(first));
    QVERIFY(manager->openDocument(second));
    // The third project has a title of its own and no file, so its entry must stay without an
    // addition in brackets.
    QVERIFY(openNew(1));
    ProjectSelector *s = selector();
    QCOMPARE(s->comboBox()->count(), 3);
    QCOMPARE(s->comboBox()->itemText(0), QStringLiteral("Same (%1)").arg(first));
    QCOMPARE(s->comboBox()->itemText(1), QStringLiteral("Same (%1)").arg(second));
    QCOMPARE(s->comboBox()->itemText(2), QStringLiteral("Book 0"));
    // The tool tip is the active project's file; a new project has none yet.
    QVERIFY(s->comboBox()->toolTip().isEmpty());
    // Index 0 is the project from folder "a"; making it active must change both the tool tip and
    // the current entry.
    manager->onActiveateProject(0);
    QCOMPARE(s->comboBox()->toolTip(), first);
    QCOMPARE(s->comboBox()->currentIndex(), 0);

    Project *newProject = manager->projects().at(2);
    // The star is looked for after the activation below, which brings the entries up to date.
    // displayName() must give the same text as the entry.
    newProject->setModified(true);
    manager->onActiveateProject(2);
    QCOMPARE(s->comboBox()->itemText(2), QStringLiteral("Book 0 *"));
    QCOMPARE(s->displayName(newProject), QStringLiteral("Book 0 *"));
    newProject->setModified(false);
}

void TestProjectSelector::entriesElidedUntilActivation()
{
    DocumentManager *manager = RegistryFixture::manager();
    // A second project is needed for the combo box to be in use; the long title then gets index 1.
    QVERIFY(openNew(1));
    ProjectSelector *s = selector();
    // Twelve times 18 characters, less the last space, make 215 characters, far wider than the
    // combo box.
    const QString longTitle = QStringLiteral("A very long title ").repeated(12).trimmed();
    QString added;
    // Read when the entry is added, before the new project becomes the active one.
    const QMetaObject::Connection connection = connect(manager, &DocumentManager::projectAdded, this, [&] {
        // Slots of one signal run in the order they were connected, so this late one sees the
        // entry that earlier ones have added at the end.
        added = s->comboBox()->itemText(s->comboBox()->count() - 1);
    });
    QVERIFY(manager->addDocument(RegistryFixture::newProject(longTitle), false));
    // The lambda holds references to locals of this test, so it must not stay connected after
    // them.
    disconnect(connection);
    const QFontMetrics metrics(s->comboBox()->font());
    QVERIFY(added.contains(QChar(0x2026)));
    // The text must leave 30 pixels of the width free: in a combo box 200 wide it may take up 170
    // at most.
    QVERIFY(metrics.horizontalAdvance(added) <= s->comboBox()->width() - 30);
    // After the change of the active project every entry has its full name.
    QCOMPARE(s->comboBox()->itemText(1), longTitle);

    // A renamed project's entry is elided again.
    Project *project = manager->projects().at(1);
    // The title is changed directly and the signal sent by hand, so the entry's update is tested
    // through projectNameChanged alone.
    project->setTitle(longTitle + QStringLiteral(" renamed"));
    emit manager->projectNameChanged(project);
    const QString renamed = s->comboBox()->itemText(1);
    QVERIFY(renamed.contains(QChar(0x2026)));
    // The end of the name survives, so the ellipsis stands inside the text and not at its end.
    QVERIFY(renamed.endsWith(QStringLiteral("renamed")));
    QVERIFY(metrics.horizontalAdvance(renamed) <= s->comboBox()->width() - 30);
}

void TestProjectSelector::chooseAndClose()
{
    DocumentManager *manager = RegistryFixture::manager();
    QVERIFY(openNew(3));
    ProjectSelector *s = selector();
    // A copy taken before anything is closed, in the order of the combo box entries.
    const QList<Project *> projects = manager->projects();
    // activated() is what a user's choice emits; setCurrentIndex() would not emit it. Emitting it
    // does not move the current index either, so index 2 below has to come back from the manager's
    // change of the active project.
    emit s->comboBox()->activated(2);
    QCOMPARE(manager->activeProject(), projects.at(2));
    QCOMPARE(s->comboBox()->currentIndex(), 2);
    emit s->comboBox()->activated(0);
    QCOMPARE(manager->activeProject(), projects.at(0));

    // The close button closes the active project; its entry goes, the state follows.
    s->closeButton()->click();
    // "Book 0" was active and is gone, which moves "Book 1" to index 0.
    QCOMPARE(manager->projects().size(), 2);
    QCOMPARE(s->comboBox()->count(), 2);
    QCOMPARE(s->comboBox()->itemText(0), QStringLiteral("Book 1"));
    // Which project becomes active after a closing is left open here; the combo box just has to
    // agree with the manager.
    QCOMPARE(s->comboBox()->currentIndex(), int(manager->projects().indexOf(manager->activeProject())));
    QVERIFY(!s->countIndicator()->isHidden());
    s->closeButton()->click();
    // From two projects to one the selector changes its form: combo box and badge go, and the
    // label takes over the title.
    QCOMPARE(manager->projects().size(), 1);
    QVERIFY(s->comboBox()->isHidden());
    QVERIFY(s->countIndicator()->isHidden());
    QCOMPARE(s->label()->text(), manager->activeProject()->title());
}

void TestProjectSelector::placementInHost()
{
    QVERIFY(openNew(1));
    ProjectSelector *s = selector();
    // Remembered because the hosts below are local: a widget deletes its children, and the
    // selector would go with its host.
    QWidget *home = s->parentWidget();
    auto host = std::make_unique<QWidget>();
    host->resize(1000, 35);
    host->show();
    s->setHostWidget(host.get());
    // The label's width is taken from the selector and the other positions are worked out from it,
    // so the test does not depend on the font.
    const int w = s->label()->width();
    // With a label 100 wide the selector is 122 by 35 and starts at x = 450. The label itself is
    // centred in the host; the 22 pixels for gap and button stick out to its right.
    QCOMPARE(s->size(), QSize(18 + w + 4, 35));
    QCOMPARE(s->pos(), QPoint((1000 - w) / 2, 0));
    // One project: no badge, the button in the middle of the height.
    QCOMPARE(s->closeButton()->pos(), QPoint(s->width() - 18, 35 / 2 - 9));
    QCOMPARE(s->label()->pos(), QPoint(0, (35 - s->label()->height()) / 2));

    host->resize(800, 40);
    // Work that the resize has posted is delivered before the new place is read.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(s->pos(), QPoint((800 - w) / 2, 0));
    QCOMPARE(s->height(), 40);

    // A new host: the old one's resizing moves nothing; the same host again changes nothing.
    QWidget other;
    other.resize(600, 30);
    other.show();
    s->setHostWidget(&other);
    const QRect placed = s->geometry();
    QCOMPARE(placed.topLeft(), QPoint((600 - w) / 2, 0));
    // If the old host were still watched, this size would show at once: the selector's height
    // would turn from 30 to 20.
    host->resize(300, 20);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(s->geometry(), placed);
    s->setHostWidget(&other);
    QCOMPARE(s->geometry(), placed);
    QCOMPARE(s->parentWidget(), &other);

    // Back where the controller keeps it before the local hosts go.
    s->setHostWidget(home);
    host.reset();
    // The selector must have survived the deletion of its former host.
    QVERIFY(selector());
}

void TestProjectSelector::badgePicture()
{
    QVERIFY(openNew(3));
    ProjectCountIndicator *badge = selector()->countIndicator();
    // A fixed pixel format keeps the comparison independent of the one grab() happens to deliver.
    const QImage picture = badge->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The size counts device pixels, so this also holds the test to a pixel ratio of 1; at a ratio
    // of 2 the picture would be 32 by 32.
    QCOMPARE(picture.size(), QSize(16, 16));
    const ReferenceComparison result = compareWithReference(picture, QStringLiteral("gui/reference/project_count_3.png"));
    QVERIFY2(result.matches, qPrintable(result.message));
    // The accent colour at the rim, white strokes of the digit inside.
    QCOMPARE(picture.pixelColor(8, 2).rgb(), QColor(0xFF, 0x60, 0x14).rgb());
    bool white = false;
    // Searches the inner block, x from 5 to 10 and y from 4 to 11, and stops at the first hit. The
    // limit of 240 allows for smoothed edges, while the accent colour has a lightness of about 137
    // and cannot pass.
    for (int y = 4; y < 12 && !white; ++y) {
        for (int x = 5; x < 11 && !white; ++x)
            white = picture.pixelColor(x, y).lightness() > 240;
    }
    QVERIFY(white);
}

void TestProjectSelector::badTitles()
{
    DocumentManager *manager = RegistryFixture::manager();
    QString huge = QStringLiteral("x").repeated(10000);
    // The line break, the line separator and the right-to-left mark sit in the middle of the 10000
    // characters.
    huge.insert(5000, QStringLiteral("\nsecond line\u2028\u200F"));
    QVERIFY(manager->addDocument(RegistryFixture::newProject(huge), false));
    ProjectSelector *s = selector();
    const QString shown = s->label()->text();
    QVERIFY(!shown.contains(QLatin1Char('\n')));
    QVERIFY(!shown.contains(QChar::LineSeparator));
    // The label keeps the same 30 pixels free as the combo box entries do.
    QVERIFY(QFontMetrics(s->label()->font()).horizontalAdvance(shown) <= s->label()->width() - 30);
    // A temporary project has no file path: no tool tip.
    QVERIFY(s->comboBox()->toolTip().isEmpty());

    // A hundred open projects: the badge reads 100 and nothing else moves.
    QVERIFY(openNew(99));
    QCOMPARE(manager->projects().size(), 100);
    const QRect badge = s->countIndicator()->geometry();
    // repaint() draws at once, so a badge that grew with its three digits would show in the next
    // comparison.
    s->countIndicator()->repaint();
    QCOMPARE(s->countIndicator()->geometry(), badge);
    QVERIFY(!s->countIndicator()->isHidden());

    // Without a host it is hidden and watches nothing.
    QWidget *home = s->parentWidget();
    s->setHostWidget(nullptr);
    QVERIFY(s->isHidden());
    // A widget without a parent is a window of its own; in that case it must not appear on the
    // desktop.
    QVERIFY(!s->isWindow() || !s->isVisible());
    s->setHostWidget(home);
}

void TestProjectSelector::messageBox_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("result");
    // The first number is the index into the answers of messageBox(), the second the value of the
    // standard button: 0x4000 is Yes and 0x10000 is No. Return picks the default button, No here,
    // and Escape must come to No as well.
    QTest::newRow("Yes clicked") << 0 << 0x4000;
    QTest::newRow("No clicked") << 1 << 0x10000;
    QTest::newRow("Return") << 2 << 0x10000;
    QTest::newRow("Escape") << 3 << 0x10000;
}

void TestProjectSelector::messageBox()
{
    QFETCH(int, answer);
    QFETCH(int, result);
    const DialogAnswer answers[] = {DialogAnswer::button(QMessageBox::Yes), DialogAnswer::button(QMessageBox::No),
                                    DialogAnswer::pressKey(Qt::Key_Return), DialogAnswer::escape()};
    DialogResponder responder;
    // The answer has to be waiting before the box opens, because showMessageBox() does not return
    // until the box is closed.
    responder.answer(answers[answer]);
    const int chosen = showMessageBox(mFixture->window.get(), QStringLiteral("Remove album"),
                                      QStringLiteral("Remove the album from your favourites?"),
                                      QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    QCOMPARE(chosen, result);
    QCOMPARE(responder.unexpectedCount(), 0);
    // The box is gone by now, so its title, text and buttons are read from the record taken while
    // it was open.
    const DialogRecord record = responder.lastRecord();
    QCOMPARE(record.kind, QStringLiteral("QMessageBox"));
    QCOMPARE(record.title, QStringLiteral("Remove album"));
    QCOMPARE(record.text, QStringLiteral("Remove the album from your favourites?"));
    QCOMPARE(record.icon, QMessageBox::NoIcon);
    QCOMPARE(record.buttons.size(), 2);
    // The closed box must be deleted, not just hidden, or boxes would pile up under the window.
    QCOMPARE(mFixture->window->findChildren<QMessageBox *>().size(), 0);
}

void TestProjectSelector::messageBoxWithoutFittingButtons()
{
    DialogResponder responder;
    // Two boxes follow, and the answers are used in this order: Ok for the first, Cancel for the
    // second.
    responder.answer(DialogAnswer::button(QMessageBox::Ok));
    responder.answer(DialogAnswer::button(QMessageBox::Cancel));
    // Asked for no buttons at all, the box must still offer one, Ok, or nobody could answer it.
    QCOMPARE(showMessageBox(nullptr, QStringLiteral("Note"), QStringLiteral("Text"), QMessageBox::NoButton,
                            QMessageBox::NoButton),
             int(QMessageBox::Ok));
    QCOMPARE(responder.records().at(0).buttons.size(), 1);
    // The default, Yes, is not among the buttons shown. The box must open all the same and return
    // the button that was pressed.
    QCOMPARE(showMessageBox(nullptr, QStringLiteral("Note"), QStringLiteral("Text"),
                            QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Yes),
             int(QMessageBox::Cancel));
    QCOMPARE(responder.unexpectedCount(), 0);
}

void TestProjectSelector::messageBoxWhoseParentGoes()
{
    // Held by a plain pointer because the timer deletes it; an owner on the stack would delete it
    // a second time.
    auto *parent = new QWidget;
    parent->show();
    QPointer<QWidget> guard(parent);
    // The parent is deleted while the box is open; the box goes with it.
    QTimer::singleShot(50, [parent] { delete parent; });
    const int chosen = showMessageBox(parent, QStringLiteral("Gone"), QStringLiteral("Text"),
                                      QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    // Nobody answered, so the result is no button, and not the default Yes.
    QCOMPARE(chosen, int(QMessageBox::NoButton));
    QVERIFY(guard.isNull());
}

VELMORA_TEST_MAIN(TestProjectSelector)
#include "tst_projectselector.moc"
