// Checks the definitions of one load of one type: repeated file names, missing pictures and
// missing thumbnails (the group "stool" has none). Failures are log lines only; the
// definitions stay registered.
#pragma once

#include "util/ResourceFactory.h"

#include <QSet>
#include <QString>

class DefinitionChecker
{
public:
    explicit DefinitionChecker(ResourceFactory::Type type);
    void check(const ResourceDefinition *definition);

private:
    QString mPrefix;
    QSet<QString> mSeen;
};
