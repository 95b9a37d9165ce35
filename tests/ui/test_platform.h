#pragma once

// Runs the test object's functions on Qt's offscreen platform with a 1920 by 1050
// screen, English messages and the en_US collation, whatever the machine has.
int RunUiTests(int argc, char** argv, class QObject& tests);

#define QM_UI_TEST_MAIN(TestClass)          \
    int main(int argc, char** argv)         \
    {                                       \
        TestClass tests;                    \
        return RunUiTests(argc, argv, tests); \
    }
