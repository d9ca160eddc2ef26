// Test seams of the project file store that only the tests of its callers need.
#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

namespace DbFileTesting {

// Answers DbFile::availableSpace for the working path instead of the volume; an empty function
// restores the volume's answer.
void setAvailableSpace(std::function<qint64(const QString &path)> space);
// Runs on the compacting thread just before a VACUUM starts; an empty function removes it.
void setVacuumHook(std::function<void(const QString &path)> hook);

} // namespace DbFileTesting
