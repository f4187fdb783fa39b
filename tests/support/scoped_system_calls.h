#pragma once
// The file layer's system calls as they are when a fault is made, put back
// when it goes out of scope, and the state its calls keep (static, as the
// calls are plain function pointers), fresh while the fault lasts. `State`
// holds the calls as they were in `calls`.

#include <QString>
#include <cstdint>
#include <vector>

#include "io/system_calls.h"

namespace testsupport {

// What a fault of the game writing the save keeps.
struct GameWriteState {
    QString save;
    std::vector<std::uint8_t> game;  // what the game writes
    bool gameWrote = false;
    io::SystemCalls calls{};
};

template <class State>
class ScopedFaultCalls {
public:
    ScopedFaultCalls()
        : saved_(io::systemCalls())
    {
        state() = {};
        state().calls = saved_;
    }
    ~ScopedFaultCalls()
    {
        io::systemCalls() = saved_;
        state() = {};
    }
    ScopedFaultCalls(const ScopedFaultCalls&) = delete;
    ScopedFaultCalls& operator=(const ScopedFaultCalls&) = delete;

protected:
    static State& state()
    {
        static State s;
        return s;
    }

private:
    io::SystemCalls saved_;
};

}  // namespace testsupport
