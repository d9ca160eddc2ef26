// The settings store: setters that flush before they signal, the caches read once per start,
// the protected access tokens with their locks, the Flickr account's stored form and write errors.
#include "LogCapture.h"
#include "SignalRecorder.h"
#include "TestMain.h"
#include "UserDefaultProbe.h"

#include "core/ApplicationConstants.h"
#include "core/ApplicationFolders.h"
#include "core/TokenMutexes.h"
#include "core/UserDefault.h"
#include "platform/TokenProtection.h"
#include "util/SpellChecker.h"

#include <QAtomicInt>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QMutex>
#include <QSemaphore>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include <functional>
#include <memory>
#include <sys/stat.h>

using namespace velmora::test;

namespace {

using Watch =
    std::function<QMetaObject::Connection(UserDefault *, std::function<void(const QVariantList &)>)>;

// Connects `signal` directly to a function that gets the emission's arguments.
template <typename... Args> Watch watch(void (UserDefault::*signal)(Args...))
{
    // The closure holds only the signal's member pointer; the connection is made later, when a
    // test passes the store and its slot. This lets signals with different parameter lists share
    // the one type Watch.
    return [signal](UserDefault *store, std::function<void(const QVariantList &)> slot) {
        // With a direct connection the slot runs inside the emission, before the setter returns. A
        // queued one would run later and could no longer show what was on disk when the signal
        // fired.
        return QObject::connect(
            store, signal, store,
            [slot](Args... arguments) {
                // std::decay_t removes references and const, so each argument is stored as a plain
                // value. For a signal without parameters the pack expands to an empty list, which
                // is what the spellCheckLanguage row expects.
                slot(QVariantList{QVariant::fromValue(std::decay_t<Args>(arguments))...});
            },
            Qt::DirectConnection);
    };
}

// One row for settersFlushBeforeTheySignal(): the call to make, how to listen for its signal, and
// what the signal and the file must then show. Rows that leave out the last member describe values
// stored in the clear.
struct SetterCase
{
    std::function<void()> set;
    Watch watchSignal;
    QString key;
    QVariantList arguments; // of every emission
    QString onDisk;         // the key's text in the file; tokens as opened
    bool token = false;
};

// Asks QSettings itself, so the path follows the application names and format in effect and is the
// file that default-constructed QSettings objects use.
QString settingsFilePath()
{
    return QSettings().fileName();
}

// The tests build their own TokenProtection on this path. It has to be the key file the store
// works with, or neither side could open what the other sealed.
QString keyFilePath()
{
    return appDataDirectory() + "/" + TokenProtection::keyFileName();
}

// The key's value as the file on disk holds it, read from a copy that no store object of this
// process has seen.
QString valueOnDisk(const QString &key, bool token)
{
    // QSettings objects on the same path share cached contents within a process. A new number for
    // each copy gives a path that has not been parsed before, so the value really comes from the
    // copied bytes.
    static int copies = 0;
    const QString copy = qEnvironmentVariable("TMPDIR") + QStringLiteral("/disk-copy-%1.ini").arg(++copies);
    QFile::remove(copy);
    if (!QFile::copy(settingsFilePath(), copy))
        return QStringLiteral("<no settings file>");
    // The temporary QSettings is gone at the end of this statement, before the copy is removed.
    // The default text makes a missing key distinguishable from an empty value.
    const QString raw =
        QSettings(copy, QSettings::IniFormat).value(key, QStringLiteral("<absent>")).toString();
    QFile::remove(copy);
    // The key's name is passed along because a sealed value opens only under the name it was
    // sealed for; the row "sealed for another key" further down depends on this.
    return token ? TokenProtection(keyFilePath()).unprotect(key, raw) : raw;
}

// Reads the raw stored text past the store's getters, so a token comes back in its sealed form.
QString storedText(const QString &key)
{
    return QSettings().value(key).toString();
}

// Writes past the store's setters: no sealing, no token lock and no signal. Tests use it to plant
// old, damaged or mistyped values, and the sync puts them into the file at once.
void storeText(const QString &key, const QString &value)
{
    QSettings settings;
    settings.setValue(key, value);
    settings.sync();
}

// Returns the file unparsed, so a search finds a text under whatever key it stands. A file that
// cannot be opened gives an empty array.
QByteArray settingsFileBytes()
{
    QFile file(settingsFilePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The order of the fields is fixed here and taken up by flickrAccount(); both must change
// together, or round trips would compare the wrong fields.
QStringList flickrFields(const FlickrAccount &account)
{
    return {account.oauthToken, account.oauthTokenSecret, account.userNsid, account.userName,
            account.fullName};
}

// QList::value() gives an empty string for an index past the end, so a short list fills the
// remaining fields with empty text instead of failing.
FlickrAccount flickrAccount(const QStringList &fields)
{
    return FlickrAccount{fields.value(0), fields.value(1), fields.value(2), fields.value(3), fields.value(4)};
}

// The protected form of `plain` under `key` with the store's own key file.
QString protectedForm(const QString &key, const QString &plain)
{
    // If sealing fails the result is an empty string, which the tests that need a sealed value
    // would notice when they check its form.
    return TokenProtection(keyFilePath()).protect(key, plain).value_or(QString());
}

} // namespace

Q_DECLARE_METATYPE(SetterCase)
Q_DECLARE_METATYPE(std::function<void()>)
Q_DECLARE_METATYPE(std::function<QString()>)

class TestUserDefault : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this once before everything else, init() before each function and data row,
    // and the test slots in the order of their declaration. Moving a slot can therefore change the
    // state that another one meets.
    void initTestCase();
    void init();

    // these two look at the state of a fresh start: they run first
    void previewDrawingModeIsMemoryOnly();
    void cachesAreReadOncePerStart_data();
    void cachesAreReadOncePerStart();

    void settersFlushBeforeTheySignal_data();
    void settersFlushBeforeTheySignal();
    void gettersApplyDefaultsWithoutStoring_data();
    void gettersApplyDefaultsWithoutStoring();
    void spellCheckLanguageSwitchesCheckerBeforeSignal();
    void autoSaveActiveReturnsStoredValue();
    void wrongTypeValuesAreConverted();
    void garbageLinesInTheFile();

    void tokensAreStoredProtected_data();
    void tokensAreStoredProtected();
    void legacyPlainTokenIsReplacedOnWrite_data();
    void legacyPlainTokenIsReplacedOnWrite();
    void silentTokenSettersStoreWithoutSignal_data();
    void silentTokenSettersStoreWithoutSignal();
    void tokenAccessWaitsForItsMutex_data();
    void tokenAccessWaitsForItsMutex();
    void unreadableTokenReadsEmptyAndIsKept_data();
    void unreadableTokenReadsEmptyAndIsKept();
    void deletedKeyFileIsReplacedOnWrite();
    void refusedKeyFileStoresNothing();

    void flickrAccountRoundTrips_data();
    void flickrAccountRoundTrips();
    void flickrValueThatDoesNotDecode_data();
    void flickrValueThatDoesNotDecode();
    void flickrSignalWhileLockHeld();

    void concurrentTokenReadersAndWriters();
    void writeErrorIsLoggedWithoutValue();
};

void TestUserDefault::initTestCase()
{
    // The tests overwrite and clear the settings file. They go on only if the test root is set and
    // no settings file exists yet; a failure here makes Qt Test skip all the test functions.
    QVERIFY(!qEnvironmentVariableIsEmpty("VELMORA_TEST_ROOT"));
    QVERIFY(!QFileInfo::exists(settingsFilePath()));
}

void TestUserDefault::init()
{
    // Drops a hook left by the test before. The one set in
    // spellCheckLanguageSwitchesCheckerBeforeSignal() refers to a local list that no longer exists
    // once that function returns.
    SpellChecker::setLanguageHookForTesting({});
}

void TestUserDefault::previewDrawingModeIsMemoryOnly()
{
    UserDefault *store = UserDefault::instance();
    SignalRecorder recorder;
    recorder.record("preview", store, &UserDefault::previewDrawingModeChanged);

    // The mode starts as false, so setting false right after is no change and must stay silent.
    QCOMPARE(store->previewDrawingMode(), false);
    store->setPreviewDrawingMode(false);
    QCOMPARE(recorder.count("preview"), 0);

    store->setPreviewDrawingMode(true);
    QCOMPARE(store->previewDrawingMode(), true);
    QCOMPARE(recorder.count("preview"), 1);
    QCOMPARE(recorder.lastArguments("preview"), QVariantList{true});

    // Setting the same value again emits nothing. The stored settings behave differently: they
    // signal on each call, as settersFlushBeforeTheySignal() checks.
    store->setPreviewDrawingMode(true);
    QCOMPARE(recorder.count("preview"), 1);

    store->setPreviewDrawingMode(false);
    QCOMPARE(recorder.count("preview"), 2);
    QCOMPARE(recorder.lastArguments("preview"), QVariantList{false});

    const QSettings settings;
    // Looks through all keys without regard to case, so the value would be found whatever its key
    // was called, as long as the name contains the word.
    for (const QString &key : settings.allKeys())
        QVERIFY2(!key.contains("preview", Qt::CaseInsensitive), qPrintable(key));
}

void TestUserDefault::cachesAreReadOncePerStart_data()
{
    // The getters are wrapped to return text, so a bool and a string setting can share one test.
    // The three value columns are what a fresh start gives, what this run sets, and what another
    // process writes afterwards.
    QTest::addColumn<QString>("key");
    QTest::addColumn<std::function<QString()>>("cached");
    QTest::addColumn<std::function<void()>>("setToFirst");
    QTest::addColumn<QString>("atStart");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("written");

    // The values go true, false, true. After the outside write the file says true while this run
    // must still answer false, so a getter that reads the file again would be caught.
    QTest::newRow("useOpenGL") << "useOpenGL" << std::function<QString()>([] {
        return UserDefault::instance()->useOpenGL() ? "true" : "false";
    }) << std::function<void()>([] { UserDefault::instance()->setUseOpenGL(false); })
                               << "true"
                               << "false"
                               << "true";
    QTest::newRow("userLanguage") << "userLanguage"
                                  << std::function<QString()>([] { return UserDefault::userLanguage(); })
                                  << std::function<void()>([] {
                                         UserDefault::setUserLanguage("fr");
                                         // the setter leaves the flush to the store's own timing
                                         QCoreApplication::processEvents();
                                     })
                                  << ""
                                  << "fr"
                                  << "de";
}

void TestUserDefault::cachesAreReadOncePerStart()
{
    QFETCH(QString, key);
    QFETCH(std::function<QString()>, cached);
    QFETCH(std::function<void()>, setToFirst);
    QFETCH(QString, atStart);
    QFETCH(QString, first);
    QFETCH(QString, written);

    // This has to be the first read in the process: it shows the default of a fresh start and
    // fills the cache that the rest of the test depends on.
    QCOMPARE(cached(), atStart);
    QVERIFY(!QSettings().contains(key)); // the default is not stored

    setToFirst();
    QCOMPARE(cached(), first);
    // The probe is a separate process with empty caches, so it can see the new value only if that
    // value has reached the file.
    ProbeResult later = runUserDefaultProbe({"read"});
    QCOMPARE(later.exitCode, 0);
    QCOMPARE(later.output.value(key).toVariant().toString(), first);

    // another program changes the file: this run keeps its value, the next start reads the new one
    QCOMPARE(runUserDefaultProbe({"write", key, written}).exitCode, 0);
    // Brings the outside change into this process's QSettings. The next two checks then stand side
    // by side: QSettings already knows the new value, while the getter still returns the cached
    // one.
    QSettings().sync();
    QCOMPARE(QSettings().value(key).toString(), written);
    QCOMPARE(cached(), first);
    later = runUserDefaultProbe({"read"});
    QCOMPARE(later.output.value(key).toVariant().toString(), written);
}

void TestUserDefault::settersFlushBeforeTheySignal_data()
{
    // Each row names a setter, its signal, the key, the expected signal arguments and the expected
    // text on disk. For tokens that text is compared after unsealing, since the sealed form
    // differs with each write.
    QTest::addColumn<SetterCase>("setter");
    UserDefault *store = UserDefault::instance();

    QTest::newRow("rulerActive") << SetterCase{[store] { store->setRulerActive(false); },
                                               watch(&UserDefault::rulerActiveChanged),
                                               "rulerActive",
                                               {false},
                                               "false"};
    QTest::newRow("referenceLineFixed") << SetterCase{[store] { store->setReferenceLineFixed(true); },
                                                      watch(&UserDefault::referenceLineFixedChanged),
                                                      "referenceLineFixed",
                                                      {true},
                                                      "true"};
    QTest::newRow("autoSaveActive") << SetterCase{[store] { store->setAutoSaveActive(true); },
                                                  watch(&UserDefault::autoSaveActiveChanged),
                                                  "autoSaveActive",
                                                  {true},
                                                  "true"};
    QTest::newRow("itemClipboard") << SetterCase{[store] { store->setItemClipboardActive(true); },
                                                 watch(&UserDefault::itemClipboardActiveChanged),
                                                 "itemClipboard",
                                                 {true},
                                                 "true"};
    QTest::newRow("useOpenGL") << SetterCase{[store] { store->setUseOpenGL(true); },
                                             watch(&UserDefault::useOpenGLChanged),
                                             "useOpenGL",
                                             {true},
                                             "true"};
    // This signal carries no argument, so listeners have to ask the store for the new language;
    // the expected argument list is empty.
    QTest::newRow("spellCheckLanguage") << SetterCase{[store] { store->setSpellCheckLanguage(4); },
                                                      watch(&UserDefault::spellCheckLanguageChanged),
                                                      "spellCheckLanguage",
                                                      {},
                                                      "4"};
    QTest::newRow("facebookToken") << SetterCase{[store] { store->setFacebookToken("fb-token"); },
                                                 watch(&UserDefault::facebookTokenChanged),
                                                 "facebookToken",
                                                 {QString("fb-token")},
                                                 "fb-token",
                                                 true};
    QTest::newRow("instagramToken") << SetterCase{[store] { store->setInstagramToken("ig-token"); },
                                                  watch(&UserDefault::instagramTokenChanged),
                                                  "instagramToken",
                                                  {QString("ig-token")},
                                                  "ig-token",
                                                  true};
    // The signal hands out only the first field, while the file holds all five. They are joined
    // with semicolons and the result is percent-encoded, so each separator shows up as %3B.
    QTest::newRow("flickrToken") << SetterCase{
        [store] {
            store->setFlickrToken({"oauth", "secret", "nsid", "user", "Full"});
        },
        watch(&UserDefault::flickrTokenChanged),
        "flickrToken",
        {QString("oauth")},
        "oauth%3Bsecret%3Bnsid%3Buser%3BFull",
        true};
}

void TestUserDefault::settersFlushBeforeTheySignal()
{
    QFETCH(SetterCase, setter);
    UserDefault *store = UserDefault::instance();
    // With the key removed and the removal synced, the text found during the first signal can only
    // come from the setter under test.
    QSettings().remove(setter.key);
    QSettings().sync();

    QList<QVariantList> emitted;
    QStringList seenOnDisk;
    // The file is read inside the slot, while the setter is still emitting. A setter that
    // signalled first and flushed afterwards would show "<absent>" here on the first call.
    const QMetaObject::Connection connection = setter.watchSignal(store, [&](const QVariantList &arguments) {
        emitted << arguments;
        seenOnDisk << valueOnDisk(setter.key, setter.token);
    });

    // the second call stores the value it already has and still signals
    setter.set();
    setter.set();
    // The slot refers to local lists, while the store lives on beyond this function, so the
    // connection must end before they do.
    QObject::disconnect(connection);

    QCOMPARE(emitted.size(), 2);
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(emitted.at(i), setter.arguments);
        QCOMPARE(seenOnDisk.at(i), setter.onDisk);
    }
}

void TestUserDefault::gettersApplyDefaultsWithoutStoring_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<std::function<QString()>>("getter");
    QTest::addColumn<QString>("expected");
    UserDefault *store = UserDefault::instance();
    // The row functions below capture this helper and the store pointer by value. They run after
    // this data function has returned, when references to its locals would no longer be valid.
    const auto text = [](bool on) { return QString(on ? "true" : "false"); };

    QTest::newRow("rulerActive") << "rulerActive"
                                 << std::function<QString()>([=] { return text(store->rulerActive()); })
                                 << "true";
    QTest::newRow("referenceLineFixed")
        << "referenceLineFixed" << std::function<QString()>([=] { return text(store->referenceLineFixed()); })
        << "false";
    QTest::newRow("autoSaveActive") << "autoSaveActive"
                                    << std::function<QString()>([=] { return text(store->autoSaveActive()); })
                                    << "false";
    QTest::newRow("itemClipboard") << "itemClipboard" << std::function<QString()>([=] {
        return text(store->itemClipboardActive());
    }) << "false";
    // The expected value is asked from SpellChecker instead of being written as a number, so the
    // row follows the checker's own default.
    QTest::newRow("spellCheckLanguage") << "spellCheckLanguage" << std::function<QString()>([=] {
        return QString::number(store->spellCheckLanguage());
    }) << QString::number(SpellChecker::defaultLanguage());
    QTest::newRow("facebookToken") << "facebookToken"
                                   << std::function<QString()>([=] { return store->facebookToken(); }) << "";
    QTest::newRow("prestaToken") << "prestaToken"
                                 << std::function<QString()>([=] { return store->prestaToken(); }) << "";
    // Five empty fields joined with a bar give four bars, so an absent account reads as five empty
    // fields.
    QTest::newRow("flickrToken") << "flickrToken" << std::function<QString()>([=] {
        return flickrFields(store->flickrToken()).join("|");
    }) << "||||";
}

void TestUserDefault::gettersApplyDefaultsWithoutStoring()
{
    QFETCH(QString, key);
    QFETCH(std::function<QString()>, getter);
    QFETCH(QString, expected);
    QSettings().remove(key);
    QSettings().sync();

    // The order matters: the getter runs first, then the in-process settings and the file are both
    // checked for a default that was written along the way.
    QCOMPARE(getter(), expected);
    QVERIFY(!QSettings().contains(key));
    // No unsealing is asked for, even for the token keys: what is expected is the marker for a
    // missing key, not a stored value.
    QCOMPARE(valueOnDisk(key, false), QString("<absent>"));
}

void TestUserDefault::spellCheckLanguageSwitchesCheckerBeforeSignal()
{
    UserDefault *store = UserDefault::instance();
    QStringList order;
    // The hook and the slot below append to the same list, so the list shows which came first.
    // Listeners can rely on the checker having switched when the signal arrives.
    SpellChecker::setLanguageHookForTesting(
        [&order](int id) { order << QStringLiteral("checker %1").arg(id); });
    const QMetaObject::Connection connection =
        connect(store, &UserDefault::spellCheckLanguageChanged, this, [&order] { order << "signal"; });

    store->setSpellCheckLanguage(3);
    QCOMPARE(order, QStringList({"checker 3", "signal"}));
    QCOMPARE(store->spellCheckLanguage(), 3);
    store->setSpellCheckLanguage(0);
    QCOMPARE(store->spellCheckLanguage(), 0);
    QVERIFY(QSettings().contains("spellCheckLanguage")); // 0 is stored, not taken for "absent"
    disconnect(connection);
}

void TestUserDefault::autoSaveActiveReturnsStoredValue()
{
    // the theme-pack designer mode, which would always answer false, is off in this build
    QVERIFY(!themePackDesignerMode());
    UserDefault *store = UserDefault::instance();
    // Both values are tried, so a getter with a constant answer cannot pass.
    store->setAutoSaveActive(true);
    QCOMPARE(store->autoSaveActive(), true);
    store->setAutoSaveActive(false);
    QCOMPARE(store->autoSaveActive(), false);
}

void TestUserDefault::wrongTypeValuesAreConverted()
{
    UserDefault *store = UserDefault::instance();
    storeText("rulerActive", "abc");
    storeText("spellCheckLanguage", "abc");
    // Text that is not a boolean follows QVariant's conversion: "abc" is neither empty, "0" nor
    // "false", so it reads as true. The same text converted to a number gives 0, which is what the
    // language getter returns.
    QCOMPARE(store->rulerActive(), QVariant(QString("abc")).toBool());
    QCOMPARE(store->spellCheckLanguage(), 0);
    storeText("rulerActive", "false");
    QCOMPARE(store->rulerActive(), false);
}

void TestUserDefault::garbageLinesInTheFile()
{
    const QString token = protectedForm("facebookToken", "kept-token");
    QFile file(settingsFilePath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    // An unclosed group, control bytes, a line without a key, one without an equals sign and bytes
    // that are not valid UTF-8 surround two proper entries. The second [General] header puts the
    // token back into a group that can be read.
    file.write("[General\n\x01\x02 garbage ==== line\nrulerActive=false\n=nokey\n[unclosed\nnoequals\n"
               "[General]\nfacebookToken=" +
               token.toLatin1() + "\n\xff\xfe\n");
    file.close();

    // A new process has to parse the file from scratch, whereas this one may still hold earlier
    // contents in memory. It must end normally and still unseal the token.
    const ProbeResult next = runUserDefaultProbe({"read"});
    QCOMPARE(next.exitCode, 0);
    QCOMPARE(next.output.value("facebookToken").toString(), QString("kept-token"));
    QVERIFY(next.output.contains("rulerActive"));
    QSettings settings;
    // Empties the file again, so the tests that follow do not meet the broken lines.
    settings.clear();
    settings.sync();
}

void TestUserDefault::tokensAreStoredProtected_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<std::function<void()>>("set");
    QTest::addColumn<std::function<QString()>>("get");
    UserDefault *store = UserDefault::instance();

    QTest::newRow("facebookToken") << "facebookToken"
                                   << std::function<void()>([=] { store->setFacebookToken("tok-123"); })
                                   << std::function<QString()>([=] { return store->facebookToken(); });
    QTest::newRow("instagramToken") << "instagramToken"
                                    << std::function<void()>([=] { store->setInstagramToken("tok-123"); })
                                    << std::function<QString()>([=] { return store->instagramToken(); });
    QTest::newRow("prestaToken") << "prestaToken"
                                 << std::function<void()>([=] { store->setPrestaToken("tok-123"); })
                                 << std::function<QString()>([=] { return store->prestaToken(); });
}

void TestUserDefault::tokensAreStoredProtected()
{
    QFETCH(QString, key);
    QFETCH(std::function<void()>, set);
    QFETCH(std::function<QString()>, get);

    set();
    const QByteArray file = settingsFileBytes();
    // Checked first, so that the searches for the plain token below run on a file that really
    // holds an entry for the key.
    QVERIFY(file.contains(key.toLatin1()));
    QVERIFY2(!file.contains("tok-123"), file.constData());
    // Looks for a token that is merely encoded. Seven bytes end in two padding signs in Base64;
    // they are left out of the search text, so a match is found with or without padding.
    QVERIFY2(!file.contains(QByteArray("tok-123").toBase64(QByteArray::OmitTrailingEquals)),
             file.constData());
    const QString firstForm = storedText(key);
    QVERIFY(TokenProtection::isProtectedForm(firstForm));
    QCOMPARE(get(), QString("tok-123"));

    // the key file is the user's alone
    QFileInfo keyFile(keyFilePath());
    QVERIFY(keyFile.isFile());
    // The mask keeps only the read and write bits of group and others. Any one of them left set
    // makes the result non-zero.
    QCOMPARE(int(keyFile.permissions() &
                 (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther)),
             0);

    // every write seals anew
    set();
    // Sealing the same token twice gives two different texts, so a comparison of stored texts
    // cannot tell whether a token has changed. Only the unsealed values can be compared.
    QVERIFY(storedText(key) != firstForm);

    // The other process shares nothing with this one but the files, so the token can be opened
    // after a restart with the key file alone.
    const ProbeResult next = runUserDefaultProbe({"read"});
    QCOMPARE(next.exitCode, 0);
    QCOMPARE(next.output.value(key).toString(), QString("tok-123"));
}

void TestUserDefault::legacyPlainTokenIsReplacedOnWrite_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("legacy");
    QTest::addColumn<std::function<void()>>("set");
    QTest::addColumn<std::function<QString()>>("get");
    QTest::addColumn<QString>("afterSet");
    UserDefault *store = UserDefault::instance();

    QTest::newRow("facebookToken") << "facebookToken"
                                   << "EAAlegacy42"
                                   << std::function<void()>([=] { store->setFacebookToken("new-token"); })
                                   << std::function<QString()>([=] { return store->facebookToken(); })
                                   << "new-token";
    QTest::newRow("instagramToken") << "instagramToken"
                                    << "IGlegacy"
                                    << std::function<void()>([=] { store->setInstagramToken("new-token"); })
                                    << std::function<QString()>([=] { return store->instagramToken(); })
                                    << "new-token";
    QTest::newRow("prestaToken") << "prestaToken"
                                 << "shop-legacy"
                                 << std::function<void()>([=] { store->setPrestaToken("new-token"); })
                                 << std::function<QString()>([=] { return store->prestaToken(); })
                                 << "new-token";
    // The old form of this token is percent-encoded text without sealing; it decodes to the five
    // fields a to e.
    QTest::newRow("flickrToken") << "flickrToken"
                                 << "a%3Bb%3Bc%3Bd%3Be" << std::function<void()>([=] {
                                        store->setFlickrToken({"n", "o", "p", "q", "r"});
                                    })
                                 << std::function<QString()>(
                                        [=] { return flickrFields(store->flickrToken()).join("|"); })
                                 << "n|o|p|q|r";
}

void TestUserDefault::legacyPlainTokenIsReplacedOnWrite()
{
    QFETCH(QString, key);
    QFETCH(QString, legacy);
    QFETCH(std::function<void()>, set);
    QFETCH(std::function<QString()>, get);
    QFETCH(QString, afterSet);

    storeText(key, legacy);
    // The Flickr getter returns decoded fields that the row joins with bars, so its answer differs
    // from the stored text. The other tokens come back as they were stored.
    if (key == "flickrToken")
        QCOMPARE(get(), QString("a|b|c|d|e"));
    else
        QCOMPARE(get(), legacy);
    QCOMPARE(storedText(key), legacy); // reading does not rewrite it

    set();
    // The change to the sealed form happens on the next write. Until then an old token stays
    // usable and its stored text is left alone.
    QVERIFY(TokenProtection::isProtectedForm(storedText(key)));
    // Searches the whole file and not just the key, so the old text may not survive anywhere else
    // in it either.
    QVERIFY(!settingsFileBytes().contains(legacy.toLatin1()));
    QCOMPARE(get(), afterSet);
}

void TestUserDefault::silentTokenSettersStoreWithoutSignal_data()
{
    QTest::addColumn<std::function<void()>>("setSilently");
    QTest::addColumn<std::function<QString()>>("get");
    QTest::addColumn<QString>("expected");
    UserDefault *store = UserDefault::instance();

    QTest::newRow("facebookToken") << std::function<void()>([=] { store->setFacebookToken("quiet", true); })
                                   << std::function<QString()>([=] { return store->facebookToken(); })
                                   << "quiet";
    QTest::newRow("instagramToken") << std::function<void()>([=] { store->setInstagramToken("quiet", true); })
                                    << std::function<QString()>([=] { return store->instagramToken(); })
                                    << "quiet";
    QTest::newRow("flickrToken") << std::function<void()>([=] {
        store->setFlickrToken({"quiet", "", "", "", ""}, true);
    }) << std::function<QString()>([=] { return store->flickrToken().oauthToken; })
                                 << "quiet";
    // This setter takes no flag because there is no signal to suppress; the row makes sure that it
    // sets off none of the recorded ones.
    QTest::newRow("prestaToken has no signal")
        << std::function<void()>([=] { store->setPrestaToken("quiet"); })
        << std::function<QString()>([=] { return store->prestaToken(); }) << "quiet";
}

void TestUserDefault::silentTokenSettersStoreWithoutSignal()
{
    QFETCH(std::function<void()>, setSilently);
    QFETCH(std::function<QString()>, get);
    QFETCH(QString, expected);
    UserDefault *store = UserDefault::instance();
    SignalRecorder recorder;
    // All three signals are recorded for every row, so a setter that emits another token's signal
    // by mistake is caught as well.
    recorder.record("facebook", store, &UserDefault::facebookTokenChanged);
    recorder.record("instagram", store, &UserDefault::instagramTokenChanged);
    recorder.record("flickr", store, &UserDefault::flickrTokenChanged);

    setSilently();
    QCOMPARE(get(), expected);
    QCOMPARE(recorder.emissions().size(), 0);
}

void TestUserDefault::tokenAccessWaitsForItsMutex_data()
{
    // Selects the lock: the shop token has one of its own, while the Facebook, Instagram and
    // Flickr tokens share the social one.
    QTest::addColumn<bool>("shop");
    QTest::addColumn<std::function<void()>>("access");
    UserDefault *store = UserDefault::instance();

    QTest::newRow("facebook read") << false << std::function<void()>([=] { store->facebookToken(); });
    QTest::newRow("facebook write") << false
                                    << std::function<void()>([=] { store->setFacebookToken("w", true); });
    QTest::newRow("instagram read") << false << std::function<void()>([=] { store->instagramToken(); });
    QTest::newRow("instagram write") << false
                                     << std::function<void()>([=] { store->setInstagramToken("w", true); });
    QTest::newRow("flickr read") << false << std::function<void()>([=] { store->flickrToken(); });
    QTest::newRow("flickr write") << false << std::function<void()>([=] { store->setFlickrToken({}, true); });
    QTest::newRow("shop read") << true << std::function<void()>([=] { store->prestaToken(); });
    QTest::newRow("shop write") << true << std::function<void()>([=] { store->setPrestaToken("w"); });
}

void TestUserDefault::tokenAccessWaitsForItsMutex()
{
    QFETCH(bool, shop);
    QFETCH(std::function<void()>, access);
    // For a social row the test holds the social lock and expects the shop lock to be free; a shop
    // row swaps the two.
    QRecursiveMutex &held = shop ? shopTokenMutex() : socialTokenMutex();
    QRecursiveMutex &other = shop ? socialTokenMutex() : shopTokenMutex();
    constexpr int holdMs = 300;

    QSemaphore locked;
    // The mutexes are recursive, so a lock taken by the test's own thread would not hold back
    // access() in that same thread. A second thread has to hold it.
    std::unique_ptr<QThread> holder(QThread::create([&] {
        held.lock();
        locked.release();
        QThread::msleep(holdMs);
        held.unlock();
    }));
    holder->start();
    // Waits until the holder really has the lock. Without this, access() could get there first and
    // return without waiting.
    locked.acquire();

    // the other token's lock guards nothing of this token
    QVERIFY(other.tryLock(0));
    // Releases the other lock at once, so it plays no part in the measurement that follows.
    other.unlock();

    QElapsedTimer timer;
    timer.start();
    access();
    const qint64 waited = timer.elapsed();
    // The holder's function refers to the semaphore and the mutex reference on this stack, so the
    // thread must have ended before the function returns.
    holder->wait();
    // The clock starts a little after the holder began its 300 ms, so up to 100 ms may be missing.
    // At least 200 ms must have passed, far more than an access without waiting takes.
    QVERIFY2(waited >= holdMs - 100, qPrintable(QString::number(waited)));
}

void TestUserDefault::unreadableTokenReadsEmptyAndIsKept_data()
{
    QTest::addColumn<QString>("stored");
    const QString good = protectedForm("facebookToken", "secret-token");
    // A sealed value is a prefix that ends at the first colon, followed by Base64. The prefix is
    // kept with its colon, so each damaged body below still looks like a sealed value.
    const QString prefix = good.left(good.indexOf(':') + 1);
    const QByteArray sealed = QByteArray::fromBase64(good.mid(prefix.size()).toLatin1());
    QByteArray tampered = sealed;
    // Flips the lowest bit of the last byte, 0x40 to 0x41 for instance. The result differs in
    // exactly one bit and keeps its length, so only the integrity check can reject it.
    tampered[tampered.size() - 1] = char(tampered.at(tampered.size() - 1) ^ 0x01);

    QTemporaryDir otherDir;
    // Sealed under the right name but with a key from another file. The temporary folder may
    // vanish after this function, since only the resulting text is used.
    const QString otherKey = TokenProtection(otherDir.filePath("other.key"))
                                 .protect("facebookToken", "secret-token")
                                 .value_or(QString());

    QTest::newRow("tampered tag") << prefix + QString::fromLatin1(tampered.toBase64());
    QTest::newRow("bad base64") << prefix + "!!not*base64!!";
    QTest::newRow("truncated nonce") << prefix + QString::fromLatin1(sealed.left(8).toBase64());
    QTest::newRow("another key file") << otherKey;
    // The right key file, but the wrong name: a value sealed as prestaToken is placed under
    // facebookToken and must not open there.
    QTest::newRow("sealed for another key") << protectedForm("prestaToken", "secret-token");
}

void TestUserDefault::unreadableTokenReadsEmptyAndIsKept()
{
    QFETCH(QString, stored);
    // Makes sure that the row is taken for a sealed value. Anything else would count as an old
    // plain token, and the getter would return it unchanged.
    QVERIFY(TokenProtection::isProtectedForm(stored));
    UserDefault *store = UserDefault::instance();
    storeText("facebookToken", stored);

    LogCapture log;
    QCOMPARE(store->facebookToken(), QString());
    // The warning names the key, so the affected token can be found. The loop below requires that
    // neither the token nor the sealed text after the prefix appears in any captured line.
    QVERIFY(log.contains("facebookToken", QtWarningMsg));
    for (const QString &line : log.texts()) {
        QVERIFY2(!line.contains("secret-token"), qPrintable(line));
        QVERIFY2(!line.contains(stored.mid(stored.indexOf(':') + 1)), qPrintable(line));
    }
    // A failed read leaves the stored value in place, so it can still be opened if the cause goes
    // away, as the end of refusedKeyFileStoresNothing() shows.
    QCOMPARE(storedText("facebookToken"), stored);

    // An unreadable value does not block its replacement: the next write seals the new token and
    // reading works again.
    store->setFacebookToken("fresh", true);
    QCOMPARE(store->facebookToken(), QString("fresh"));
}

void TestUserDefault::deletedKeyFileIsReplacedOnWrite()
{
    UserDefault *store = UserDefault::instance();
    // Both tokens are sealed with the same key file, so losing it makes both unreadable. A later
    // write creates a new key but brings back only the token that is written.
    store->setFacebookToken("before-delete", true);
    store->setPrestaToken("shop-before-delete");
    QVERIFY(QFile::remove(keyFilePath()));

    QCOMPARE(store->facebookToken(), QString());
    QCOMPARE(store->prestaToken(), QString());
    QVERIFY(!QFileInfo::exists(keyFilePath())); // reading creates no key

    store->setFacebookToken("after-delete", true);
    QVERIFY(QFileInfo(keyFilePath()).isFile());
    QCOMPARE(store->facebookToken(), QString("after-delete"));
    QCOMPARE(store->prestaToken(), QString()); // sealed under the lost key
}

void TestUserDefault::refusedKeyFileStoresNothing()
{
    UserDefault *store = UserDefault::instance();
    store->setFacebookToken("kept", true);
    const QString stored = storedText("facebookToken");
    // Read access for the group is enough to have the key file refused, although the user can
    // still read it and its contents have not changed.
    QVERIFY(QFile::setPermissions(keyFilePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));

    LogCapture log;
    QCOMPARE(store->facebookToken(), QString());
    // With the key refused the setter has nothing to seal with. It must neither fall back to plain
    // text nor drop the old value, so the stored text stays the same to the letter.
    store->setFacebookToken("not-written", true);
    QCOMPARE(storedText("facebookToken"), stored);
    QVERIFY(log.contains("key file refused", QtWarningMsg));
    QVERIFY(log.contains("facebookToken", QtWarningMsg));
    for (const QString &line : log.texts())
        QVERIFY2(!line.contains("not-written"), qPrintable(line));
    QVERIFY(!settingsFileBytes().contains("not-written"));

    // With the permissions back to the user alone the old token opens again, so the refused file
    // was neither replaced nor altered. This also gives the following tests a usable key.
    QVERIFY(QFile::setPermissions(keyFilePath(), QFile::ReadOwner | QFile::WriteOwner));
    QCOMPARE(store->facebookToken(), QString("kept"));
}

void TestUserDefault::flickrAccountRoundTrips_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("plainStored"); // before protection; empty: not compared

    // Shows the plain text under the seal: the separators become %3B, the at sign %40 and the
    // space %20.
    QTest::newRow("ordinary fields") << QStringList{"72157-abc", "s3cr3t", "12345678@N01", "jane", "Jane Doe"}
                                     << "72157-abc%3Bs3cr3t%3B12345678%40N01%3Bjane%3BJane%20Doe";
    // A semicolon inside a field is escaped before joining, so "jane;doe" becomes "jane%3Bdoe".
    // Encoding the joined text then turns that percent sign into %25, giving "jane%253Bdoe", while
    // the real separators are plain %3B. Decoding can tell the two apart.
    QTest::newRow("user name with separator")
        << QStringList{"tok", "sec", "id", "jane;doe", "Jane"} << "tok%3Bsec%3Bid%3Bjane%253Bdoe%3BJane";
    // These fields look like encoded text themselves. "%3B" has to come back as those three
    // characters and not as a semicolon, so escaping must cover percent signs as well as
    // separators.
    QTest::newRow("percent texts in fields") << QStringList{"100%", "%3B", "%25", ";;", "%"} << "";
    QTest::newRow("non-ASCII fields") << QStringList{"tök", "sécret", "id", "Zoë", "Ünïcode ✓"} << "";
    // Five empty fields still need four separators, so the stored text is not empty and counts as
    // a complete account.
    QTest::newRow("five empty fields") << QStringList{"", "", "", "", ""} << "%3B%3B%3B%3B";
}

void TestUserDefault::flickrAccountRoundTrips()
{
    QFETCH(QStringList, fields);
    QFETCH(QString, plainStored);
    UserDefault *store = UserDefault::instance();

    store->setFlickrToken(flickrAccount(fields));
    QCOMPARE(flickrFields(store->flickrToken()), fields);
    const QString stored = storedText("flickrToken");
    QVERIFY(TokenProtection::isProtectedForm(stored));
    // The rows without an expected text check only the round trip. For the others the stored value
    // is opened with a separate TokenProtection, so the encoding is checked apart from the store's
    // own getter.
    if (!plainStored.isEmpty())
        QCOMPARE(TokenProtection(keyFilePath()).unprotect("flickrToken", stored), plainStored);

    const ProbeResult next = runUserDefaultProbe({"read"});
    QStringList read;
    // The probe reports the account as an array of fields, so separators and percent signs arrive
    // unaltered by any joining in between.
    for (const QJsonValue &value : next.output.value("flickrToken").toArray())
        read << value.toString();
    QCOMPARE(read, fields);
}

void TestUserDefault::flickrValueThatDoesNotDecode_data()
{
    QTest::addColumn<QString>("plain");
    QTest::addColumn<bool>("protect");

    // Each text is tried sealed and in the old plain form, because both take the same decoding
    // step after the seal, if there is one, has been opened.
    for (const bool protect : {true, false}) {
        const char *form = protect ? "protected" : "legacy";
        QTest::addRow("four parts, %s", form) << "a%3Bb%3Bc%3Bd" << protect;
        QTest::addRow("six parts, %s", form) << "a%3Bb%3Bc%3Bd%3Be%3Bf" << protect;
        // "%ZZ" has no hexadecimal digits after the percent sign, and the "%4" in the next row
        // lacks its second digit. Neither may be taken over as literal text.
        QTest::addRow("bad percent sequence, %s", form) << "a%3Bb%3Bc%3Bd%3Be%ZZ" << protect;
        QTest::addRow("percent at the end, %s", form) << "a%3Bb%3Bc%3Bd%3Be%4" << protect;
    }
}

void TestUserDefault::flickrValueThatDoesNotDecode()
{
    QFETCH(QString, plain);
    QFETCH(bool, protect);
    const QString stored = protect ? protectedForm("flickrToken", plain) : plain;
    storeText("flickrToken", stored);

    // Decoding is all or nothing: with four or six parts no field is filled in, so callers never
    // get an account with shifted or partial fields.
    QCOMPARE(UserDefault::instance()->flickrToken(), FlickrAccount());
    QCOMPARE(storedText("flickrToken"), stored);
}

void TestUserDefault::flickrSignalWhileLockHeld()
{
    UserDefault *store = UserDefault::instance();
    QStringList tokens;
    // Starts as true, so the check after the call fails if the slot did not run at all.
    bool otherThreadGotLock = true;
    const QMetaObject::Connection connection =
        connect(store, &UserDefault::flickrTokenChanged, this, [&](const QString &token) {
            tokens << token;
            // The mutex is recursive, so trying it in the emitting thread would succeed even while
            // it is held. Only another thread can show that it is taken.
            std::unique_ptr<QThread> probe(QThread::create([&] {
                otherThreadGotLock = socialTokenMutex().tryLock(50);
                if (otherThreadGotLock)
                    socialTokenMutex().unlock();
            }));
            probe->start();
            // The probe ends before the slot returns, while the setter is still emitting. As the
            // lock is held for that time, a slot must not wait without limit for a thread that
            // needs a social token.
            probe->wait();
        });

    store->setFlickrToken({"first-field", "b", "c", "d", "e"});
    // Ends the connection before the local variables that the slot refers to go out of scope.
    disconnect(connection);
    QCOMPARE(tokens, QStringList{"first-field"});
    QVERIFY(!otherThreadGotLock);

    // released afterwards
    std::unique_ptr<QThread> after(QThread::create([&] {
        // Tries again from a new thread after the setter has returned. A lock left held would use
        // up the full second and leave the flag false.
        otherThreadGotLock = socialTokenMutex().tryLock(1000);
        if (otherThreadGotLock)
            socialTokenMutex().unlock();
    }));
    after->start();
    after->wait();
    QVERIFY(otherThreadGotLock);
}

void TestUserDefault::concurrentTokenReadersAndWriters()
{
    UserDefault *store = UserDefault::instance();
    // Gives every token a known value first, so a reader that comes before the first write of a
    // thread still finds something that is in the set.
    store->setFacebookToken("fb-start", true);
    store->setPrestaToken("shop-start");
    store->setFlickrToken({"fl-start", "s", "n", "u", "f"}, true);

    // Guards both the set of written values and the list of bad ones. The two counters are atomic
    // and need no lock.
    QMutex writtenMutex;
    QSet<QString> written = {"fb-start", "shop-start", "fl-start|s|n|u|f"};
    QAtomicInt bad;
    QAtomicInt reads;
    QStringList badValues;

    const auto remember = [&](const QString &value) {
        QMutexLocker locker(&writtenMutex);
        written.insert(value);
    };
    // Accepts any value that was handed to a setter at some time, not only the latest, since
    // another thread may write between a write and the read after it. A mixture of two values, or
    // the empty result of a failed unsealing, is not in the set and counts as bad.
    const auto check = [&](const QString &value) {
        reads.ref();
        QMutexLocker locker(&writtenMutex);
        if (!written.contains(value)) {
            bad.ref();
            badValues << value;
        }
    };

    QElapsedTimer clock;
    clock.start();
    std::vector<std::unique_ptr<QThread>> threads;
    for (int t = 0; t < 8; ++t) {
        // The thread number is captured by value because the loop changes it. Everything else is
        // captured by reference, so the threads have to end before this function returns.
        threads.emplace_back(QThread::create([&, t] {
            // All threads look at the same clock and stop about three seconds after it was
            // started, however many rounds each has managed.
            for (int n = 0; clock.elapsed() < 3000; ++n) {
                const QString mark = QStringLiteral("%1-%2").arg(t).arg(n);
                // Staggers the kinds of write: in round 0 the threads 0 to 7 take the cases 0, 1,
                // 2, 0, 1, 2, 0, 1. Different tokens are thus written at the same time, and each
                // thread goes through all three.
                switch ((t + n) % 3) {
                case 0: {
                    // The length varies from round to round: thread 1 in round 8 takes this case
                    // and writes "fb-1-8x", as 8 % 7 is 1. A value put together from two writes
                    // would then differ in length as well.
                    const QString token = "fb-" + mark + QString(n % 7, QLatin1Char('x'));
                    remember(token); // known before any reader can see it
                    store->setFacebookToken(token, true);
                    break;
                }
                case 1: {
                    const QString token = "shop-" + mark + QString(n % 5, QLatin1Char('y'));
                    remember(token);
                    store->setPrestaToken(token);
                    break;
                }
                default: {
                    // Three fields carry the mark of the round, so fields from two different
                    // accounts would show. The semicolon and the percent sign send each write
                    // through the escaping too.
                    const QStringList fields = {"fl-" + mark, "s;" + mark, "n", "u%" + mark, "f"};
                    remember(fields.join('|'));
                    store->setFlickrToken(flickrAccount(fields), true);
                    break;
                }
                }
                // Each round reads all three tokens, whichever one it wrote, so readers also meet
                // the writes of other threads.
                check(store->facebookToken());
                check(store->prestaToken());
                check(flickrFields(store->flickrToken()).join('|'));
            }
        }));
        threads.back()->start();
    }
    // The time limit turns a deadlock between the token locks into a failed check instead of an
    // endless wait.
    for (auto &thread : threads)
        QVERIFY(thread->wait(30000));

    // The atomic counter decides and the list only explains: the message shows at most the first
    // five values that nobody had written.
    QVERIFY2(bad.loadRelaxed() == 0, qPrintable(badValues.mid(0, 5).join(", ")));
    // One round makes three reads, so eight threads with one round each already give 24. A count
    // of 8 or less would mean that the loops had hardly run.
    QVERIFY(reads.loadRelaxed() > 8);
}

void TestUserDefault::writeErrorIsLoggedWithoutValue()
{
    // a configuration folder below a regular file cannot be created
    const QString root = qEnvironmentVariable("VELMORA_TEST_ROOT");
    QFile blocker(root + "/config-blocker");
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A changed copy of the environment goes to the probe alone, so this process keeps its own
    // configuration folder.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // QSettings takes the user's configuration folder from this variable on Unix, so each attempt
    // of the probe to store something fails.
    environment.insert("XDG_CONFIG_HOME", blocker.fileName() + "/config");

    const ProbeResult probe = runUserDefaultProbe({"store-writes", "secret-written-token"}, environment);
    // A failed write is reported but does not end the program, so the probe still exits normally.
    QCOMPARE(probe.exitCode, 0);
    // Both kinds of setting must name their key in the log, the plain one and the token. The value
    // of the token may not appear there.
    QVERIFY2(probe.standardError.contains("\"rulerActive\""), qPrintable(probe.standardError));
    QVERIFY2(probe.standardError.contains("\"facebookToken\""), qPrintable(probe.standardError));
    QVERIFY(!probe.standardError.contains("secret-written-token"));
    QVERIFY(!probe.standardError.contains("velmora-protected"));
    // the running instance goes on with the value it was given
    QCOMPARE(probe.output.value("rulerActive").toBool(), false);
}

VELMORA_TEST_MAIN(TestUserDefault)
#include "tst_userdefault.moc"
