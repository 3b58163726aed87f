// The version data linked into the program: built at compile time from the
// project version and placed in the ELF section ".infuzo_version", where
// Platform::ReadFileVersionInfo finds it in the executable file. Windows
// builds carry the same data as a version resource (infuzo.rc.in) instead.

#include "buildinfo.h"
#include "versionblob.h"

#if defined(__ELF__)

namespace {

using namespace Platform;

constexpr std::uint32_t HighLow(std::uint16_t high, std::uint16_t low)
{
    return std::uint32_t{high} << 16 | low;
}

constexpr FixedFileInfo MakeFixedFileInfo()
{
    FixedFileInfo fixed;
    fixed.fileVersionMS = HighLow(Build::versionMajor, Build::versionMinor);
    fixed.fileVersionLS = HighLow(Build::versionPatch, Build::versionTweak);
    fixed.productVersionMS = fixed.fileVersionMS;
    fixed.productVersionLS = fixed.fileVersionLS;
    fixed.fileFlagsMask = VS_FFI_FILEFLAGSMASK;
    fixed.fileFlags = 0;
    fixed.fileOS = VOS__WINDOWS32;
    fixed.fileType = VFT_APP;
    fixed.fileSubtype = VFT2_UNKNOWN;
    return fixed;
}

// Language 0x0409 (English, United States), code page 1252.
constexpr char stringTableKey[] = "040904E4";

constexpr VersionString versionStrings[] = {
    {"CompanyName", Build::webAddress},
    {"FileDescription", "Infuzo"},
    {"FileVersion", Build::versionText},
    {"InternalName", ""},
    {"LegalCopyright", Build::webAddress},
    {"LegalTrademarks", ""},
    {"OriginalFilename", ""},
    {"ProductName", ""},
    {"ProductVersion", "1.0.0.0"},
    {"Comments", Build::webAddress},
};

constexpr std::size_t versionBlobSize = VersionBlobSize(stringTableKey, versionStrings);

// "retain" keeps the section even when the link collects unused sections.
#if defined(__has_attribute) && __has_attribute(retain)
#define INFUZO_RETAIN __attribute__((retain))
#else
#define INFUZO_RETAIN
#endif

__attribute__((section(".infuzo_version"), used))
INFUZO_RETAIN const std::array<unsigned char, versionBlobSize>
    versionData = EncodeVersionBlob<versionBlobSize>(MakeFixedFileInfo(), stringTableKey, versionStrings);

} // namespace

#endif
