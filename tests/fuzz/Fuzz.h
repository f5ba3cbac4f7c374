#pragma once
// Shared by the fuzz targets: a property that must hold for every input. A
// failed property aborts, which libFuzzer reports with the input as a crash.

#include <cstdio>
#include <cstdlib>

#define ORV_PROPRIETA(condizione)                                                                                      \
    do {                                                                                                               \
        if (!(condizione)) {                                                                                           \
            std::fprintf(stderr, "property failed: %s (%s:%d)\n", #condizione, __FILE__, __LINE__);                    \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (0)
