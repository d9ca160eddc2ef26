/*
 * Checks the spelling of words and proposes corrections with Hunspell, using the dictionaries
 * found in the program's dictionary folder. The list of usable languages is built once under a
 * mutex, and every lookup by id works on a copy of it. One current checker serves the static
 * calls; setLanguage replaces it, and the first word checked creates it from the user's setting.
 * Words are converted to the encoding of the dictionary on the way in and proposals back to
 * Unicode on the way out. Without a usable dictionary every word counts as correct.
 */
#include "util/SpellChecker.h"

#include "core/ApplicationFolders.h"
#include "core/UserDefault.h"
#include "util/SpellCheckLanguageNames.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMutex>
#include <QTextCodec>

#include <hunspell/hunspell.hxx>

#include <string>

namespace {

struct Candidate
{
    // Also the index into spellCheckLanguageNames, so ids and that table must stay in step.
    int id;
    const char *code;
};

// The dictionary languages in the order they are offered.
constexpr Candidate kCandidates[] = {
    {1, "de_CH"}, {2, "de_DE"}, {3, "en_GB"}, {4, "it_IT"}, {5, "fr_FR"},
};

constexpr int kEnglish = 3;

// Guards the flag and the list below, which are filled together on the first request.
QMutex g_languagesMutex;
bool g_languagesBuilt = false;
QList<SpellCheckLanguageInfo> g_languages;

QMutex g_hookMutex;
std::function<void(int)> g_languageHook;

// The current checker: GUI thread only.
std::unique_ptr<SpellChecker> g_current;

// For "de_CH" and ".aff" this gives the dictionary folder followed by "de_CH/de_CH.aff". No
// separator is added after the folder, so its path must already end with one.
QString dictionaryFile(const QString &code, const char *suffix)
{
    return dictionariesDirectory() + code + QLatin1Char('/') + code + QLatin1String(suffix);
}

std::string toStdString(const QByteArray &bytes)
{
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

} // namespace

QString SpellCheckLanguageInfo::affPath() const
{
    return dictionaryFile(code, ".aff");
}

QString SpellCheckLanguageInfo::dicPath() const
{
    return dictionaryFile(code, ".dic");
}

// Hunspell needs both files, so one missing file rules the language out; the check stops at the
// first one missing.
bool SpellCheckLanguageInfo::hasDictionary() const
{
    for (const QString &path : {dicPath(), affPath()}) {
        if (!QFileInfo::exists(path)) {
            qDebug().noquote() << "Spellcheck file is missing:" << path;
            return false;
        }
    }
    return true;
}

QList<SpellCheckLanguageInfo> SpellChecker::availableLanguages()
{
    QMutexLocker locker(&g_languagesMutex);
    // Files are looked for and names translated only on the first call; a dictionary added or a
    // translator installed later does not change the list.
    if (!g_languagesBuilt) {
        for (const Candidate &candidate : kCandidates) {
            SpellCheckLanguageInfo info;
            info.id = candidate.id;
            info.code = QLatin1String(candidate.code);
            info.name = QCoreApplication::translate("QObject", spellCheckLanguageNames[candidate.id]);
            if (info.hasDictionary())
                g_languages.append(info);
        }
        // Added after the loop without a file test, so the list is never empty and this entry
        // comes first. Its code stays empty, which the constructor takes as no dictionary.
        SpellCheckLanguageInfo none;
        none.name = QCoreApplication::translate("QObject", spellCheckLanguageNames[0]);
        g_languages.prepend(none);
        g_languagesBuilt = true;
    }
    return g_languages;
}

// Passing null for info merely asks whether the id is available; on failure info is left
// untouched.
bool SpellChecker::languageInfo(int id, SpellCheckLanguageInfo *info)
{
    const QList<SpellCheckLanguageInfo> languages = availableLanguages();
    for (const SpellCheckLanguageInfo &language : languages) {
        if (language.id == id) {
            if (info)
                *info = language;
            return true;
        }
    }
    return false;
}

int SpellChecker::systemLanguage()
{
    const QLocale system = QLocale::system();
    switch (system.language()) {
    case QLocale::German:
    case QLocale::SwissGerman:
        // The territory decides between the two German variants: German in Switzerland gives 1,
        // German in Austria gives 2.
        return system.territory() == QLocale::Switzerland ? 1 : 2;
    case QLocale::Italian:
        return 4;
    case QLocale::French:
        return 5;
    default:
        return kEnglish;
    }
}

int SpellChecker::defaultLanguage()
{
    // Falls back in steps: the system's language, then English, then 0 when neither has its
    // dictionary files.
    const int system = systemLanguage();
    if (languageInfo(system))
        return system;
    return languageInfo(kEnglish) ? kEnglish : 0;
}

void SpellChecker::setLanguage(int id)
{
    // The old checker goes first, so id 0 or an unavailable id leaves no checker at all.
    g_current.reset();
    if (id != 0 && languageInfo(id))
        g_current = std::make_unique<SpellChecker>(id);

    std::function<void(int)> hook;
    {
        // The hook is copied under the lock and called after it is released, so a hook may itself
        // replace the hook without deadlocking on this non-recursive mutex.
        QMutexLocker locker(&g_hookMutex);
        hook = g_languageHook;
    }
    if (hook)
        hook(id);
}

bool SpellChecker::isCorrect(const QString &word)
{
    if (!g_current)
        setLanguage(UserDefault::instance()->spellCheckLanguage());
    if (!g_current)
        return true;
    return g_current->check(word);
}

QStringList SpellChecker::suggestions(const QString &word)
{
    // isCorrect runs first because it also creates the current checker on demand; the pointer may
    // be used only after it.
    if (isCorrect(word) || !g_current)
        return {};
    return g_current->suggest(word);
}

SpellChecker::SpellChecker(int id)
{
    SpellCheckLanguageInfo info;
    // An early return leaves mHunspell null, which check and suggest test before doing anything.
    if (!languageInfo(id, &info) || info.code.isEmpty())
        return;
    const QByteArray aff = QFile::encodeName(info.affPath());
    const QByteArray dic = QFile::encodeName(info.dicPath());
    mHunspell = std::make_unique<Hunspell>(aff.constData(), dic.constData());
    const QByteArray encoding = QByteArray::fromStdString(mHunspell->get_dict_encoding());
    // Hunspell works on bytes in the encoding its dictionary declares, so that name picks the
    // codec; without a codec the checker accepts every word.
    mCodec = QTextCodec::codecForName(encoding);
    if (!mCodec) {
        qWarning().noquote() << "SpellChecker::SpellChecker - unsupported dictionary encoding" << encoding;
    }
}

SpellChecker::~SpellChecker() = default;

bool SpellChecker::check(const QString &word) const
{
    if (!mHunspell || !mCodec)
        return true;
    const QByteArray encoded = mCodec->fromUnicode(word);
    // The member buffer is overwritten by each call even though the method is const, so one
    // checker must not be used from two threads at once.
    mWordBuffer.assign(encoded.constData(), static_cast<size_t>(encoded.size()));
    return mHunspell->spell(mWordBuffer);
}

QStringList SpellChecker::suggest(const QString &word) const
{
    if (!mHunspell || !mCodec)
        return {};
    const std::vector<std::string> proposals = mHunspell->suggest(toStdString(mCodec->fromUnicode(word)));
    QStringList result;
    result.reserve(static_cast<qsizetype>(proposals.size()));
    for (const std::string &proposal : proposals)
        result.append(mCodec->toUnicode(proposal.data(), static_cast<int>(proposal.size())));
    return result;
}

void SpellChecker::setLanguageHookForTesting(std::function<void(int id)> hook)
{
    QMutexLocker locker(&g_hookMutex);
    g_languageHook = std::move(hook);
}
