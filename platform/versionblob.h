#pragma once
// The program's version data as it travels inside its own executable: the
// fixed file information and the string tables of a Windows version
// resource, packed into the ELF section ".infuzo_version".
//
// Layout, all numbers little-endian, nothing padded:
//   magic        8 bytes "IFZVER1\0"
//   size         u32, bytes of the whole blob including the magic
//   fixed info   13 x u32, the fields of FixedFileInfo in declaration order
//   table count  u16, then for each string table:
//     key          text, e.g. "040904E4" (language 0x0409, code page 1252)
//     entry count  u16, then for each entry: name text, value text
// A text is a u16 byte count followed by that many bytes of UTF-8, without a
// terminator. The blob ends exactly after its last table.
//
// The encoder is constexpr so that the build can place the finished bytes in
// the section without running any code.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Platform {

constexpr char versionSectionName[] = ".infuzo_version";
constexpr std::array<unsigned char, 8> versionBlobMagic = {'I', 'F', 'Z', 'V', 'E', 'R', '1', 0};

constexpr std::uint32_t VS_FFI_SIGNATURE = 0xFEEF04BDu;
constexpr std::uint32_t VS_FFI_STRUCVERSION = 0x00010000u;
constexpr std::uint32_t VS_FFI_FILEFLAGSMASK = 0x0000003Fu;
constexpr std::uint32_t VOS__WINDOWS32 = 0x00000004u;
constexpr std::uint32_t VFT_APP = 0x00000001u;
constexpr std::uint32_t VFT2_UNKNOWN = 0x00000000u;

struct FixedFileInfo {
    std::uint32_t signature = VS_FFI_SIGNATURE;
    std::uint32_t strucVersion = VS_FFI_STRUCVERSION;
    std::uint32_t fileVersionMS = 0; // major << 16 | minor
    std::uint32_t fileVersionLS = 0; // release << 16 | build
    std::uint32_t productVersionMS = 0;
    std::uint32_t productVersionLS = 0;
    std::uint32_t fileFlagsMask = 0;
    std::uint32_t fileFlags = 0;
    std::uint32_t fileOS = 0;
    std::uint32_t fileType = 0;
    std::uint32_t fileSubtype = 0;
    std::uint32_t fileDateMS = 0;
    std::uint32_t fileDateLS = 0;
};

constexpr std::size_t fixedFileInfoWords = 13;
constexpr std::size_t versionBlobHeaderSize = versionBlobMagic.size() + 4 + fixedFileInfoWords * 4;

struct VersionString {
    std::string_view name;
    std::string_view value;
};

// Bytes EncodeVersionBlob needs for one string table with these entries.
template <std::size_t N>
constexpr std::size_t VersionBlobSize(std::string_view key, const VersionString (&entries)[N])
{
    std::size_t size = versionBlobHeaderSize + 2 + 2 + key.size() + 2;
    for (const VersionString &entry : entries)
        size += 2 + entry.name.size() + 2 + entry.value.size();
    return size;
}

namespace detail {

template <std::size_t Size> struct BlobWriter {
    std::array<unsigned char, Size> bytes{};
    std::size_t at = 0;

    constexpr void Byte(std::uint32_t value) { bytes[at++] = static_cast<unsigned char>(value & 0xFFu); }
    constexpr void U16(std::uint32_t value)
    {
        Byte(value);
        Byte(value >> 8);
    }
    constexpr void U32(std::uint32_t value)
    {
        U16(value & 0xFFFFu);
        U16(value >> 16);
    }
    constexpr void Text(std::string_view text)
    {
        if (text.size() > 0xFFFFu)
            throw "version text longer than 65535 bytes"; // stops the compile
        U16(static_cast<std::uint32_t>(text.size()));
        for (const char c : text)
            Byte(static_cast<unsigned char>(c));
    }
};

} // namespace detail

// The blob of fixed with one string table; Size must be VersionBlobSize of
// the same key and entries.
template <std::size_t Size, std::size_t N>
constexpr std::array<unsigned char, Size> EncodeVersionBlob(const FixedFileInfo &fixed, std::string_view key,
                                                            const VersionString (&entries)[N])
{
    static_assert(Size <= 0xFFFFFFFFu, "version blob too large");
    detail::BlobWriter<Size> out;
    for (const unsigned char c : versionBlobMagic)
        out.Byte(c);
    out.U32(static_cast<std::uint32_t>(Size));
    for (const std::uint32_t word :
         {fixed.signature, fixed.strucVersion, fixed.fileVersionMS, fixed.fileVersionLS,
          fixed.productVersionMS, fixed.productVersionLS, fixed.fileFlagsMask, fixed.fileFlags, fixed.fileOS,
          fixed.fileType, fixed.fileSubtype, fixed.fileDateMS, fixed.fileDateLS})
        out.U32(word);
    out.U16(1);
    out.Text(key);
    if (N > 0xFFFFu)
        throw "too many version strings";
    out.U16(static_cast<std::uint32_t>(N));
    for (const VersionString &entry : entries) {
        out.Text(entry.name);
        out.Text(entry.value);
    }
    if (out.at != Size)
        throw "Size does not match VersionBlobSize";
    return out.bytes;
}

} // namespace Platform
