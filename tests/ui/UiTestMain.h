#pragma once

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

// A test main that gives the settings store a private folder before the
// application object exists, so no test touches the user's own settings.
#define TRELLIN_UI_TEST_MAIN(TestClass)                                                            \
    int main(int argc, char *argv[]) {                                                             \
        QTemporaryDir configHome;                                                                  \
        qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());                               \
        QApplication app(argc, argv);                                                              \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
