// The application styles (style sheets and their colour variables) and the style chosen by
// default. There are no style definitions yet: the default style is 0.
#pragma once

#include <QObject>

#include <optional>

// One application style: its number and whether the style list marks it as the default.
struct ApplicationStyle
{
    int id = 0;
    bool isDefault = false;
};

class ApplicationStyleLoader : public QObject
{
    Q_OBJECT

public:
    // The single instance, created on the first call.
    static ApplicationStyleLoader *instance();

    // The id of the style whose definition is marked as the default.
    int defaultStyleId() const;

    // The style chosen in the settings.
    ApplicationStyle currentStyle() const;
    // Tests: fixes the default flag of the current style (std::nullopt returns to the list's).
    static void setCurrentStyleIsDefaultForTesting(std::optional<bool> isDefault);

    // Lets the settings store take the default of "applicationStyle" from this loader.
    static void registerSettingsHook();

private:
    ApplicationStyleLoader();
};
