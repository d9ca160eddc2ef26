// The photo export: the folder page (status, the folder dialog, creating a missing folder), the
// export of every used photo as stored in the project file (once each, never over an existing
// file, one runner at a time), the finished page and "Close", the folder as a photo source, and
// the controller's command around the dialog. The controller runs with a real project whose file
// holds photos written here.
#include "TestMain.h"

#include "DialogResponder.h"
#include "LogCapture.h"
#include "ProjectFileFixtures.h"
#include "RegistryFixture.h"

#include "cart/WizardNavigationToolBar.h"
#include "core/ApplicationFolders.h"
#include "gui/CheckBox.h"
#include "gui/NavigationWidget.h"
#include "gui/RedShapedProgressButton.h"
#include "gui/SaveImagesDialog.h"
#include "gui/SaveImagesOptionNavigationPage.h"
#include "gui/SaveImagesProgressNavigationPage.h"
#include "model/BackgroundImageItem.h"
#include "model/DoublePageSheet.h"
#include "model/ImageItem.h"
#include "model/Layer.h"
#include "model/MaterialCoverSheet.h"
#include "model/Product.h"
#include "util/ImageManager.h"
#include "util/ImageSaveRunner.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>

#include <functional>

using namespace velmora::test;

namespace {

// A null QString, which QString comparison treats as equal to "". The status rows use it where the
// label has to be blank.
const QString kEmptyStatus;
const QString kSelectFolder = QStringLiteral("Please select a folder using the '...' button.");

// The files of a folder, by name, with their SHA-256.
QMap<QString, QByteArray> filesOf(const QString &folder)
{
    // A QMap keeps its keys sorted, so keys() can be compared directly with a sorted list of
    // names. A folder that does not exist gives an empty map, the same as an empty folder.
    QMap<QString, QByteArray> files;
    // Hidden and System are included so that temporary files with a leading dot and links whose
    // target does not exist show up as well. Subfolders are not listed, so a test that cares about
    // them has to check for them separately.
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names)
        files.insert(name, fileSha256(QDir(folder).filePath(name)));
    return files;
}

// The raw digest, not hex text, in the same form as the values of filesOf(), so that expected maps
// built from bytes in memory compare equal to what was read from disk.
QByteArray sha256(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

// Runs steps from inside the modal loops of the code under test: every 10 ms the current step's
// condition is asked, and once it holds its action runs and the next step follows. After
// `timeoutMs` every modal window is rejected, so that a failing test never hangs.
class ModalScript : public QObject
{
public:
    // `ready` must be set because tick() calls it unconditionally, and calling an empty
    // std::function throws. `action` may be left empty for a step that just waits. Both run inside
    // the event loop of the code under test.
    struct Step
    {
        QString name;
        std::function<bool()> ready;
        std::function<void()> action;
    };

    // The clock starts here, but the first tick needs a running event loop. Create the script just
    // before the call that blocks in a modal loop. An empty step list is finished from the start,
    // so callers without any dialog to drive can use the same path.
    explicit ModalScript(QList<Step> steps, int timeoutMs = 20000) : mSteps(std::move(steps))
    {
        connect(&mTimer, &QTimer::timeout, this, [this] { tick(); });
        mTimer.start(10);
        mElapsed.start();
        mTimeoutMs = timeoutMs;
    }

    // True once the last step has been started, because the index moves on before the action runs.
    // With three steps that is mNext == 3.
    bool finished() const { return mNext >= mSteps.size(); }
    // The name of the step whose condition has not held yet, for the failure message; empty when
    // all steps have run.
    QString stuckAt() const { return finished() ? QString() : mSteps.at(mNext).name; }

private:
    // Runs from the timer, which nested event loops also serve. That is how the script gets
    // control while the test function itself is blocked in a modal call.
    void tick()
    {
        // A loop rather than a single check: steps whose conditions already hold run in the same
        // tick instead of waiting 10 ms for each one.
        while (!finished() && mSteps.at(mNext).ready()) {
            // The step is copied and the index advanced before the action runs. An action may open
            // a modal loop of its own or close the dialog being driven, and the step must already
            // count as taken by then.
            const Step step = mSteps.at(mNext++);
            if (step.action)
                step.action();
        }
        if (finished()) {
            mTimer.stop();
        } else if (mElapsed.elapsed() > mTimeoutMs) {
            // Stopped before the windows are closed, since the processEvents() call below must not
            // lead to another tick or a second round of rejecting.
            mTimer.stop();
            // Modal windows can be stacked, for example a question above the export window. Each
            // pass closes the active one and lets events run, until none is left and the blocked
            // call under test can return to report where the script got stuck.
            while (QWidget *modal = QApplication::activeModalWidget()) {
                if (auto *dialog = qobject_cast<QDialog *>(modal))
                    dialog->reject();
                else
                    modal->close();
                QCoreApplication::processEvents();
            }
        }
    }

    QList<Step> mSteps;
    // Index of the step being waited for, from 0 up to mSteps.size(), where the upper end means
    // finished.
    qsizetype mNext = 0;
    QTimer mTimer;
    QElapsedTimer mElapsed;
    int mTimeoutMs = 20000;
};

// Finds the dialog from outside when the code under test created it and the test holds no pointer.
// Hidden dialogs are passed over, so one that is closed but not yet deleted does not count as
// open. Returns null when there is none.
SaveImagesDialog *openExportDialog()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<SaveImagesDialog *>(widget); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

// Null for a null dialog and also while another page, such as the folder page, is current. Tests
// can therefore poll it to learn when the export page has been reached.
SaveImagesProgressNavigationPage *progressPageOf(const SaveImagesDialog *dialog)
{
    return dialog
               ? qobject_cast<SaveImagesProgressNavigationPage *>(dialog->navigationWidget()->currentPage())
               : nullptr;
}

} // namespace

// Every test function, and every row of a data-driven one, runs between its own init() and
// cleanup(), so it gets a new project and a new temporary folder. The helpers below signal failure
// through their return value because QVERIFY can only leave a function that returns void; callers
// have to check the result before going on.
class TestSaveImagesDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void folderDialogOpensByItself();
    void folderStatus_data();
    void folderStatus();
    void missingFolder_data();
    void missingFolder();
    void exportWritesEachUsedPhotoOnce();
    void secondExportKeepsTheFirstFiles();
    void materialCoverTextureIsLeftOut();
    void unusedPhotosGoStraightToTheEnd();
    void folderBecomesASourceOnce();
    void anotherProjectMadeActiveDuringTheExport();
    void troubledExports_data();
    void troubledExports();
    void controllerCommand_data();
    void controllerCommand();
    void englishWording_data();
    void englishWording();

private:
    // A photo stored in the active project's file; its id.
    QString storePhoto(const QByteArray &bytes);
    // An image box on the project's first sheet showing the photo.
    ImageItem *addBox(const QString &hash);
    // A photo row written straight into the project file under any id.
    bool storeRawPhoto(const QString &id, const QByteArray &bytes);
    // The dialog shown (not run), its folder dialog answered with `folder` (cancelled when empty).
    std::unique_ptr<SaveImagesDialog> showDialog(DialogResponder &responder, const QString &folder);
    // Sets the folder and presses "Next"; the progress page once it is current.
    SaveImagesProgressNavigationPage *startExport(SaveImagesDialog *dialog, const QString &folder,
                                                  bool addAsSource = false);
    // Builds a path below the temporary folder without creating anything. Tests create the folder
    // themselves where it should exist, and some use the path for a regular file or a link.
    QString exportFolder(const QString &name) const { return mDir->filePath(name); }

    std::unique_ptr<RegistryFixture> mFixture;
    std::unique_ptr<QTemporaryDir> mDir;
    // Set by init() and handed to the document manager there. cleanup() only clears the pointer
    // and does not delete the project.
    Project *mProject = nullptr;
};

void TestSaveImagesDialog::initTestCase()
{
    RegistryFixture::setUpProcess();
    RegistryFixture::manager()->setStartupFinishedForTesting(true);
    // Where the folder dialog starts.
    QVERIFY(QDir().mkpath(documentsDirectory()));
}

// Leaves an active project with at least one sheet, which addBox() depends on because it takes the
// first sheet without checking.
void TestSaveImagesDialog::init()
{
    mFixture = std::make_unique<RegistryFixture>();
    mDir = std::make_unique<QTemporaryDir>();
    mProject = RegistryFixture::newProject();
    QVERIFY(mProject);
    // A sheet is added only when the new project comes without one, so the tests do not depend on
    // what newProject() puts in.
    if (mProject->sheets().isEmpty()) {
        auto *sheet = new DoublePageSheet;
        sheet->initialize(Sheet::DoublePage, QSizeF(420, 297), QRectF(0, 0, 420, 297));
        mProject->addSheet(sheet);
    }
    QVERIFY(RegistryFixture::manager()->addDocument(mProject, false));
    RegistryFixture::manager()->setActiveProject(mProject);
    // A failed activation is caught here; otherwise the tests would run the dialog against a
    // different document or none.
    QCOMPARE(RegistryFixture::manager()->currentDocument(), mProject);
}

void TestSaveImagesDialog::cleanup()
{
    // The start hook and the write limit are static, so they outlive the test that set them. The
    // hooks capture local variables of a test function by reference and must be gone before the
    // next test starts an export. Doing it here covers failed tests too, since Qt Test calls
    // cleanup() after those as well.
    SaveImagesProgressNavigationPage::setRunnerStartHookForTesting({});
    ImageSaveRunner::setWriteLimitForTesting(-1);
    mProject = nullptr;
    mFixture.reset();
    mDir.reset();
}

// The returned id is also the base name of the exported file: tests expect `id + ".jpg"`. Storing
// alone does not make a photo part of the export; it has to be used by an item, for which addBox()
// is the short way.
QString TestSaveImagesDialog::storePhoto(const QByteArray &bytes)
{
    return mProject->imageManager()->registerImageData(bytes, DbFile::PhotoImage, QString());
}

// Adding several boxes with the same id makes one photo used several times. An empty id gives a
// box without a photo. Undo is suspended while the box is added and filled, and resumed
// afterwards.
ImageItem *TestSaveImagesDialog::addBox(const QString &hash)
{
    auto *box = new ImageItem;
    box->initialize(QPointF(10, 10), QSizeF(100, 80));
    mProject->suspendUndo();
    mProject->sheets().constFirst()->contentLayer()->addItem(box);
    box->setImageHash(hash);
    mProject->resumeUndo();
    return box;
}

// Goes around registerImageData(), which hands out the id itself, so that a row can carry an id
// such as "../x". The bytes are written as a hex blob literal, and the 30 x 20 size is fixed,
// matching the photo passed in by the caller.
bool TestSaveImagesDialog::storeRawPhoto(const QString &id, const QByteArray &bytes)
{
    RawDb db(mProject->dbFile()->fileName());
    return db.exec(QStringLiteral("insert into image (img_id, img_type, img_width, img_height, img_data) "
                                  "values ('%1', 0, 30, 20, x'%2')")
                       .arg(id, QString::fromLatin1(bytes.toHex())));
}

// Each successful call leaves two records in the responder: index 0 for the export window and
// index 1 for the folder dialog that opens by itself. Questions asked later therefore start at
// index 2. Returns null if the two answers are not used up within 10 seconds.
std::unique_ptr<SaveImagesDialog> TestSaveImagesDialog::showDialog(DialogResponder &responder,
                                                                   const QString &folder)
{
    // The export window itself is modal: the responder lets it be with a harmless key.
    responder.answer(DialogAnswer::pressKey(Qt::Key_Shift));
    responder.answer(folder.isEmpty() ? DialogAnswer::cancel() : DialogAnswer::path(folder));
    auto dialog = std::make_unique<SaveImagesDialog>(mFixture->window->centralWidget());
    // show() rather than exec(), so control comes back to the test and it can work on the pages
    // directly.
    dialog->show();
    // Waiting runs the event loop, which is what lets the folder dialog open and the responder
    // answer it. No pending answers means both windows have been dealt with.
    if (!QTest::qWaitFor([&responder] { return responder.pendingAnswers() == 0; }, 10000))
        return nullptr;
    QCoreApplication::processEvents();
    return dialog;
}

// The folder should already exist. For a missing one the dialog asks whether to create it, and
// that question needs an answer queued in the responder beforehand. Returns null when the
// animation does not end or the progress page does not appear within 5 seconds each.
SaveImagesProgressNavigationPage *TestSaveImagesDialog::startExport(SaveImagesDialog *dialog,
                                                                    const QString &folder, bool addAsSource)
{
    SaveImagesOptionNavigationPage *page = dialog->optionPage();
    // The page must have stopped moving before its button is clicked.
    if (!QTest::qWaitFor([dialog] { return !dialog->navigationWidget()->animationIsRunning(); }, 5000))
        return nullptr;
    // The field is read-only for the user, but setText() still works and sets off the same status
    // check that enables "Next".
    page->folderField()->setText(folder);
    page->sourceCheckBox()->setChecked(addAsSource);
    QTest::mouseClick(page->toolBar()->nextButton(), Qt::LeftButton);
    if (!QTest::qWaitFor([dialog] { return progressPageOf(dialog) != nullptr; }, 5000))
        return nullptr;
    return progressPageOf(dialog);
}

// Covers the state right after opening: the folder dialog appears without a click, its answer
// lands in the field, and "Next" is enabled for an existing folder.
void TestSaveImagesDialog::folderDialogOpensByItself()
{
    QVERIFY(QDir().mkpath(exportFolder("chosen")));
    DialogResponder responder;
    std::unique_ptr<SaveImagesDialog> dialog = showDialog(responder, exportFolder("chosen"));
    QVERIFY(dialog);
    QCOMPARE(dialog->size(), QSize(800, 600));
    QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
    QCOMPARE(responder.records().size(), 2);
    // Index 0 is the export window itself, answered with the Shift key.
    const DialogRecord folderDialog = responder.records().at(1);
    QCOMPARE(folderDialog.kind, QStringLiteral("QFileDialog"));
    QCOMPARE(folderDialog.title, QStringLiteral("Choose album"));
    // For a file dialog the recorded text is compared with the start folder. Both sides go through
    // QDir so that a trailing slash or a different separator makes no difference.
    QCOMPARE(QDir(folderDialog.text).absolutePath(), QDir(documentsDirectory()).absolutePath());
    QCOMPARE(responder.unexpectedCount(), 0);

    SaveImagesOptionNavigationPage *page = dialog->optionPage();
    QCOMPARE(QDir(page->folderField()->text()).absolutePath(), QDir(exportFolder("chosen")).absolutePath());
    QVERIFY(page->folderField()->isReadOnly());
    QVERIFY(page->toolBar()->nextButton()->isEnabled());
    QCOMPARE(page->toolBar()->nextButton()->text(), QStringLiteral("Next"));
    QVERIFY(!page->sourceCheckBox()->isChecked());
    QCOMPARE(page->sourceCheckBox()->text(), QStringLiteral("Add images as source after export"));
    QCOMPARE(page->statusLabel()->objectName(), QStringLiteral("saveImagesStatusLabel"));

    // Cancelling the dialog changes nothing.
    responder.answer(DialogAnswer::cancel());
    QTest::mousePress(page->chooseButton(), Qt::LeftButton);
    QTest::mouseRelease(page->chooseButton(), Qt::LeftButton);
    QTRY_COMPARE(responder.pendingAnswers(), 0);
    // The path chosen earlier has to survive a cancelled second folder dialog; an empty result
    // must not overwrite the field.
    QCOMPARE(QDir(page->folderField()->text()).absolutePath(), QDir(exportFolder("chosen")).absolutePath());
}

void TestSaveImagesDialog::folderStatus_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("next");

    // "@" stands for the test's folder.
    QTest::newRow("empty") << "" << kSelectFolder << false;
    QTest::newRow("blanks") << "   " << kSelectFolder << false;
    QTest::newRow("relative") << "relative/dir"
                              << "Please enter a valid folder path." << false;
    QTest::newRow("existing folder") << "@/folder" << kEmptyStatus << true;
    QTest::newRow("existing folder, blanks around") << "  @/folder  " << kEmptyStatus << true;
    // A missing absolute path is accepted at this stage with no message. The question about
    // creating it follows when "Next" is pressed, which missingFolder() covers.
    QTest::newRow("missing path") << "@/not/there" << kEmptyStatus << true;
    // An existing path that is a regular file is refused right away, unlike a missing path, since
    // no folder can be created under that name.
    QTest::newRow("existing file") << "@/file"
                                   << "The selected path is not a folder." << false;
}

void TestSaveImagesDialog::folderStatus()
{
    QFETCH(QString, field);
    QFETCH(QString, status);
    QFETCH(bool, next);

    QVERIFY(QDir().mkpath(exportFolder("folder")));
    QVERIFY(writeWholeFile(exportFolder("file"), "x"));
    DialogResponder responder;
    std::unique_ptr<SaveImagesDialog> dialog = showDialog(responder, QString());
    QVERIFY(dialog);
    SaveImagesOptionNavigationPage *page = dialog->optionPage();
    // The folder dialog was cancelled, so the field is still empty and the page starts with the
    // prompt and "Next" disabled.
    QCOMPARE(page->statusLabel()->text(), kSelectFolder);
    QVERIFY(!page->toolBar()->nextButton()->isEnabled());

    // The status is compared directly after setText() with no wait, so the page has to update it
    // synchronously. For the row "@/folder" the text becomes the temporary folder's path followed
    // by "/folder".
    page->folderField()->setText(QString(field).replace(QLatin1Char('@'), mDir->path()));
    QCOMPARE(page->statusLabel()->text(), status);
    QCOMPARE(page->toolBar()->nextButton()->isEnabled(), next);
}

void TestSaveImagesDialog::missingFolder_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("created");

    // "missing/deeper" has two levels that do not exist, so a "Yes" has to create the parent as
    // well. "file/below" lies under a regular file, where creating a folder must fail even though
    // the user agreed.
    QTest::newRow("no") << "missing/deeper"
                        << "No" << false;
    QTest::newRow("yes, with its parents") << "missing/deeper"
                                           << "Yes" << true;
    QTest::newRow("yes, under a regular file") << "file/below"
                                               << "Yes" << false;
}

void TestSaveImagesDialog::missingFolder()
{
    QFETCH(QString, folder);
    QFETCH(QString, answer);
    QFETCH(bool, created);

    QVERIFY(writeWholeFile(exportFolder("file"), "x"));
    // One used photo, so that the successful row has exactly one file to find in the new folder.
    addBox(storePhoto(pngBytes(QSize(30, 20), Qt::red)));
    const QString path = exportFolder(folder);
    DialogResponder responder;
    std::unique_ptr<SaveImagesDialog> dialog = showDialog(responder, QString());
    QVERIFY(dialog);
    SaveImagesOptionNavigationPage *page = dialog->optionPage();
    page->folderField()->setText(path);
    QVERIFY(page->toolBar()->nextButton()->isEnabled());

    // Answers are queued before the click because the question is modal and would otherwise block
    // the click. For the path under a file a second answer is needed for the error message that
    // follows the question.
    responder.answer(DialogAnswer::button(answer));
    const bool underFile = folder.startsWith(QLatin1String("file/"));
    if (underFile)
        responder.answer(DialogAnswer::button(QMessageBox::Ok));
    QTest::mouseClick(page->toolBar()->nextButton(), Qt::LeftButton);
    QTRY_COMPARE(responder.pendingAnswers(), 0);
    // Records 0 and 1 belong to showDialog(), so the question about the folder is the third one.
    const DialogRecord question = responder.records().at(2);
    QCOMPARE(question.title, QStringLiteral("Export project photos"));
    QCOMPARE(question.text,
             QStringLiteral("The folder \"%1\" does not exist. Would you like to create it?").arg(path));
    QCOMPARE(question.buttons, (QStringList{"Yes", "No"}));
    QCOMPARE(question.defaultButton, QStringLiteral("Yes"));
    if (underFile) {
        const DialogRecord error = responder.lastRecord();
        QCOMPARE(error.title, QStringLiteral("Error"));
        QCOMPARE(error.text,
                 QStringLiteral("The folder could not be created. Please choose a different location."));
        QCOMPARE(error.icon, QMessageBox::Critical);
    }
    QCOMPARE(responder.unexpectedCount(), 0);

    // Checked on disk and not just through the dialog: "No" and the failed creation must both
    // leave no folder behind.
    QCOMPARE(QFileInfo(path).isDir(), created);
    if (created) {
        // After "Yes" no second click on "Next" is needed; the dialog moves on to the export by
        // itself.
        QTRY_VERIFY(progressPageOf(dialog.get()));
        QTRY_VERIFY(progressPageOf(dialog.get())->isFinished());
        QCOMPARE(filesOf(path).size(), 1);
    } else {
        // A short wait gives a wrongly started page change time to show up. The dialog must then
        // still be on the folder page, with no progress page added, so the user can pick another
        // location.
        QTest::qWait(50);
        QCOMPARE(dialog->navigationWidget()->currentPage(), page);
        QCOMPARE(dialog->navigationWidget()->count(), 1);
    }
}

void TestSaveImagesDialog::exportWritesEachUsedPhotoOnce()
{
    // Three different photos in five boxes: one is used three times, the others once. The export
    // has to count photos, not boxes, which gives a total of 3. One photo is a PNG, to show that
    // the bytes are copied and not converted.
    const QByteArray shared = jpegBytes(QSize(40, 30), Qt::blue);
    const QByteArray png = pngBytes(QSize(30, 20), Qt::red);
    const QByteArray jpeg = jpegBytes(QSize(30, 20), Qt::green);
    const QString sharedId = storePhoto(shared);
    const QString pngId = storePhoto(png);
    const QString jpegId = storePhoto(jpeg);
    for (int i = 0; i < 3; ++i)
        addBox(sharedId);
    addBox(pngId);
    addBox(jpegId);

    // The order of starts and deliveries: a start only after the previous photo arrived.
    QStringList course;
    // The hook and the progress signal write into the same list. Its order then shows whether a
    // second save was started before the first one had been counted.
    SaveImagesProgressNavigationPage::setRunnerStartHookForTesting(
        [&course](const ImageSavePayload &payload) { course << QStringLiteral("start ") + payload.imageId; });
    DialogResponder responder;
    std::unique_ptr<SaveImagesDialog> dialog = showDialog(responder, QString());
    QVERIFY(dialog);
    const QString folder = exportFolder("out");
    QVERIFY(QDir().mkpath(folder));
    QList<int> values;
    QImage emptyCover;
    SaveImagesProgressNavigationPage *page = nullptr;
    {
        // These steps repeat startExport() by hand because the page is needed directly after the
        // click: the empty cover must be read and the progress signal connected before the test
        // waits on the event loop and the first photo is counted.
        SaveImagesOptionNavigationPage *options = dialog->optionPage();
        QTRY_VERIFY(!dialog->navigationWidget()->animationIsRunning());
        options->folderField()->setText(folder);
        QTest::mouseClick(options->toolBar()->nextButton(), Qt::LeftButton);
        page = progressPageOf(dialog.get());
        QVERIFY(page);
        emptyCover = page->previewLabel()->pixmap().toImage();
        QVERIFY(!emptyCover.isNull());
        connect(page->progressBar(), &QProgressBar::valueChanged, this, [&course, &values](int value) {
            values << value;
            course << QStringLiteral("done %1").arg(value);
        });
    }
    // The maximum is the number of different photos, 3, and not the number of boxes, 5.
    QCOMPARE(page->progressBar()->maximum(), 3);
    QCOMPARE(page->progressBar()->value(), 0);
    QVERIFY(!page->progressBar()->isTextVisible());
    // "Next" has turned into "Close" on this page and stays disabled while photos are still being
    // saved.
    QVERIFY(!page->toolBar()->nextButton()->isEnabled());
    QCOMPARE(page->toolBar()->nextButton()->text(), QStringLiteral("Close"));
    QTRY_VERIFY_WITH_TIMEOUT(page->isFinished(), 10000);

    // The ids come from storePhoto() and their order is not known in advance. The export goes
    // through them in ascending order, so sorting them gives the expected sequence: start the
    // smallest, count 1, start the next, count 2, and so on.
    QStringList ids{sharedId, pngId, jpegId};
    std::sort(ids.begin(), ids.end());
    QCOMPARE(course, (QStringList{"start " + ids[0], "done 1", "start " + ids[1], "done 2", "start " + ids[2],
                                  "done 3"}));
    // Comparing whole maps proves three things at once: no photo is left out, no extra file
    // exists, and each file has the stored bytes. The PNG also gets the ending .jpg while its
    // content stays PNG.
    QCOMPARE(filesOf(folder), (QMap<QString, QByteArray>{{sharedId + ".jpg", sha256(shared)},
                                                         {pngId + ".jpg", sha256(png)},
                                                         {jpegId + ".jpg", sha256(jpeg)}}));
    QCOMPARE(page->progressBar()->value(), 3);
    QVERIFY(page->toolBar()->nextButton()->isEnabled());
    // The label is looked up in the page the stack shows now, so this also proves that the stack
    // has switched to the finished page.
    const auto *finished = page->stack()->currentWidget()->findChild<QLabel *>();
    QVERIFY(finished);
    QCOMPARE(finished->text(), QStringLiteral("The Export is finished!"));
    // The preview shows a photo of the export (within 300 x 300), no longer the empty cover.
    QTRY_VERIFY(page->previewLabel()->pixmap().toImage() != emptyCover);
    QVERIFY(page->previewLabel()->pixmap().width() <= 300 && page->previewLabel()->pixmap().height() <= 300);
    // No folder was linked without the check box.
    QVERIFY(mProject->albums().isEmpty());

    // "Close" accepts the dialog.
    QSignalSpy accepted(dialog.get(), &QDialog::accepted);
    QTest::mouseClick(page->toolBar()->nextButton(), Qt::LeftButton);
    QCOMPARE(accepted.size(), 1);
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
}

// Exports to the same folder twice, with one more photo the second time. The existing file must be
// left alone and the new one added next to it.
void TestSaveImagesDialog::secondExportKeepsTheFirstFiles()
{
    const QString first = storePhoto(jpegBytes(QSize(30, 20), Qt::red));
    addBox(first);
    const QString folder = exportFolder("twice");
    QVERIFY(QDir().mkpath(folder));
    {
        DialogResponder responder;
        std::unique_ptr<SaveImagesDialog> dialog = showDialog(responder, QString());
        QVERIFY(dialog);
        SaveImagesProgressNavigationPage *page = startExport(dialog.get(), folder);
        QVERIFY(page);
        QTRY_VERIFY(page->isFinished());
    }
    const QString path = QDir(folder).filePath(first + ".jpg");
    // Marked so that a rewrite would show.
    const QDateTime old = QDateTime::currentDateTime().addDays(-3);
    {
        // setFileTime() needs an open file, and ReadWrite opens it without truncating. The block
        // closes the file before the second export looks at it.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    const QByteArray firstSum = fileSha256(path);
    const QString second = storePhoto(pngBytes(QSize(30, 20), Qt::blue));
    addBox(second);

    DialogResponder responder;
    std::unique_ptr<SaveImagesDialog> dialog = showDialog(responder, QString());
    QVERIFY(dialog);
    SaveImagesProgressNavigationPage *page = startExport(dialog.get(), folder);
    QVERIFY(page);
    QTRY_VERIFY(page->isFinished());
    // The photo that is already there counts as done as well, so the bar reaches 2 although just
    // one file is new.
    QCOMPARE(page->progressBar()->value(), 2);
    // Compared in whole seconds because file systems differ in how finely they store times. The
    // checksum alone would not be enough: rewriting the same bytes would leave it unchanged, but
    // not the date.
    QCOMPARE(QFileInfo(path).lastModified().toSecsSinceEpoch(), old.toSecsSinceEpoch());
    QCOMPARE(fileSha256(path), firstSum);
    QStringList names{first + ".jpg", second + ".jpg"};
    names.sort();
    QCOMPARE(filesOf(folder).keys(), names);
}

// A photo used as background on the material cover sheet is not exported, while a background on an
// inside sheet is. The project made in init() has no such cover, so the test builds its own.
void TestSaveImagesDialog::materialCoverTextureIsLeftOut()
{
    Product *material = nullptr;
    for (Product *product : ProductManager::instance()->products()) {
        if (product->productType() == Product::ProductType::MaterialCoverBook) {
            material = product;
            break;
        }
    }
    // Without a product of this type in the catalogue the test fails here instead of passing
    // without having checked anything.
    QVERIFY(material);
    QString error;
    auto *book = Project::createEmpty(material, true, error);
    QVERIFY2(book, qPrintable(error));
    auto *cover = new MaterialCoverSheet;
    cover->initializeCover(QSizeF(430, 310), QRectF(10, 10, 410, 290), 5.0);
    book->addSheet(cover);
    auto *inside = new DoublePageSheet;
    inside->initialize(Sheet::DoublePage, QSizeF(420, 297), QRectF(0, 0, 420, 297));
    book->addSheet(inside);
    QVERIFY(RegistryFixture::manager()->addDocument(book, false));
    // The dialog is not given a project, so the new book has to be the active one before it opens.
    // Otherwise the photos of the project from init() would be exported.
    RegistryFixture::manager()->setActiveProject(book);

    const QString texture = book->imageManager()->registerImageData(jpegBytes(QSize(40, 40), Qt::gray),
                                                                    DbFile::PhotoImage, QString());
    const QString photo = book->imageManager()->registerImageData(jpegBytes(QSize(30, 20), Qt::red),
                                                                  DbFile::PhotoImage, QString());
    const QString background = book->imageManager()->registerImageData(pngBytes(QSize(30, 20), Qt::blue),
                                                                       DbFile::PhotoImage, QString());
    BackgroundImageItem *coverBackground = cover->backgroundImageItem(DataTypes::FullPage);
    QVERIFY(coverBackground);
    BackgroundImageItem *insideBackground = inside->backgroundImageItem(DataTypes::LeftPage);
    QVERIFY(insideBackground);
    // The three uses differ only in where they sit: texture on the cover's background, background
    // on the left inside page, photo in a box. Only the last two may end up in the export.
    book->suspendUndo();
    coverBackground->setImageHash(texture);
    insideBackground->setImageHash(background);
    auto *box = new ImageItem;
    box->initialize(QPointF(10, 10), QSizeF(100, 80));
    inside->contentLayer()->addItem(box);
    box->setImageHash(photo);
    book->resumeUndo();

    QStringList expected{photo, background};
    expected.sort();
    // Checks the selection on its own first, so a failure here can be told apart from one in
    // writing the files. The result is expected without the texture and in ascending order.
    QCOMPARE(SaveImagesProgressNavigationPage::exportedImageHashes(book), expected);

    DialogResponder responder;
    std::unique_ptr<SaveImagesDialog> dialog = showDialog(responder, QString());
    QVERIFY(dialog);
    const QString folder = exportFolder("material");
    QVERIFY(QDir().mkpath(folder));
    SaveImagesProgressNavigationPage *page = startExport(dialog.get(), folder);
    QVERIFY(page);
    QTRY_VERIFY(page->isFinished());
    QStringList names;
    for (const QString &id : std::as_const(expected))
        names << id + ".jpg";
    QCOMPARE(filesOf(folder).keys(), names);
}

// Two photos are stored but no item shows them, and the one box has no photo. Nothing is left to
// export, so the page has to finish without starting a save.
void TestSaveImagesDialog::unusedPhotosGoStraightToTheEnd()
{
    storePhoto(jpegBytes(QSize(30, 20), Qt::red));
    storePhoto(pngBytes(QSize(30, 20), Qt::red));
    addBox(QString());
    int starts = 0;
    SaveImagesProgressNavigationPage::setRunnerStartHookForTesting(
        [&starts](const ImageSavePayload &) { ++starts; });
    DialogResponder responder;
    std::unique_ptr<SaveImagesDialog> dialog = showDialog(responder, QString());
    QVERIFY(dialog);
    const QString folder = exportFolder("unused");
    QVERIFY(QDir().mkpath(folder));
    SaveImagesProgressNavigationPage *page = startExport(dialog.get(), folder);
    QVERIFY(page);
    // Checked without waiting: with no photo to save there is no delivery that could finish the
    // page later. "Close" must be enabled too, or the user could not leave this page with it.
    QVERIFY(page->isFinished());
    QVERIFY(page->toolBar()->nextButton()->isEnabled());
    QCOMPARE(page->progressBar()->maximum(), 0);
    QCOMPARE(starts, 0);
    QVERIFY(filesOf(folder).isEmpty());
}

// Four photos are saved one after another, but the folder may be linked just once for the whole
// export and not once per photo.
void TestSaveImagesDialog::folderBecomesASourceOnce()
{
    for (const QColor colour : {Qt::red, Qt::green, Qt::blue, Qt::yellow})
        addBox(storePhoto(jpegBytes(QSize(30, 20), colour)));
    // The test compares against this count instead of assuming that a new project starts without
    // sources.
    const int before = int(mProject->albums().size());
    DialogResponder responder;
    std::unique_ptr<SaveImagesDialog> dialog = showDialog(responder, QString());
    QVERIFY(dialog);
    const QString folder = exportFolder("source");
    QVERIFY(QDir().mkpath(folder));
    SaveImagesProgressNavigationPage *page = startExport(dialog.get(), folder, true);
    QVERIFY(page);
    QTRY_VERIFY(page->isFinished());
    QCOMPARE(filesOf(folder).size(), 4);
    const QList<AlbumLink> albums = mProject->albums();
    QCOMPARE(albums.size(), before + 1);
    int linked = 0;
    // Each comparison adds 1 or 0. The link must carry the folder path exactly as it was entered
    // and be of the local type.
    for (const AlbumLink &album : albums)
        linked += album.key == folder && album.type == AlbumLink::Local;
    QCOMPARE(linked, 1);
    // The new source is part of the project, so the project must count as changed and offer to be
    // saved.
    QVERIFY(mProject->isModified());
}

// A file opened from outside while the export runs makes another project the active one: the
// export goes on with the photos of its own project and links the folder to it.
void TestSaveImagesDialog::anotherProjectMadeActiveDuringTheExport()
{
    QMap<QString, QByteArray> expected;
    for (const QColor colour : {Qt::red, Qt::green, Qt::blue, Qt::yellow}) {
        const QByteArray bytes = jpegBytes(QSize(30, 20), colour);
        const QString id = storePhoto(bytes);
        addBox(id);
        expected.insert(id + ".jpg", sha256(bytes));
    }
    Project *other = RegistryFixture::newProject();
    QVERIFY(other);
    QVERIFY(RegistryFixture::manager()->addDocument(other, false));
    // The first project is made active again after adding the other one, so that the dialog opens
    // for it.
    RegistryFixture::manager()->setActiveProject(mProject);
    const int otherAlbums = int(other->albums().size());
    int starts = 0;
    SaveImagesProgressNavigationPage::setRunnerStartHookForTesting(
        [&starts, other](const ImageSavePayload &) {
            // The switch happens when the second of four saves starts. One photo has been handled
            // by then, and the others follow while a different project is active.
            if (++starts == 2)
                RegistryFixture::manager()->setActiveProject(other);
        });
    DialogResponder responder;
    std::unique_ptr<SaveImagesDialog> dialog = showDialog(responder, QString());
    QVERIFY(dialog);
    const QString folder = exportFolder("switched");
    QVERIFY(QDir().mkpath(folder));
    SaveImagesProgressNavigationPage *page = startExport(dialog.get(), folder, true);
    QVERIFY(page);
    QTRY_VERIFY(page->isFinished());
    // Confirms that the switch really took place and that the export did not switch back. Without
    // this the checks below would prove nothing.
    QCOMPARE(RegistryFixture::manager()->currentDocument(), other);
    QCOMPARE(filesOf(folder), expected);
    int linked = 0;
    for (const AlbumLink &album : mProject->albums())
        linked += album.key == folder;
    QCOMPARE(linked, 1);
    // The other project must not have received the folder link, even though it was the active one
    // when the export ended.
    QCOMPARE(int(other->albums().size()), otherAlbums);
}

void TestSaveImagesDialog::troubledExports_data()
{
    QTest::addColumn<QString>("trouble");

    QTest::newRow("photo bytes missing from the file") << "unreadable";
    QTest::newRow("image ids that are no hashes") << "ids";
    QTest::newRow("folder is a link to another folder") << "link";
    QTest::newRow("a link named as a photo, pointing outside") << "dangling";
    QTest::newRow("disk full") << "full";
    QTest::newRow("folder removed during the export") << "removed";
}

// The basic setup is two good photos and an empty target folder, with both files expected. Each
// kind of trouble changes that setup and adjusts the expected total and files. In every case the
// export has to reach its end and let the user close the dialog.
void TestSaveImagesDialog::troubledExports()
{
    QFETCH(QString, trouble);

    const QByteArray good = jpegBytes(QSize(30, 20), Qt::red);
    const QString goodId = storePhoto(good);
    addBox(goodId);
    const QByteArray other = pngBytes(QSize(30, 20), Qt::blue);
    const QString otherId = storePhoto(other);
    addBox(otherId);
    const QString outside = exportFolder("outside");
    QVERIFY(QDir().mkpath(outside));
    QString folder = exportFolder("target");
    QVERIFY(QDir().mkpath(folder));
    // Where the files are looked for. It differs from the chosen folder only in the "link" case,
    // where the files arrive in the folder the link points to.
    QString filesFolder = folder;
    int expectedTotal = 2;
    QMap<QString, QByteArray> expected{{goodId + ".jpg", sha256(good)}, {otherId + ".jpg", sha256(other)}};

    if (trouble == QLatin1String("unreadable")) {
        // An id in the form of 32 hex digits for which no photo was stored. The box still counts,
        // making a total of 3, but no file can come of it.
        addBox(QStringLiteral("0123456789abcdef0123456789abcdef"));
        expectedTotal = 3;
    } else if (trouble == QLatin1String("ids")) {
        // Used directly as file names, these ids would leave the chosen folder or need a
        // subfolder: "../x" would lead to the folder above and "a/b" to a folder "a". Both are
        // counted, giving 2 + 2 = 4, but must not be written.
        for (const QString &id : {QStringLiteral("../x"), QStringLiteral("a/b")}) {
            QVERIFY(storeRawPhoto(id, good));
            addBox(id);
        }
        expectedTotal = 4;
    } else if (trouble == QLatin1String("link")) {
        filesFolder = outside;
        folder = exportFolder("link");
        QVERIFY(QFile::link(outside, folder));
    } else if (trouble == QLatin1String("dangling")) {
        // The name of the first photo is taken by a link whose target does not exist. A check that
        // follows the link would find nothing there, and writing through it would create
        // planted.jpg in the other folder.
        QVERIFY(QFile::link(QDir(outside).filePath("planted.jpg"), QDir(folder).filePath(goodId + ".jpg")));
        expected.remove(goodId + ".jpg");
    } else if (trouble == QLatin1String("full")) {
        // Nothing fits beyond 100 bytes.
        ImageSaveRunner::setWriteLimitForTesting(100);
        expected.clear();
    }

    DialogResponder responder;
    std::unique_ptr<SaveImagesDialog> dialog = showDialog(responder, QString());
    QVERIFY(dialog);
    bool removed = false;
    if (trouble == QLatin1String("removed")) {
        // Gone once the first photo has been written.
        SaveImagesProgressNavigationPage::setRunnerStartHookForTesting(
            [&removed, folder](const ImageSavePayload &) {
                // QDir::count() includes "." and "..", so an empty folder counts 2 and anything
                // above that means a file has arrived.
                if (!removed && QDir(folder).count() > 2)
                    removed = QDir(folder).removeRecursively();
            });
    }
    // Created before the export starts, so that messages from the very first save are captured.
    LogCapture log;
    SaveImagesProgressNavigationPage *page = startExport(dialog.get(), folder);
    QVERIFY(page);
    QTRY_VERIFY_WITH_TIMEOUT(page->isFinished(), 10000);
    QCOMPARE(page->progressBar()->maximum(), expectedTotal);
    // Skipped and failed photos move the bar forward like saved ones. If they did not, the page
    // would wait for a count it can never reach.
    QCOMPARE(page->progressBar()->value(), expectedTotal);
    QVERIFY(page->toolBar()->nextButton()->isEnabled());
    // Photos that were not written are reported; skipped ones (unreadable, no hash, an existing
    // name) are not.
    const int failed = trouble == QLatin1String("full") ? 2 : trouble == QLatin1String("removed") ? 1 : 0;
    if (failed > 0)
        QCOMPARE(page->finishedText(),
                 QStringLiteral("%1 of %2 photos could not be exported.").arg(failed).arg(expectedTotal));
    else
        QVERIFY2(!page->finishedText().contains(QStringLiteral("could not")),
                 qPrintable(page->finishedText()));

    if (trouble == QLatin1String("removed")) {
        QVERIFY(removed);
        // The second save must not bring the folder back by creating it again.
        QVERIFY(!QFileInfo::exists(folder));
    } else if (trouble == QLatin1String("dangling")) {
        // The link is left as it was, and nothing was written where it points.
        QVERIFY(QFileInfo(QDir(folder).filePath(goodId + ".jpg")).isSymLink());
        QVERIFY(!QFileInfo::exists(QDir(outside).filePath("planted.jpg")));
        QMap<QString, QByteArray> files = filesOf(folder);
        // The planted link is listed under the first photo's name, because filesOf() includes such
        // links. It is taken out here, which leaves the one file the export really wrote.
        files.remove(goodId + ".jpg");
        QCOMPARE(files, expected);
    } else {
        // No partial or temporary file is left.
        QCOMPARE(filesOf(filesFolder), expected);
    }
    if (trouble == QLatin1String("ids")) {
        // Nothing beside the chosen folder, nothing below it.
        QVERIFY(filesOf(mDir->path()).isEmpty());
        QVERIFY(!QFileInfo::exists(QDir(folder).filePath("a")));
    }
    if (trouble == QLatin1String("full"))
        QVERIFY(log.contains(QStringLiteral("ImageSaveRunner::afterRun - can not write")));
}

void TestSaveImagesDialog::controllerCommand_data()
{
    QTest::addColumn<QString>("project");

    QTest::newRow("no active project") << "none";
    QTest::newRow("no stored photo") << "empty";
    QTest::newRow("photos") << "photos";
}

// Runs the command as the program does, with the dialog in its own modal loop. The test function
// is blocked meanwhile, so the responder answers the message boxes and the script works on the
// export dialog.
void TestSaveImagesDialog::controllerCommand()
{
    QFETCH(QString, project);

    DocumentManager *controller = RegistryFixture::manager();
    const QString folder = exportFolder("command");
    QString photoId;
    if (project == QLatin1String("none")) {
        controller->setActiveProject(nullptr);
        QVERIFY(!controller->activeProject());
    } else if (project == QLatin1String("photos")) {
        photoId = storePhoto(jpegBytes(QSize(30, 20), Qt::red));
        addBox(photoId);
    }
    // Cleared after the preparations, so that only what the command itself records is compared
    // below.
    RegistryFixture::events().clear();

    DialogResponder responder;
    // A QPointer turns null when the dialog is destroyed. That is how the test can tell afterwards
    // that the command deleted it and did not merely close it.
    QPointer<SaveImagesDialog> seen;
    // Recorded while the dialog is open, since it no longer exists when the result is checked.
    QWidget *parentAtShow = nullptr;
    QList<ModalScript::Step> steps;
    if (project == QLatin1String("empty")) {
        responder.answer(DialogAnswer::button(QMessageBox::Ok));
    } else if (project == QLatin1String("photos")) {
        responder.answer(DialogAnswer::pressKey(Qt::Key_Shift));
        // The folder dialog gets an existing folder first. The script then replaces it in the
        // field with "command", which does not exist yet, so the question about creating it is
        // part of this run too.
        responder.answer(DialogAnswer::path(mDir->path()));
        steps << ModalScript::Step{"dialog shown",
                                   [&] { return openExportDialog() && responder.pendingAnswers() == 0; },
                                   [&] {
                                       seen = openExportDialog();
                                       parentAtShow = seen->parentWidget();
                                       seen->optionPage()->folderField()->setText(folder);
                                   }}
              << ModalScript::Step{
                     "option page settled", [&] { return !seen->navigationWidget()->animationIsRunning(); },
                     [&] {
                         // Queued just before the click that leads to the question. Queued
                         // earlier, it would keep the pending count above 0 and the first step
                         // would never become ready.
                         responder.answer(DialogAnswer::button(QStringLiteral("Yes")));
                         QTest::mouseClick(seen->optionPage()->toolBar()->nextButton(), Qt::LeftButton);
                     }}
              << ModalScript::Step{"export finished",
                                   [&] {
                                       SaveImagesProgressNavigationPage *page = progressPageOf(seen);
                                       return page && page->isFinished();
                                   },
                                   [&] {
                                       QTest::mouseClick(progressPageOf(seen)->toolBar()->nextButton(),
                                                         Qt::LeftButton);
                                   }};
    }
    // Must exist before the command is called, because the call below returns only after the
    // dialog has been closed. Without steps the script is finished at once, as for the first two
    // rows.
    ModalScript script(steps);
    controller->onExportImages();

    QVERIFY2(script.finished(), qPrintable(script.stuckAt()));
    // The event is expected in all three rows, so it is recorded even when there is no project or
    // nothing to export.
    QCOMPARE(RegistryFixture::events(),
             QStringList{QStringLiteral("%1/ExportImages/").arg(int(AnalyticsCategory::Project))});
    QCOMPARE(responder.unexpectedCount(), 0);
    QCOMPARE(responder.pendingAnswers(), 0);
    if (project == QLatin1String("none")) {
        // Without an active project the command ends silently: no message and no dialog.
        QVERIFY(responder.records().isEmpty());
    } else if (project == QLatin1String("empty")) {
        QCOMPARE(responder.records().size(), 1);
        QCOMPARE(responder.lastRecord().title, QStringLiteral("No Images"));
        QCOMPARE(responder.lastRecord().text,
                 QStringLiteral("Your Project does not contain any images to export!"));
    } else {
        QCOMPARE(parentAtShow, mFixture->window->centralWidget());
        // Closed, then destroyed with its pages.
        QVERIFY(!seen);
        QVERIFY(!openExportDialog());
        QCOMPARE(filesOf(folder).keys(), QStringList{photoId + ".jpg"});
    }
}

void TestSaveImagesDialog::englishWording_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("english");

    QTest::newRow("description") << "SaveImagesOptionNavigationPage" << "export project photos description"
                                 << "Collect all images used in this project as copies in a folder.\n"
                                    "You can use that folder together with your project on another computer.\n"
                                    "The photos will still be available in their original location after saving.\n\n"
                                    "ATTENTION: Only images used in the project will be exported!";
    QTest::newRow("check box") << "SaveImagesOptionNavigationPage" << "Add images as source after export"
                               << "Use exported photos as a source for my project";
    QTest::newRow("finished") << "SaveImagesProgressNavigationPage" << "The Export is finished!"
                              << "Photo export complete!";
}

// Looks up the texts in the compiled English translation. The keys must match the source texts in
// the code exactly, so changing one there without the translation makes a row fail.
void TestSaveImagesDialog::englishWording()
{
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(QString, english);

    // The translator is loaded but not installed, so the other tests keep seeing the source texts
    // they compare with. translate() returns an empty string for an unknown key, which fails the
    // comparison.
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(":/translations/Orvane_en.qm")));
    QCOMPARE(translator.translate(context.toLatin1().constData(), source.toUtf8().constData()), english);
}

VELMORA_TEST_MAIN(TestSaveImagesDialog)
#include "tst_saveimagesdialog.moc"
