// The shared keys, ids and XML names, the derived constants, the tile lookup rules, the
// analytics time pattern, the start-up event type and the token locks.
#include "TestMain.h"

#include "core/CommonConstants.h"
#include "core/DrawingConstants.h"
#include "core/ExternalLinkKeys.h"
#include "core/FileNameConstants.h"
#include "core/InstallationConfig.h"
#include "core/OverlayIds.h"
#include "core/ServiceConstants.h"
#include "core/StartUpEvent.h"
#include "core/TileKeys.h"
#include "core/TokenMutexes.h"
#include "core/XmlNames.h"

#include <QFile>
#include <QJsonDocument>
#include <QThread>

#include <atomic>

// Lets a data column carry the address of a constant. The rows hold pointers, not copies of the
// text, so the test reads the shared object itself.
Q_DECLARE_METATYPE(const QString *)

class TestSharedConstants : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this slot once, before the first test function. If a check in it fails, the
    // test functions are skipped, so none of them runs without the configuration in place.
    void initTestCase();

    // Qt Test pairs slots by name: stringConstants_data() fills the table, then stringConstants()
    // runs once for each row. Renaming one half of such a pair breaks the link.
    void stringConstants_data();
    void stringConstants();
    void equalValuesAreSeparateObjects();
    void pickerAddresses();

    void derivedConstants();
    void tileText_data();
    void tileText();
    void tileFlag_data();
    void tileFlag();
    void analyticsTime_data();
    void analyticsTime();

    void startUpEventType();
    void tokenMutexes();
};

void TestSharedConstants::initTestCase()
{
    // the picker addresses are built on first use, from this configuration
    const QString path = qEnvironmentVariable("VELMORA_TEST_ROOT") + "/picker.ini";
    // The order matters here: the file is written and closed, so its buffered content is on disk,
    // then the environment variable names it, and only then is the configuration loaded again.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[hosts]\npickerApiHost = 127.0.0.1:18083\n");
    file.close();
    // encodeName() turns the path into the 8-bit form that file names use on the platform, which
    // is what an environment variable takes.
    qputenv("VELMORA_INSTALLATION_CONFIG", QFile::encodeName(path));
    InstallationConfig::reloadForTesting();
}

void TestSharedConstants::stringConstants_data()
{
    QTest::addColumn<const QString *>("constant");
    QTest::addColumn<QString>("expected");
// The constant's own name becomes the row name, so a failure says which constant differs.
// ROW(linkFaq, "faq") makes a row named linkFaq that holds &linkFaq and the text faq. The second
// argument must be a string literal because of QStringLiteral.
#define ROW(name, value) QTest::newRow(#name) << &name << QStringLiteral(value)
    // common
    ROW(tileDefaultBackgroundColor, "#ffffff");
    ROW(tileDefaultHeaderTextColor, "#FF6014");
    ROW(tileDefaultTextColor, "#333333");
    ROW(tileDefaultPriceTextSize, "14px");
    ROW(webPageGiftboxes, "giftboxes");
    ROW(webPageProjects, "projects");
    // overlays
    ROW(hintSystemPreferences, "system-preferences");
    ROW(hintSignatureCover, "signature-cover");
    ROW(hintChangeFormatOption, "change-format-option");
    ROW(hintUpdateAvailable, "update-available");
    ROW(hintImagePicker, "image-picker");
    ROW(hintGoogleAnalytics, "google-analytics");
    ROW(hintWasRestored, "was-restored-hint");
    // external links, with the table's own spelling
    ROW(linkDataProtection, "data_protection");
    ROW(linkFaq, "faq");
    ROW(linkFaqSidebar, "faq_sidebar");
    ROW(linkContact, "contact");
    ROW(linkQuantityDiscount, "quantitiy_discount");
    ROW(linkTutorialsTopNavigation, "tutorials_top_navigation");
    ROW(linkTutorialsSidebar, "tutorials_sidebar");
    ROW(linkShareProject, "share_project");
    ROW(linkImageOptimServer, "image_optim_server");
    // tiles
    ROW(tileKeyBackgroundColor, "backgroundColor");
    ROW(tileKeyHeaderTextColor, "headerTextColor");
    ROW(tileKeyDescTextColor, "descTextColor");
    ROW(tileKeyPriceTextColor, "priceTextColor");
    ROW(tileKeyHeaderTextBold, "headerTextBold");
    ROW(tileKeyPriceTextBold, "priceTextBold");
    ROW(tileKeyPriceTextSize, "priceTextSize");
    ROW(tileKeyShowNewIndicator, "showNewIndicator");
    ROW(tileKeyShowNewIndicatorPulsing, "showNewIndicatorPulsing");
    ROW(tileKeyImageUrl, "imageUrl");
    ROW(tileKeyDescTextBold, "descTextBold");
    ROW(tileKeyDiscountText, "discountText");
    // cart
    ROW(cartFilesElement, "CartFiles");
    ROW(cartFileElement, "CartFile");
    ROW(cartOrderItemElement, "item");
    // files
    ROW(applicationClipboardFileName, "applicationclipboard.bin");
    ROW(partialCopySuffix, ".vm-part");
    ROW(previousVersionSuffix, ".vm-previous");
    // attribute values
    ROW(rectValuePrefix, "QRectF(");
    ROW(pointValuePrefix, "QPointF(");
    ROW(sizeValuePrefix, "QSizeF(");
    ROW(transformValuePrefix, "QTransform(");
    // shapes and text styles
    ROW(controlPointCountAttribute, "controlPointCount");
    ROW(shapeIdAttribute, "shapeId");
    // These keys and the text style keys below share texts such as bold and fontSize. Each has its
    // own row because they are separate constants, and the row names stay distinct since they come
    // from the constant names.
    ROW(paginationKeyFontFamily, "fontFamily");
    ROW(paginationKeyFontSize, "fontSize");
    ROW(paginationKeyTextColor, "textColor");
    ROW(paginationKeyBold, "bold");
    ROW(paginationKeyItalic, "italic");
    ROW(textStyleKeyItalic, "italic");
    ROW(textStyleKeyBold, "bold");
    ROW(textStyleKeyUnderline, "underline");
    ROW(textStyleKeyStrikeout, "strikeout");
    ROW(textStyleKeyLineHeight, "lineHeight");
    ROW(textStyleKeyTextColor, "textColor");
    ROW(textStyleKeyFontSize, "fontSize");
    ROW(textStyleKeyFontFamily, "fontFamily");
    // product catalogue
    ROW(productKeyId, "id");
    ROW(productKeyType, "type");
    ROW(productKeyProductGroup, "productgroup");
    ROW(productKeyTitle, "title");
    ROW(productKeyDescription, "description");
    ROW(productKeyPrice, "price");
    ROW(productKeyBasePrice, "baseprice");
    ROW(productKeyTaxValue, "taxValue");
    ROW(productKeyMinImageResolution, "minImageResolution");
    ROW(productKeyUseTemplate, "useTemplate");
    ROW(productKeyUseAutoFill, "useAutoFill");
    ROW(productKeyExternProductCode, "externProductCode");
    ROW(productKeySheets, "sheets");
    ROW(productKeySheet, "sheet");
    ROW(productKeyDimensions, "dimensions");
    ROW(productKeyMagneticGrid, "magneticGrid");
    ROW(productKeyWidth, "width");
    ROW(productKeyHeight, "height");
    ROW(productKeyCover, "cover");
    ROW(productKeyShapeId, "shapeId");
    ROW(productKeyBaseSpineWidth, "basespinewidth");
    ROW(productKeyPage, "page");
    ROW(productKeyAttributes, "attributes");
    ROW(productKeyDefault, "default");
    ROW(productKeyMin, "min");
    ROW(productKeyMax, "max");
    ROW(productKeyStep, "step");
    ROW(productKeyStepPrice, "stepprice");
    ROW(productKeyFallbackLanguage, "en");
    ROW(productKeyCropBox, "cropbox");
    ROW(productKeyCropLeft, "left");
    ROW(productKeyCropTop, "top");
    // Same text as productKeyWidth, but another object; equalValuesAreSeparateObjects() depends on
    // both facts.
    ROW(productKeyCropWidth, "width");
    ROW(productKeyCropHeight, "height");
    // project
    ROW(projectKeyAlbumKeys, "AlbumKeys");
    ROW(projectKeyAutoFillImages, "AutoFillImages");
    ROW(projectKeyImageRatings, "ImageRatings");
    ROW(projectKeyMarked, "marked");
    ROW(projectKeyImageUniqueId, "imageUniqueId");
    ROW(projectKeyThumb, "thumb");
    ROW(projectKeyHighRes, "highRes");
    ROW(projectKeyLinkInformation, "LinkInformation");
    ROW(projectKeyImageRating, "ImageRating");
    ROW(projectKeyAlbum, "album");
    ROW(projectKeyMagnetDefinition, "magnetDefinition");
    ROW(projectKeyCoverMagnetDefinition, "coverMagnetDefinition");
    // theme packs
    ROW(themePackKeyProjects, "projects");
    ROW(themePackKeyDocumentIds, "documentIds");
    ROW(themePackKeyProjectInfos, "projectInfos");
    ROW(themePackElementIdAttribute, "themePackElementId");
    // analytics, with its doubled colon
    ROW(analyticsQueueDateTimeFormat, "yyyy,MM,dd-hh:mm::ss:zzz");
#undef ROW
}

void TestSharedConstants::stringConstants()
{
    QFETCH(const QString *, constant);
    QFETCH(QString, expected);
    // The pointer is followed only here, so the comparison sees the constant as it is while the
    // test runs. It is exact, including upper and lower case.
    QCOMPARE(*constant, expected);
    QCOMPARE(constant->toLatin1(), expected.toLatin1()); // word for word, in 8-bit form too
}

// Keys that are compared by identity must not be merged because their texts are equal.
void TestSharedConstants::equalValuesAreSeparateObjects()
{
    // Equal text comes first, because different addresses mean something only for equal values.
    // For the other two pairs the equal texts, bold and width, are covered by the rows of
    // stringConstants().
    QCOMPARE(themePackKeyProjects, webPageProjects);
    QVERIFY(&themePackKeyProjects != &webPageProjects);
    QVERIFY(&paginationKeyBold != &textStyleKeyBold);
    QVERIFY(&productKeyWidth != &productKeyCropWidth);
}

void TestSharedConstants::pickerAddresses()
{
    // Kept as references, not copies, so that their addresses can be compared with those of later
    // calls.
    const QUrl &sessions = pickerSessionsUrl();
    const QUrl &mediaItems = pickerMediaItemsUrl();
    // The configuration gives only host and port; the https scheme and the path beginning with /v1
    // must be added by the functions that build the addresses.
    QCOMPARE(sessions, QUrl("https://127.0.0.1:18083/v1/sessions"));
    QCOMPARE(mediaItems, QUrl("https://127.0.0.1:18083/v1/mediaItems"));
    QCOMPARE(sessions.scheme(), QString("https"));
    QCOMPARE(mediaItems.path(), QString("/v1/mediaItems"));
    // built once: a later configuration does not move them
    QCOMPARE(&pickerSessionsUrl(), &sessions);
    InstallationConfig::reloadForTesting();
    QCOMPARE(pickerSessionsUrl(), QUrl("https://127.0.0.1:18083/v1/sessions"));
}

void TestSharedConstants::derivedConstants()
{
    const QFont font = rulerFont();
    // family() returns the requested name, not the font the system finally picks, so this holds on
    // machines without Verdana.
    QCOMPARE(font.family(), QString("Verdana"));
    // pointSize() is -1 for a font sized in pixels, so this also fixes the unit in which the size
    // was set.
    QCOMPARE(font.pointSize(), 6);
    QCOMPARE(int(font.weight()), 300);
    QVERIFY(!font.italic());
    QCOMPARE(rulerLabelColor, QColor(Qt::white));

    QCOMPARE(tableCellSizeHint, QSize(310, 60));

    // The two factors must be inverses: 10 mm times 11.811 gives 118.11 pixels, and 118.11 times
    // 0.084667 leads back to 10 mm. The tolerance leaves room for a few rounding steps of a double
    // near 1.
    QVERIFY(qAbs(resourceMillimetersPerPixel * resourcePixelsPerMillimeter - 1.0) < 1e-15);
    QVERIFY(qAbs(resourceMillimetersPerPixel - 0.0846666666666667) < 1e-15);
    // Doubles near 11.8 lie about 1.8e-15 apart, so the 1e-15 used above would accept nothing but
    // an exact match. Hence the wider limit.
    QVERIFY(qAbs(resourcePixelsPerMillimeter - 11.811023622047244) < 1e-12);

    // The size and the separate width and height are three constants for one measure, so a change
    // to one has to be made in all of them.
    QCOMPARE(calendarStyleReferenceSize, QSizeF(426, 426));
    QCOMPARE(calendarStyleReferenceWidth, 426.0);
    QCOMPARE(calendarStyleReferenceHeight, 426.0);
}

void TestSharedConstants::tileText_data()
{
    // Values are streamed into a row in the order of these columns, and their types must match. Qt
    // Test stores a plain literal as a QString, so it fits the text columns.
    QTest::addColumn<QVariantMap>("tile");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("fallback");
    QTest::addColumn<QString>("expected");

    // Parsed from real JSON because a null there leaves the key in the map with a null value. A
    // lookup that falls back only for an absent key would miss that case.
    const QVariantMap json = QJsonDocument::fromJson(R"({"headerTextColor": null, "priceTextSize": "18px",
        "descTextColor": 12})")
                                 .toVariant()
                                 .toMap();
    QTest::newRow("missing") << QVariantMap() << tileKeyBackgroundColor << tileDefaultBackgroundColor
                             << "#ffffff";
    // An empty text counts as not given: the header colour becomes #FF6014 and not an empty
    // string.
    QTest::newRow("empty text") << QVariantMap{{tileKeyHeaderTextColor, QString("")}}
                                << tileKeyHeaderTextColor << tileDefaultHeaderTextColor << "#FF6014";
    QTest::newRow("null from the downloaded JSON")
        << json << tileKeyHeaderTextColor << tileDefaultHeaderTextColor << "#FF6014";
    // An invalid QVariant under an existing key is a different case from both a JSON null and an
    // absent key, yet it must also end in the fallback.
    QTest::newRow("invalid") << QVariantMap{{tileKeyDescTextColor, QVariant()}} << tileKeyDescTextColor
                             << tileDefaultTextColor << "#333333";
    // A given value wins over the fallback: 18px is returned although the default is 14px.
    QTest::newRow("given") << json << tileKeyPriceTextSize << tileDefaultPriceTextSize << "18px";
    // The JSON number 12 is not a string, but it must come back as the text 12 and not be replaced
    // by the fallback #333333.
    QTest::newRow("a number as text") << json << tileKeyDescTextColor << tileDefaultTextColor << "12";
    // With an empty fallback the result is empty too. A null QString equals an empty one in this
    // comparison, so either would pass.
    QTest::newRow("missing text key without default")
        << QVariantMap() << tileKeyDiscountText << QString() << "";
}

void TestSharedConstants::tileText()
{
    QFETCH(QVariantMap, tile);
    QFETCH(QString, key);
    QFETCH(QString, fallback);
    QFETCH(QString, expected);
    QCOMPARE(tileTextValue(tile, key, fallback), expected);
}

void TestSharedConstants::tileFlag_data()
{
    QTest::addColumn<QVariantMap>("tile");
    QTest::addColumn<bool>("expected");

    // The rows below that parse JSON spell this key out as headerTextBold, so they match only
    // while the constant keeps that text.
    const QString key = tileKeyHeaderTextBold;
    QTest::newRow("bool true") << QVariantMap{{key, true}} << true;
    QTest::newRow("bool false") << QVariantMap{{key, false}} << false;
    QTest::newRow("\"true\"") << QVariantMap{{key, QString("true")}} << true;
    QTest::newRow("\"\"") << QVariantMap{{key, QString("")}} << false;
    // A flag may arrive as text, and the text false is not empty. Testing only for an empty string
    // would wrongly turn it into true.
    QTest::newRow("\"false\"") << QVariantMap{{key, QString("false")}} << false;
    QTest::newRow("missing") << QVariantMap() << false;
    // The key is present but holds null, which must read as false, just like a missing key.
    QTest::newRow("null") << QJsonDocument::fromJson(R"({"headerTextBold": null})").toVariant().toMap()
                          << false;
    QTest::newRow("JSON true") << QJsonDocument::fromJson(R"({"headerTextBold": true})").toVariant().toMap()
                               << true;
}

void TestSharedConstants::tileFlag()
{
    QFETCH(QVariantMap, tile);
    QFETCH(bool, expected);
    QCOMPARE(tileFlagValue(tile, tileKeyHeaderTextBold), expected);
}

void TestSharedConstants::analyticsTime_data()
{
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<QString>("text");
    // Single digits are padded: month 3 becomes 03 and minute 7 becomes 07. Without an AM/PM part
    // in the pattern, hh counts to 23, so the hour is 14.
    QTest::newRow("afternoon") << QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 123))
                               << "2024,03,05-14:07::09:123";
    // Covers the zero hour, written as 00 and not 12, and milliseconds padded to three digits, so
    // 7 becomes 007.
    QTest::newRow("midnight") << QDateTime(QDate(1999, 12, 31), QTime(0, 0, 0, 7))
                              << "1999,12,31-00:00::00:007";
}

void TestSharedConstants::analyticsTime()
{
    QFETCH(QDateTime, time);
    QFETCH(QString, text);
    QCOMPARE(time.toString(analyticsQueueDateTimeFormat), text);
    // The way back must give the same time. That works because the pattern keeps every part down
    // to the milliseconds.
    QCOMPARE(QDateTime::fromString(text, analyticsQueueDateTimeFormat), time);
}

void TestSharedConstants::startUpEventType()
{
    // The leading :: is needed because this method has the same name as the global constant and
    // would hide it inside the class.
    const int type = ::startUpEventType;
    QVERIFY(type >= QEvent::User && type <= QEvent::MaxUser);
    QCOMPARE(int(::startUpEventType), type);
    // it is taken in the registry: asking for the same id yields another one
    const int other = QEvent::registerEventType(type);
    // registerEventType() returns the requested id if it is still free, another one if it is
    // taken, and -1 when none is left. Getting the same id back would mean the constant had never
    // been registered.
    QVERIFY(other != type && other != -1);
    QCOMPARE(int(::startUpEventType), type);
}

void TestSharedConstants::tokenMutexes()
{
    QRecursiveMutex *social = &socialTokenMutex();
    QRecursiveMutex *shop = &shopTokenMutex();
    // Each function must return the same mutex on every call; with a new one per call, no two
    // callers would ever block each other.
    QCOMPARE(&socialTokenMutex(), social);
    QCOMPARE(&shopTokenMutex(), shop);
    QVERIFY(social != shop);

    for (QRecursiveMutex *mutex : {social, shop}) {
        // recursive for the holder, closed for every other thread
        mutex->lock();
        // This second lock by the same thread succeeds only with a recursive mutex. It raises the
        // lock count to 2.
        QVERIFY(mutex->tryLock());
        // Starts at -1 so that a thread that never reached its check cannot pass for one that was
        // refused, which is 0.
        std::atomic<int> otherGotIt{-1};
        // The attempt has to come from another thread, since the holder itself would always
        // succeed. The lambda captures locals by reference, so the thread must end before they go
        // out of scope.
        QThread *thread = QThread::create([&] {
            const bool got = mutex->tryLock();
            // A mutex must be released by the thread that took it, so a successful attempt is
            // undone here.
            if (got)
                mutex->unlock();
            otherGotIt = got ? 1 : 0;
        });
        thread->start();
        QVERIFY(thread->wait(10000));
        // QThread::create() hands the object to the caller, and it may be deleted only after the
        // thread has finished, hence the wait before it.
        delete thread;
        QCOMPARE(otherGotIt.load(), 0);
        // Two unlocks, one for lock() and one for tryLock(). With only one, the count would stay
        // at 1 and the mutex would remain held.
        mutex->unlock();
        mutex->unlock();
    }
    // the two are independent: holding one leaves the other free for another thread
    socialTokenMutex().lock();
    // Starts as false, so the final check passes only if the thread really ran and got the lock.
    std::atomic<bool> shopFree{false};
    QThread *thread = QThread::create([&] {
        shopFree = shopTokenMutex().tryLock();
        if (shopFree)
            shopTokenMutex().unlock();
    });
    thread->start();
    QVERIFY(thread->wait(10000));
    delete thread;
    // Released before the check below, because a failing QVERIFY leaves the function at once and
    // would otherwise leave the mutex locked.
    socialTokenMutex().unlock();
    QVERIFY(shopFree);
}

// The class with its Q_OBJECT macro is defined in this source file, so the generated moc code has
// to be included below, after the full definition.
VELMORA_TEST_MAIN(TestSharedConstants)
#include "tst_sharedconstants.moc"
