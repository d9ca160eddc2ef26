/*
 * Checks the texts mapped for every context first, then the exact pair, and answers a hit with the
 * marker of that context and text.
 */
#include "PairTranslator.h"

namespace velmora::test {

namespace {

QByteArray pairKey(const QByteArray &context, const QByteArray &text)
{
    // The separator byte keeps "ab" + "c" and "a" + "bc" apart.
    return context + '\x1f' + text;
}

} // namespace

QString PairTranslator::marker(const QString &context, const QString &text)
{
    return QStringLiteral("<%1|%2>").arg(context, text);
}

void PairTranslator::map(const QByteArray &context, const QByteArray &text)
{
    mPairs.insert(pairKey(context, text));
}

void PairTranslator::mapInEveryContext(const QByteArray &text)
{
    mEverywhere.insert(text);
}

QString PairTranslator::translate(const char *context, const char *sourceText, const char *, int) const
{
    const QByteArray text(sourceText);
    if (mEverywhere.contains(text) || mPairs.contains(pairKey(QByteArray(context), text)))
        return marker(QString::fromUtf8(context), QString::fromUtf8(sourceText));
    // A null string means "no entry here", so Qt goes on to the next translator or the source
    // text.
    return QString();
}

} // namespace velmora::test
