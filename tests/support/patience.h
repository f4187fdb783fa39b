#pragma once
// How long a test waits for a condition before it gives up: long enough for
// a machine busy with builds, or a program under Wine, to get there. A
// passing test never waits it out; it goes on as soon as the condition holds.

namespace testsupport {

constexpr int patienceMs = 60000;

}  // namespace testsupport
