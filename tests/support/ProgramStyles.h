// The program's two application styles, for tests that check a look under each: the data column
// "styleId" with the rows "dark" and "bright", a style as the loader assembles it afresh, and how
// far a label's text stands out from its ground.
#pragma once

#include "gui/ApplicationStyleLoader.h"

#include <QImage>
#include <QWidget>
#include <QtTest>

#include <algorithm>
#include <cstdlib>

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

// How far, in grey levels, the label's text stands out from what is painted beneath it: the
// label's region of `ground` (an ancestor that paints the background) as shown, against its
// top-left pixel. Text that reads has well over 100; white on the toolkit's light grey has 16.
inline int textContrast(QWidget *ground, QWidget *label)
{
    const QImage shot = ground->grab(QRect(label->mapTo(ground, QPoint(0, 0)), label->size())).toImage();
    const int base = qGray(shot.pixel(0, 0));
    int contrast = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x)
            contrast = std::max(contrast, std::abs(qGray(shot.pixel(x, y)) - base));
    }
    return contrast;
}

} // namespace velmora::test
