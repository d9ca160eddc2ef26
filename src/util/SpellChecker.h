// Spell checking of single words in the language the user chose.
//
// The settings store asks for the default language when none is stored and switches the
// checker when the user picks another one. Dictionaries are not loaded yet: the default is
// "None" (0) and switching only records the choice.
#pragma once

#include <functional>

class SpellChecker
{
public:
    // The language used when the user never chose one.
    static int defaultLanguage();
    // Makes the language with this id the current one.
    static void setLanguage(int id);

    // Test seam: called with the id on every `setLanguage`. An empty function removes it.
    static void setLanguageHookForTesting(std::function<void(int id)> hook);
};
