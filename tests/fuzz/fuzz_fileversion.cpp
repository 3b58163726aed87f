// libFuzzer target for the version reader: every input is taken both as a
// whole file image (ELF section headers, then the version blob) and as a
// bare version blob. Any crash, sanitizer report or read outside the input
// is a finding.
//
// Build (clang only) and run for a minute from the repository's root:
//
//   cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
//         -DCMAKE_BUILD_TYPE=Debug -DINFUZO_FUZZ=ON -DINFUZO_BENCH=OFF
//   cmake --build build-fuzz --target fuzz_fileversion fuzz_fileversion_seeds
//   mkdir -p build-fuzz/corpus && build-fuzz/tests/fuzz/fuzz_fileversion_seeds build-fuzz/corpus
//   build-fuzz/tests/fuzz/fuzz_fileversion -max_total_time=60 -max_len=4096 build-fuzz/corpus

#include "fileversion.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const Platform::MemoryByteSource image(data, size);
    (void)Platform::ReadVersionInfo(image);
    (void)Platform::ParseVersionBlob(data, size);
    return 0;
}
