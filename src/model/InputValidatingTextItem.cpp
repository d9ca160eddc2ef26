// Validated text box: the input rules and their check.
#include "model/InputValidatingTextItem.h"

#include "graphics/InputValidatingTextItemGraphics.h"

// Holds the default input rules and the one check that applies them. The rules are virtual, so a
// subclass changes what the box accepts by overriding them, while isInputValid stays the same. The
// defaults set no length limit, refuse line breaks, allow tabs and put no restriction on other
// characters.
int InputValidatingTextItem::maxCharacters() const
{
    return -1;
}

bool InputValidatingTextItem::allowsLineBreaks() const
{
    return false;
}

bool InputValidatingTextItem::allowsTabs() const
{
    return true;
}

QRegularExpression InputValidatingTextItem::allowedCharacterPattern() const
{
    return QRegularExpression();
}

bool InputValidatingTextItem::wrapsWords() const
{
    return false;
}

bool InputValidatingTextItem::isInputValid(const QString &current, const QString &inserted) const
{
    const int limit = maxCharacters();
    // With a limit of 10 and 8 characters held, 2 more pass and 3 are refused. Sizes are UTF-16
    // units, so an emoji made of a surrogate pair counts as 2.
    if (limit != -1 && limit < current.size() + inserted.size())
        return false;
    if (inserted.isEmpty())
        return true;
    const QRegularExpression pattern = allowedCharacterPattern();
    // An invalid expression never matches, so testing against it would refuse everything; it
    // switches the check off instead.
    const bool checked = !pattern.pattern().isEmpty() && pattern.isValid();
    const bool lineBreaks = allowsLineBreaks();
    const bool tabs = allowsTabs();
    for (const QChar character : inserted) {
        if (character == QLatin1Char(' '))
            continue;
        // The separators a text editor turns into a new line or paragraph count as line breaks.
        const bool lineBreak = character == QLatin1Char('\n') || character == QLatin1Char('\r') ||
                               character == QChar::LineSeparator || character == QChar::ParagraphSeparator;
        if (lineBreak && !lineBreaks)
            return false;
        if (character == QLatin1Char('\t') && !tabs)
            return false;
        // An allowed line break or tab also has to match the pattern; only the space is exempt.
        if (checked && !pattern.match(QString(character)).hasMatch())
            return false;
    }
    return true;
}

QGraphicsItem *InputValidatingTextItem::createGraphics(GraphicsScene *scene)
{
    return adoptChildGraphics(new InputValidatingTextItemGraphics(this, scene), scene);
}
