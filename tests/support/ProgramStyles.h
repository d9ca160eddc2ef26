// The program's two application styles, for tests that check a look under each: the data column
// "styleId" with the rows "dark" and "bright", and a style as the loader assembles it afresh.
#pragma once

#include "gui/ApplicationStyleLoader.h"

#include <QtTest>

namespace velmora::test {

constexpr int kDarkStyleId = 2;
constexpr int kBrightStyleId = 3;

inline void addProgramStyleRows()
{
    QTest::addColumn<int>("styleId");
    QTest::newRow("dark") << kDarkStyleId;
    QTest::newRow("bright") << kBrightStyleId;
}

inline ApplicationStyle programStyle(int styleId)
{
    ApplicationStyleLoader::instance()->reloadStyleSheets(false);
    return ApplicationStyleLoader::instance()->style(styleId);
}

} // namespace velmora::test
