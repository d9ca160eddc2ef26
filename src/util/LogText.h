// Short forms of values for log lines, so that a rich text or a byte array does not fill the log.
#pragma once

#include <QString>

class PropertyKeyType;
class QVariant;

namespace LogText {

// Longest text kept in a log line before it is cut.
inline constexpr int MaximumLength = 200;

// The text itself when it has at most MaximumLength characters, else its first MaximumLength
// characters followed by "...".
QString shortened(const QString &text);

// The debug stream's form of the variant ("QVariant(double, 1)"), shortened.
QString ofVariant(const QVariant &value);

// The info line of a property change: the pieces `verb` (ASCII), the key, "from ", the old value, "to " and
// the new value as the debug stream writes them without quotes, one blank after each piece
// ("redoing  opacity from  QVariant(double, 1) to  QVariant(double, 2)"). The line is only
// composed when the default category shows info lines.
void infoPropertyChange(const char *verb, PropertyKeyType key, const QVariant &from, const QVariant &to);

} // namespace LogText
