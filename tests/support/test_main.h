#pragma once
// The main function of a Qt Test program: QTEST_MAIN's own set-up and run,
// then the process ends as the editor's does (ui::endProcess), so that a
// test that passed never waits in the exit handlers until ctest's timeout.

#include <QtTest>

#include "ui/toolkit/process_end.h"

#define EDITOR_TEST_MAIN(TestObject)                                                                                   \
    int main(int argc, char* argv[])                                                                                   \
    {                                                                                                                  \
        int status = 0;                                                                                                \
        {                                                                                                              \
            QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                                         \
            QTEST_MAIN_SETUP()                                                                                         \
            TestObject tc;                                                                                             \
            QTEST_SET_MAIN_SOURCE_PATH                                                                                 \
            status = QTest::qExec(&tc, argc, argv);                                                                    \
        }                                                                                                              \
        return ui::endProcess(status);                                                                                 \
    }
