// Short forms of values for log lines, so that a rich text or a byte array does not fill the log.
#pragma once

#include <QString>

class QVariant;

namespace LogText {

// Longest text kept in a log line before it is cut.
inline constexpr int MaximumLength = 200;

// The text itself when it has at most MaximumLength characters, else its first MaximumLength
// characters followed by "...".
QString shortened(const QString &text);

// The debug stream's form of the variant ("QVariant(double, 1)"), shortened.
QString ofVariant(const QVariant &value);

} // namespace LogText
