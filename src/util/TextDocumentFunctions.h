// Functions on rich-text documents and formats for text boxes, text styles and the text panels:
// whether a document uses one character format, the comparison of character formats, the
// line-height factor of a paragraph format, and debug dumps. None changes its input except
// setLineHeightFactor.
#pragma once

#include <QString>

class DefaultTextItemStyle;
class QTextBlockFormat;
class QTextCharFormat;
class QTextDocument;

// True when every character of the document has one and the same format (the format at each
// cursor position, that of the character before it), which then goes to `format` when given.
// False for two or more formats and for an empty or null document.
bool collectCharFormats(const QTextDocument *document, QTextCharFormat *format = nullptr);

// Same first font family, point size (a NaN size is never the same), colour name (alpha is
// left out), weight, italic, underline and strike-out.
bool isSameCharFormat(const QTextCharFormat &a, const QTextCharFormat &b);

// Font sizes read from a file (text styles, pagination, design style) lie in 1 ... 1000 points;
// a size outside is taken as the nearest bound, one that is not a number as 1.
constexpr double MinimumReadFontSize = 1.0;
constexpr double MaximumReadFontSize = 1000.0;
double boundedReadFontSize(double size);

// The paragraph's line height / 100; 1 without line height.
double lineHeightFactor(const QTextBlockFormat &format);
// Sets the line height to factor x 100, proportional.
void setLineHeightFactor(double factor, QTextBlockFormat &format);

// The first font family of the format, empty when it names none.
QString firstFontFamily(const QTextCharFormat &format);
// "family size colour flags", the flags "B" (weight 700), "I", "U" and "S" as they apply.
QString charFormatDescription(const QTextCharFormat &format);

// Debug dumps. The document: "BEG document", a line "TC(start-end): description" where each
// distinct character format first appears ("-> empty" without any), "END document".
void dumpTextDocument(const QTextDocument *document);
// "TCF:" and the description.
void dumpCharFormat(const QTextCharFormat &format);
// The document's HTML read as XML and written with an indent of four.
void dumpTextDocumentHtml(const QTextDocument *document);
// "TS:", the description of the style's character format and its alignment ("Left|Top" ...);
// "TS(null)" without style.
void dumpTextOption(const DefaultTextItemStyle *style);
