// Magnetic grid values (emptiness, equality) and the known currencies of the prices.
#include "TestMain.h"

#include "model/MagneticGridDefinition.h"
#include "model/Price.h"

#include <functional>

namespace {

using Change = std::function<void(MagneticGridDefinition &)>;

} // namespace

// Change travels through a test data column, and QFETCH takes it back out by its metatype, so the
// type has to be registered. The macro specialises a Qt template and therefore stands outside the
// unnamed namespace.
Q_DECLARE_METATYPE(Change)

class TestMagneticGrid : public QObject
{
    Q_OBJECT
private slots:
    void eachFieldCounts_data();
    void eachFieldCounts();
    void knownCurrencies_data();
    void knownCurrencies();
};

// Each row changes at most one thing in a default grid. The flag is the expected isEmpty() and
// also the expected equality with an untouched grid.
void TestMagneticGrid::eachFieldCounts_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<bool>("empty");
    QTest::newRow("default") << Change([](MagneticGridDefinition &) {}) << true;
    QTest::newRow("top") << Change([](MagneticGridDefinition &d) { d.top = 0.5; }) << false;
    QTest::newRow("left") << Change([](MagneticGridDefinition &d) { d.left = 1; }) << false;
    QTest::newRow("right") << Change([](MagneticGridDefinition &d) { d.right = -1; }) << false;
    // A comparison with a tolerance wider than 1e-9 would take this grid for an empty one.
    QTest::newRow("bottom") << Change([](MagneticGridDefinition &d) { d.bottom = 1e-9; }) << false;
    QTest::newRow("gap") << Change([](MagneticGridDefinition &d) { d.gap = 3; }) << false;
    QTest::newRow("columns") << Change([](MagneticGridDefinition &d) { d.columns = 1; }) << false;
    QTest::newRow("rows") << Change([](MagneticGridDefinition &d) { d.rows = 2; }) << false;
    QTest::newRow("colour") << Change([](MagneticGridDefinition &d) { d.color = QColor("#919192"); })
                            << false;
    // The red, green and blue parts stay as they are; one step of alpha, 255 to 254, must be
    // enough.
    QTest::newRow("colour alpha") << Change([](MagneticGridDefinition &d) { d.color.setAlpha(254); })
                                  << false;
    QTest::newRow("colour by name") << Change([](MagneticGridDefinition &d) { d.color = QColor("#919191"); })
                                    << true;
}

void TestMagneticGrid::eachFieldCounts()
{
    QFETCH(Change, change);
    QFETCH(bool, empty);
    const MagneticGridDefinition reference;
    // Pins the default colour that the "colour by name" row assigns again; with another default
    // that row would no longer be a change without effect.
    QCOMPARE(reference.color, QColor("#919191"));
    MagneticGridDefinition changed;
    change(changed);
    QCOMPARE(changed.isEmpty(), empty);
    QCOMPARE(changed == reference, empty);
    QCOMPARE(changed != reference, !empty);
    QVERIFY(changed == changed);
}

void TestMagneticGrid::knownCurrencies_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("known");
    QTest::newRow("EUR") << "EUR" << true;
    QTest::newRow("CHF") << "CHF" << true;
    // The match is exact: neither case nor a trailing space is forgiven.
    QTest::newRow("lower case") << "chf" << false;
    QTest::newRow("blank") << "CHF " << false;
    QTest::newRow("USD") << "USD" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("symbol") << "€" << false;
}

void TestMagneticGrid::knownCurrencies()
{
    QFETCH(QString, id);
    QFETCH(bool, known);
    QCOMPARE(Price::isKnownCurrency(id), known);
}

VELMORA_TEST_MAIN(TestMagneticGrid)
#include "tst_magneticgrid.moc"
