// Fuzz target of the answers that the program's servers send and that are read apart from the
// request that fetched them. The first byte of the input chooses the reader (its value modulo 4),
// the rest is the body:
//   0  the version gate's feed (VersionCheckLoader::readFeed), then the decision for the running
//      version and for the versions the feed names;
//   1  the update feed (Appcast::parse): every offer that is kept is for Windows, comes from a
//      permitted address and carries an MD5;
//   2  the link table (ExternalLinkLoader::readTable): every entry is asked in every language it
//      names;
//   3  a photo service's JSON answer (ServiceData): the body as value and as object, and every
//      value of it read as a whole number and as a text, as the connectors read their fields.
//
// "--write-seeds=<folder>" writes bodies of each reader.
#include "FuzzSupport.h"

#include "core/Version.h"
#include "core/VersionCheckLoader.h"
#include "services/ServiceData.h"
#include "updater/Appcast.h"
#include "util/ExternalLinkLoader.h"
#include "util/NetworkDownload.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>

#include <cstddef>
#include <cstdint>

using namespace velmora::fuzz;

namespace {

// The values are the remainders that LLVMFuzzerTestOneInput switches on, so they must stay within
// 0 ... kReaderCount - 1. With char as the underlying type a value fits the single byte that
// tagged() writes.
enum Reader : char
{
    VersionFeed = 0,
    UpdateFeed = 1,
    LinkTable = 2,
    ServiceAnswer = 3,
};
// Must equal the number of readers, or the highest one is never chosen. Changing it also sends
// stored inputs to other readers: first byte 5 gives 1 with four readers, but 0 with five.
constexpr int kReaderCount = 4;

// Reads the feed into fresh lists, so that whatever they hold after a failure came from the failed
// read itself.
void readVersionFeed(const QByteArray &body)
{
    QList<Version> allowed;
    QList<Version> forbidden;
    Version minimum;
    if (!VersionCheckLoader::readFeed(body, allowed, forbidden, minimum)) {
        checkBound(allowed.isEmpty() && forbidden.isEmpty() && minimum.isEmpty(),
                   "a version feed that does not parse changes nothing");
        return;
    }
    // The decision is taken first for the running version, then for each listed one, so versions
    // that are themselves in the allowed or forbidden list are tried too.
    quint64 sum =
        quint64(VersionCheckLoader::isVersionAllowed(currentVersion(), allowed, forbidden, minimum));
    for (const QList<Version> *list : {&allowed, &forbidden}) {
        for (const Version &version : *list) {
            // The update gate's seed tries this with the list "6.1|x||6..2", which mixes a version
            // with a letter, an empty field and a doubled dot.
            checkBound(isValidVersion(version.toString()),
                       "the feed's version lists hold valid versions only");
            sum += quint64(VersionCheckLoader::isVersionAllowed(version, allowed, forbidden, minimum));
        }
    }
    consume(sum);
}

// The result of parse() is not looked at: whatever offers the feed holds afterwards, also after a
// broken body, must pass the same checks. The items are used while the feed lives and are not
// deleted here.
void readUpdateFeed(const QByteArray &body)
{
    Appcast feed;
    feed.parse(body);
    quint64 sum = 0;
    for (const AppcastItem *item : feed.items()) {
        // Spaces and letter case are evened out before comparing, so the seed's " q_os_win32 "
        // counts as Q_OS_WIN32, while Q_OS_MAC would fail.
        const QString os = item->operatingSystem.trimmed().toUpper();
        checkBound(os == QLatin1String("Q_OS_WIN32") || os == QLatin1String("Q_OS_WIN64"),
                   "an offer of the update feed is for Windows");
        checkBound(item->fileUrl.isValid() && NetworkDownload::isPermittedAddress(item->fileUrl),
                   "an offer of the update feed comes from a permitted address");
        // Presence is all that is required here, not a length: the "00" of the seed passes.
        checkBound(!item->md5.isEmpty(), "an offer of the update feed carries an MD5");
        sum += quint64(item->title.size()) + quint64(item->version.size()) +
               quint64(item->publicationDate.isValid());
    }
    consume(sum);
}

// The table is filled into an empty hash, and its entries are checked whether or not the whole
// body could be read.
void readLinkTable(const QByteArray &body)
{
    QHash<QString, ExternalLink> links;
    ExternalLinkLoader::readTable(body, links);
    quint64 sum = 0;
    for (auto entry = links.cbegin(); entry != links.cend(); ++entry) {
        // entry.key() is the key of the hash, entry->key the field inside the stored link; the two
        // must not drift apart. The seed names "faq" twice to try a repeated key.
        checkBound(entry.key() == entry->key, "a link entry is kept under its own key");
        for (auto address = entry->urls.cbegin(); address != entry->urls.cend(); ++address) {
            // Lower-casing a key must change nothing. The seed writes one language as DE and
            // another as en, so the first has to be stored as "de".
            checkBound(address.key() == address.key().toLower(), "link languages are kept in lower case");
            sum += quint64(address->toString().size());
        }
    }
    consume(sum);
}

// Reads a value as number and as text whatever its kind, containers included, then descends into
// arrays and objects with the depth raised by one.
quint64 walkValue(const QJsonValue &value, int depth)
{
    // Keeping the low byte makes the addend 0 ... 255 even for negative numbers: -5 adds 251.
    quint64 sum = quint64(ServiceData::wholeNumber(value) & 0xff) + quint64(ServiceData::text(value).size());
    // Bounds the recursion. The body itself has depth 0, so a value at depth 65 is still read, but
    // its children are not.
    if (depth > 64)
        return sum;
    if (value.isArray()) {
        for (const QJsonValue &element : value.toArray())
            sum += walkValue(element, depth + 1);
    } else if (value.isObject()) {
        // The object is held in a variable because begin() and end() must come from the same
        // object; two calls of toObject() would give iterators of two temporaries.
        const QJsonObject object = value.toObject();
        for (auto field = object.begin(); field != object.end(); ++field)
            sum += walkValue(field.value(), depth + 1);
    }
    return sum;
}

void readServiceAnswer(const QByteArray &body)
{
    const QJsonValue value = ServiceData::parsedValue(body, "fuzz_network_answers: not JSON");
    // Undefined stands for a body that could not be read. A bare number or text at the top must
    // not come through as a value.
    checkBound(value.isUndefined() || value.isObject() || value.isArray(),
               "a service answer reads as an object, an array or nothing");
    const QJsonObject object = ServiceData::object(body);
    // Reads the same body by the second route and compares: an array or a broken body must give an
    // empty object. "{}" is empty as well and passes.
    checkBound(object.isEmpty() || value.isObject(),
               "a service answer reads as an object only when it is one");
    // An undefined value is walked too, so the number and text readers also meet a missing field.
    consume(walkValue(value, 0));
}

// Prefixes a body with its reader's number, which the modulo leaves unchanged. The byte is built
// by count and value since VersionFeed is 0, which a C string would take for its end.
QByteArray tagged(Reader reader, const QByteArray &body)
{
    return QByteArray(1, char(reader)) + body;
}

// One body for each XML reader and two for the JSON one, with an object and an array at the top.
// The numbers probe limits: 3.7, -5, 1e300, and 9007199254740993, which is 2^53 + 1 and has no
// exact double.
QList<QPair<QString, QByteArray>> seeds()
{
    return {
        {QStringLiteral("version-feed.xml"),
         tagged(VersionFeed,
                "<?xml version=\"1.0\" encoding=\"utf-8\"?><rss><channel><item><title>Velmora</title>"
                "<enclosure url=\"https://127.0.0.1/setup.exe\"/><minversion>6.0.1</minversion>"
                "<allowedversions versions=\"5.9.2|5.9.3.1\"/><forbiddenversions versions=\"6.1|x||6..2\"/>"
                "</item></channel></rss>\n")},
        {QStringLiteral("update-feed.xml"),
         tagged(UpdateFeed,
                "<?xml version=\"1.0\" encoding=\"utf-8\"?><rss><channel><item><title>Velmora 7.0</title>"
                "<version>7.0</version><releaseNotesLink>https://127.0.0.1/notes</releaseNotesLink>"
                "<pubDate>2026-11-02T10:00:00</pubDate><supported_os mac=\"10.13\" win=\"6.1\"/>"
                "<enclosure url=\"https://127.0.0.1/files/w64.exe\" os=\"Q_OS_WIN64\" "
                "md5=\"0123456789abcdef0123456789abcdef\"/><enclosure url=\"http://example.invalid/w32.exe\" "
                "os=\" q_os_win32 \" md5=\"00\"/><enclosure url=\"https://127.0.0.1/m.dmg\" os=\"Q_OS_MAC\" "
                "md5=\"11\"/></item></channel></rss>\n")},
        {QStringLiteral("link-table.xml"),
         tagged(LinkTable, "<links><e key=\"faq\" available=\"1\"><DE>https://127.0.0.1/de</DE>"
                           "<en>https://127.0.0.1/en</en></e><f key=\"faq\" available=\"01\"><de>x</de></f>"
                           "<g key=\"shop\" available=\"yes\"/></links>\n")},
        {QStringLiteral("service-albums.json"),
         tagged(ServiceAnswer,
                "{\"data\":[{\"id\":\"1234567890123\",\"name\":\"Summer\",\"count\":\"12\","
                "\"picture\":{\"data\":{\"url\":\"https://127.0.0.1/c.jpg\"}},\"cover_photo\":{\"id\":9}},"
                "{\"id\":12,\"count\":3.7},{\"count\":-5},{\"count\":1e300}],"
                "\"paging\":{\"next\":\"https://127.0.0.1/next\"},\"stat\":\"ok\"}\n")},
        {QStringLiteral("service-list.json"),
         tagged(ServiceAnswer, "[1, \"2\", null, true, 9007199254740993, {\"error\":{\"code\":190}}]")},
    };
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    startApplication(argc, argv, "fuzz_network_answers");
    const QString folder = seedFolder(*argc, *argv);
    // The seeds already carry their first byte, so the written files can serve as inputs
    // unchanged.
    if (!folder.isEmpty())
        writeSeedsAndExit(folder, seeds());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // An empty input has no byte to choose a reader, and size - 1 would wrap around. A single byte
    // is enough: its reader then gets an empty body.
    if (size == 0)
        return 0;
    const QByteArray body = inputBytes(data + 1, size - 1);
    // The byte is unsigned, so the remainder is 0 ... 3 and the default branch stands for
    // ServiceAnswer alone. For example, a plain JSON text starting with "{" (123) has remainder 3
    // and lands there.
    switch (data[0] % kReaderCount) {
    case VersionFeed:
        readVersionFeed(body);
        break;
    case UpdateFeed:
        readUpdateFeed(body);
        break;
    case LinkTable:
        readLinkTable(body);
        break;
    default:
        readServiceAnswer(body);
        break;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
