// The product update's control file (completeness, version range, bad attributes), the data
// check, the bundle of product files and the ".opu" archive (unpacking, refused entries, the
// inner control file, the translation of the current language).
#include "LogCapture.h"
#include "ProductUpdateFixtures.h"
#include "TestMain.h"

#include "core/Version.h"
#include "util/LocalisationUtilities.h"
#include "util/ProductUpdate.h"
#include "util/Utilities.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace velmora::test;

namespace {

// Creates the parent folder first, since opening a file for writing does not. The checks return
// from this helper alone: on failure the test is marked as failed, but its caller goes on.
void writeBytes(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(data), data.size());
}

// Digest and size are well formed but belong to no real data, which is enough for parsing. Tests
// that check data overwrite both or use controlFileFor(). The fields not set here keep their
// defaults, which the rows below expect to be usable with the running version.
ControlFields validFields()
{
    ControlFields fields;
    fields.dataFileHash = QStringLiteral("0123456789abcdef0123456789abcdef");
    fields.dataFileSize = QStringLiteral("42");
    return fields;
}

// The order is the one in which the parser reads the attributes. parseControl_data() uses an index
// into this list as the number of attributes read before a failure and as an index into its
// targets array, so all three must change together.
const QStringList kAttributeNames = {"updateVersion", "minAppVersion", "maxAppVersion",
                                     "dataFileName",  "dataFileHash",  "dataFileSize"};

} // namespace

// The tests follow an update from its control file to its product files. Parsing comes first, then
// verifyData() and readBundle() on bytes in memory, then readData() on a folder. There a plain
// bundle is checked against the control file directly, while an archive is unpacked and its own
// control file takes over. Every folder is a QTemporaryDir, so tests share no files; the archive
// limits and the current language are shared state.
class TestProductUpdate : public QObject
{
    Q_OBJECT

private slots:
    // The limits are static, so the small ones set by archiveRefused() would otherwise apply to
    // later tests. QTest runs this after every row, also after a failed one.
    void cleanup() { ProductUpdate::setArchiveLimitsForTesting(ProductUpdate::ArchiveLimits()); }

    void parseControl_data()
    {
        QTest::addColumn<QByteArray>("control");
        // Consistent means that the attributes are complete and well formed; usable means that the
        // running version lies in the announced range as well. A file can therefore be consistent
        // and not usable, but in no row the reverse.
        QTest::addColumn<bool>("consistent");
        QTest::addColumn<bool>("usable");
        // An empty list is a check of its own: parseControl() then demands that nothing at all is
        // logged.
        QTest::addColumn<QStringList>("messages");
        // The number of attributes read before the first failure (6: all).
        QTest::addColumn<int>("readCount");

        const QString current = currentVersion().toString();
        QTest::newRow("six valid attributes")
            << controlFile(validFields()) << true << true << QStringList() << 6;
        QTest::newRow("any root name")
            << controlFile(validFields(), "anything") << true << true << QStringList() << 6;
        // Both ends of the version range are inclusive, so a bound equal to the running version
        // still lets the update be used.
        ControlFields fields = validFields();
        fields.minAppVersion = current;
        QTest::newRow("application is minAppVersion")
            << controlFile(fields) << true << true << QStringList() << 6;
        fields = validFields();
        fields.maxAppVersion = current;
        QTest::newRow("application is maxAppVersion")
            << controlFile(fields) << true << true << QStringList() << 6;
        // The range is judged after all six attributes have been read, so the file stays
        // consistent and every field is filled.
        fields = validFields();
        fields.minAppVersion = QStringLiteral("999.0");
        QTest::newRow("application below minAppVersion")
            << controlFile(fields) << true << false
            << QStringList{"ProductUpdate::parseControlData(): Can not use update version: 5  minAppVersion: "
                           "999.0"}
            << 6;
        fields = validFields();
        fields.maxAppVersion = QStringLiteral("0.1");
        QTest::newRow("application above maxAppVersion")
            << controlFile(fields) << true << false
            << QStringList{"ProductUpdate::parseControlData(): Can not use update version: 5  maxAppVersion: "
                           "0.1"}
            << 6;

        const QString inconsistent =
            QStringLiteral("ProductUpdate::parseControlData(): Inconsistent Control File!");
        // Each attribute is tried once with a null and once with an empty string, and both must
        // fail in the same way. For i = 2, maxAppVersion, the two attributes before it have been
        // read, so readCount is 2.
        for (int i = 0; i < kAttributeNames.size(); ++i) {
            ControlFields missing = validFields();
            // The pointers refer to the copy made in this pass, so the change can't leak into the
            // next attribute.
            QString *targets[] = {&missing.updateVersion, &missing.minAppVersion, &missing.maxAppVersion,
                                  &missing.dataFileName,  &missing.dataFileHash,  &missing.dataFileSize};
            *targets[i] = QString();
            QTest::addRow("missing %s", qPrintable(kAttributeNames.at(i)))
                << controlFile(missing) << false << false << QStringList{inconsistent} << i;
            *targets[i] = QStringLiteral("");
            QTest::addRow("empty %s", qPrintable(kAttributeNames.at(i)))
                << controlFile(missing) << false << false << QStringList{inconsistent} << i;
        }
        // 99999999999 does not fit an int. 600000000 does, and is refused all the same, so the
        // parser also keeps an upper limit of its own. The size is the sixth attribute, hence five
        // read before it.
        for (const char *size : {"0", "-1", "abc", "99999999999", "600000000"}) {
            fields = validFields();
            fields.dataFileSize = QString::fromLatin1(size);
            QTest::addRow("dataFileSize %s", size)
                << controlFile(fields) << false << false << QStringList{inconsistent} << 5;
        }
        // The name is appended to the update folder, so it has to be a bare file name: both kinds
        // of separator and the two dot names are refused. Three attributes precede it.
        for (const char *name : {"a/b", "../x", "/x", "a\\b", "..", "."}) {
            fields = validFields();
            fields.dataFileName = QString::fromLatin1(name);
            QTest::addRow("dataFileName %s", name)
                << controlFile(fields) << false << false << QStringList{inconsistent} << 3;
        }
        // No bytes at all is a quiet case: not consistent, but nothing is logged, unlike broken
        // XML.
        QTest::newRow("empty bytes") << QByteArray() << false << false << QStringList() << 0;
        // The start tag is never completed, so its element is not reported and even the
        // well-formed updateVersion stays unread.
        QTest::newRow("bad xml") << QByteArray("<productupdate updateVersion=\"5\"\n <") << false << false
                                 << QStringList{"ProductUpdate::parseControlData(): Xml parsing problem!"}
                                 << 0;
    }

    void parseControl()
    {
        QFETCH(QByteArray, control);
        QFETCH(bool, consistent);
        QFETCH(bool, usable);
        QFETCH(QStringList, messages);
        QFETCH(int, readCount);

        LogCapture log;
        const ProductUpdate update(control);
        QCOMPARE(update.isConsistent(), consistent);
        QCOMPARE(update.isUsable(), usable);
        // The raw bytes are kept as given, even when parsing them fails.
        QCOMPARE(update.controlData(), control);
        // Messages are searched for within the log, so further lines do not fail a row that
        // expects some.
        for (const QString &message : messages)
            QVERIFY2(log.contains(message), qPrintable(log.texts().join('\n')));
        if (messages.isEmpty())
            QVERIFY2(log.texts().isEmpty(), qPrintable(log.texts().join('\n')));
        // The fields read before the failing attribute are kept, the later ones stay empty.
        const ControlFields valid = validFields();
        // Each threshold is the attribute's position. With readCount 3, a bad dataFileName, the
        // three versions are set while name, digest and size are still empty or 0.
        QCOMPARE(update.updateVersion().toString(), readCount > 0 ? valid.updateVersion : QString());
        // The two bounds are checked for presence only, because some rows replace their values.
        QCOMPARE(update.minAppVersion().isEmpty(), readCount < 2);
        QCOMPARE(update.maxAppVersion().isEmpty(), readCount < 3);
        QCOMPARE(update.dataFileName(), readCount > 3 ? valid.dataFileName : QString());
        QCOMPARE(update.dataFileHash(), readCount > 4 ? valid.dataFileHash : QString());
        QCOMPARE(update.dataFileSize(), readCount > 5 ? 42 : 0);
    }

    // The parser's message names the line and the column.
    void parseErrorNamesPosition()
    {
        LogCapture log;
        const ProductUpdate update(QByteArray("<a>\n<b></a>"));
        QVERIFY(!update.isConsistent());
        // The mismatched end tag stands on the second line, so the line must be 2. The column is
        // left open, as it depends on where the XML reader stops.
        const QRegularExpression position(QStringLiteral("Xml parsing problem! .* 2 : \\d+$"));
        bool found = false;
        for (const QString &text : log.texts())
            found = found || position.match(text).hasMatch();
        QVERIFY2(found, qPrintable(log.texts().join('\n')));
    }

    void verifyData_data()
    {
        QTest::addColumn<QByteArray>("announced");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("upperCaseDigest");
        QTest::addColumn<bool>("expected");
        QTest::newRow("size and digest match")
            << QByteArray("payload") << QByteArray("payload") << false << true;
        // Two letters are swapped and the length stays at 7, so the digest alone has to catch the
        // difference.
        QTest::newRow("other bytes of the same size")
            << QByteArray("payload") << QByteArray("paylaod") << false << false;
        QTest::newRow("longer") << QByteArray("payload") << QByteArray("payload!") << false << false;
        // The digest is compared as text with lower-case hex, so the right digest in capitals does
        // not match.
        QTest::newRow("upper-case digest") << QByteArray("payload") << QByteArray("payload") << true << false;
        QTest::newRow("empty data") << QByteArray("payload") << QByteArray() << false << false;
    }

    // The control file announces size and digest of one byte string, and verifyData() is asked
    // about another.
    void verifyData()
    {
        QFETCH(QByteArray, announced);
        QFETCH(QByteArray, data);
        QFETCH(bool, upperCaseDigest);
        QFETCH(bool, expected);
        ControlFields fields = validFields();
        fields.dataFileHash = upperCaseDigest ? md5Hex(announced).toUpper() : md5Hex(announced);
        fields.dataFileSize = QString::number(announced.size());
        const ProductUpdate update(controlFile(fields));
        // An upper-case digest passes the parser, so a false result below comes from verifyData()
        // and not from a refused control file.
        QVERIFY(update.isConsistent());
        QCOMPARE(update.verifyData(data), expected);
    }

    void readBundle_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("entries"); // -1: null
        // Tells the two kinds of null apart: a count below 1 or no bytes gives null silently,
        // while a bundle that breaks off or holds bad entries is logged.
        QTest::addColumn<bool>("logged");

        const BundleEntries two = {{"a.xml", "<a/>"}, {"b.xml", "<b/>"}};
        QTest::newRow("two entries") << bundle(two) << 2 << false;
        // Reading stops after the announced number of entries, so what follows is not an error.
        QTest::newRow("trailing bytes ignored") << bundle(two) + QByteArray("trailing") << 2 << false;
        // The second argument of bundle() overrides the written count while the entries stay, so
        // the count and the contents can contradict each other.
        QTest::newRow("count 0") << bundle(two, 0) << -1 << false;
        QTest::newRow("count -1") << bundle(two, -1) << -1 << false;
        QTest::newRow("empty name") << bundle({{"a.xml", "<a/>"}, {"", "<b/>"}}) << -1 << true;
        QTest::newRow("empty contents") << bundle({{"a.xml", "<a/>"}, {"b.xml", ""}}) << -1 << true;
        // The result is keyed by name, so a second a.xml would hide the first; the whole bundle is
        // refused instead.
        QTest::newRow("repeated name") << bundle({{"a.xml", "<a/>"}, {"a.xml", "<b/>"}}) << -1 << true;
        QTest::newRow("count larger than entries") << bundle(two, 3) << -1 << true;
        // The count comes from the data and may not be trusted for reserving memory or for looping
        // to its end; readBundle() in the test below bounds the time for this row.
        QTest::newRow("count 2^31-1") << bundle(two, 2147483647) << -1 << true;
        // The cut falls into the last entry. The first one is intact, but no partial result is
        // handed out.
        QTest::newRow("truncated") << bundle(two).chopped(3) << -1 << true;
        QTest::newRow("no bytes") << QByteArray() << -1 << false;
    }

    void readBundle()
    {
        QFETCH(QByteArray, data);
        QFETCH(int, entries);
        QFETCH(bool, logged);
        LogCapture log;
        QElapsedTimer timer;
        timer.start();
        const auto files = ProductUpdate::readBundle(data);
        // Reading has to end at the first entry that is not there. Two thousand million passes
        // would not fit into this second.
        QVERIFY(timer.elapsed() < 1000);
        QCOMPARE(files.isNull(), entries < 0);
        // A null result has nothing to look into; the valid rows all contain b.xml.
        if (files) {
            QCOMPARE(files->size(), entries);
            QCOMPARE(files->value("b.xml"), QByteArray("<b/>"));
        }
        QCOMPARE(log.contains("error during product data deserialize"), logged);
        if (!logged)
            QVERIFY(log.texts().isEmpty());
    }

    // A bundle in a folder is read only when its size and digest match the control file.
    void readDataOfBundle_data()
    {
        QTest::addColumn<bool>("damaged");
        QTest::newRow("as announced") << false;
        QTest::newRow("one byte changed") << true;
    }

    void readDataOfBundle()
    {
        QFETCH(bool, damaged);
        QTemporaryDir dir;
        // The trailing slash is needed because file names are appended to the folder as they are.
        const QString folder = dir.path() + "/update/";
        QByteArray data = bundle({{"a.xml", "<a/>"}, {"b.xml", "<b/>"}});
        // Built from the intact bytes, before the damage, so that the control file and the stored
        // file disagree in the damaged row.
        const ProductUpdate update(controlFileFor(data));
        // Overwriting the last byte keeps the size, so the digest is what has to fail.
        if (damaged)
            data[data.size() - 1] = 'x';
        writeBytes(folder + "products.dat", data);
        const auto files = update.readData(folder);
        QCOMPARE(files.isNull(), damaged);
        if (files)
            QCOMPARE(files->keys().size(), 2);
    }

    // An archive is unpacked with its folders, deleted, and its own control file names the
    // bundle; the translation of the current language is installed, the other ignored.
    void archiveIsUnpacked()
    {
        // Decides which of the two translation files below is installed, and has to be set before
        // readData() unpacks them.
        LocalisationUtilities::setCurrentLanguageCodeForTesting(QStringLiteral("fr"));
        const QByteArray german = compiledTranslation("Hallo", "Tschuess");
        const QByteArray french = compiledTranslation("Bonjour", "Salut");
        // An empty translation would make the final check fail for a reason that has nothing to do
        // with unpacking.
        QVERIFY(!german.isEmpty() && !french.isEmpty());

        QTemporaryDir dir;
        const QString folder = dir.path() + "/update/";
        const QByteArray data = bundle({{"a.xml", "<a/>"}, {"b.xml", "<b/>"}});
        // Names the bundle inside the archive and carries another update version, 7, so the two
        // control files can be told apart.
        const QByteArray innerControl = controlFileFor(data, "products.dat", "7");
        QVERIFY(writeArchive(folder + "x.opu", {{"productupdate.xml", innerControl},
                                                {"products.dat", data},
                                                {"translations/Orvane_de.qm", german},
                                                {"translations/Orvane_fr.qm", french},
                                                {"materialCovers/", {}},
                                                {"materialCovers/linen.jpg", "jpeg"}}));
        // The digest and size in the outer control file come from unrelated bytes; what counts
        // here is the name x.opu. The bundle is checked against the inner control file.
        const ProductUpdate outer(controlFileFor(QByteArray("ignored"), "x.opu"));
        const auto files = outer.readData(folder);
        QVERIFY(files);
        QCOMPARE(files->size(), 2);
        QVERIFY(!QFile::exists(folder + "x.opu"));
        QVERIFY(QFile::exists(folder + "materialCovers/linen.jpg"));
        // The inner control file must stay in the folder unchanged, since a later start reads the
        // update from there without the archive.
        QCOMPARE(ProductUpdate::readFile(folder + "productupdate.xml"), innerControl);
        // Goes through the application's translators, so it shows that the French file was
        // installed and not just unpacked.
        QCOMPARE(QCoreApplication::translate("UpdateFixture", "Hello"), QStringLiteral("Bonjour"));
    }

    // The bundle an archive hands out is the one its control file announces and the one left in
    // the folder: a later entry of the same name replaces an earlier one.
    void archiveBundleIsTheOneUnpacked_data()
    {
        QTest::addColumn<QStringList>("entryNames"); // bundle entries in archive order
        QTest::addColumn<int>("announced");          // the index of the announced bundle, -1 another
        QTest::addColumn<int>("readFrom");           // the index of the bundle read, -1 none

        QTest::newRow("one bundle") << QStringList{"products.dat"} << 0 << 0;
        // "./products.dat" and "products.dat" lead to the same file in the folder, so the bundle
        // must be found under either name.
        QTest::newRow("one bundle, named through \"./\"") << QStringList{"./products.dat"} << 0 << 0;
        QTest::newRow("digest of no bundle") << QStringList{"products.dat"} << -1 << -1;
        QTest::newRow("twice, the later one announced")
            << QStringList{"products.dat", "products.dat"} << 1 << 1;
        // The later entry has overwritten the file, so the folder holds bundle 1 while the control
        // file announces bundle 0. Handing out the earlier one would give data that is no longer
        // on disk, so the result is null.
        QTest::newRow("twice, the earlier one announced")
            << QStringList{"products.dat", "products.dat"} << 0 << -1;
    }

    // Every bundle holds one entry named after its index, entry0.xml or entry1.xml, so the keys of
    // the result tell which bundle was read.
    void archiveBundleIsTheOneUnpacked()
    {
        QFETCH(QStringList, entryNames);
        QFETCH(int, announced);
        QFETCH(int, readFrom);
        QTemporaryDir dir;
        const QString folder = dir.path() + "/update/";
        QList<QByteArray> bundles;
        for (int i = 0; i < entryNames.size(); ++i)
            bundles << bundle({{QStringLiteral("entry%1.xml").arg(i), "<p/>"}});
        // For -1 a valid bundle is announced that is not in the archive, so its digest matches
        // nothing there.
        const QByteArray announcedBundle =
            announced >= 0 ? bundles.at(announced) : bundle({{"other.xml", "<o/>"}});
        QList<ArchiveEntry> entries{
            {"productupdate.xml", controlFileFor(announcedBundle, "products.dat"), false}};
        for (int i = 0; i < entryNames.size(); ++i)
            entries << ArchiveEntry{entryNames.at(i), bundles.at(i), false};
        QVERIFY(writeArchive(folder + "x.opu", entries));

        const ProductUpdate outer(controlFileFor(QByteArray("ignored"), "x.opu"));
        const auto files = outer.readData(folder);
        // Holds in every row, also when nothing is handed out: the last entry of that name is what
        // stays in the folder.
        QCOMPARE(ProductUpdate::readFile(folder + "products.dat"), bundles.last());
        if (readFrom < 0) {
            QVERIFY(files.isNull());
        } else {
            QVERIFY(files);
            QCOMPARE(files->keys(), QStringList{QStringLiteral("entry%1.xml").arg(readFrom)});
            // The next start reads the same from the folder.
            const auto again = ProductUpdate::fromFile(folder + "productupdate.xml").readData(folder);
            // The archive is gone by now, so the second read takes the path of a plain bundle:
            // unpacked control file, products.dat, size and digest.
            QVERIFY(again);
            QCOMPARE(again->keys(), files->keys());
        }
    }

    // Refused archives give null and write nothing outside the update folder.
    void archiveRefused_data()
    {
        // An empty entryName adds no extra entry, and an empty innerDataFileName leaves the inner
        // control file out.
        QTest::addColumn<QString>("entryName");
        QTest::addColumn<bool>("symbolicLink");
        QTest::addColumn<int>("entryBytes");
        QTest::addColumn<QString>("innerDataFileName");
        QTest::addColumn<int>("extraEntries");

        QTest::newRow("parent segment") << "../evil" << false << 4 << "products.dat" << 0;
        QTest::newRow("absolute name") << "/abs" << false << 4 << "products.dat" << 0;
        // Starts inside the folder and still ends above it: one step down, two steps up. Looking
        // at the beginning of a name is therefore not enough.
        QTest::newRow("nested parent segments") << "a/../../evil" << false << 4 << "products.dat" << 0;
        // A backslash separates folders on some platforms and is an ordinary character on others;
        // the name is refused everywhere.
        QTest::newRow("backslash") << "a\\..\\evil" << false << 4 << "products.dat" << 0;
        QTest::newRow("drive letter") << "C:evil" << false << 4 << "products.dat" << 0;
        QTest::newRow("symbolic link") << "link" << true << 4 << "products.dat" << 0;
        // 5000 bytes in one entry exceed the limit of 4096 set by the test.
        QTest::newRow("entry above the size cap") << "big.bin" << false << 5000 << "products.dat" << 0;
        // Control file, bundle, more.bin and ten small extras make 13 entries against a limit of
        // 8.
        QTest::newRow("too many entries") << "more.bin" << false << 4 << "products.dat" << 10;
        // The inner control file names another archive. Unpacking does not nest, although
        // inner.opu is really there.
        QTest::newRow("inner archive") << "inner.txt" << false << 4 << "inner.opu" << 0;
        QTest::newRow("no inner control file") << "" << false << 0 << "" << 0;
    }

    void archiveRefused()
    {
        QFETCH(QString, entryName);
        QFETCH(bool, symbolicLink);
        QFETCH(int, entryBytes);
        QFETCH(QString, innerDataFileName);
        QFETCH(int, extraEntries);

        // Small limits keep the test archives tiny. The rows about names hold three entries, well
        // within the limit of 8, so it is the name that gets them refused.
        ProductUpdate::ArchiveLimits limits;
        limits.maximumEntries = 8;
        limits.maximumUnpackedBytes = 4096;
        ProductUpdate::setArchiveLimitsForTesting(limits);

        QTemporaryDir dir;
        const QString folder = dir.path() + "/update/";
        const QByteArray data = bundle({{"a.xml", "<a/>"}});
        QList<ArchiveEntry> entries;
        if (!innerDataFileName.isEmpty())
            entries << ArchiveEntry{"productupdate.xml", controlFileFor(data, innerDataFileName), false};
        entries << ArchiveEntry{"products.dat", data, false};
        if (innerDataFileName == "inner.opu")
            entries << ArchiveEntry{"inner.opu", QByteArray("PK"), false};
        // For the link row the contents are the target of the link, as zip archives store it.
        if (!entryName.isEmpty())
            entries << ArchiveEntry{entryName,
                                    symbolicLink ? QByteArray("/etc/passwd") : QByteArray(entryBytes, 'e'),
                                    symbolicLink};
        for (int i = 0; i < extraEntries; ++i)
            entries << ArchiveEntry{QStringLiteral("extra%1").arg(i), "x", false};
        QVERIFY(writeArchive(folder + "x.opu", entries));

        const ProductUpdate outer(controlFileFor(QByteArray("ignored"), "x.opu"));
        QVERIFY(outer.readData(folder).isNull());
        // The update folder is one level below the temporary one, so "../evil" and "a/../../evil"
        // would both land here.
        QVERIFY(!QFile::exists(dir.path() + "/evil"));
        QVERIFY(!QFile::exists("/abs"));
        // isSymLink() looks at the link itself, whereas an existence check would follow it to its
        // target.
        QVERIFY(!QFileInfo(folder + "link").isSymLink());
    }

    // Only the exact lower-case suffix marks an archive.
    void upperCaseSuffixIsNoArchive()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + "/update/";
        const QByteArray data = bundle({{"a.xml", "<a/>"}});
        QVERIFY(writeArchive(folder + "x.OPU",
                             {{"productupdate.xml", controlFileFor(data)}, {"products.dat", data}}));
        // Size and digest are taken from the archive's real bytes, so the file passes the data
        // check. It is then read as a bundle, which a zip file is not, and that gives the null.
        const ProductUpdate outer(controlFileFor(ProductUpdate::readFile(folder + "x.OPU"), "x.OPU"));
        QVERIFY(!outer.isArchive());
        QVERIFY(outer.readData(folder).isNull());
        // Neither deleted nor unpacked: both steps belong to archives alone.
        QVERIFY(QFile::exists(folder + "x.OPU"));
        QVERIFY(!QFile::exists(folder + "products.dat"));
    }

    // A translation that does not load is logged; the update still loads.
    void corruptTranslation()
    {
        LocalisationUtilities::setCurrentLanguageCodeForTesting(QStringLiteral("fr"));
        QTemporaryDir dir;
        const QString folder = dir.path() + "/update/";
        const QByteArray data = bundle({{"a.xml", "<a/>"}});
        // The file has the right name for the current language, so loading it is really tried;
        // just its contents are no translation.
        QVERIFY(writeArchive(folder + "x.opu", {{"productupdate.xml", controlFileFor(data)},
                                                {"products.dat", data},
                                                {"translations/Orvane_fr.qm", "not a translation"}}));
        LogCapture log;
        const ProductUpdate outer(controlFileFor(QByteArray("ignored"), "x.opu"));
        const auto files = outer.readData(folder);
        // Product data and translation are independent: the bundle is handed out even though the
        // translator failed, and the log is the sole trace of that failure.
        QVERIFY(files);
        QCOMPARE(files->size(), 1);
        QVERIFY(log.contains("can not load translator"));
    }
};

VELMORA_TEST_MAIN(TestProductUpdate)
#include "tst_productupdate.moc"
