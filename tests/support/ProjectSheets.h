// Emptying a test project's sheet list.
#pragma once

class Project;

namespace velmora::test {

// Takes every sheet out of the project without an undo step and deletes them (taken out without
// undo, the sheets belong to the caller): fixtures replace the first sheets of a new file so.
void discardSheets(Project &project);

} // namespace velmora::test
