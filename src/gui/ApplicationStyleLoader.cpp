// The style loader: the style list, the assembly of each style sheet and its colour variables.
#include "gui/ApplicationStyleLoader.h"

#include "core/ApplicationConstants.h"
#include "core/UserDefault.h"
#include "gui/GuiHelpers.h"
#include "gui/MainWindow.h"
#include "gui/WidgetStyles.h"
#include "util/DisplayRatio.h"

#include <QDebug>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {

std::optional<bool> s_currentStyleIsDefault;
QString s_styleSheetRoot;

const QString kVariablesFileName = QStringLiteral("maincolors.scss");
const QString kRetinaSuffix = QStringLiteral("$retinaSuffix");
const QString kGridForeGroundColor = QStringLiteral("$gridForeGroundColor");
const QString kSelectionColor = QStringLiteral("$selectionColor");

QString styleSheetRoot()
{
    return s_styleSheetRoot.isEmpty() ? QStringLiteral(":/stylesheets") : s_styleSheetRoot;
}

QString productFolder()
{
    return styleSheetRoot() + QLatin1Char('/') + styleSheetFolderName();
}

// Replaces every match of `pattern` in `text` by `value` taken literally (a value may hold "\1"
// or "$" without meaning anything to the replacement). False when nothing matched.
bool replaceLiterally(QString &text, const QRegularExpression &pattern, const QString &value)
{
    QRegularExpressionMatchIterator matches = pattern.globalMatch(text);
    if (!matches.hasNext())
        return false;
    QString result;
    result.reserve(text.size());
    qsizetype copied = 0;
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        result += QStringView(text).mid(copied, match.capturedStart() - copied);
        result += value;
        copied = match.capturedEnd();
    }
    result += QStringView(text).mid(copied);
    text = result;
    return true;
}

bool isWordCharacter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_');
}

// Every reference "$name" in the CSS whose name is that of a variable (its "$" signs removed)
// becomes the variable's value, taken literally. A reference is a "$" followed by a run of word
// characters, matched as a whole: "$highlightBackgroundColor" leaves
// "$highlightBackgroundColorHover" alone, and "$mainImagePath/" or "$retinaSuffix.jpg" match.
// Inserted values are not searched again. One pass over the text serves every name made of word
// characters; a name with other characters is matched on its own afterwards, as a pattern.
QString substituteVariables(const QString &css, const QHash<QString, QString> &variables)
{
    QHash<QString, QString> byReference;
    QList<std::pair<QString, QString>> patterned;
    for (auto it = variables.constBegin(); it != variables.constEnd(); ++it) {
        QString stripped = it.key();
        stripped.remove(QLatin1Char('$'));
        if (!stripped.isEmpty() && std::all_of(stripped.cbegin(), stripped.cend(), isWordCharacter))
            byReference.insert(QLatin1Char('$') + stripped, it.value());
        else
            patterned.append({stripped, it.value()});
    }

    QString result;
    result.reserve(css.size() + css.size() / 4);
    const qsizetype size = css.size();
    qsizetype copied = 0;
    for (qsizetype i = css.indexOf(QLatin1Char('$')); i >= 0 && i < size;
         i = css.indexOf(QLatin1Char('$'), i)) {
        qsizetype end = i + 1;
        while (end < size && isWordCharacter(css.at(end)))
            ++end;
        if (end == i + 1) {
            ++i;
            continue;
        }
        const auto found = byReference.constFind(css.mid(i, end - i));
        if (found != byReference.constEnd()) {
            result += QStringView(css).mid(copied, i - copied);
            result += found.value();
            copied = end;
        }
        i = end;
    }
    result += QStringView(css).mid(copied);

    for (const auto &[stripped, value] : std::as_const(patterned)) {
        const QRegularExpression pattern(QLatin1String("\\$\\b(") + stripped + QLatin1String(")\\b"));
        if (!pattern.isValid()) {
            qWarning().noquote() << "ApplicationStyleLoader::buildStyleSheet - variable name" << stripped
                                 << "is no pattern:" << pattern.errorString();
            continue;
        }
        replaceLiterally(result, pattern, value);
    }
    return result;
}

// One statement of a variables file: "$name: value" after whatever text precedes the first
// "$". Further colons belong to the value; the pieces between them are trimmed each.
bool parseStatement(QStringView statement, QString *name, QString *value)
{
    const qsizetype dollar = statement.indexOf(QLatin1Char('$'));
    if (dollar < 0)
        return false;
    statement = statement.mid(dollar);
    const qsizetype colon = statement.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return false;
    *name = statement.left(colon).trimmed().toString();
    QStringList pieces;
    for (const QStringView piece : statement.mid(colon + 1).split(QLatin1Char(':')))
        pieces.append(piece.trimmed().toString());
    *value = pieces.join(QLatin1Char(':'));
    return true;
}

} // namespace

QColor ApplicationStyle::color(const QString &variableName) const
{
    const auto found = variables.constFind(variableName);
    if (found == variables.constEnd())
        return QColor();
    return QColor::fromString(found.value());
}

ApplicationStyleLoader *ApplicationStyleLoader::instance()
{
    static ApplicationStyleLoader *loader = nullptr;
    if (!loader) {
        loader = new ApplicationStyleLoader();
        loader->loadStyles();
    }
    return loader;
}

ApplicationStyleLoader::ApplicationStyleLoader() : QObject(nullptr) {}

ApplicationStyle ApplicationStyleLoader::style(int id) const
{
    for (const ApplicationStyle &candidate : mStyles) {
        if (candidate.id == id)
            return candidate;
    }
    return ApplicationStyle();
}

ApplicationStyle ApplicationStyleLoader::currentStyle() const
{
    ApplicationStyle current = style(UserDefault::applicationStyle());
    if (s_currentStyleIsDefault)
        current.isDefault = *s_currentStyleIsDefault;
    return current;
}

void ApplicationStyleLoader::loadStyles()
{
    mStyles.clear();

    QDomDocument document;
    QFile file(productFolder() + QLatin1String("/applicationStyles.xml"));
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << "ApplicationStyleLoader::loadStyles - cannot open" << file.fileName();
    } else if (!document.setContent(&file)) {
        qWarning().noquote() << "ApplicationStyleLoader::loadStyles - cannot parse" << file.fileName();
        document.clear();
    }
    if (!document.hasChildNodes())
        return;

    const QDomNodeList elements = document.elementsByTagName(QStringLiteral("applicationStyle"));
    // The colours of all styles are stored together, in one write of the settings.
    QList<UserDefault::StyleColors> colors;
    for (int i = 0; i < elements.size(); ++i) {
        const QDomElement element = elements.at(i).toElement();
        ApplicationStyle style;
        style.id = element.attribute(QStringLiteral("id")).toInt();
        style.name = element.attribute(QStringLiteral("name"));
        style.translatedName = style.id == 2 ? tr("Dark") : tr("Bright");
        if (element.attribute(QStringLiteral("default")).toInt() == 1) {
            style.isDefault = true;
            mDefaultStyleId = style.id;
        }
        UserDefault::StyleColors styleColors;
        style.styleSheet = buildStyleSheet(style.id, style.name, &style.variables, &styleColors);
        colors.append(styleColors);
        mStyles.append(style);
    }
    UserDefault::setStyleColors(colors);
}

QString ApplicationStyleLoader::buildStyleSheet(int id, const QString &name,
                                                QHash<QString, QString> *variables,
                                                UserDefault::StyleColors *colors) const
{
    QString variablesFile;
    QString css = collectCss(styleSheetRoot() + QLatin1String("/Common"), &variablesFile);
    css += collectCss(productFolder() + QLatin1Char('/') + name, &variablesFile);
    *variables = readColorVariables(id, variablesFile, colors);

    css = substituteVariables(css, *variables);
    // References to variables that no file defines become "@" words, which the style sheet
    // parser skips, instead of "$" words.
    css.replace(QLatin1Char('$'), QLatin1Char('@'));
    return css;
}

QString ApplicationStyleLoader::collectCss(const QString &folder, QString *variablesFile)
{
    const QDir dir(folder, QStringLiteral("*.css"), QDir::Name | QDir::IgnoreCase, QDir::Files);
    QString css;
    for (const QString &entry : dir.entryList()) {
        QFile file(dir.filePath(entry));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        css += QString::fromUtf8(file.readAll());
        css += QLatin1Char('\n');
    }
    const QFileInfo variables(dir.absoluteFilePath(kVariablesFileName));
    if (variables.isFile())
        *variablesFile = variables.filePath();
    return css;
}

QHash<QString, QString> ApplicationStyleLoader::readColorVariables(int id, const QString &path,
                                                                   UserDefault::StyleColors *colors)
{
    QHash<QString, QString> variables;
    QFile file(path);
    if (!path.isEmpty() && file.open(QIODevice::ReadOnly)) {
        const QString text = QString::fromUtf8(file.readAll());
        for (const QStringView statement : QStringView(text).split(QLatin1Char(';'))) {
            QString name;
            QString value;
            if (!parseStatement(statement, &name, &value))
                continue;
            variables.insert(name, value);
        }
    }
    // The grid and selection colours of every style are known to code that never loads the
    // styles. A value that names no colour leaves the setting as it was.
    UserDefault::StyleColors found;
    found.style = id;
    found.gridForeGround = QColor::fromString(variables.value(kGridForeGroundColor));
    found.selection = QColor::fromString(variables.value(kSelectionColor));
    if (colors)
        *colors = found;
    else
        UserDefault::setStyleColors({found});
    variables.insert(kRetinaSuffix, currentDevicePixelRatio() > 1.0 ? QStringLiteral("@2x") : QString());
    return variables;
}

void ApplicationStyleLoader::reloadStyleSheets(bool updateGui)
{
    loadStyles();
    if (!updateGui)
        return;
    if (MainWindow *window = mainWindow())
        applyStyleSheet(window->centralWidget());
}

void ApplicationStyleLoader::reloadStyleSheets()
{
    reloadStyleSheets(true);
}

void ApplicationStyleLoader::setCurrentStyleIsDefaultForTesting(std::optional<bool> isDefault)
{
    s_currentStyleIsDefault = isDefault;
}

void ApplicationStyleLoader::setStyleSheetRootForTesting(const QString &folder)
{
    s_styleSheetRoot = folder;
}

void ApplicationStyleLoader::registerSettingsHook()
{
    UserDefault::setDefaultStyleIdHook([] { return instance()->defaultStyleId(); });
}
