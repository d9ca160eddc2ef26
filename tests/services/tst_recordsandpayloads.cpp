// The value records that travel between threads and through queued signals: their defaults, and
// copies that share their lists while moves take them over.
#include "TestMain.h"

#include "cart/Uploader.h"
#include "core/AsyncPayload.h"
#include "services/FacebookAlbumsPayload.h"
#include "services/FlickrAlbumsPayload.h"
#include "services/InstagramAlbumsPayload.h"
#include "util/AlbumLink.h"
#include "util/LinkInformation.h"

#include <type_traits>
#include <utility>

namespace {

// The second album is a copy of the first with another key, so the two differ in that field alone.
QList<AlbumLink> twoAlbums()
{
    AlbumLink a;
    a.key = QStringLiteral("72157600000000001");
    a.type = 7;
    a.lastUsedName = QStringLiteral("Holidays");
    AlbumLink b = a;
    b.key = QStringLiteral("72157600000000002");
    return {a, b};
}

// Fills the base part and the result list of any album payload.
template <typename Payload> Payload filled(QObject *receiver)
{
    // The leading "1" is the mark that SLOT() puts before a signature. The text is only stored and
    // compared here, never called.
    Payload payload(receiver, "1onAlbumsLoaded(Payload)");
    payload.result = 2;
    payload.albums = twoAlbums();
    payload.setCancelled();
    return payload;
}

// Instantiated for each album payload type, so all of them keep the same rules. A failing check
// leaves only this function, and the calls for the other types still run.
template <typename Payload> void checkCopyAndMove()
{
    static_assert(std::is_copy_constructible_v<Payload> && std::is_move_constructible_v<Payload>);
    QObject receiver;
    const Payload original = filled<Payload>(&receiver);

    Payload copy(original);
    // Sharing means that both lists point to the same data, so a payload can pass between threads
    // without its albums being duplicated. Comparing contents alone would not notice a deep copy.
    QVERIFY(copy.albums.isSharedWith(original.albums));
    QCOMPARE(copy.albums.size(), 2);
    QCOMPARE(copy.result, 2);
    QVERIFY(copy.isCancelled());
    QCOMPARE(copy.receiver(), &receiver);
    QCOMPARE(copy.member(), original.member());

    Payload assigned;
    assigned = original;
    QVERIFY(assigned.albums.isSharedWith(original.albums));

    // The extra copy is there to be emptied, since the original is const and still needed for
    // comparison.
    Payload source(original);
    Payload moved(std::move(source));
    QVERIFY(moved.albums.isSharedWith(original.albums));
    // An emptied source proves a real move. If a payload type fell back to copying, for instance
    // through a user-declared destructor, this list would still hold two albums.
    QVERIFY(source.albums.isEmpty());
    QCOMPARE(moved.result, 2);
    QVERIFY(moved.isCancelled());

    // Changing one copy leaves the other alone.
    copy.albums.removeLast();
    // The copy detaches when it is changed: it now has one album and the original still two.
    QCOMPARE(original.albums.size(), 2);

    // Through a variant, as through a queued signal.
    const auto back = QVariant::fromValue(original).template value<Payload>();
    // Storing the payload in the variant and reading it back copies it twice, and the list is
    // shared throughout.
    QVERIFY(back.albums.isSharedWith(original.albums));
}

} // namespace

class TestRecordsAndPayloads : public QObject
{
    Q_OBJECT
private slots:
    void asyncPayloadBase();
    void payloadDefaults();
    void albumPayloadsCopyAndMove();
    void facebookUserIdTravelsAlong();
    void instagramSuccess_data();
    void instagramSuccess();
    void linkInformationDefault();
    void uploaderProgressDefault();
};

void TestRecordsAndPayloads::asyncPayloadBase()
{
    AsyncPayload none;
    QVERIFY(!none.isValid());
    QVERIFY(!none.isCancelled());
    QVERIFY(!none.receiver());
    QVERIFY(!none.member());

    QObject receiver;
    AsyncPayload payload(&receiver, "1onDone(AsyncPayload)");
    QCOMPARE(payload.receiver(), &receiver);
    // QCOMPARE compares the characters of two const char pointers, not the addresses.
    QCOMPARE(payload.member(), "1onDone(AsyncPayload)");
    QVERIFY(!payload.isCancelled());
    payload.setCancelled();
    QVERIFY(payload.isCancelled());
    // Cancelling twice leaves the payload cancelled: the flag is set, not toggled, and there is no
    // way back in these tests.
    payload.setCancelled();
    QVERIFY(payload.isCancelled());
    // The base class reports invalid even with a receiver set. Validity comes from the derived
    // types, as instagramSuccess() shows.
    QVERIFY(!payload.isValid());
}

void TestRecordsAndPayloads::payloadDefaults()
{
    FacebookAlbumsPayload facebook;
    QCOMPARE(facebook.result, 0);
    QVERIFY(facebook.userId.isEmpty());
    QVERIFY(facebook.albums.isEmpty());
    QVERIFY(!facebook.isCancelled());
    FlickrAlbumsPayload flickr;
    QCOMPARE(flickr.result, 0);
    QVERIFY(flickr.albums.isEmpty());
    InstagramAlbumsPayload instagram;
    // Result 0 is also the success code, so an untouched InstagramAlbumsPayload already counts as
    // valid. Code that fails has to write its own result.
    QCOMPARE(instagram.result, 0);
    QVERIFY(instagram.albums.isEmpty());
    QVERIFY(!FacebookPayload().receiver());
}

void TestRecordsAndPayloads::albumPayloadsCopyAndMove()
{
    checkCopyAndMove<FacebookAlbumsPayload>();
    checkCopyAndMove<FlickrAlbumsPayload>();
    checkCopyAndMove<InstagramAlbumsPayload>();
}

void TestRecordsAndPayloads::facebookUserIdTravelsAlong()
{
    FacebookAlbumsPayload payload;
    payload.userId = QStringLiteral("10150000000000001");
    const FacebookAlbumsPayload copy(payload);
    // Compares addresses, not texts: the copy must use the same character buffer as the original.
    QCOMPARE(copy.userId.constData(), payload.userId.constData());
    FacebookAlbumsPayload moved(std::move(payload));
    QCOMPARE(moved.userId, QStringLiteral("10150000000000001"));
    // The user id must be moved along with the list. A move constructor that forgot it or copied
    // it would leave this text filled.
    QVERIFY(payload.userId.isEmpty());
}

void TestRecordsAndPayloads::instagramSuccess_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("valid");
    QTest::newRow("success") << 0 << true;
    QTest::newRow("not logged in") << 1 << false;
    QTest::newRow("other failure") << 2 << false;
}

void TestRecordsAndPayloads::instagramSuccess()
{
    QFETCH(int, result);
    QFETCH(bool, valid);
    InstagramAlbumsPayload payload;
    payload.result = result;
    // The call goes through a reference to the base class, as generic code would make it, so it
    // passes only if isValid() is virtual and overridden. Only result 0 is valid.
    const AsyncPayload &base = payload;
    QCOMPARE(base.isValid(), valid);
}

void TestRecordsAndPayloads::linkInformationDefault()
{
    const LinkInformation link;
    QVERIFY(link.url.isEmpty());
    QVERIFY(link.thumbnailUrl.isEmpty());
    QVERIFY(link.sourceId.isEmpty());
    QVERIFY(link.secondaryId.isEmpty());
    QVERIFY(!link.creationDate.isValid());
    QVERIFY(!link.modificationDate.isValid());
    // This is the invalid QSize, which keeps "size unknown" apart from a picture of 0 x 0.
    QCOMPARE(link.size, QSize(-1, -1));
    QCOMPARE(link.fileSize, qint64(0));
    QVERIFY(link.name.isEmpty());
    QVERIFY(link.albumKey.isEmpty());
}

void TestRecordsAndPayloads::uploaderProgressDefault()
{
    const Uploader::Progress progress;
    QCOMPARE(progress.state, qint32(Uploader::NotStarted));
    // Pins the number behind the enumerator, so inserting or reordering states before it fails
    // here.
    QCOMPARE(progress.state, 2);
    QCOMPARE(progress.bytesPerSecond, qint64(0));
    // The default is negative, so a transfer that has not begun differs from one that stands at 0.
    QCOMPARE(progress.progress, -1.0);
    QVERIFY(progress.speedText.isEmpty());
    QCOMPARE(progress.totalBytes, quint64(0));
    QVERIFY(!progress.aborted);
    // The type must be known under its qualified name, since string-based signatures and queued
    // connections look it up by that name.
    QCOMPARE(QMetaType::fromType<Uploader::Progress>().name(), "Uploader::Progress");
}

VELMORA_TEST_MAIN(TestRecordsAndPayloads)
#include "tst_recordsandpayloads.moc"
