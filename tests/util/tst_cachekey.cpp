// Image cache keys: the key text, equality and hashing of CacheKey and LinkPixmapKey.
#include "TestImageEffect.h"
#include "TestMain.h"

#include "model/ImageEffects/ImageEffectContainer.h"
#include "util/CacheKey.h"
#include "util/Link.h"
#include "util/LinkPixmapKey.h"

#include <QHash>
#include <QSet>

using velmora::test::TestImageEffect;

namespace {

// A container of effects with the given amounts; negative amounts are disabled effects.
ImageEffectContainer *container(const QList<double> &amounts)
{
    // The caller owns the returned container, and the container holds the effects added to it. An
    // amount of -0.5 becomes a disabled effect of amount 0.5; 0 still counts as enabled.
    auto *c = new ImageEffectContainer;
    for (double a : amounts)
        c->addEffect(new TestImageEffect(qAbs(a), a >= 0));
    return c;
}

Link link(const QString &url, const QSize &size)
{
    Link l;
    l.url = QUrl(url);
    l.size = size;
    return l;
}

} // namespace

// Each private slot runs as a test of its own, and they share no state. The class is declared in a
// .cpp file, so the moc output has to be included at the end.
class TestCacheKey : public QObject
{
    Q_OBJECT
private slots:
    void keyText_data();
    void keyText();
    void effectsPart();
    void equalityAndHash();
    void withoutEffects();
    void defaultKey();
    void linkKeyIgnoresImageSize();
    void linkKeyText();
    void linkKeyEqualityNeedsSameUrlAndSize();
};

void TestCacheKey::keyText_data()
{
    // The column types must match those given to QFETCH in keyText(). An invalid QSize() and a
    // null QRect() stand for "not given".
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("crop");
    QTest::addColumn<double>("opacity");
    QTest::addColumn<QString>("text");

    QTest::newRow("id only") << QSize() << QRect() << 1.0 << "ab12|1";
    QTest::newRow("size") << QSize(300, 200) << QRect() << 1.0 << "ab12|300|200|1";
    QTest::newRow("size, crop, opacity")
        << QSize(300, 200) << QRect(10, 20, 100, 50) << 0.5 << "ab12|300|200|10|20|100|50|0.5";
    // The parts carry no labels: a missing size leaves no empty field, and the four crop numbers
    // follow the id directly.
    QTest::newRow("crop without size") << QSize() << QRect(0, 0, 50, 50) << 1.0 << "ab12|0|0|50|50|1";
    QTest::newRow("negative crop origin") << QSize() << QRect(-5, -7, 50, 50) << 1.0 << "ab12|-5|-7|50|50|1";
    // QSize(0, 300) is valid for Qt, which only asks that neither side be negative. The key is
    // stricter: unless both sides are above 0, the whole size is dropped.
    QTest::newRow("size 0x300") << QSize(0, 300) << QRect() << 1.0 << "ab12|1";
    QTest::newRow("negative width") << QSize(-1, 300) << QRect() << 1.0 << "ab12|1";
    QTest::newRow("negative height") << QSize(300, -2) << QRect() << 1.0 << "ab12|1";
    // This rectangle is empty but not null, because only its width is 0. It must still be left out
    // of the text, so a null check alone would not do.
    QTest::newRow("crop of width 0") << QSize(300, 200) << QRect(10, 10, 0, 50) << 1.0 << "ab12|300|200|1";
    QTest::newRow("opacity 0.25") << QSize() << QRect() << 0.25 << "ab12|0.25";
    // The text keeps six significant digits, so 0.1234567 becomes 0.123457. Very small values
    // switch to the exponent form, as the next row shows.
    QTest::newRow("opacity 0.1234567") << QSize() << QRect() << 0.1234567 << "ab12|0.123457";
    QTest::newRow("opacity 0.0000001") << QSize() << QRect() << 0.0000001 << "ab12|1e-07";
    QTest::newRow("opacity 0") << QSize() << QRect() << 0.0 << "ab12|0";
}

void TestCacheKey::keyText()
{
    QFETCH(QSize, size);
    QFETCH(QRect, crop);
    QFETCH(double, opacity);
    QFETCH(QString, text);
    const CacheKey key(QStringLiteral("ab12"), size, crop, opacity);
    QCOMPARE(key.toString(), text);

    // The effects constructor with an empty container gives the same key.
    const ImageEffectContainer none;
    const CacheKey withEmpty(QStringLiteral("ab12"), none, size, crop, opacity);
    QCOMPARE(withEmpty.toString(), text);
    QVERIFY(withEmpty == key);
}

void TestCacheKey::effectsPart()
{
    QScopedPointer<ImageEffectContainer> one(container({0.5}));
    const QString hash = one->effectsHash();
    QCOMPARE(hash.size(), 32);

    const CacheKey key(QStringLiteral("ab12"), *one, QSize(300, 200), QRect(), 0.5);
    // The effects hash stands between the size and the opacity.
    QCOMPARE(key.toString(), QStringLiteral("ab12|300|200|%1|0.5").arg(hash));
    QCOMPARE(key.effectsHash(), hash);
    QCOMPARE(key.effects().effects().size(), 1);
    // The key holds its own copy of the effects.
    QVERIFY(key.effects().effects().first() != one->effects().first());
    // The cast holds because container() adds nothing but TestImageEffect objects. Changing the
    // source after the key was built shows that the key's hash does not follow it.
    static_cast<TestImageEffect *>(one->effects().first())->setAmount(0.9);
    QCOMPARE(key.effects().effectsHash(), hash);

    // Disabled effects leave no hash part in the text, so this key equals one built without any
    // effects.
    QScopedPointer<ImageEffectContainer> disabled(container({-0.5, -0.7}));
    const CacheKey withDisabled(QStringLiteral("ab12"), *disabled, QSize(300, 200));
    QCOMPARE(withDisabled.toString(), QStringLiteral("ab12|300|200|1"));
    QVERIFY(withDisabled == CacheKey(QStringLiteral("ab12"), QSize(300, 200)));
}

void TestCacheKey::equalityAndHash()
{
    // Two separate containers with the same amounts: k1 and k2 can only be equal by the content of
    // the effects, not by their addresses.
    QScopedPointer<ImageEffectContainer> a(container({0.5, 0.2}));
    QScopedPointer<ImageEffectContainer> b(container({0.5, 0.2}));
    QScopedPointer<ImageEffectContainer> swapped(container({0.2, 0.5}));
    const CacheKey k1(QStringLiteral("ab12"), *a, QSize(300, 200), QRect(1, 2, 3, 4), 0.5);
    const CacheKey k2(QStringLiteral("ab12"), *b, QSize(300, 200), QRect(1, 2, 3, 4), 0.5);
    QVERIFY(k1 == k2);
    QCOMPARE(qHash(k1, 17), qHash(k2, 17));
    QCOMPARE(qHash(k1, 17), size_t(17) ^ size_t(k1.keyHash()));

    // Each of these keys differs from k1 in one part: the opacity, the order of the effects, the
    // height or the id.
    const CacheKey opacity(QStringLiteral("ab12"), *a, QSize(300, 200), QRect(1, 2, 3, 4), 0.6);
    const CacheKey order(QStringLiteral("ab12"), *swapped, QSize(300, 200), QRect(1, 2, 3, 4), 0.5);
    const CacheKey size(QStringLiteral("ab12"), *a, QSize(300, 201), QRect(1, 2, 3, 4), 0.5);
    const CacheKey id(QStringLiteral("ab13"), *a, QSize(300, 200), QRect(1, 2, 3, 4), 0.5);
    for (const CacheKey &other : {opacity, order, size, id})
        QVERIFY2(other != k1, qPrintable(other.toString()));

    QHash<CacheKey, int> table;
    table.insert(k1, 1);
    // k2 equals k1, so this insert replaces the value 1 with 2 and adds no entry. With the opacity
    // key the table ends at two entries.
    table.insert(k2, 2);
    table.insert(opacity, 3);
    QCOMPARE(table.size(), 2);
    QCOMPARE(table.value(k1), 2);

    // Copies share the data.
    const CacheKey copy = k1;
    QVERIFY(copy == k1);
    QCOMPARE(copy.toString(), k1.toString());
}

void TestCacheKey::withoutEffects()
{
    QScopedPointer<ImageEffectContainer> effects(container({0.3}));
    const CacheKey key(QStringLiteral("ab12"), *effects, QSize(300, 200), QRect(10, 20, 100, 50), 0.5);

    // Size and crop must survive in both reduced keys. This one also sets the opacity back to 1,
    // while withoutEffects() keeps the 0.5.
    const CacheKey plain = key.withoutEffectsAndOpacity();
    QCOMPARE(plain.opacity(), 1.0);
    QVERIFY(plain.effectsHash().isEmpty());
    QCOMPARE(plain.toString(), QStringLiteral("ab12|300|200|10|20|100|50|1"));

    const CacheKey noEffects = key.withoutEffects();
    QCOMPARE(noEffects.toString(), QStringLiteral("ab12|300|200|10|20|100|50|0.5"));
    QVERIFY(noEffects.effects().effects().isEmpty());
}

void TestCacheKey::defaultKey()
{
    const CacheKey key;
    QCOMPARE(key.keyHash(), quint64(0));
    QVERIFY(key.hash().isEmpty());
    QVERIFY(!key.size().isValid());
    QVERIFY(key.crop().isNull());
    QCOMPARE(key.opacity(), 1.0);
    // A default key is not the same as a key built from a null id, even though both lack an id.
    QVERIFY(key != CacheKey(QString()));
}

void TestCacheKey::linkKeyIgnoresImageSize()
{
    // The size inside the link is that of the image, the second argument that of the pixmap. Only
    // the latter counts for equality, so two equal keys may report different image sizes.
    const LinkPixmapKey a(link("file:///photos/a.jpg", QSize(4000, 3000)), QSize(200, 150));
    const LinkPixmapKey b(link("file:///photos/a.jpg", QSize(160, 120)), QSize(200, 150));
    QVERIFY(a == b);
    QCOMPARE(qHash(a, 5), qHash(b, 5));
    QCOMPARE(b.imageSize(), QSize(160, 120));
    QVERIFY(a != LinkPixmapKey(link("file:///photos/a.jpg", QSize(4000, 3000)), QSize(200, 151)));
    QVERIFY(a != LinkPixmapKey(link("file:///photos/b.jpg", QSize(4000, 3000)), QSize(200, 150)));

    QSet<LinkPixmapKey> set{a, b};
    QCOMPARE(set.size(), 1);
}

void TestCacheKey::linkKeyText()
{
    // The text is the URL in its pretty form, with the blank, and the pixmap size.
    const LinkPixmapKey noSize(link("file:///photos/a%20b.jpg", QSize(10, 10)), QSize());
    // The key hash is Qt's string hash cut to 32 bits. The seed is fixed at 0, so the value does
    // not depend on the seed that a hash table picks.
    QCOMPARE(noSize.keyHash(), quint32(qHash(QStringLiteral("file:///photos/a b.jpg"), size_t(0))));
    const LinkPixmapKey sized(link("file:///photos/a%20b.jpg", QSize(10, 10)), QSize(64, 48));
    QCOMPARE(sized.keyHash(), quint32(qHash(QStringLiteral("file:///photos/a b.jpg|64|48"), size_t(0))));
    QCOMPARE(LinkPixmapKey().keyHash(), 0u);
}

void TestCacheKey::linkKeyEqualityNeedsSameUrlAndSize()
{
    // Find two different URLs whose 32-bit key hashes collide: they must stay apart.
    QHash<quint32, QString> seen;
    QString first;
    QString second;
    // With an even spread, 400000 URLs form about 8e10 pairs over 4.3e9 hash values, so some 19
    // collisions are to be expected. The loop stops at the first one.
    for (int i = 0; i < 400000 && first.isEmpty(); ++i) {
        const QString url = QStringLiteral("file:///photos/%1.jpg").arg(i);
        const quint32 h = LinkPixmapKey(link(url, QSize()), QSize()).keyHash();
        // The lookup has to come before the insert: every URL would otherwise find itself, and the
        // earlier URL with the same hash would be overwritten.
        if (seen.contains(h)) {
            first = seen.value(h);
            second = url;
        }
        seen.insert(h, url);
    }
    QVERIFY2(!first.isEmpty(), "no 32-bit collision found");
    const LinkPixmapKey a(link(first, QSize()), QSize());
    const LinkPixmapKey b(link(second, QSize()), QSize());
    QCOMPARE(a.keyHash(), b.keyHash());
    QVERIFY(a != b);
    // Both keys have the same key hash, so only the comparison of URL and size can keep them as
    // two entries.
    QSet<LinkPixmapKey> set{a, b};
    QCOMPARE(set.size(), 2);
}

VELMORA_TEST_MAIN(TestCacheKey)
#include "tst_cachekey.moc"
