// Encryption: golden vectors of both schemes with test materials, lengths, round trips (also from
// several threads), wrong keys and damaged ciphertext, missing or refused materials, and files:
// replacing targets only when complete, keeping sources on failure.
#include "LogCapture.h"
#include "TestMain.h"

#include "core/Encryption.h"
#include "core/InstallationConfig.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtConcurrent>

#include <openssl/evp.h>

#include <sys/stat.h>

using velmora::test::LogCapture;

namespace {

const QByteArray kSaltMaterial = "00112233445566778899aabbccddeeff";
const QByteArray kPassMaterial = "0123456789abcdef0123456789abcdef";
const QByteArray kFileKey = "ef0123456789abcdef0123456789abcd";
const QByteArray kFileIv = "0011223344556677";
const QByteArray kPassData =
    QByteArray::fromHex("c197739e76a4674da05fccb7d63c659cc839bd40e412bde01049e181517bae32"
                        "7bb12add9e0df01b926df12ac7b2a370");

QString writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void useConfiguration(const QString &path, const QByteArray &text)
{
    writeFile(path, text);
    qputenv("VELMORA_INSTALLATION_CONFIG", QFile::encodeName(path));
    InstallationConfig::reloadForTesting();
}

QByteArray testConfiguration()
{
    return "[encryption]\ncipherMaterialA = " + kSaltMaterial + "\ncipherMaterialB = " + kPassMaterial + "\n";
}

using Transform = QByteArray (*)(const QByteArray &, bool *);

} // namespace

Q_DECLARE_METATYPE(Transform)

class TestEncryption : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void goldenVectors();
    void lengthsAndRoundTrips_data();
    void lengthsAndRoundTrips();
    void concurrentRoundTrips();
    void otherSaltMaterial();
    void damagedCiphertext_data();
    void damagedCiphertext();
    void shortKeyMaterial();
    void withoutMaterials_data();
    void withoutMaterials();

    void files_data();
    void files();
    void injectedWriteFailure_data();
    void injectedWriteFailure();
    void sameSourceAndTarget();

private:
    QString m_root;
    QString m_configPath;
};

void TestEncryption::initTestCase()
{
    m_root = qEnvironmentVariable("VELMORA_TEST_ROOT");
    QVERIFY(!m_root.isEmpty());
    m_configPath = m_root + "/installation.ini";
    useConfiguration(m_configPath, testConfiguration());
    QVERIFY(InstallationConfig::instance().hasCipherMaterials());
}

void TestEncryption::cleanup()
{
    setTransformFileWriteHookForTesting({});
    if (!InstallationConfig::instance().hasCipherMaterials())
        useConfiguration(m_configPath, testConfiguration());
}

void TestEncryption::goldenVectors()
{
    bool ok = false;
    const QByteArray passData = encryptData(kPassMaterial, kPassMaterial, kSaltMaterial, &ok);
    QVERIFY(ok);
    QCOMPARE(passData.toHex(), kPassData.toHex());

    QCOMPARE(encryptDocumentData("<Project/>", &ok).toHex(), QByteArray("8cb26fb70aa0c31be8886d3ac074de90"));
    QVERIFY(ok);
    QCOMPARE(encryptData("<Project/>", kPassData, kSaltMaterial).toHex(),
             QByteArray("8cb26fb70aa0c31be8886d3ac074de90"));

    QCOMPARE(encryptWithFileKey("<Project/>", &ok).toHex(), QByteArray("b89e958caa0035b1ef0f5ea812fc5d24"));
    QVERIFY(ok);
    QCOMPARE(encryptWithKey("<Project/>", kFileKey, kFileIv).toHex(),
             QByteArray("b89e958caa0035b1ef0f5ea812fc5d24"));

    QCOMPARE(decryptDocumentData(QByteArray::fromHex("8cb26fb70aa0c31be8886d3ac074de90"), &ok),
             QByteArray("<Project/>"));
    QVERIFY(ok);
    QCOMPARE(decryptWithFileKey(QByteArray::fromHex("b89e958caa0035b1ef0f5ea812fc5d24"), &ok),
             QByteArray("<Project/>"));
    QVERIFY(ok);
}

void TestEncryption::lengthsAndRoundTrips_data()
{
    QTest::addColumn<Transform>("encrypt");
    QTest::addColumn<Transform>("decrypt");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("encryptedLength");

    const struct
    {
        const char *name;
        Transform encrypt;
        Transform decrypt;
    } schemes[] = {{"document", &encryptDocumentData, &decryptDocumentData},
                   {"file key", &encryptWithFileKey, &decryptWithFileKey}};
    for (const auto &scheme : schemes) {
        for (const auto &[length, encryptedLength] :
             {std::pair{0, 16}, {1, 16}, {15, 16}, {16, 32}, {17, 32}, {4096, 4112}, {100003, 100016}})
            QTest::addRow("%s, %d bytes", scheme.name, length)
                << scheme.encrypt << scheme.decrypt << length << encryptedLength;
    }
}

void TestEncryption::lengthsAndRoundTrips()
{
    QFETCH(Transform, encrypt);
    QFETCH(Transform, decrypt);
    QFETCH(int, length);
    QFETCH(int, encryptedLength);

    QByteArray plain(length, Qt::Uninitialized);
    for (int i = 0; i < length; ++i)
        plain[i] = char((i * 131 + 7) & 0xff);
    bool ok = false;
    const QByteArray cipher = encrypt(plain, &ok);
    QVERIFY(ok);
    QCOMPARE(cipher.size(), encryptedLength);
    // no header, salt or IV in front: the first block depends on the data
    if (length > 0)
        QVERIFY(!cipher.startsWith(kSaltMaterial.left(8)) && !cipher.startsWith("Salted__"));
    QCOMPARE(decrypt(cipher, &ok), plain);
    QVERIFY(ok);
}

void TestEncryption::concurrentRoundTrips()
{
    const QList<int> threads{0, 1, 2, 3, 4, 5, 6, 7};
    QThreadPool pool;
    pool.setMaxThreadCount(8);
    const QList<bool> results = QtConcurrent::blockingMapped(&pool, threads, [](int thread) {
        for (int round = 0; round < 50; ++round) {
            const QByteArray plain = QByteArray::number(thread) + QByteArray(round * 37, char('a' + thread));
            bool ok1 = false, ok2 = false, ok3 = false, ok4 = false;
            if (decryptDocumentData(encryptDocumentData(plain, &ok1), &ok2) != plain)
                return false;
            if (decryptWithFileKey(encryptWithFileKey(plain, &ok3), &ok4) != plain)
                return false;
            if (!(ok1 && ok2 && ok3 && ok4))
                return false;
        }
        return true;
    });
    QCOMPARE(results, QList<bool>(8, true));
}

// Another salt material either fails (empty result, flag cleared) or, when the padding happens to
// be valid, gives other bytes; it never gives the plain data.
void TestEncryption::otherSaltMaterial()
{
    const QByteArray plain = "<Project name=\"holiday\"/>";
    const QByteArray cipher = encryptData(plain, kPassData, kSaltMaterial);
    int failures = 0;
    LogCapture log;
    for (int i = 0; i < 64; ++i) {
        const QByteArray otherSalt = QByteArray::number(i, 16).rightJustified(8, '0') + kSaltMaterial.mid(8);
        bool ok = true;
        const QByteArray result = decryptData(cipher, kPassData, otherSalt, &ok);
        if (!ok) {
            QVERIFY(result.isEmpty());
            ++failures;
        } else {
            QVERIFY(result != plain);
        }
    }
    QVERIFY(failures > 0);
    QVERIFY(log.contains("decryptData - decryption failed", QtWarningMsg));
    for (const QString &line : log.texts())
        QVERIFY2(!line.contains(kPassMaterial) && !line.contains(kSaltMaterial), qPrintable(line));
}

void TestEncryption::damagedCiphertext_data()
{
    QTest::addColumn<Transform>("decrypt");
    QTest::addColumn<QByteArray>("cipher");

    const QByteArray plain(100, 'p');
    const QByteArray document = encryptDocumentData(plain);
    const QByteArray file = encryptWithFileKey(plain);
    const struct
    {
        const char *name;
        Transform decrypt;
        QByteArray cipher;
    } schemes[] = {{"document", &decryptDocumentData, document}, {"file key", &decryptWithFileKey, file}};
    for (const auto &scheme : schemes) {
        QByteArray corrupted = scheme.cipher;
        corrupted[corrupted.size() - 1] = char(corrupted.at(corrupted.size() - 1) ^ 0x5a);
        QTest::addRow("%s, empty", scheme.name) << scheme.decrypt << QByteArray();
        QTest::addRow("%s, 1 byte", scheme.name) << scheme.decrypt << QByteArray("x");
        QTest::addRow("%s, truncated to 97 bytes", scheme.name) << scheme.decrypt << scheme.cipher.left(97);
        QTest::addRow("%s, truncated to 111 bytes", scheme.name) << scheme.decrypt << scheme.cipher.left(111);
        QTest::addRow("%s, corrupted last block", scheme.name) << scheme.decrypt << corrupted;
        QTest::addRow("%s, last block missing", scheme.name)
            << scheme.decrypt << scheme.cipher.left(scheme.cipher.size() - 16);
    }
}

void TestEncryption::damagedCiphertext()
{
    QFETCH(Transform, decrypt);
    QFETCH(QByteArray, cipher);

    LogCapture log;
    bool ok = true;
    const QByteArray result = decrypt(cipher, &ok);
    // "last block missing" ends on the plain data's own bytes: its padding byte 'p' is invalid.
    QVERIFY(!ok);
    QVERIFY(result.isEmpty());
    QVERIFY(log.contains("decryption failed", QtWarningMsg) ||
            log.contains("nothing to decrypt", QtWarningMsg));
}

void TestEncryption::shortKeyMaterial()
{
    LogCapture log;
    bool ok = true;
    QVERIFY(encryptWithKey("data", kFileKey.left(31), kFileIv, &ok).isEmpty());
    QVERIFY(!ok);
    ok = true;
    QVERIFY(decryptWithKey(QByteArray(16, 'x'), kFileKey, kFileIv.left(15), &ok).isEmpty());
    QVERIFY(!ok);
    ok = true;
    QVERIFY(encryptData("data", kPassMaterial, "0011223", &ok).isEmpty());
    QVERIFY(!ok);
    QVERIFY(log.contains("key or IV too short"));
    QVERIFY(log.contains("salt is shorter"));
}

void TestEncryption::withoutMaterials_data()
{
    QTest::addColumn<QByteArray>("configuration");
    QTest::newRow("none configured") << QByteArray("[hosts]\nserviceHostUrl = http://127.0.0.1:1\n");
    QTest::newRow("refused: upper case")
        << QByteArray("[encryption]\ncipherMaterialA = 00112233445566778899AABBCCDDEEFF\ncipherMaterialB = " +
                      kPassMaterial + "\n");
    QTest::newRow("refused: short pass material")
        << QByteArray("[encryption]\ncipherMaterialA = " + kSaltMaterial + "\ncipherMaterialB = 0123\n");
}

void TestEncryption::withoutMaterials()
{
    QFETCH(QByteArray, configuration);
    useConfiguration(m_configPath, configuration);
    QVERIFY(!InstallationConfig::instance().hasCipherMaterials());

    const QByteArray documentCipher = QByteArray::fromHex("8cb26fb70aa0c31be8886d3ac074de90");
    const QByteArray fileCipher = QByteArray::fromHex("b89e958caa0035b1ef0f5ea812fc5d24");
    LogCapture log;
    const QList<QPair<Transform, QByteArray>> calls = {{&encryptDocumentData, "<Project/>"},
                                                       {&decryptDocumentData, documentCipher},
                                                       {&encryptWithFileKey, "<Project/>"},
                                                       {&decryptWithFileKey, fileCipher},
                                                       {&encryptDocumentData, QByteArray()}};
    for (const auto &[call, input] : calls) {
        bool ok = true;
        QVERIFY(call(input, &ok).isEmpty());
        QVERIFY(!ok);
    }
    QCOMPARE(log.countContaining("no cipher materials configured"), calls.size());

    const QString source = writeFile(m_root + "/plain.pdf", "%PDF-1.4");
    QVERIFY(!encryptFile(source, m_root + "/enc_plain.pdf", true));
    QVERIFY(QFile::exists(source));
    QVERIFY(!QFile::exists(m_root + "/enc_plain.pdf"));
}

void TestEncryption::files_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("encrypt");
    QTest::addColumn<bool>("removeSource");
    QTest::addColumn<bool>("success");

    QTest::newRow("encrypt, remove source") << "x.pdf"
                                            << "enc_x.pdf" << true << true << true;
    QTest::newRow("encrypt, keep source") << "x.pdf"
                                          << "enc_x.pdf" << true << false << true;
    QTest::newRow("encrypt over an older target") << "x.pdf"
                                                  << "OLDTARGET" << true << true << true;
    QTest::newRow("decrypt, remove source") << "ENCRYPTED"
                                            << "x.pdf" << false << true << true;
    QTest::newRow("decrypt plain data fails") << "x.pdf"
                                              << "dec_x.pdf" << false << true << false;
    QTest::newRow("missing source") << "missing.pdf"
                                    << "enc_missing.pdf" << true << true << false;
    QTest::newRow("empty source name") << QString() << "enc_x.pdf" << true << true << false;
    QTest::newRow("source is a folder") << "FOLDER"
                                        << "enc_folder.pdf" << true << true << false;
    QTest::newRow("source is a FIFO") << "FIFO"
                                      << "enc_fifo.pdf" << true << true << false;
    QTest::newRow("target under a regular file") << "x.pdf"
                                                 << "UNDERFILE" << true << true << false;
    QTest::newRow("target is a folder") << "x.pdf"
                                        << "FOLDER" << true << true << false;
}

void TestEncryption::files()
{
    QFETCH(QString, source);
    QFETCH(QString, target);
    QFETCH(bool, encrypt);
    QFETCH(bool, removeSource);
    QFETCH(bool, success);

    const QString dir = m_root + "/files/" + QString(QTest::currentDataTag()).replace(' ', '_');
    QVERIFY(QDir().mkpath(dir));
    const QByteArray plain = "%PDF-1.4\n" + QByteArray(5000, 'q') + "\n%%EOF\n";
    const QByteArray oldTarget = "an older target";

    QByteArray sourceBytes;
    if (source == "x.pdf") {
        sourceBytes = plain;
    } else if (source == "ENCRYPTED") {
        sourceBytes = encryptWithFileKey(plain);
        source = "enc_x.pdf";
    }
    if (!sourceBytes.isEmpty())
        QVERIFY(!writeFile(dir + "/" + source, sourceBytes).isEmpty());
    if (source == "FOLDER")
        QVERIFY(QDir().mkpath(dir + "/FOLDER"));
    if (source == "FIFO")
        QCOMPARE(mkfifo(QFile::encodeName(dir + "/FIFO").constData(), 0600), 0);
    if (target == "OLDTARGET") {
        target = "enc_x.pdf";
        QVERIFY(!writeFile(dir + "/" + target, oldTarget).isEmpty());
    }
    if (target == "UNDERFILE") {
        QVERIFY(!writeFile(dir + "/plain", "x").isEmpty());
        target = "plain/enc_x.pdf";
    }
    if (target == "FOLDER")
        QVERIFY(QDir().mkpath(dir + "/FOLDER"));

    const QString sourcePath = source.isEmpty() ? QString() : dir + "/" + source;
    const QString targetPath = dir + "/" + target;
    const QStringList before = QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    const QByteArray targetBefore = readFile(targetPath);

    QElapsedTimer timer;
    timer.start();
    const bool result = encrypt ? encryptFile(sourcePath, targetPath, removeSource)
                                : decryptFile(sourcePath, targetPath, removeSource);
    QVERIFY(timer.elapsed() < 5000);
    QCOMPARE(result, success);

    if (success) {
        QCOMPARE(readFile(targetPath), encrypt ? encryptWithFileKey(plain) : plain);
        QCOMPARE(QFileInfo::exists(sourcePath), !removeSource);
    } else {
        // the folder is as it was: source kept, no target, no temporary file left behind
        QCOMPARE(QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System), before);
        QCOMPARE(readFile(targetPath), targetBefore);
        if (!sourceBytes.isEmpty())
            QCOMPARE(readFile(sourcePath), sourceBytes);
    }
}

void TestEncryption::injectedWriteFailure_data()
{
    QTest::addColumn<bool>("targetExists");
    QTest::addColumn<int>("writtenBytes");
    QTest::newRow("new target, short write") << false << 100;
    QTest::newRow("new target, write error") << false << -1;
    QTest::newRow("older target, short write") << true << 100;
    QTest::newRow("older target, nothing written") << true << 0;
}

void TestEncryption::injectedWriteFailure()
{
    QFETCH(bool, targetExists);
    QFETCH(int, writtenBytes);

    const QString dir = m_root + "/inject/" + QString(QTest::currentDataTag()).replace(' ', '_');
    QVERIFY(QDir().mkpath(dir));
    const QByteArray plain(20000, 'd');
    const QString source = writeFile(dir + "/x.pdf", plain);
    const QString target = dir + "/enc_x.pdf";
    if (targetExists)
        QVERIFY(!writeFile(target, "an older target").isEmpty());

    setTransformFileWriteHookForTesting([writtenBytes](QIODevice &device, const QByteArray &bytes) -> qint64 {
        if (writtenBytes <= 0)
            return writtenBytes;
        return device.write(bytes.left(writtenBytes));
    });
    QVERIFY(!encryptFile(source, target, true));

    QCOMPARE(readFile(source), plain);
    QCOMPARE(QFileInfo::exists(target), targetExists);
    if (targetExists)
        QCOMPARE(readFile(target), QByteArray("an older target"));
    QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden).size(), targetExists ? 2 : 1);
}

// Transforming a file in place replaces it and never deletes the result.
void TestEncryption::sameSourceAndTarget()
{
    const QByteArray plain = "%PDF-1.4 in place";
    const QString path = writeFile(m_root + "/inplace.pdf", plain);
    QVERIFY(encryptFile(path, path, true));
    QCOMPARE(readFile(path), encryptWithFileKey(plain));
    QVERIFY(decryptFile(path, m_root + "/./inplace.pdf", true));
    QCOMPARE(readFile(path), plain);
}

VELMORA_TEST_MAIN(TestEncryption)
#include "tst_encryption.moc"
