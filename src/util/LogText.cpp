// Short forms of values for log lines.
#include "util/LogText.h"

#include <QDebug>
#include <QVariant>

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
    QDebug(&text).nospace() << value;
    return shortened(text);
}

} // namespace LogText
