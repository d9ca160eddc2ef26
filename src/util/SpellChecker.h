// Spell checking of single words in the language the user chose.
//
// One dictionary (a Hunspell affix file and word list in the dictionaries folder, one subfolder
// per dictionary code) is active for the whole process at a time. The settings store asks for
// the default language when none is stored and switches the checker when the user picks another
// one; the text editor asks about each word and for the suggestions of a misspelled one.
//
// Everything here runs on the GUI thread, except the language list, which may be asked from any
// thread (the settings store's getter is).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>

class Hunspell;
class QTextCodec;

// One selectable spell-check language.
struct SpellCheckLanguageInfo
{
    // 0 none, 1 Swiss German, 2 German, 3 English, 4 Italian, 5 French: the stored value.
    int id = 0;
    // The display name, translated when the language list was built.
    QString name;
    // The dictionary code ("de_CH"); empty for none.
    QString code;

    // The dictionary files: the dictionaries folder, the code, then the code with ".aff"/".dic".
    QString affPath() const;
    QString dicPath() const;
    // Whether both files exist; the first missing one (word list first) is logged.
    bool hasDictionary() const;
};

class SpellChecker
{
public:
    // The languages whose dictionaries exist, in id order, "None" first. Built on the first call
    // and kept for the life of the process.
    static QList<SpellCheckLanguageInfo> availableLanguages();
    // True, and `info` filled when given, when `id` is in the available languages.
    static bool languageInfo(int id, SpellCheckLanguageInfo *info = nullptr);
    // The system locale's language when it is available, else English when available, else none.
    static int defaultLanguage();
    // The language of the system locale: Swiss German 1, German 2, Italian 4, French 5, else 3.
    static int systemLanguage();
    // Replaces the current checker: always unloads it, then loads the dictionary of `id` unless
    // it is 0 or not available. Choosing the current language again reloads its dictionary.
    static void setLanguage(int id);
    // Whether `word` is spelled correctly; true while no dictionary can be loaded.
    static bool isCorrect(const QString &word);
    // The dictionary's proposals for a misspelled word, in its order; empty for a correct one.
    static QStringList suggestions(const QString &word);

    // Loads the dictionary of `id`; without one every word is correct.
    explicit SpellChecker(int id);
    ~SpellChecker();
    SpellChecker(const SpellChecker &) = delete;
    SpellChecker &operator=(const SpellChecker &) = delete;

    // The dictionary's verdict on one word.
    bool check(const QString &word) const;
    // The dictionary's suggestions for one word.
    QStringList suggest(const QString &word) const;

    // Test seam: called with the id on every `setLanguage`, after the checker was replaced. An
    // empty function removes it.
    static void setLanguageHookForTesting(std::function<void(int id)> hook);

private:
    std::unique_ptr<Hunspell> mHunspell;
    // The converter of the dictionary's declared encoding (owned by the toolkit); null when the
    // toolkit cannot convert it. Each word is converted on its own, so that a word ending
    // half-way through a character never changes the next one.
    QTextCodec *mCodec = nullptr;
    // The encoded word of the last check, kept so that a check allocates no second copy.
    mutable std::string mWordBuffer;
};
