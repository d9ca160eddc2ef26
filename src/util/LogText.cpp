// Short forms of values for log lines.
#include "util/LogText.h"

#include <QDebug>
#include <QHash>
#include <QMutex>
#include <QPair>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QVariant>

namespace {

// The text as the debug stream writes it between its quotes, for texts of printable ASCII and
// the escapes it writes by name; false for any other character (the stream then writes it).
bool writeEscaped(QStringView text, QString &out)
{
    qsizetype run = 0;
    const qsizetype length = text.size();
    for (qsizetype at = 0; at < length; ++at) {
        const char16_t unit = text[at].unicode();
        if (unit >= 0x20 && unit <= 0x7e && unit != u'"' && unit != u'\\')
            continue;
        out += text.sliced(run, at - run);
        run = at + 1;
        // Past the length a log line keeps, the rest is cut anyway.
        if (out.size() > LogText::MaximumLength)
            return true;
        const char *escape = nullptr;
        switch (unit) {
        case u'"':
            escape = "\\\"";
            break;
        case u'\\':
            escape = "\\\\";
            break;
        case u'\n':
            escape = "\\n";
            break;
        case u'\t':
            escape = "\\t";
            break;
        case u'\r':
            escape = "\\r";
            break;
        case u'\b':
            escape = "\\b";
            break;
        case u'\f':
            escape = "\\f";
            break;
        default:
            return false;
        }
        out += QLatin1String(escape);
    }
    out += text.sliced(run);
    return true;
}

// The debug stream writes a text format as its kind alone: its written form is kept per kind, so
// that the many format changes of one step do not each go through the stream's enumeration lookup.
QString ofTextFormat(const QVariant &value, int formatType)
{
    static QMutex mutex;
    static QHash<QPair<int, int>, QString> written;
    const QPair<int, int> key(value.typeId(), formatType);
    {
        const QMutexLocker locker(&mutex);
        const auto found = written.constFind(key);
        if (found != written.cend())
            return found.value();
    }
    QString text;
    QDebug(&text).nospace() << value;
    text = LogText::shortened(text);
    const QMutexLocker locker(&mutex);
    written.insert(key, text);
    return text;
}

} // namespace

namespace LogText {

QString shortened(const QString &text)
{
    if (text.size() <= MaximumLength)
        return text;
    return text.left(MaximumLength) + QStringLiteral("...");
}

QString ofVariant(const QVariant &value)
{
    QString text;
    // A long text is cut before it is written out: the kept part of the line only ever shows its
    // beginning, and writing out a whole rich text costs far more than the change it reports.
    if (value.typeId() == QMetaType::QString) {
        const QString string = value.toString();
        const QStringView kept = QStringView(string).left(MaximumLength);
        // What the stream writes, without its character-by-character writing.
        text.reserve(kept.size() + 32);
        text += QLatin1String("QVariant(QString, \"");
        if (writeEscaped(kept, text)) {
            text += QLatin1String("\")");
            return shortened(text);
        }
        text.clear();
        if (string.size() > MaximumLength) {
            QDebug(&text).nospace() << QVariant(string.left(MaximumLength));
            return shortened(text);
        }
    } else if (value.typeId() == qMetaTypeId<QTextCharFormat>()) {
        return ofTextFormat(value, value.value<QTextCharFormat>().type());
    } else if (value.typeId() == qMetaTypeId<QTextBlockFormat>()) {
        return ofTextFormat(value, value.value<QTextBlockFormat>().type());
    } else if (value.typeId() == QMetaType::QTextFormat) {
        return ofTextFormat(value, value.value<QTextFormat>().type());
    }
    QDebug(&text).nospace() << value;
    return shortened(text);
}

} // namespace LogText
