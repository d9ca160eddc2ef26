// Short forms of values for log lines.
#include "util/LogText.h"

#include "model/PropertyKeyType.h"

#include <QDebug>
#include <QHash>
#include <QLoggingCategory>
#include <QMutex>
#include <QPair>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QVariant>

#include <algorithm>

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

// The written forms of the last texts seen on this thread, by the beginning a line keeps: the values
// of one step often begin alike (every rich text starts with the same document header), and the
// written form depends on that beginning alone. Two, as a change line shows an old and a new value.
struct WrittenText
{
    QString kept;
    QString written;
};
struct WrittenTexts
{
    WrittenText texts[2];
    // The text used last; a new one takes the place of the other.
    int recent = 0;

    const QString *find(QStringView kept)
    {
        for (int at = 0; at < 2; ++at) {
            if (!texts[at].written.isNull() && kept == QStringView(texts[at].kept)) {
                recent = at;
                return &texts[at].written;
            }
        }
        return nullptr;
    }
    void keep(QStringView kept, const QString &written)
    {
        recent = 1 - recent;
        texts[recent] = WrittenText{kept.toString(), written};
    }
};
thread_local WrittenTexts tWrittenTexts;

// A piece as the debug stream writes a C string of ASCII characters, followed by its blank.
void appendPiece(QString &line, QLatin1String piece)
{
    line += piece;
    line += QLatin1Char(' ');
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
        WrittenTexts &written = tWrittenTexts;
        if (const QString *known = written.find(kept))
            return *known;
        // What the stream writes, without its character-by-character writing.
        text.reserve(kept.size() + 32);
        text += QLatin1String("QVariant(QString, \"");
        if (writeEscaped(kept, text)) {
            text += QLatin1String("\")");
            // Cut as shortened() cuts, in place.
            if (text.size() > MaximumLength) {
                text.truncate(MaximumLength);
                text += QLatin1String("...");
            }
            written.keep(kept, text);
            return text;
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

void infoPropertyChange(const char *verb, PropertyKeyType key, const QVariant &from, const QVariant &to)
{
    // The same test the message output makes: a line that is not shown is not written out.
    const QLoggingCategory *category = QLoggingCategory::defaultCategory();
    if (category && !category->isInfoEnabled())
        return;
    const QString fromText = ofVariant(from);
    const QString toText = ofVariant(to);
    // One piece for the stream instead of six: the stream's blank after each piece written here.
    QString line;
    line.reserve(fromText.size() + toText.size() + 64);
    appendPiece(line, QLatin1String(verb));
    // As the key's own debug output writes it: a C string, read as UTF-8.
    const QLatin1String name(key.isNull() ? "(null)" : key.name());
    if (std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        appendPiece(line, name);
    } else {
        line += QString::fromUtf8(name.data(), name.size());
        line += QLatin1Char(' ');
    }
    appendPiece(line, QLatin1String("from "));
    line += fromText;
    line += QLatin1Char(' ');
    appendPiece(line, QLatin1String("to "));
    line += toText;
    // What qInfo().noquote() << line hands on, without the stream between.
    const QMessageLogContext context(QT_MESSAGELOG_FILE, QT_MESSAGELOG_LINE, QT_MESSAGELOG_FUNC, "default");
    qt_message_output(QtInfoMsg, context, line);
}

} // namespace LogText
