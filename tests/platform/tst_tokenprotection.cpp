// The protection of stored tokens: the sealed form, the key file and what happens to values and
// key files that are damaged, foreign or unsafe.
#include "LogCapture.h"
#include "TestMain.h"

#include "platform/TokenProtection.h"

#include <QDir>
#include <QFile>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>

#include <functional>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace velmora::test;

using KeyFileDamage = std::function<void(const QString &keyFile)>;
using ValueDamage = std::function<QString(const QString &good, const QString &folder)>;
// Qt Test keeps the cells of a data table as `QVariant`, which needs these types to be known as
// metatypes. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(KeyFileDamage)
Q_DECLARE_METATYPE(ValueDamage)

namespace {

// Sealing and reading must name the same setting. A value sealed under another name reads as
// empty.
const QString kSetting = QStringLiteral("facebookToken");

// `lstat` looks at the path itself and does not follow a link. The mask drops the file type and
// keeps the permission bits, so a result can be compared with 0600. A missing path gives -1, which
// no mode equals.
int modeOf(const QString &path)
{
    // The word `struct` is needed because `stat` is also the name of a function.
    struct stat st
    {
    };
    if (lstat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 07777);
}

// `QVERIFY` returns from the function it stands in, so a failure here is recorded but does not
// stop the calling test by itself.
void writeFile(const QString &path, const QByteArray &bytes, QFile::Permissions permissions)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();
    // The permissions are set explicitly, since those of a newly created file depend on the umask.
    QVERIFY(file.setPermissions(permissions));
}

// A file that cannot be opened gives the same empty result as an empty file.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The sealed bytes of a protected value and the text in front of them.
QPair<QString, QByteArray> split(const QString &value)
{
    // Base64 has no colon, so the last one ends the prefix and stays with it.
    // "velmora-protected-v1:AAAA" is split into "velmora-protected-v1:" and three zero bytes.
    const int colon = value.lastIndexOf(':');
    return {value.left(colon + 1), QByteArray::fromBase64(value.mid(colon + 1).toLatin1())};
}

QString join(const QString &prefix, const QByteArray &sealed)
{
    return prefix + QString::fromLatin1(sealed.toBase64());
}

// A negative index counts from the end: -1 in 40 bytes is byte 39. The index must lie within the
// sealed bytes.
QString flipped(const QString &value, int index)
{
    auto [prefix, sealed] = split(value);
    const int at = index < 0 ? int(sealed.size()) + index : index;
    // Exclusive-or turns over one bit, so the byte is certain to change while the length stays the
    // same.
    sealed[at] = char(sealed.at(at) ^ 0x20);
    return join(prefix, sealed);
}

} // namespace

class TestTokenProtection : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void roundTrip_data();
    void roundTrip();
    void emptyTokenNeedsNoKey();
    void keyFileIsCreatedForTheUserOnly();
    void everyWriteUsesAFreshNonce();
    void plainValuesPassThrough_data();
    void plainValuesPassThrough();
    void damagedValuesReadEmpty_data();
    void damagedValuesReadEmpty();
    void unsafeKeyFilesAreRefused_data();
    void unsafeKeyFilesAreRefused();
    void keyFolderThatCannotBeCreated();
    void racingWritersAgreeOnOneKey();

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_keyFile;
};

// Runs before each test and each data row. The new folder replaces the previous one, which is
// deleted with its files, so no key is carried over. The "data" folder is not created here,
// because sealing has to do that.
void TestTokenProtection::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    m_keyFile = m_folder->filePath("data/tokens.key");
}

void TestTokenProtection::roundTrip_data()
{
    QTest::addColumn<QString>("token");
    QTest::newRow("ASCII") << "EAAB-token_123.xyz";
    QTest::newRow("non-ASCII") << QString::fromUtf8("tök€n ✓ 𝄞");
    QTest::newRow("long") << QString(20000, QLatin1Char('t'));
    // A token that begins like a sealed value must be sealed like the others and come back whole.
    QTest::newRow("looks protected") << "velmora-protected-v1:AAAA";
    QTest::newRow("percent-encoded account") << "%3B%3B%3B%3B";
}

void TestTokenProtection::roundTrip()
{
    QFETCH(QString, token);
    const TokenProtection protection(m_keyFile);
    const std::optional<QString> stored = protection.protect(kSetting, token);
    QVERIFY(stored);
    QVERIFY(TokenProtection::isProtectedForm(*stored));
    QVERIFY(!stored->contains(token));
    // The token must not be there merely encoded. Its Base64 text is searched for without the "="
    // at the end, so that missing padding cannot hide it.
    QVERIFY(!stored->contains(QString::fromLatin1(token.toUtf8().toBase64(QByteArray::OmitTrailingEquals))));
    QCOMPARE(protection.unprotect(kSetting, *stored), token);
    // a second instance on the same key file, as in the next run
    QCOMPARE(TokenProtection(m_keyFile).unprotect(kSetting, *stored), token);
}

void TestTokenProtection::emptyTokenNeedsNoKey()
{
    const TokenProtection protection(m_keyFile);
    // The result holds an empty text, which is different from no result, the sign that sealing
    // failed.
    QCOMPARE(protection.protect(kSetting, QString()), std::optional<QString>(QString()));
    QVERIFY(!QFileInfo::exists(m_keyFile));
    QCOMPARE(protection.unprotect(kSetting, QString()), QString());
}

void TestTokenProtection::keyFileIsCreatedForTheUserOnly()
{
    // With an empty umask the file gets exactly the mode it is created with. A strict umask could
    // hide a mode that is too wide. The old mask returns before the checks, because it applies to
    // the whole process and a failed check leaves the function.
    const mode_t previous = umask(0);
    const std::optional<QString> stored = TokenProtection(m_keyFile).protect(kSetting, "token");
    umask(previous);
    QVERIFY(stored);
    QCOMPARE(modeOf(m_keyFile), 0600);
    QCOMPARE(QFileInfo(m_keyFile).size(), 32);
    // Hidden files are listed too, so a temporary file left beside the key would be noticed.
    QCOMPARE(QDir(QFileInfo(m_keyFile).absolutePath()).entryList(QDir::Files | QDir::Hidden),
             QStringList{"tokens.key"});

    // an existing key is kept
    const QByteArray key = fileBytes(m_keyFile);
    QVERIFY(TokenProtection(m_keyFile).protect(kSetting, "second"));
    QCOMPARE(fileBytes(m_keyFile), key);
}

void TestTokenProtection::everyWriteUsesAFreshNonce()
{
    const TokenProtection protection(m_keyFile);
    const QString first = *protection.protect(kSetting, "same token");
    const QString second = *protection.protect(kSetting, "same token");
    QVERIFY(first != second);
    // The first 12 sealed bytes are the nonce. Two texts could also differ elsewhere, so the
    // nonces are compared by themselves.
    QVERIFY(split(first).second.left(12) != split(second).second.left(12));
}

// Without the exact prefix at the very start, a value counts as plain text. It is returned
// unchanged, without a warning and without creating a key file.
void TestTokenProtection::plainValuesPassThrough_data()
{
    QTest::addColumn<QString>("stored");
    QTest::newRow("legacy token") << "EAAlegacyToken";
    QTest::newRow("legacy account") << "a%3Bb%3Bc%3Bd%3Be";
    QTest::newRow("prefix not at the start") << " velmora-protected-v1:AAAA";
    QTest::newRow("older prefix") << "velmora-protected-v0:AAAA";
}

void TestTokenProtection::plainValuesPassThrough()
{
    QFETCH(QString, stored);
    LogCapture log;
    QCOMPARE(TokenProtection(m_keyFile).unprotect(kSetting, stored), stored);
    QVERIFY(log.lines().isEmpty());
    QVERIFY(!QFileInfo::exists(m_keyFile));
}

// Each function gets a good value and the test folder, and returns a value that still has the
// prefix but cannot be opened.
void TestTokenProtection::damagedValuesReadEmpty_data()
{
    QTest::addColumn<ValueDamage>("damage");

    QTest::newRow("tampered tag") << ValueDamage(
        [](const QString &good, const QString &) { return flipped(good, -1); });
    // Byte 14 lies behind the 12 bytes of the nonce and is the third byte of the ciphertext.
    QTest::newRow("tampered ciphertext")
        << ValueDamage([](const QString &good, const QString &) { return flipped(good, 14); });
    QTest::newRow("tampered nonce") << ValueDamage(
        [](const QString &good, const QString &) { return flipped(good, 0); });
    QTest::newRow("bad base64") << ValueDamage(
        [](const QString &good, const QString &) { return split(good).first + "@@not base64@@"; });
    // Seven bytes are fewer than the 12 of a nonce, so the length has to be checked before the
    // parts are taken out.
    QTest::newRow("truncated nonce") << ValueDamage([](const QString &good, const QString &) {
        return join(split(good).first, split(good).second.left(7));
    });
    // The tag is the last 16 bytes. Nonce and ciphertext remain complete, but nothing vouches for
    // them.
    QTest::newRow("tag cut off") << ValueDamage([](const QString &good, const QString &) {
        return join(split(good).first, split(good).second.chopped(16));
    });
    QTest::newRow("nothing after the prefix")
        << ValueDamage([](const QString &good, const QString &) { return split(good).first; });
    // The value itself is intact but belongs to another key. If sealing failed, the empty text
    // would be caught by the check of the protected form in the test.
    QTest::newRow("another key file") << ValueDamage([](const QString &, const QString &folder) {
        return TokenProtection(folder + "/other.key").protect(kSetting, "secret-token").value_or(QString());
    });
    // Key file and token are the same, and just the name of the setting differs. A sealed value
    // cannot be moved from one setting to another.
    QTest::newRow("sealed for another setting") << ValueDamage([](const QString &, const QString &folder) {
        return TokenProtection(folder + "/data/tokens.key")
            .protect("prestaToken", "secret-token")
            .value_or(QString());
    });
    QTest::newRow("key file deleted") << ValueDamage([](const QString &good, const QString &folder) {
        QFile::remove(folder + "/data/tokens.key");
        return good;
    });
}

void TestTokenProtection::damagedValuesReadEmpty()
{
    QFETCH(ValueDamage, damage);
    // Sealing comes first, because it creates the key file that some of the damage functions use
    // or delete.
    const QString good = *TokenProtection(m_keyFile).protect(kSetting, "secret-token");
    const QString damaged = damage(good, m_folder->path());
    // A value without the prefix would be passed through as plain text, and the test would no
    // longer reach the code that opens sealed values.
    QVERIFY(TokenProtection::isProtectedForm(damaged));

    LogCapture log;
    QCOMPARE(TokenProtection(m_keyFile).unprotect(kSetting, damaged), QString());
    QVERIFY(log.contains(kSetting, QtWarningMsg));
    const QString sealedText = damaged.mid(split(damaged).first.size());
    for (const QString &line : log.texts()) {
        QVERIFY2(!line.contains("secret-token"), qPrintable(line));
        // One row has nothing behind the prefix. An empty text is contained in every line, so the
        // comparison has to be left out there.
        QVERIFY2(sealedText.isEmpty() || !line.contains(sealedText), qPrintable(line));
    }
}

void TestTokenProtection::unsafeKeyFilesAreRefused_data()
{
    QTest::addColumn<KeyFileDamage>("damage");
    // These are the permissions of a good key file, so the first three rows differ from one in
    // length alone. The functions run after this one has returned, which is why they capture the
    // permissions by value.
    const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner;

    QTest::newRow("too short") << KeyFileDamage(
        [=](const QString &key) { writeFile(key, QByteArray(31, 'k'), owner); });
    QTest::newRow("too long") << KeyFileDamage(
        [=](const QString &key) { writeFile(key, QByteArray(33, 'k'), owner); });
    QTest::newRow("empty") << KeyFileDamage([=](const QString &key) { writeFile(key, QByteArray(), owner); });
    // Adds a single permission to a key that is otherwise good, so nothing else can be the reason
    // for the refusal.
    QTest::newRow("group may read") << KeyFileDamage(
        [=](const QString &key) { QVERIFY(QFile::setPermissions(key, owner | QFile::ReadGroup)); });
    QTest::newRow("others may read") << KeyFileDamage(
        [=](const QString &key) { QVERIFY(QFile::setPermissions(key, owner | QFile::ReadOther)); });
    QTest::newRow("group may write") << KeyFileDamage(
        [=](const QString &key) { QVERIFY(QFile::setPermissions(key, owner | QFile::WriteGroup)); });
    QTest::newRow("a folder") << KeyFileDamage([](const QString &key) {
        QVERIFY(QFile::remove(key));
        QVERIFY(QDir().mkdir(key));
    });
    // The file behind the link is the good key with its proper permissions. The link itself is the
    // reason to refuse it.
    QTest::newRow("a link to a key") << KeyFileDamage([](const QString &key) {
        QVERIFY(QFile::rename(key, key + ".real"));
        QVERIFY(QFile::link(key + ".real", key));
    });
}

void TestTokenProtection::unsafeKeyFilesAreRefused()
{
    QFETCH(KeyFileDamage, damage);
    const QString good = *TokenProtection(m_keyFile).protect(kSetting, "secret-token");
    damage(m_keyFile);
    const QFileInfo before(m_keyFile);
    // `isFile` follows a link, so in that row the bytes of the real key are compared. The folder
    // has no bytes to compare.
    const QByteArray bytesBefore = before.isFile() ? fileBytes(m_keyFile) : QByteArray();

    LogCapture log;
    const TokenProtection protection(m_keyFile);
    QCOMPARE(protection.unprotect(kSetting, good), QString());
    // Sealing fails instead of replacing the key file with a new one, which would make the values
    // sealed before unreadable.
    QVERIFY(!protection.protect(kSetting, "new-token"));
    QVERIFY(log.contains("key file refused", QtWarningMsg));
    for (const QString &line : log.texts())
        QVERIFY2(!line.contains("secret-token") && !line.contains("new-token"), qPrintable(line));
    // the refused file is left as it was
    QCOMPARE(QFileInfo(m_keyFile).isSymLink(), before.isSymLink());
    if (before.isFile())
        QCOMPARE(fileBytes(m_keyFile), bytesBefore);
}

void TestTokenProtection::keyFolderThatCannotBeCreated()
{
    // A regular file stands where a folder is needed, so creating folders below it fails whatever
    // rights the user has.
    writeFile(m_folder->filePath("blocker"), "a regular file", QFile::ReadOwner | QFile::WriteOwner);
    LogCapture log;
    const TokenProtection protection(m_folder->filePath("blocker/data/tokens.key"));
    QVERIFY(!protection.protect(kSetting, "secret-token"));
    QVERIFY(log.contains("cannot be created", QtWarningMsg));
    for (const QString &line : log.texts())
        QVERIFY2(!line.contains("secret-token"), qPrintable(line));
}

void TestTokenProtection::racingWritersAgreeOnOneKey()
{
    constexpr int writers = 8;
    // The semaphore starts at 0, so the threads wait until all are started. Releasing 8 at once
    // lets them try to create the missing key at nearly the same time.
    QSemaphore start;
    QStringList stored(writers);
    std::vector<std::unique_ptr<QThread>> threads;
    for (int i = 0; i < writers; ++i) {
        // The loop variable is captured by value because it changes while the threads run. Each
        // thread writes to its own place in the list, which already has its full size.
        threads.emplace_back(QThread::create([&, i] {
            start.acquire();
            stored[i] =
                TokenProtection(m_keyFile).protect(kSetting, QStringLiteral("token-%1").arg(i)).value_or("-");
        }));
        threads.back()->start();
    }
    start.release(writers);
    // The results are read after the threads have ended, so no thread still writes to the list.
    for (auto &thread : threads)
        QVERIFY(thread->wait(10000));

    // Each value must open with the key that is now in the file. A writer that had sealed with a
    // key replaced later would read as empty here. The "-" of a failed writer passes as plain text
    // and does not equal its token.
    for (int i = 0; i < writers; ++i)
        QCOMPARE(TokenProtection(m_keyFile).unprotect(kSetting, stored.at(i)),
                 QStringLiteral("token-%1").arg(i));
    // no half-written or temporary key is left behind
    QCOMPARE(QDir(QFileInfo(m_keyFile).absolutePath()).entryList(QDir::Files | QDir::Hidden),
             QStringList{"tokens.key"});
}

VELMORA_TEST_MAIN(TestTokenProtection)
#include "tst_tokenprotection.moc"
