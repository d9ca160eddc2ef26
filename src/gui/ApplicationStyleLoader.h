// The application styles (style sheets and their colour variables) and the style chosen by
// default. There are no style definitions yet: the default style is 0.
#pragma once

#include <QObject>

class ApplicationStyleLoader : public QObject
{
    Q_OBJECT

public:
    // The single instance, created on the first call.
    static ApplicationStyleLoader *instance();

    // The id of the style whose definition is marked as the default.
    int defaultStyleId() const;

    // Lets the settings store take the default of "applicationStyle" from this loader.
    static void registerSettingsHook();

private:
    ApplicationStyleLoader();
};
