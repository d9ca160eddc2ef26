// The Debian packages behind the system files that the build and the tests read: every package of
// scripts/system-files.csv is installed by scripts/install-deps, every file the build read belongs
// to the package its row names, and a missing file is reported with its package.
#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

namespace {

// Compares the system file table with the install script, the files read by the build with the
// dpkg database, and the CMake script's error text with a small table written for the test. The
// helpers turn text files and dpkg output into lists and return an empty result when their source
// can't be read. The tests therefore check that a list has content before looping over it, since a
// loop over nothing would pass. Source and build folders come from VELMORA_SOURCE_DIR and
// VELMORA_BUILD_DIR, which must be set.
QString sourcePath(const QString &relative)
{
    return QDir(qEnvironmentVariable("VELMORA_SOURCE_DIR")).filePath(relative);
}

// A final newline leaves an empty last entry, which rows() skips. An unreadable file gives an
// empty list.
QStringList readLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
}

// The package list of scripts/install-deps (the words of its `packages=( ... )` block).
QStringList installedPackages()
{
    QFile file(sourcePath(QStringLiteral("scripts/install-deps")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(file.readAll());
    // The class [^)] also matches newlines, so the block may span many lines. It ends at the first
    // closing parenthesis, so none may stand inside it, not even in a comment.
    const QRegularExpression block(QStringLiteral("packages=\\(([^)]*)\\)"));
    const auto match = block.match(text);
    if (!match.hasMatch())
        return {};
    QStringList words;
    for (const QString &line : match.captured(1).split(QLatin1Char('\n'))) {
        // The comment is cut off before the split, or its words would count as packages: "cmake
        // ninja-build # tools" gives two.
        const QString content = line.section(QLatin1Char('#'), 0, 0);
        words += content.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    }
    return words;
}

// Rows "path;package" of a table or record, comments and blank lines left out.
QList<QPair<QString, QString>> rows(const QString &path)
{
    QList<QPair<QString, QString>> result;
    for (const QString &line : readLines(path)) {
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // The second part takes everything after the first semicolon; a line without one gives an
        // empty package.
        result.append({line.section(QLatin1Char(';'), 0, 0), line.section(QLatin1Char(';'), 1)});
    }
    return result;
}

// The packages dpkg names as owners of each path (one query for all of them).
QHash<QString, QStringList> owners(const QStringList &paths)
{
    QHash<QString, QStringList> result;
    QProcess dpkg;
    // The exit code is not looked at: dpkg-query reports failure when a single path has no owner,
    // yet still prints the others. A path without an owner is simply absent from the result.
    dpkg.start(QStringLiteral("dpkg-query"), QStringList{QStringLiteral("-S")} + paths);
    if (!dpkg.waitForFinished(60000))
        return result;
    for (const QString &line : QString::fromUtf8(dpkg.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        // Searches for colon and space, because an architecture suffix has a colon too:
        // "libc6:amd64: /usr/lib/x" splits after "amd64".
        const int colon = line.indexOf(QStringLiteral(": "));
        if (colon < 0)
            continue;
        QStringList packages;
        for (const QString &entry : line.left(colon).split(QStringLiteral(", ")))
            packages.append(entry.section(QLatin1Char(':'), 0, 0).trimmed()); // drop ":amd64"
        result[line.mid(colon + 2).trimmed()] += packages;
    }
    return result;
}

} // namespace

class TestSystemFiles : public QObject
{
    Q_OBJECT
private slots:
    void tablePackagesAreInstalled();
    void readFilesBelongToTheirPackages();
    void missingFileNamesItsPackage_data();
    void missingFileNamesItsPackage();
};

void TestSystemFiles::tablePackagesAreInstalled()
{
    const QStringList packages = installedPackages();
    // A package known to be in the script shows that the block was found and split.
    QVERIFY(packages.contains(QStringLiteral("qt6-base-dev")));
    const auto table = rows(sourcePath(QStringLiteral("scripts/system-files.csv")));
    QVERIFY(!table.isEmpty());
    for (const auto &row : table)
        QVERIFY2(packages.contains(row.second),
                 qPrintable(row.second + QStringLiteral(" is not in scripts/install-deps")));
}

void TestSystemFiles::readFilesBelongToTheirPackages()
{
    const auto record = rows(
        QDir(qEnvironmentVariable("VELMORA_BUILD_DIR")).filePath(QStringLiteral("system-files-read.txt")));
    // Stands before the skip, so an empty record fails on systems without dpkg as well.
    QVERIFY(!record.isEmpty());
    if (QStandardPaths::findExecutable(QStringLiteral("dpkg-query")).isEmpty())
        QSKIP("dpkg-query is not on this system");
    QStringList paths;
    for (const auto &row : record)
        paths.append(row.first);
    const QHash<QString, QStringList> found = owners(paths);
    for (const auto &[path, package] : record) {
        QVERIFY2(QFile::exists(path), qPrintable(path));
        // A path dpkg doesn't know gives an empty list here and fails the next check.
        const QStringList owning = found.value(path);
        // Several packages can own one path, a shared directory for instance, so the named one
        // only has to be among them.
        QVERIFY2(owning.contains(package),
                 qPrintable(QStringLiteral("%1 belongs to %2, not to %3")
                                .arg(path, owning.join(QStringLiteral(", ")), package)));
    }
}

void TestSystemFiles::missingFileNamesItsPackage_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("expected");
    // The row in the test table names a folder, "/nonexistent/fonts/", and has to cover the file
    // below it.
    QTest::newRow("missing file of a row") << QStringLiteral("/nonexistent/fonts/Face-Oblique.ttf")
                                           << QStringLiteral("belongs to the Debian package fonts-example");
    QTest::newRow("file no row covers") << QStringLiteral("/nonexistent/other/file.dat")
                                        << QStringLiteral("which no row of scripts/system-files.csv covers");
}

void TestSystemFiles::missingFileNamesItsPackage()
{
    QFETCH(QString, file);
    QFETCH(QString, expected);
    const QString table = QDir::temp().filePath(QStringLiteral("system-files.csv"));
    QFile out(table);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write("# test table\n/nonexistent/fonts/;fonts-example\n");
    // Closing flushes the table to disk before CMake opens it.
    out.close();
    QProcess cmake;
    // CMake writes errors to standard error; merging the channels lets one read catch them.
    cmake.setProcessChannelMode(QProcess::MergedChannels);
    // The -D definitions must come before -P, or the script does not see them.
    cmake.start(QStringLiteral("cmake"),
                {QStringLiteral("-DVELMORA_SYSTEM_FILES_TABLE=") + table,
                 QStringLiteral("-DVELMORA_CHECK_FILE=") + file, QStringLiteral("-P"),
                 sourcePath(QStringLiteral("cmake/VelmoraSystemFiles.cmake"))});
    QVERIFY(cmake.waitForFinished(30000));
    // CMake wraps and indents long messages. Collapsing white space makes the expected sentence
    // searchable wherever the line breaks fell.
    const QString output = QString::fromUtf8(cmake.readAll()).simplified();
    QVERIFY2(cmake.exitCode() != 0, qPrintable(output));
    QVERIFY2(output.contains(expected), qPrintable(output));
    QVERIFY2(output.contains(file), qPrintable(output));
}

VELMORA_TEST_MAIN(TestSystemFiles)
#include "tst_systemfiles.moc"
