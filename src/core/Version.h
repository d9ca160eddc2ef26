// A version text such as "6.0.3" or "6.0.3-2" with numeric comparison, the validity test of
// plain versions, the application's own version and the name of the operating system.
//
// The base (the text before the first "-") is compared field by field as decimal numbers;
// missing trailing fields and fields that are not numbers count as 0, so 6.0 equals 6.0.0 and
// 6.x equals 6.0. The suffix number (the last "."-field of the text after the first "-") is
// compared only when both versions carry a suffix and their bases are the same text. Two
// versions are equal when neither is lower than the other; lists of versions are searched with
// that equality. Registered as the meta-type "Version" with equality and ordering, so that
// variants of it compare as versions.
#pragma once

#include <QMetaType>
#include <QString>

class Version
{
public:
    Version() = default;
    Version(const QString &text) : mText(text) {}
    Version(const char *text) : mText(QString::fromUtf8(text)) {}

    QString toString() const { return mText; }
    bool isEmpty() const { return mText.isEmpty(); }

    // Ordering and equality as described above (not the text's).
    bool operator<(const Version &other) const;
    bool operator>(const Version &other) const;
    bool operator==(const Version &other) const;
    bool operator!=(const Version &other) const { return !(*this == other); }

private:
    QString mText;
};

Q_DECLARE_METATYPE(Version)

bool isVersionLower(const Version &a, const Version &b);
bool isVersionHigher(const Version &a, const Version &b);

// Two to four fields of decimal digits separated by single dots; nothing else, no suffix.
bool isValidVersion(const QString &text);

// The application's version, as start-up sets it on the application object.
Version currentVersion();

// The running operating system as "name major.minor", for example "debian 12.0" (a missing
// minor number is 0). Never empty.
QString operatingSystemName();
