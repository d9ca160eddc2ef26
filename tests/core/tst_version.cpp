// Version comparison, equality inside lists and variants, the validity test, hostile version
// texts and the operating system name.
#include "TestMain.h"

#include "core/Version.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QVariant>

namespace {

// One expected relation drives all checks of a row: Lower means that isVersionLower(a, b) holds
// while isVersionHigher(a, b) and equality do not.
enum Order
{
    Lower,
    Equal,
    Higher
};

} // namespace

// Test data columns store values by meta type, so the enum has to be declared as one. The macro
// specialises a Qt template and must stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Order)

class TestVersion : public QObject
{
    Q_OBJECT
private slots:
    void comparison_data();
    void comparison();
    void comparisonInVariants_data();
    void comparisonInVariants();
    void listsSearchWithVersionEquality();
    void validity_data();
    void validity();
    void hostileTexts_data();
    void hostileTexts();
    void currentVersionIsTheApplications();
    void operatingSystemName();
};

// These rows also feed comparisonInVariants(), so a row added here is checked on plain versions
// and on variants alike.
void TestVersion::comparison_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<Order>("expected");

    // As numbers 10 is above 9; as text "10" would sort below "9".
    QTest::newRow("numeric, not text order") << "6.0.10"
                                             << "6.0.9" << Higher;
    // The second field already decides, 1 against 0, so the 99 behind it has no weight.
    QTest::newRow("earlier field decides") << "6.1"
                                           << "6.0.99" << Higher;
    QTest::newRow("suffix numbers") << "6.0.3-1"
                                    << "6.0.3-2" << Lower;
    // Only what follows the last dot of the suffix counts: "beta.2" gives 2, which is above 1.
    QTest::newRow("suffix is the last dot field") << "6.0.3-beta.2"
                                                  << "6.0.3-1" << Higher;
    QTest::newRow("suffix without number is 0") << "6.0.3-rc"
                                                << "6.0.3-1" << Lower;
    // A suffix matters only when both sides have one, so "6.0.3-2" does not rank above "6.0.3".
    QTest::newRow("only one has a suffix") << "6.0.3-2"
                                           << "6.0.3" << Equal;
    // The bases "6.0" and "6.0.0" are equal as versions but differ as texts, and then the suffixes
    // 1 and 2 are not compared.
    QTest::newRow("bases are different texts") << "6.0-1"
                                               << "6.0.0-2" << Equal;
    QTest::newRow("empty below 0.1") << ""
                                     << "0.1" << Lower;
    QTest::newRow("letters count as 0") << "6.x"
                                        << "6.0" << Equal;
    QTest::newRow("same text") << "6.0.3"
                               << "6.0.3" << Equal;
    QTest::newRow("missing fields are 0") << "6.0"
                                          << "6.0.0.0" << Equal;
    // The field "010" reads as the decimal number 10, which is above 9.
    QTest::newRow("leading zeros") << "6.010"
                                   << "6.9" << Higher;
    QTest::newRow("empty fields are 0") << "6..1"
                                        << "6.0.1" << Equal;
}

// Every row is asked in both directions, so a rule that works only when the longer or newer text
// comes first fails here.
void TestVersion::comparison()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(Order, expected);

    QCOMPARE(isVersionLower(a, b), expected == Lower);
    QCOMPARE(isVersionHigher(a, b), expected == Higher);
    QCOMPARE(Version(a) == Version(b), expected == Equal);
    // the mirrored pair
    QCOMPARE(isVersionLower(b, a), expected == Higher);
    QCOMPARE(isVersionHigher(b, a), expected == Lower);
    QCOMPARE(Version(a) < Version(b), expected == Lower);
}

void TestVersion::comparisonInVariants_data()
{
    comparison_data();
}

// Runs the shared rows through QVariant, which has to reach the comparison operators of Version by
// way of its meta type.
void TestVersion::comparisonInVariants()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(Order, expected);

    const QVariant va = QVariant::fromValue(Version(a));
    const QVariant vb = QVariant::fromValue(Version(b));
    QCOMPARE(QString(va.metaType().name()), QString("Version"));
    QCOMPARE(va == vb, expected == Equal);
    // Exactly one of the three checks below expects true. A type that QVariant cannot order gives
    // Unordered, which makes all three false and fails the row.
    const QPartialOrdering order = QVariant::compare(va, vb);
    QCOMPARE(order == QPartialOrdering::Less, expected == Lower);
    QCOMPARE(order == QPartialOrdering::Greater, expected == Higher);
    QCOMPARE(order == QPartialOrdering::Equivalent, expected == Equal);
}

// Searching a list uses operator==, so entries are found by version value: "6.0" in the list
// answers for "6.0.0".
void TestVersion::listsSearchWithVersionEquality()
{
    QCOMPARE(QMetaType::fromName("Version"), QMetaType::fromType<Version>());
    const QList<Version> list{Version("6.0"), Version("5.9.1")};
    QVERIFY(list.contains(Version("6.0.0")));
    QVERIFY(list.contains(Version("5.9.1.0")));
    QVERIFY(!list.contains(Version("6.0.1")));
    QVariantList variants{QVariant::fromValue(Version("6.0"))};
    QVERIFY(variants.contains(QVariant::fromValue(Version("6.0.0"))));
}

// A valid text has two to four fields of ASCII digits parted by single dots, with nothing before,
// after or between. This is stricter than comparison, which accepts any text.
void TestVersion::validity_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");

    QTest::newRow("two fields") << "6.0" << true;
    QTest::newRow("four fields") << "1.2.3.4" << true;
    QTest::newRow("three fields") << "6.0.3" << true;
    QTest::newRow("one field") << "6" << false;
    QTest::newRow("five fields") << "1.2.3.4.5" << false;
    QTest::newRow("suffix") << "6.0.3-2" << false;
    QTest::newRow("leading space") << " 6.0" << false;
    QTest::newRow("trailing space") << "6.0 " << false;
    // A regular expression ending in $ also matches before a final line feed, so this row demands
    // a match of the whole text.
    QTest::newRow("trailing line feed") << "6.0\n" << false;
    QTest::newRow("empty field") << "6..0" << false;
    QTest::newRow("trailing dot") << "6.0." << false;
    QTest::newRow("letters") << "6.x" << false;
    QTest::newRow("sign") << "+6.0" << false;
    // These characters are digits by Unicode, so a check with QChar::isDigit() or an unrestricted
    // \d could let them pass.
    QTest::newRow("non-ASCII digits") << QString::fromUtf8("\u0666.\u0660") << false;
    QTest::newRow("empty") << "" << false;
}

void TestVersion::validity()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(isValidVersion(text), valid);
}

void TestVersion::hostileTexts_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<Order>("expected");

    QStringList many(10000, QStringLiteral("1"));
    const QString tenThousand = many.join('.');
    // tenThousand was joined before this change and keeps its final 1, so the two texts differ in
    // the last field only, 1 against 2.
    many.last() = QStringLiteral("2");
    QTest::newRow("10,000 fields, equal") << tenThousand << tenThousand << Equal;
    QTest::newRow("10,000 fields, last differs") << tenThousand << many.join('.') << Lower;
    QTest::newRow("10,000 fields against a short one") << tenThousand << "1.1" << Higher;
    QTest::newRow("a dash alone") << "-"
                                  << "0" << Equal;
    // The part between the two dashes is empty and counts as 0, which is below 1. Taking the 2
    // instead would turn the result to Higher.
    QTest::newRow("two dashes: empty suffix part") << "6.0.3--2"
                                                   << "6.0.3-1" << Lower;
    QTest::newRow("field above 2^31") << "6.0.2147483648"
                                      << "6.0.2147483647" << Higher;
    // The values are 2^64 + 1 and 2^64, too large for a 64-bit integer and too close together for
    // a double.
    QTest::newRow("field above 2^64") << "6.18446744073709551617"
                                      << "6.18446744073709551616" << Higher;
    QTest::newRow("huge field is not 0") << "6.0.99999999999999999999"
                                         << "6.0.1" << Higher;
    // QString::toInt() gives 0 for numbers out of range, which would make these two suffixes
    // equal.
    QTest::newRow("suffix above 2^31") << "6.0-4294967297"
                                       << "6.0-4294967296" << Higher;
}

void TestVersion::hostileTexts()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(Order, expected);

    // The limit covers all comparisons of the row together, including those that walk through
    // 10,000 fields.
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(isVersionLower(a, b), expected == Lower);
    QCOMPARE(isVersionHigher(a, b), expected == Higher);
    QCOMPARE(Version(a) == Version(b), expected == Equal);
    QVERIFY(timer.elapsed() < 1000);
}

void TestVersion::currentVersionIsTheApplications()
{
    QCoreApplication::setApplicationVersion("6.0.3");
    QCOMPARE(currentVersion().toString(), QString("6.0.3"));
    // The second change shows that currentVersion() asks the application on each call and does not
    // keep the first answer.
    QCoreApplication::setApplicationVersion("7.1");
    QVERIFY(currentVersion() == Version("7.1.0"));
}

void TestVersion::operatingSystemName()
{
    // The leading :: is needed because the test method of the same name hides the global function.
    const QString name = ::operatingSystemName();
    QVERIFY2(
        QRegularExpression(QRegularExpression::anchoredPattern(R"(\S+ \d+\.\d+)")).match(name).hasMatch(),
        qPrintable(name));
#ifdef Q_OS_LINUX
    QVERIFY2(name.startsWith(QSysInfo::productType() + ' '), qPrintable(name));
    // A Linux system may report no version or one that is not a number. The major number is
    // compared only when it starts with a digit.
    const QString major = QSysInfo::productVersion().section('.', 0, 0);
    if (!major.isEmpty() && major.at(0).isDigit())
        QVERIFY2(name.section(' ', 1).startsWith(major + '.'), qPrintable(name));
#endif
}

VELMORA_TEST_MAIN(TestVersion)
#include "tst_version.moc"
