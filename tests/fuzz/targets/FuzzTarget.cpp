// One libFuzzer target; FUZZ_HARNESS names the harness (built once per target by tests/fuzz/CMakeLists.txt).
#include <cstdio>
#include <cstdlib>

#include "FuzzHarnesses.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!Fuzz::FUZZ_HARNESS(data, size)) {
        std::fprintf(stderr, "fuzz: an invariant of the reader does not hold for this input\n");
        std::abort();
    }
    return 0;
}
