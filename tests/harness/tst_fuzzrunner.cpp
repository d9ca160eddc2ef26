// fuzz/run-fuzz, the script that runs a fuzz target: the sanitizer options of the fuzzing loop,
// and the second run of each input that failed, with full allocation stacks. A stand-in fuzzer
// (a shell script) records how it was called.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

class TestFuzzRunner : public QObject
{
    Q_OBJECT

private slots:
    void loopAndFailedInputs_data();
    void loopAndFailedInputs();
};

namespace {

// The stand-in writes one line per call: its ASAN_OPTIONS, then its arguments. A fuzzing call
// (one with -max_total_time) writes the input "crash-new" to the artifact folder and fails when
// FAKE_FAIL is set.
const char kStandIn[] = R"(#!/bin/bash
echo "$ASAN_OPTIONS|$*" >> "$FAKE_LOG"
for a in "$@"; do case "$a" in -artifact_prefix=*) prefix=${a#-artifact_prefix=};; esac; done
case "$*" in
  *-max_total_time=*) if [ -n "$FAKE_FAIL" ]; then echo boom > "${prefix}crash-new"; exit 1; fi ;;
esac
exit 0
)";

} // namespace

// The sanitizer reads its options from left to right and a later one replaces an earlier one, so
// the caller's must come last. In the last row the loop gets malloc_context_size=1 and then 7, and
// 7 holds; in the second run the 30 gives way to the same 7.
void TestFuzzRunner::loopAndFailedInputs_data()
{
    QTest::addColumn<bool>("fails");
    QTest::addColumn<QString>("callerOptions");
    QTest::addColumn<QStringList>("expectedCalls"); // ASAN_OPTIONS|first argument

    QTest::newRow("a clean run") << false << QString()
                                 << QStringList{"malloc_context_size=1|-max_total_time=5"};
    QTest::newRow("a clean run, the caller's options last")
        << false << QStringLiteral("detect_leaks=0")
        << QStringList{"malloc_context_size=1:detect_leaks=0|-max_total_time=5"};
    QTest::newRow("a finding, run again with full stacks")
        << true << QString()
        << QStringList{"malloc_context_size=1|-max_total_time=5",
                       "fast_unwind_on_malloc=0:malloc_context_size=30|-runs=1"};
    QTest::newRow("a finding, the caller's options last in both runs")
        << true << QStringLiteral("malloc_context_size=7")
        << QStringList{"malloc_context_size=1:malloc_context_size=7|-max_total_time=5",
                       "fast_unwind_on_malloc=0:malloc_context_size=30:malloc_context_size=7|-runs=1"};
}

void TestFuzzRunner::loopAndFailedInputs()
{
    QFETCH(bool, fails);
    QFETCH(QString, callerOptions);
    QFETCH(QStringList, expectedCalls);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString standIn = dir.filePath(QStringLiteral("fuzz_standin"));
    {
        // The file must be closed before the script starts it, since Linux refuses to execute a
        // file that is still open for writing.
        QFile file(standIn);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kStandIn);
        file.close();
        QVERIFY(file.setPermissions(file.permissions() | QFileDevice::ExeOwner));
    }
    const QString artifacts = dir.filePath(QStringLiteral("artifacts"));
    QVERIFY(QDir().mkpath(artifacts));
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("seeds"))));
    // An input of an earlier run is not run again.
    QFile earlier(artifacts + QStringLiteral("/crash-earlier"));
    // It has the same "crash-" beginning as the new finding, so the script cannot go by the name
    // alone. Running it again would add a line to the log and fail the comparison of calls.
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.close();

    const QString log = dir.filePath(QStringLiteral("calls.log"));
    // The copy of the real environment keeps PATH, which the script needs to find its tools.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("FAKE_LOG"), log);
    if (fails)
        environment.insert(QStringLiteral("FAKE_FAIL"), QStringLiteral("1"));
    else
        environment.remove(QStringLiteral("FAKE_FAIL"));
    if (callerOptions.isEmpty())
        environment.remove(QStringLiteral("ASAN_OPTIONS"));
    else
        environment.insert(QStringLiteral("ASAN_OPTIONS"), callerOptions);

    QProcess runner;
    runner.setProcessEnvironment(environment);
    runner.setProcessChannelMode(QProcess::MergedChannels);
    const QString script = qEnvironmentVariable("VELMORA_SOURCE_DIR") + QStringLiteral("/fuzz/run-fuzz");
    // The third argument is the time limit in seconds, which the expected calls show as
    // -max_total_time=5.
    runner.start(script, {standIn, dir.filePath(QStringLiteral("seeds")), QStringLiteral("5"),
                          dir.filePath(QStringLiteral("work")), artifacts, QStringLiteral("100")});
    // This is false if the script could not be started as well as when it runs for more than 30
    // seconds.
    QVERIFY(runner.waitForFinished(30000));
    const QByteArray output = runner.readAll();
    QCOMPARE(runner.exitStatus(), QProcess::NormalExit);
    // The script has to pass the failure on: a non-zero exit code exactly when there was a
    // finding. Its output is printed if that does not hold.
    QVERIFY2((runner.exitCode() != 0) == fails, output.constData());

    QFile calls(log);
    QVERIFY(calls.open(QIODevice::ReadOnly));
    QStringList seen;
    QStringList arguments;
    for (const QByteArray &line : calls.readAll().split('\n')) {
        // Each line ends in a newline, so the split leaves an empty piece at the end.
        if (line.isEmpty())
            continue;
        const QString text = QString::fromUtf8(line);
        // A line "malloc_context_size=1|-max_total_time=5 ..." splits at the first bar into
        // options and arguments. Only the first argument goes into seen, because the others hold
        // paths that change with the temporary folder.
        const QString options = text.section(QLatin1Char('|'), 0, 0);
        arguments << text.section(QLatin1Char('|'), 1);
        seen << options + QLatin1Char('|') + arguments.last().section(QLatin1Char(' '), 0, 0);
    }
    QCOMPARE(seen, expectedCalls);
    if (fails) {
        // The second run is the last call, and it must name the new input as its last argument.
        QVERIFY2(arguments.last().endsWith(artifacts + QStringLiteral("/crash-new")), qPrintable(arguments.last()));
        QVERIFY(output.contains("again with full allocation stacks: " + artifacts.toUtf8() + "/crash-new"));
    }
}

QTEST_GUILESS_MAIN(TestFuzzRunner)
#include "tst_fuzzrunner.moc"
