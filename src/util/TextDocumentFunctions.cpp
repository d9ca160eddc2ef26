// Rich-text document functions and dumps.
#include "util/TextDocumentFunctions.h"

#include "core/Storable.h"
#include "model/DefaultTextItemStyle.h"

#include <QDebug>
#include <QDomDocument>
#include <QList>
#include <QLocale>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <cmath>

namespace {

QString alignmentText(Qt::Alignment alignment)
{
    // The horizontal and vertical flags are tested apart, and the first match in each group wins.
    // Left with a vertical centre gives "Left|Center"; without a horizontal flag the text starts
    // with the bar, as in "|Top".
    QString text;
    if (alignment & Qt::AlignLeft)
        text = QStringLiteral("Left");
    else if (alignment & Qt::AlignRight)
        text = QStringLiteral("Right");
    else if (alignment & Qt::AlignHCenter)
        text = QStringLiteral("Center");
    else if (alignment & Qt::AlignJustify)
        text = QStringLiteral("Justify");
    if (alignment & Qt::AlignTop)
        text += QStringLiteral("|Top");
    else if (alignment & Qt::AlignBottom)
        text += QStringLiteral("|Bottom");
    else if (alignment & Qt::AlignVCenter)
        text += QStringLiteral("|Center");
    return text;
}

} // namespace

bool collectCharFormats(const QTextDocument *document, QTextCharFormat *format)
{
    if (!document || document->isEmpty())
        return false;
    // The formats a cursor reports at the positions after the first: those of the characters, and
    // at an empty block the block's own (its separator's). Read from the fragments: a cursor
    // placed at each position lays its line out again, quadratic in the length of a paragraph.
    QList<QTextCharFormat> found;
    // Takes the format by value, so clearing the object index changes only the copy. Formats that
    // differ in nothing but that index then count as one. Returns false as soon as a second
    // distinct format turns up, which lets the loops below stop early.
    auto note = [&found](QTextCharFormat at) {
        at.clearProperty(QTextFormat::ObjectIndex);
        if (!found.contains(at))
            found.append(at);
        return found.size() < 2;
    };
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        // A block's length includes its separator, so an empty paragraph has length 1 and no
        // fragments. An empty first paragraph at position 0 is skipped, because no cursor position
        // after the first reports its format: an empty line followed by plain "ab" still yields
        // one format.
        if (block.length() <= 1) {
            if (block.position() >= 1 && !note(block.charFormat()))
                return false;
            continue;
        }
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid() && !note(fragment.charFormat()))
                return false;
        }
    }
    if (found.size() != 1)
        return false;
    // Written only on success; on every false return the caller's format keeps its old value. The
    // format handed out has no object index.
    if (format)
        *format = found.constFirst();
    return true;
}

QString firstFontFamily(const QTextCharFormat &format)
{
    // value(0) gives an empty string for an empty list, where indexing would assert, so a format
    // without families needs no special case.
    return format.fontFamilies().toStringList().value(0);
}

bool isSameCharFormat(const QTextCharFormat &a, const QTextCharFormat &b)
{
    // Compares just these properties instead of using the formats' own equality, so a differing
    // background or anchor does not matter. A format without a foreground has the default brush's
    // black and equals one that sets black explicitly.
    return firstFontFamily(a) == firstFontFamily(b) && a.fontPointSize() == b.fontPointSize() &&
           a.foreground().color().name() == b.foreground().color().name() &&
           a.fontWeight() == b.fontWeight() && a.fontItalic() == b.fontItalic() &&
           a.fontUnderline() == b.fontUnderline() && a.fontStrikeOut() == b.fontStrikeOut();
}

double lineHeightFactor(const QTextBlockFormat &format)
{
    // An unset line height is 0 and must not collapse the lines, so it reads as 1. The value is
    // taken as a percentage, 150 giving 1.5, without consulting the height type.
    const double factor = format.lineHeight() / 100;
    return factor == 0 ? 1.0 : factor;
}

double boundedReadFontSize(double size)
{
    // Infinities end here as well, so positive infinity gives 1 and not 1000. Among finite sizes,
    // 0.5 becomes 1 and 5000 becomes 1000.
    if (!std::isfinite(size))
        return MinimumReadFontSize;
    return qBound(MinimumReadFontSize, size, MaximumReadFontSize);
}

void setLineHeightFactor(double factor, QTextBlockFormat &format)
{
    // The inverse of lineHeightFactor: 1.5 is stored as 150 and read back as 1.5. A factor of 0
    // does not survive the round trip, as it reads back as 1.
    format.setLineHeight(factor * 100, QTextBlockFormat::ProportionalHeight);
}

QString charFormatDescription(const QTextCharFormat &format)
{
    QString flags;
    // Only the exact bold weight counts; a heavier one such as 800 gets no "B".
    if (format.fontWeight() == QFont::Bold)
        flags += QLatin1Char('B');
    if (format.fontItalic())
        flags += QLatin1Char('I');
    if (format.fontUnderline())
        flags += QLatin1Char('U');
    if (format.fontStrikeOut())
        flags += QLatin1Char('S');
    // All four texts go into a single arg() call, which replaces the markers in one pass, so a
    // "%2" inside a family name stays as it is. The shortest number form prints 12 as "12" and
    // 10.5 as "10.5". Without flags the text ends in a space.
    return QStringLiteral("%1 %2 %3 %4")
        .arg(firstFontFamily(format),
             QString::number(format.fontPointSize(), 'g', QLocale::FloatingPointShortest),
             format.foreground().color().name(), flags);
}

void dumpTextDocument(const QTextDocument *document)
{
    qDebug().noquote() << "BEG document";
    QList<QTextCharFormat> seen;
    if (document) {
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                // Whole formats are compared here, so two that differ in a property the
                // description omits get a line each, even with the same text.
                if (!fragment.isValid() || seen.contains(fragment.charFormat()))
                    continue;
                seen.append(fragment.charFormat());
                // The end is one past the last character: five characters from position 0 print as
                // "TC(0-5)". Later fragments with the same format are not listed.
                qDebug().noquote() << QStringLiteral("TC(%1-%2): %3")
                                          .arg(fragment.position())
                                          .arg(fragment.position() + fragment.length())
                                          .arg(charFormatDescription(fragment.charFormat()));
            }
        }
    }
    // Also the outcome for a null document, which skips the loop but still prints the frame.
    if (seen.isEmpty())
        qDebug().noquote() << "-> empty";
    qDebug().noquote() << "END document";
}

void dumpCharFormat(const QTextCharFormat &format)
{
    qDebug().noquote() << "TCF:" << charFormatDescription(format);
}

void dumpTextDocumentHtml(const QTextDocument *document)
{
    if (!document)
        return;
    const QString html = document->toHtml();
    QDomDocument dom;
    // Read like every other outside XML: bounded depth, no entity expansion.
    if (!Storable::parseDocument(html.toUtf8(), &dom)) {
        // HTML that cannot be read as XML is printed unindented, so the dump still shows the
        // content.
        qDebug().noquote() << html;
        return;
    }
    qDebug().noquote() << dom.toString(4);
}

void dumpTextOption(const DefaultTextItemStyle *style)
{
    if (!style) {
        qDebug().noquote() << "TS(null)";
        return;
    }
    qDebug().noquote() << "TS:" << charFormatDescription(style->format())
                       << alignmentText(style->alignment() | style->vAlignment());
}
