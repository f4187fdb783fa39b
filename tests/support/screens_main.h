#pragma once
// The main function of a Qt Test program whose screens are given: the
// offscreen platform with the screens of `screensJson` (its "screens" list:
// name, x, y, width, height, logicalDpi, logicalBaseDpi, dpr), set before
// the application starts.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <vector>

#include "ui/toolkit/process_end.h"

namespace testsupport {

template <typename TestObject>
int runOnScreens(int argc, char* argv[], const char* screensJson)
{
    int status = 0;
    {
        QTemporaryDir folder;
        QFile file(folder.filePath(QStringLiteral("screens.json")));
        if (!file.open(QIODevice::WriteOnly) || file.write(screensJson) < 0)
            return 1;
        file.close();
        // The last -platform given counts: this one, after ctest's.
        std::vector<QByteArray> owned;
        for (int i = 0; i < argc; ++i)
            owned.emplace_back(argv[i]);
        owned.emplace_back("-platform");
        // Qt splits the platform's options at every ':', a drive letter's
        // too, so the file is named from the folder it lies in.
        const QString startedIn = QDir::currentPath();
        if (!QDir::setCurrent(folder.path()))
            return 1;
        owned.emplace_back("offscreen:configfile=screens.json");
        std::vector<char*> arguments;
        for (QByteArray& argument : owned)
            arguments.push_back(argument.data());
        arguments.push_back(nullptr);
        int count = static_cast<int>(owned.size());
        QApplication app(count, arguments.data());
        // The platform has read its file; the folder can go when the test ends.
        if (!QDir::setCurrent(startedIn))
            return 1;
        TestObject test;
        status = QTest::qExec(&test, count, arguments.data());
    }
    return ui::endProcess(status);
}

}  // namespace testsupport
