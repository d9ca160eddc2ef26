// SpellChecker::isCorrect over 20,000 words of generated text with the English dictionary,
// against Hunspell::spell on the same words, encoded beforehand, with a dictionary of its own.
#include "util/SpellChecker.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>

#include <hunspell/hunspell.hxx>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// A fixed word count makes runs comparable. kBar is the highest ratio of the two times that
// passes: with 10 ms for Hunspell, isCorrect may take up to 13 ms.
constexpr int kWords = 20000;
constexpr double kBar = 1.3;
constexpr int kRuns = 7;

// Words of the staged word list (flags cut off), then every fifth one misspelled.
QStringList generatedText(const QString &dicPath)
{
    QFile file(dicPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList vocabulary;
    file.readLine(); // the count
    while (!file.atEnd() && vocabulary.size() < 5000) {
        QString word = QString::fromUtf8(file.readLine()).trimmed();
        // "house/SM" becomes "house"; a line without a slash stays whole.
        word = word.section(QLatin1Char('/'), 0, 0);
        if (word.size() > 2)
            vocabulary << word;
    }
    // The modulo below would divide by zero on an empty vocabulary. The empty result makes main
    // stop at its size check.
    if (vocabulary.isEmpty())
        return {};
    QStringList words;
    // The fixed start value gives the same text on every run with the same dictionary. The
    // unsigned arithmetic wraps at 32 bits, and the shifts below drop the lowest bits, which
    // repeat after short periods in such a generator.
    quint32 state = 12345;
    for (int i = 0; i < kWords; ++i) {
        state = state * 1103515245u + 12345u;
        QString word = vocabulary.at(int((state >> 8) % quint32(vocabulary.size())));
        // Indexes 4, 9, 14 and so on are changed, 4,000 words of 20,000. The q goes before an
        // existing letter, never at the end.
        if (i % 5 == 4)
            word.insert(int((state >> 4) % quint32(word.size())), QLatin1Char('q'));
        words << word;
    }
    return words;
}

template <typename F> double timed(F f)
{
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("VELMORA_RESOURCES_DIR", VELMORA_BUILD_DIR);
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Velmora"));
    QCoreApplication::setApplicationName(QStringLiteral("VelmoraBench"));

    SpellCheckLanguageInfo english;
    if (!SpellChecker::languageInfo(3, &english)) {
        std::printf("FAIL: no English dictionary in %s/Resources\n", VELMORA_BUILD_DIR);
        return 1;
    }
    const QStringList words = generatedText(english.dicPath());
    if (words.size() != kWords) {
        std::printf("FAIL: no text\n");
        return 1;
    }
    SpellChecker::setLanguage(3);

    // The encoded paths are temporaries that live until the end of this declaration, so their
    // pointers hold while the constructor runs.
    Hunspell direct(QFile::encodeName(english.affPath()).constData(),
                    QFile::encodeName(english.dicPath()).constData());
    std::vector<std::string> encoded;
    encoded.reserve(words.size());
    for (const QString &word : words)
        encoded.push_back(word.toStdString());

    // Alternating runs, best of each, so that a busy machine weighs on both alike.
    int oursWrong = 0;
    int theirsWrong = 0;
    // Larger than any real time, so that the first run replaces it.
    double oursMs = 1e300;
    double baseMs = 1e300;
    for (int run = 0; run < kRuns; ++run) {
        oursMs = std::min(oursMs, timed([&] {
                              // Reset within each run, or the count would add up over all seven.
                              oursWrong = 0;
                              for (const QString &word : words)
                                  oursWrong += SpellChecker::isCorrect(word) ? 0 : 1;
                          }));
        baseMs = std::min(baseMs, timed([&] {
                              theirsWrong = 0;
                              for (const std::string &word : encoded)
                                  theirsWrong += direct.spell(word) ? 0 : 1;
                          }));
    }

    const double ratio = oursMs / baseMs;
    std::printf("isCorrect, %d words (%d wrong): %.1f ms; Hunspell::spell pre-encoded: %.1f ms; ratio %.2f "
                "(bar %.1f)\n",
                kWords, oursWrong, oursMs, baseMs, ratio, kBar);
    // The error counts of the last run must agree as well as the ratio: 12 ms against 10 ms
    // passes, 14 ms against 10 ms does not. Differing counts are reported ahead of a missed bar.
    const bool ok = oursWrong == theirsWrong && ratio <= kBar;
    std::printf("%s\n",
                ok ? "PASS" : (oursWrong != theirsWrong ? "FAIL: verdicts differ" : "FAIL: over the bar"));
    return ok ? 0 : 1;
}
