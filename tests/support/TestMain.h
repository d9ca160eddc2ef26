// Test entry point: isolated folders, the application's names, offscreen widgets.
#pragma once

#include <QApplication>
#include <QtTest>

namespace velmora::test {

// Gives the process a temporary HOME, XDG folders and TMPDIR of its own unless the
// isolating launcher already did; must run before the application object exists.
void prepareIsolatedProcess();

// The organisation and application names and the version that the program's entry sets.
void applyApplicationNames();

// The persisted model classes, the settings hooks and the project file hooks, registered as the program's entry
// registers them.
void registerApplicationClasses();

// The process-wide limits that the program's entry sets (the image reader's allocation limit).
void applyProcessLimits();

} // namespace velmora::test

#define VELMORA_TEST_MAIN(TestObject)                                                             \
    int main(int argc, char *argv[])                                                              \
    {                                                                                             \
        velmora::test::prepareIsolatedProcess();                                                  \
        velmora::test::applyProcessLimits();                                                      \
        QApplication app(argc, argv);                                                             \
        velmora::test::applyApplicationNames();                                                   \
        velmora::test::registerApplicationClasses();                                              \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                  \
        TestObject tc;                                                                            \
        QTEST_SET_MAIN_SOURCE_PATH                                                                \
        return QTest::qExec(&tc, argc, argv);                                                     \
    }
