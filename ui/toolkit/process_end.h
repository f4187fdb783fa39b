#pragma once
// How the program and its tests end their process.

#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

namespace ui {

// Ends the process with `status`, once everything the program made is gone:
// returns it on Linux, for main to return; on Windows ends the process at
// once, without the C runtime's exit handlers. With MinGW's threads,
// libstdc++'s handler that deletes its exception-state thread key can wait
// for ever once a thread of the program has run and ended (seen under Wine
// after 存档一览's reader thread), which would leave a closed editor running.
inline int endProcess(int status)
{
    std::fflush(nullptr);
#ifdef Q_OS_WIN
    std::_Exit(status);
#else
    return status;
#endif
}

}  // namespace ui
