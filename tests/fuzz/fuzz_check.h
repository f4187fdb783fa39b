#pragma once
// A rule a fuzz target checks: broken, it stops the target with the file,
// the line and the rule, and libFuzzer keeps the input that broke it.

#include <cstdio>
#include <cstdlib>

namespace fuzzcheck {

[[noreturn]] inline void fail(const char* file, int line, const char* rule)
{
    std::fprintf(stderr, "%s:%d: broken: %s\n", file, line, rule);
    std::abort();
}

}  // namespace fuzzcheck

#define FUZZ_CHECK(condition) ((condition) ? void() : fuzzcheck::fail(__FILE__, __LINE__, #condition))
