// What an image box hands to another: the content record filled from boxes with and without a
// photo, project and usable photo size, copies that own their correction; the text a text box
// hands over; the placeholder name list.
#include "TestMain.h"

#include "model/ImageEffects/GreyscaleEffect.h"
#include "model/ImageEffects/ImageCorrectionEffect.h"
#include "model/ImageItem.h"
#include "model/ImageItemContent.h"
#include "model/Layer.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "model/TextItem.h"
#include "util/DummyImageList.h"
#include "util/ImageManager.h"

#include <memory>

namespace {

// A project with a file (so that it has an image manager) and one page.
struct Tree
{
    // The result of createFile() is kept in a field instead of being checked here, so a test can
    // stop with QVERIFY(t.fileCreated) before it relies on the project's image manager, as
    // fromBox() does.
    Tree()
    {
        QString error;
        fileCreated = project.createFile(error);
        project.connectToRoot();
        sheet = new Sheet;
        sheet->initialize(Sheet::FirstPage, QSizeF(210, 297), QRectF(3, 3, 204, 291));
        project.addSheet(sheet);
    }
    // The item gets its geometry before it joins the content layer, and undo is suspended only
    // around the insertion. Callers use the returned pointer while the Tree lives and do not
    // delete it.
    template <class T> T *add(const QSizeF &size)
    {
        auto *item = new T;
        item->initialize(QPointF(0, 0), size);
        project.suspendUndo();
        sheet->contentLayer()->addItem(item);
        project.resumeUndo();
        return item;
    }

    Project project;
    bool fileCreated = false;
    Sheet *sheet = nullptr;
};

// A box with a photo, an external edit of it, a correction and one effect.
void fill(ImageItem *box, const QString &hash, const QString &external)
{
    // Passed to the box as a raw pointer further down and not deleted here. The brightness is set
    // after initDefaults() so that the defaults cannot replace it; 12 is the value the tests look
    // for later.
    auto *correction = new ImageCorrectionEffect;
    correction->initDefaults();
    correction->setBrightness(12);
    ImageEffectContainer effects;
    auto *grey = new GreyscaleEffect;
    grey->initDefaults();
    effects.addEffect(grey);
    Project *project = box->project();
    // A box outside any project has none to suspend, which is the case for the loose box in
    // fromBox(). The resume below sits under the same condition, so the two calls stay paired.
    if (project)
        project->suspendUndo();
    box->setImageHash(hash);
    box->setExternalImageHash(external);
    box->setImageUniqueId(QStringLiteral("unique"));
    box->setImageCorrectionEffect(correction);
    box->setImageEffects(effects);
    if (project)
        project->resumeUndo();
}

// Gives -1 when the record has no correction or one of another type, since dynamic_cast yields
// null in both cases. That cannot be mistaken for the 12 set by fill().
double brightnessOf(const ImageItemContent &content)
{
    auto *correction = dynamic_cast<ImageCorrectionEffect *>(content.correctionEffect.get());
    return correction ? correction->brightness() : -1;
}

} // namespace

// Qt Test runs the private slots in the order declared. A slot ending in _data is not a test
// itself: it supplies the rows for the slot of the same name.
class TestImageItemContent : public QObject
{
    Q_OBJECT

private slots:
    void emptyRecord();
    void fromBox_data();
    void fromBox();
    void copiesOwnTheirCorrection();
    void textBoxContent_data();
    void textBoxContent();
    void placeholderNames();
};

void TestImageItemContent::emptyRecord()
{
    const ImageItemContent content;
    QVERIFY(content.imageHash.isEmpty());
    QVERIFY(content.externalImageHash.isEmpty());
    QVERIFY(content.imageUniqueId.isEmpty());
    QVERIFY(!content.correctionEffect);
    QVERIFY(content.effects.effects().isEmpty());
    // Without any size the ratio is a neutral 1.0, not 0.
    QCOMPARE(content.aspectRatio, 1.0);
    QVERIFY(!content.imageSize.isValid());
    // A null box gives the empty record.
    QCOMPARE(ImageItemContent(nullptr).aspectRatio, 1.0);
}

// Values in each row must follow the column order and types exactly, and fromBox() fetches them by
// the same names.
void TestImageItemContent::fromBox_data()
{
    QTest::addColumn<QSizeF>("frame");
    QTest::addColumn<bool>("withPhoto");
    QTest::addColumn<bool>("inProject");
    // The manager handed in: false for none (the box's own is used, when it has one).
    QTest::addColumn<bool>("givenManager");
    QTest::addColumn<QSize>("storedSize");
    QTest::addColumn<QSize>("externalSize");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QSize>("size");

    // Plays two parts: as an input size it means "cache nothing for this hash", as an expected
    // size it is the invalid QSize of a record whose photo size is unknown.
    const QSize none(-1, -1);
    // With no photo the ratio comes from the frame: 100 / 50 = 2.0.
    QTest::newRow("empty, 100 x 50") << QSizeF(100, 50) << false << true << false << none << none << 2.0
                                     << none;
    // A frame with a zero side has no usable ratio, so this row and the next expect 1.0 instead of
    // a division by zero.
    QTest::newRow("empty, no size") << QSizeF(0, 0) << false << true << false << none << none << 1.0 << none;
    QTest::newRow("empty, 50 x 0") << QSizeF(50, 0) << false << true << false << none << none << 1.0 << none;
    // The size 400 x 100 is cached, but there is no manager to ask for it. The ratio is then 1.0,
    // not the frame's 2.0.
    QTest::newRow("photo, no project")
        << QSizeF(100, 50) << true << false << false << QSize(400, 100) << none << 1.0 << none;
    QTest::newRow("photo, its project's manager")
        << QSizeF(100, 50) << true << true << false << QSize(400, 100) << none << 4.0 << QSize(400, 100);
    QTest::newRow("photo, no project, manager given")
        << QSizeF(100, 50) << true << false << true << QSize(300, 200) << none << 1.5 << QSize(300, 200);
    // The stored photo decides: 400 / 100 = 4.0, where the external edit would give 0.25.
    QTest::newRow("external edit of another size")
        << QSizeF(100, 50) << true << true << false << QSize(400, 100) << QSize(100, 400) << 4.0
        << QSize(400, 100);
    // QSize(0, 0) counts as valid in Qt, so it is cached and comes back as the image size, while
    // the ratio falls back to 1.0.
    QTest::newRow("manager reports 0 x 0")
        << QSizeF(100, 50) << true << true << false << QSize(0, 0) << none << 1.0 << QSize(0, 0);
    // Only the external edit has a cached size here. It does not stand in for the missing one: the
    // ratio stays 1.0, not 0.25.
    QTest::newRow("manager does not know the photo")
        << QSizeF(100, 50) << true << true << false << none << QSize(100, 400) << 1.0 << none;
}

void TestImageItemContent::fromBox()
{
    QFETCH(QSizeF, frame);
    QFETCH(bool, withPhoto);
    QFETCH(bool, inProject);
    QFETCH(bool, givenManager);
    QFETCH(QSize, storedSize);
    QFETCH(QSize, externalSize);
    QFETCH(double, ratio);
    QFETCH(QSize, size);

    Tree t;
    QVERIFY(t.fileCreated);
    // Hashes of this row only, so that the process-wide size cache holds nothing of other rows.
    const QString tag = QString::fromLatin1(QTest::currentDataTag());
    const QString hash = QStringLiteral("stored ") + tag;
    const QString external = externalSize.isValid() ? QStringLiteral("external ") + tag : QString();
    if (storedSize.isValid())
        ImageManager::cacheImageSize(hash, storedSize);
    if (externalSize.isValid())
        ImageManager::cacheImageSize(external, externalSize);

    // Owns the box only when it is outside the project; box is a plain alias in either case. The
    // QCOMPARE and QVERIFY macros return early on failure, and the box is still freed then.
    std::unique_ptr<ImageItem> loose;
    ImageItem *box = nullptr;
    if (inProject) {
        box = t.add<ImageItem>(frame);
    } else {
        loose = std::make_unique<ImageItem>();
        loose->initialize(QPointF(0, 0), frame);
        box = loose.get();
    }
    // Comes after the box has been placed, so that fill() finds the project and can suspend its
    // undo.
    if (withPhoto)
        fill(box, hash, external);

    const ImageItemContent content(box, givenManager ? t.project.imageManager() : nullptr);
    QCOMPARE(content.aspectRatio, ratio);
    QCOMPARE(content.imageSize, size);
    if (!withPhoto) {
        QVERIFY(content.imageHash.isEmpty());
        QVERIFY(content.imageUniqueId.isEmpty());
        QVERIFY(!content.correctionEffect);
        QVERIFY(content.effects.effects().isEmpty());
        return;
    }
    QCOMPARE(content.imageHash, hash);
    QCOMPARE(content.externalImageHash, external);
    QCOMPARE(content.imageUniqueId, QStringLiteral("unique"));
    QVERIFY(content.correctionEffect);
    // A different pointer with the same brightness shows a clone, not a shared object. The effect
    // list is checked likewise below.
    QVERIFY(content.correctionEffect.get() != box->imageCorrectionEffect());
    QCOMPARE(brightnessOf(content), 12.0);
    QCOMPARE(content.effects.effects().size(), 1);
    QVERIFY(content.effects.effects().constFirst() != box->imageEffects().effects().constFirst());
    QCOMPARE(content.effects.effects().constFirst()->className(), QStringLiteral("GreyscaleEffect"));
}

void TestImageItemContent::copiesOwnTheirCorrection()
{
    Tree t;
    auto *box = t.add<ImageItem>(QSizeF(100, 50));
    fill(box, QStringLiteral("copied photo"), QString());
    // On the heap so that it can be destroyed while the copies are still in use.
    auto original = std::make_unique<ImageItemContent>(box);
    QVERIFY(original->correctionEffect);

    ImageItemContent copy(*original);
    ImageItemContent assigned;
    assigned = *original;
    const ImageEffect *originalCorrection = original->correctionEffect.get();
    QVERIFY(copy.correctionEffect.get() != originalCorrection);
    QVERIFY(assigned.correctionEffect.get() != originalCorrection);
    QVERIFY(assigned.correctionEffect.get() != copy.correctionEffect.get());
    // From here originalCorrection dangles and must not be used. The loop below reads the copies
    // only now, so a correction shared with the original would already be gone.
    original.reset();
    for (const ImageItemContent *record : {&copy, &assigned}) {
        QCOMPARE(record->imageHash, QStringLiteral("copied photo"));
        QCOMPARE(brightnessOf(*record), 12.0);
        QCOMPARE(record->effects.effects().size(), 1);
    }
    // Assigning a record without correction drops the copy's own.
    assigned = ImageItemContent();
    QVERIFY(!assigned.correctionEffect);
    // A copy of itself keeps its correction.
    const ImageItemContent &self = copy;
    // An assignment that dropped the old correction before cloning the source would lose it here,
    // as both are the same object.
    copy = self;
    QCOMPARE(brightnessOf(copy), 12.0);

    // A receiving box makes its own clone again.
    auto *other = t.add<ImageItem>(QSizeF(50, 50));
    t.project.suspendUndo();
    other->assignImage(copy);
    t.project.resumeUndo();
    QVERIFY(other->imageCorrectionEffect());
    QVERIFY(other->imageCorrectionEffect() != copy.correctionEffect.get());
}

void TestImageItemContent::textBoxContent_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<bool>("expectText");
    QTest::newRow("empty box") << QString() << false;
    QTest::newRow("box with text") << QStringLiteral("<p>Hello <b>there</b></p>") << true;
}

void TestImageItemContent::textBoxContent()
{
    QFETCH(QString, html);
    QFETCH(bool, expectText);
    Tree t;
    auto *text = t.add<TextItem>(QSizeF(60, 20));
    t.project.suspendUndo();
    if (!html.isEmpty())
        text->setHtmlString(html);
    t.project.resumeUndo();
    QCOMPARE(text->hasContent(), expectText);
    // The leading :: is needed because this slot has the same name and hides the free function.
    // The expected text is what the box itself returns, not the row's html, so the box may store
    // the markup in another form.
    QCOMPARE(::textBoxContent(text), expectText ? text->htmlString() : QString());
    // Guards against both sides above being equal but empty: the word must appear exactly when
    // text was set.
    QVERIFY(::textBoxContent(text).contains(QStringLiteral("there")) == expectText);
    QCOMPARE(::textBoxContent(nullptr), QString());
}

void TestImageItemContent::placeholderNames()
{
    // Switched off in this build: always empty, the position never moves.
    DummyImageList off;
    QVERIFY(off.names().isEmpty());
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(off.next(), QString());
        QCOMPARE(off.index(), -1);
    }

    DummyImageList list;
    list.setNamesForTesting({QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third")});
    // Setting names does not select one; the position stays at -1 until the first next().
    QCOMPARE(list.index(), -1);
    const QStringList expected{QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third"),
                               QStringLiteral("first"), QStringLiteral("second")};
    // index() is the position of the name just handed out. With three names the fourth call wraps
    // round to 0, and the fifth gives 1.
    const QList<int> positions{0, 1, 2, 0, 1};
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(list.next(), expected.at(i));
        QCOMPARE(list.index(), positions.at(i));
    }
    // Every sheet has a list of its own, empty in this build.
    Sheet sheet;
    QCOMPARE(sheet.dummyImageList().next(), QString());
}

// The moc include that follows is required because the Q_OBJECT class is declared in a .cpp file.
VELMORA_TEST_MAIN(TestImageItemContent)
#include "tst_imageitemcontent.moc"
