// The application styles: one style sheet per style, assembled from the shared CSS files, the
// style's own CSS files and its file of colour variables, all in the built-in resources below
// ":/stylesheets/" (the list of styles in "<styleSheetFolderName>/applicationStyles.xml").
//
// `ApplicationStyleLoader::instance()` loads them on first use; `currentStyle` is the style whose
// id is stored in the setting "applicationStyle" (the style list's default when none is stored).
// Records are copies: a reload does not change those handed out before.
#pragma once

#include "core/UserDefault.h"

#include <QColor>
#include <QHash>
#include <QObject>
#include <QString>

#include <optional>

// One application style. An empty record (id 0, not default, no texts, no variables) stands for
// "no such style".
struct ApplicationStyle
{
    // The "name" attribute of the style list, also the name of the style's folder.
    QString name;
    // The name the user sees: "Dark" for id 2, "Bright" for every other id (translated).
    QString translatedName;
    int id = 0;
    // Whether the style list marks this style as the default ("default" reads 1).
    bool isDefault = false;
    // The assembled style sheet.
    QString styleSheet;
    // The style's variables, keyed with their leading "$" ("$selectionColor" -> "#FF6014").
    QHash<QString, QString> variables;

    // The colour of a variable ("$controlBackgroundColor"); invalid when the style has no such
    // variable or its value names no colour.
    QColor color(const QString &variableName) const;
};

class ApplicationStyleLoader : public QObject
{
    Q_OBJECT

public:
    // The single instance, created (and loaded) on the first call, on the GUI thread.
    static ApplicationStyleLoader *instance();

    // All styles in the order of the style list.
    QList<ApplicationStyle> styles() const { return mStyles; }
    // The style with that id, or an empty record.
    ApplicationStyle style(int id) const;
    // The style chosen in the settings; an empty record when the stored id names no style.
    ApplicationStyle currentStyle() const;
    // The id of the style that the style list marks as the default; 0 until one is marked. A
    // reload keeps the previous value unless the list marks a style again.
    int defaultStyleId() const { return mDefaultStyleId; }

    // The steps of a load, in the order `loadStyles` runs them; public for the tests of each.
    //
    // Empties the list and reads it again from the style list file. A list that cannot be read
    // or parsed gives no styles.
    void loadStyles();
    // The style sheet of one style: the CSS of the shared folder, then that of the style's own
    // folder, with every "$name" of a variable replaced by its value and every "$" left over
    // turned into "@". Fills `variables` with the style's variables, and `colors` (when given)
    // as readColorVariables does.
    QString buildStyleSheet(int id, const QString &name, QHash<QString, QString> *variables,
                            UserDefault::StyleColors *colors = nullptr) const;
    // The content of the folder's "*.css" files in name order, each followed by "\n". When the
    // folder holds a "maincolors.scss", `variablesFile` becomes its path.
    static QString collectCss(const QString &folder, QString *variablesFile);
    // The variables of a "maincolors.scss" (statements "$name: value" separated by ";"), plus
    // "$retinaSuffix". The grid and selection colours are also stored in the settings under the
    // style's id; given `colors`, they are put there instead, for the caller to store (a value
    // that names no colour stays invalid).
    static QHash<QString, QString> readColorVariables(int id, const QString &path,
                                                      UserDefault::StyleColors *colors = nullptr);

    // Tests: fixes the default flag of the current style (std::nullopt returns to the list's).
    static void setCurrentStyleIsDefaultForTesting(std::optional<bool> isDefault);
    // Tests: reads the style files below `folder` instead of ":/stylesheets" (empty restores it);
    // takes effect with the next load.
    static void setStyleSheetRootForTesting(const QString &folder);
    // Lets the settings store take the default of "applicationStyle" from this loader.
    static void registerSettingsHook();

public slots:
    // Loads the styles again; with `updateGui` the current style sheet is applied to the main
    // window's central widget. Other windows keep their sheets until they are styled again.
    void reloadStyleSheets(bool updateGui);
    void reloadStyleSheets();

private:
    ApplicationStyleLoader();

    QList<ApplicationStyle> mStyles;
    int mDefaultStyleId = 0;
};
