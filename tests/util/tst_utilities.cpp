// Text, number, unit, identifier, thread-number, drawing and dialog helpers.
#include "TestMain.h"

#include "util/DisplayRatio.h"
#include "util/Utilities.h"

#include <QAbstractButton>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <limits>
#include <vector>

// Qt Test runs the slots in the order they are declared here. The two thread-number tests depend
// on that order, so new tests that start threads belong below them.
class TestUtilities : public QObject
{
    Q_OBJECT
private slots:
    // runs first, before any worker has asked
    void threadNumbersFollowFirstCalls();
    // Runs after numbers 1 to 3 have been given out, so it checks that numbers differ and does not
    // expect particular values.
    void threadNumbersAreNeverShared();

    void angleNormalisation_data();
    void angleNormalisation();
    void roundUpToMultiple_data();
    void roundUpToMultiple();
    void units_data();
    void units();
    void unitSuffixes_data();
    void unitSuffixes();
    void colons_data();
    void colons();
    void uniqueNames_data();
    void uniqueNames();
    void colorHex_data();
    void colorHex();
    void hiDpiFileNames_data();
    void hiDpiFileNames();
    void uniqueIdForms();
    void geometry();

    void loadPixmapAtNormalRatio();
    void loadPixmapInHighDpiChild();
    void loadPixmapHighDpiChild(); // runs only inside the child process
    void gradientFromImageRow();
    void painterScale();

    void askWithButtons_data();
    void askWithButtons();
};

// The first worker to ask gets 1 even though it asks before the GUI thread does.
void TestUtilities::threadNumbersFollowFirstCalls()
{
    // -1 is no thread number, so a worker that never stored its result shows up in the
    // comparisons.
    int first = -1, second = -1, third = -1, firstAgain = -1;
    QThread *a = QThread::create([&] {
        first = currentThreadNumber();
        firstAgain = currentThreadNumber();
    });
    a->start();
    // Waiting for each worker before starting the next makes the order of first calls certain, and
    // makes it safe to read the variables that the lambda fills by reference.
    a->wait();
    // The GUI thread asks only now, after a worker has received 1, and still gets 0: that number
    // is kept for it and does not depend on who asks first.
    QCOMPARE(currentThreadNumber(), 0);
    QThread *b = QThread::create([&] { second = currentThreadNumber(); });
    b->start();
    b->wait();
    QThread *c = QThread::create([&] { third = currentThreadNumber(); });
    c->start();
    c->wait();
    QCOMPARE(first, 1);
    QCOMPARE(firstAgain, 1);
    QCOMPARE(second, 2);
    QCOMPARE(third, 3);
    // Asking again after three workers must not change the GUI thread's number.
    QCOMPARE(currentThreadNumber(), 0);
    // QThread::create() leaves ownership with the caller, and a QThread may be deleted only once
    // it has finished.
    delete a;
    delete b;
    delete c;
}

// Makes eight threads ask for their first number at nearly the same moment, so that two of them
// receiving the same number would show up as a smaller set.
void TestUtilities::threadNumbersAreNeverShared()
{
    constexpr int kThreads = 8;
    std::vector<int> numbers(kThreads, -1);
    // Starts at the number of threads. Each one counts it down and spins until it reaches zero, so
    // it must match the number of threads really started or the loop never ends.
    std::atomic<int> waiting{kThreads};
    std::vector<QThread *> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.push_back(QThread::create([&, i] {
            // start together
            --waiting;
            while (waiting.load() > 0)
                QThread::yieldCurrentThread();
            // Each worker writes only its own element and the vector is not resized meanwhile, so
            // no lock is needed.
            numbers[size_t(i)] = currentThreadNumber();
        }));
    }
    for (QThread *t : threads)
        t->start();
    for (QThread *t : threads) {
        t->wait();
        delete t;
    }
    QSet<int> distinct(numbers.begin(), numbers.end());
    QCOMPARE(distinct.size(), kThreads);
    // 0 belongs to the GUI thread and must not go to a worker.
    QVERIFY(!distinct.contains(0));
}

// The expected results are whole degrees from 0 to 359: round first, then wrap. 359.6 rounds to
// 360 and becomes 0, -0.6 rounds to -1 and becomes 359, and -450 plus two full turns is 270. NaN
// gives 0.
void TestUtilities::angleNormalisation_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("expected");
    QTest::newRow("725") << 725.0 << 5.0;
    QTest::newRow("-90") << -90.0 << 270.0;
    QTest::newRow("359.6") << 359.6 << 0.0;
    QTest::newRow("-0.4") << -0.4 << 0.0;
    QTest::newRow("-0.6") << -0.6 << 359.0;
    QTest::newRow("-450") << -450.0 << 270.0;
    QTest::newRow("720") << 720.0 << 0.0;
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << 0.0;
}

// For degrees neither direction scales the value; both only normalise it, so one expected value
// serves both calls. QCOMPARE allows doubles a relative tolerance, which shrinks to nothing when
// the expected value is 0.
void TestUtilities::angleNormalisation()
{
    QFETCH(double, value);
    QFETCH(double, expected);
    QCOMPARE(millimetersToUnit(DisplayUnitDegree, value), expected);
    QCOMPARE(unitToMillimeters(DisplayUnitDegree, value), expected);
}

void TestUtilities::roundUpToMultiple_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("step");
    QTest::addColumn<double>("expected");
    QTest::newRow("up") << 12.3 << 0.5 << 12.5;
    QTest::newRow("negative keeps sign") << -12.3 << 0.5 << -12.5;
    QTest::newRow("exact multiple") << 12.5 << 0.5 << 12.5;
    QTest::newRow("zero") << 0.0 << 0.5 << 0.0;
    QTest::newRow("zero step") << 3.0 << 0.0 << 3.0;
    QTest::newRow("quotient too large") << 1e300 << 0.5 << 1e300;
    QTest::newRow("tiny step overflows") << 3.0 << 1e-300 << 3.0;
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << 0.5
                              << std::numeric_limits<double>::infinity();
}

void TestUtilities::roundUpToMultiple()
{
    QFETCH(double, value);
    QFETCH(double, step);
    QFETCH(double, expected);
    // The leading :: is needed because the test slot of the same name hides the free function
    // inside this class. The same holds for gradientFromImageRow and askWithButtons below.
    QCOMPARE(::roundUpToMultiple(value, step), expected);
}

// Unit codes are passed as plain integers. A code without a known unit leaves the number as it is,
// so 3.0 under code 7 or -1 stays 3.0 both ways.
void TestUtilities::units_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<double>("millimeters");
    QTest::addColumn<double>("inUnit");
    QTest::newRow("mm") << 0 << 12.0 << 12.0;
    QTest::newRow("cm") << 1 << 25.0 << 2.5;
    QTest::newRow("m") << 2 << 1500.0 << 1.5;
    QTest::newRow("in") << 3 << 25.4 << 1.0;
    QTest::newRow("unknown unit 7") << 7 << 3.0 << 3.0;
    QTest::newRow("unknown unit -1") << -1 << 3.0 << 3.0;
}

void TestUtilities::units()
{
    QFETCH(int, unit);
    QFETCH(double, millimeters);
    QFETCH(double, inUnit);
    QCOMPARE(millimetersToUnit(unit, millimeters), inUnit);
    // Checks the way back from the same row, so the two conversions have to stay inverse to each
    // other: 25 mm is 2.5 cm and 2.5 cm is 25 mm.
    QCOMPARE(unitToMillimeters(unit, inUnit), millimeters);
}

// An unknown code gets the millimetre suffix, which agrees with units(), where such a value passes
// through as millimetres. Each suffix includes its leading space, so it can be appended straight
// to a number.
void TestUtilities::unitSuffixes_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("mm") << 0 << " mm";
    QTest::newRow("cm") << 1 << " cm";
    QTest::newRow("m") << 2 << " m";
    QTest::newRow("in") << 3 << " in";
    // The two escaped bytes are the UTF-8 form of the degree sign.
    QTest::newRow("degree") << 4 << QString::fromUtf8(" \xC2\xB0");
    QTest::newRow("other") << 7 << " mm";
}

void TestUtilities::unitSuffixes()
{
    QFETCH(int, unit);
    QFETCH(QString, suffix);
    QCOMPARE(unitSuffix(unit), suffix);
}

// Adding does nothing when a colon is already there, and removing takes off just one: "a::" stays
// as it is in the first case and becomes "a:" in the second. An empty text becomes ":" when a
// colon is added.
void TestUtilities::colons_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("with");
    QTest::addColumn<QString>("without");
    QTest::newRow("has colon") << "Size:" << "Size:" << "Size";
    QTest::newRow("empty") << "" << ":" << "";
    QTest::newRow("two colons") << "a::" << "a::" << "a:";
    QTest::newRow("plain") << "Width" << "Width:" << "Width";
}

void TestUtilities::colons()
{
    QFETCH(QString, text);
    QFETCH(QString, with);
    QFETCH(QString, without);
    QCOMPARE(withTrailingColon(text), with);
    QCOMPARE(withoutTrailingColon(text), without);
}

// The plain name is tried first, then the name with 1, 2 and so on, and the first free one wins,
// so a gap is filled. The number is added to the original name and not to the last candidate: with
// "Layout" and "Layout 1" taken, the next try is "Layout 2".
void TestUtilities::uniqueNames_data()
{
    QTest::addColumn<QStringList>("taken");
    QTest::addColumn<QString>("expected");
    QTest::newRow("free") << QStringList{} << "Layout";
    QTest::newRow("two taken") << QStringList{"Layout", "Layout 1"} << "Layout 2";
    QTest::newRow("gap") << QStringList{"Layout", "Layout 2"} << "Layout 1";
    QTest::newRow("never from previous candidate") << QStringList{"Layout", "Layout 1", "Layout 1 1"}
                                                   << "Layout 2";
    QTest::newRow("case matters") << QStringList{"layout"} << "Layout";
}

void TestUtilities::uniqueNames()
{
    QFETCH(QStringList, taken);
    QFETCH(QString, expected);
    QCOMPARE(uniqueName("Layout", QSet<QString>(taken.begin(), taken.end())), expected);
}

// The digits are alpha, red, green and blue, without leading zeros. Blue at alpha 0x80 gives
// "800000ff", but fully transparent black shrinks to "0", so the result is not always eight digits
// long.
void TestUtilities::colorHex_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QString>("expected");
    QTest::newRow("opaque red") << QColor(255, 0, 0) << "ffff0000";
    QTest::newRow("transparent black") << QColor(0, 0, 0, 0) << "0";
    QTest::newRow("half blue") << QColor(0, 0, 255, 0x80) << "800000ff";
}

void TestUtilities::colorHex()
{
    QFETCH(QColor, color);
    QFETCH(QString, expected);
    QCOMPARE(colorToHexString(color), expected);
}

void TestUtilities::hiDpiFileNames_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    QTest::newRow("png") << "icon.png" << "icon@2x.png";
    QTest::newRow("dot in folder") << "/a.b/c" << "/a@2x.b/c";
    QTest::newRow("already 2x") << "x@2x.png" << "x@2x.png";
    QTest::newRow("no extension") << "noext" << "noext";
    QTest::newRow("resource") << ":/images/a.svg" << ":/images/a@2x.svg";
}

void TestUtilities::hiDpiFileNames()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(hiDpiFileName(path), expected);
}

// The flag chooses between two forms: 32 small hex digits without separators, or capital digits in
// dashed groups of 8, 4, 4, 4 and 12.
void TestUtilities::uniqueIdForms()
{
    const QString plain = createUniqueId(false);
    QVERIFY2(QRegularExpression("^[0-9a-f]{32}$").match(plain).hasMatch(), qPrintable(plain));
    const QString upper = createUniqueId(true);
    QVERIFY2(QRegularExpression("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$").match(upper).hasMatch(),
             qPrintable(upper));
    // A second call must not repeat the first identifier.
    QVERIFY(createUniqueId(false) != plain);
}

void TestUtilities::geometry()
{
    QCOMPARE(degreesToRadians(180.0), 3.141592653589793);
    QCOMPARE(radiansToDegrees(3.141592653589793 / 2), 90.0);
    // Mirrors at the vertical line x = 10: the new x is 2 * 10 - 4 = 16, and y stays 7.
    QCOMPARE(mirroredPoint(10.0, QPointF(4, 7)), QPointF(16, 7));
    // The result starts at the given point and keeps the length of the given line. A line of
    // length 10 pointing right yields one from (5, 5) to (5, -5), which is upwards on screen,
    // where y grows downwards.
    const QLineF normal = perpendicularThrough(QPointF(5, 5), QLineF(0, 0, 10, 0));
    QCOMPARE(normal.p1(), QPointF(5, 5));
    QCOMPARE(normal.p2(), QPointF(5, -5));
    // The first argument is a length in millimetres: 300 pixels across 25.4 mm, or one inch, are
    // 300 per inch.
    QCOMPARE(pixelsPerInch(25.4, 300.0), 300.0);
}

namespace {

// A red and a green image under the same name, plain and "@2x".
QString writeIconPair(const QTemporaryDir &dir, bool withHiDpi, bool hiDpiBroken = false)
{
    QImage plain(4, 4, QImage::Format_ARGB32);
    plain.fill(Qt::red);
    plain.save(dir.filePath("icon.png"));
    if (withHiDpi) {
        if (hiDpiBroken) {
            // Closed when the block ends, so the text is on disk before anyone tries to load the
            // file.
            QFile f(dir.filePath("icon@2x.png"));
            f.open(QIODevice::WriteOnly);
            f.write("not an image");
        } else {
            QImage big(8, 8, QImage::Format_ARGB32);
            big.fill(Qt::green);
            big.save(dir.filePath("icon@2x.png"));
        }
    }
    return dir.filePath("icon.png");
}

} // namespace

void TestUtilities::loadPixmapAtNormalRatio()
{
    // Fixes the ratio so that the result does not depend on the screen the test runs on.
    setDevicePixelRatioOverrideForTesting(1.0);
    QTemporaryDir dir;
    const QString path = writeIconPair(dir, true);
    QCOMPARE(loadPixmap(path).width(), 4);
    // A path that names the "@2x" file itself is loaded as given, even at ratio 1.
    QCOMPARE(loadPixmap(dir.filePath("icon@2x.png")).width(), 8);
    setDevicePixelRatioOverrideForTesting(0);
}

// Qt reads QT_SCALE_FACTOR when the application object is created, so the factor cannot be changed
// in the running process. The test therefore starts its own executable again with the factor set.
void TestUtilities::loadPixmapInHighDpiChild()
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_SCALE_FACTOR", "2");
    env.insert("VELMORA_UTILITIES_CHILD", "1");
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // The argument is a test function's name, which makes Qt Test run only that function; renaming
    // the slot means changing this string too.
    child.start(QCoreApplication::applicationFilePath(), {"loadPixmapHighDpiChild"});
    QVERIFY(child.waitForFinished(60000));
    // A Qt Test program exits with the number of failures, so 0 means the child's checks passed.
    // Otherwise its output becomes the message here.
    QVERIFY2(child.exitCode() == 0, child.readAll().constData());
}

// Covers the three cases at double resolution: the "@2x" file is used when present, and the plain
// one when it is absent or cannot be read as an image.
void TestUtilities::loadPixmapHighDpiChild()
{
    if (!qEnvironmentVariableIsSet("VELMORA_UTILITIES_CHILD"))
        QSKIP("runs inside the high-resolution child process");
    QVERIFY(isHighDpiDisplay());
    {
        // Each case gets a folder of its own, so an "@2x" file from one case cannot be found by
        // the next.
        QTemporaryDir dir;
        QCOMPARE(loadPixmap(writeIconPair(dir, true)).width(), 8);
    }
    {
        QTemporaryDir dir;
        QCOMPARE(loadPixmap(writeIconPair(dir, false)).width(), 4);
    }
    {
        QTemporaryDir dir;
        QCOMPARE(loadPixmap(writeIconPair(dir, true, true)).width(), 4);
    }
}

// Each sampled pixel becomes a stop whose opacity is the inverse of its red value: red 0 is
// opaque, 255 is transparent and 85 gives 1 - 85/255, about 0.67. The stop's own colour has no red
// left.
void TestUtilities::gradientFromImageRow()
{
    QImage row(4, 1, QImage::Format_RGB32);
    const int reds[] = {0, 85, 170, 255};
    for (int x = 0; x < 4; ++x)
        row.setPixel(x, 0, qRgb(reds[x], 0, 0));
    const QLinearGradient g = ::gradientFromImageRow(QPointF(0, 0), QPointF(100, 0), row, 1);
    QCOMPARE(g.start(), QPointF(0, 0));
    QCOMPARE(g.finalStop(), QPointF(100, 0));
    const QGradientStops stops = g.stops();
    QCOMPARE(stops.size(), 4);
    for (int i = 0; i < 4; ++i) {
        // Positions are the index divided by the number of pixels, so the last of four stops lies
        // at 0.75 and not at 1.
        QCOMPARE(stops[i].first, i * 0.25);
        QCOMPARE(stops[i].second.red(), 0);
        // The tolerance is one step of an 8-bit channel, since alpha may have been rounded to a
        // whole step.
        QVERIFY(qAbs(stops[i].second.alphaF() - (1.0 - reds[i] / 255.0)) < 1.0 / 255);
    }
    // every second pixel
    QCOMPARE(::gradientFromImageRow(QPointF(), QPointF(1, 0), row, 2).stops().size(), 2);
}

void TestUtilities::painterScale()
{
    QImage image(10, 10, QImage::Format_ARGB32);
    QPainter painter(&image);
    QCOMPARE(painterScaleFactor(&painter), 1.0);
    painter.scale(2, 2);
    QCOMPARE(painterScaleFactor(&painter), 2.0);
    // After a quarter turn the matrix has zeros on its diagonal, so a factor read from the
    // horizontal entry alone would drop to 0. The scale must survive the rotation.
    painter.rotate(90);
    QCOMPARE(painterScaleFactor(&painter), 2.0);
}

// An empty second label asks for a box with a single button. Escape must give -1 in both forms, so
// callers can tell it apart from button 0.
void TestUtilities::askWithButtons_data()
{
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("press"); // button index, or -1 for Escape
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("visibleButtons");
    QTest::newRow("first") << "Cancel" << 0 << 0 << 2;
    QTest::newRow("second") << "Cancel" << 1 << 1 << 2;
    QTest::newRow("escape") << "Cancel" << -1 << -1 << 2;
    QTest::newRow("single button") << "" << 0 << 0 << 1;
    QTest::newRow("single button escape") << "" << -1 << -1 << 1;
}

void TestUtilities::askWithButtons()
{
    QFETCH(QString, second);
    QFETCH(int, press);
    QFETCH(int, expected);
    QFETCH(int, visibleButtons);

    int seenButtons = -1;
    QString firstText;
    // The question blocks until it is answered, so the answer has to come from a timer that fires
    // inside the dialog's own event loop. The lambda may use the local variables by reference
    // because this function is still waiting in the call below.
    QTimer::singleShot(50, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        seenButtons = int(box->buttons().size());
        // value(0) yields null for an empty list, where at(0) would not be allowed.
        firstText = box->buttons().value(0) ? box->buttons().value(0)->text() : QString();
        if (press < 0)
            QTest::keyClick(box, Qt::Key_Escape);
        else
            box->buttons().at(press)->click();
    });
    // With a single button the first label is passed empty as well, and the box must then show
    // "OK" as its text.
    const int result = ::askWithButtons(nullptr, "Title", "Restart?", second.isEmpty() ? QString() : "Restart Application",
                                        second);
    QCOMPARE(result, expected);
    // Still -1 if the timer never reached the box, so a question that returned without being shown
    // fails here.
    QCOMPARE(seenButtons, visibleButtons);
    QCOMPARE(firstText, second.isEmpty() ? QString("OK") : QString("Restart Application"));
}

VELMORA_TEST_MAIN(TestUtilities)
#include "tst_utilities.moc"
