#pragma once
// A minimal ELF file for the version reader's tests: the ELF header, the
// section names, one version blob and a section header table with the null
// section, ".shstrtab" and ".infuzo_version", in either class and byte order.
// Its fields can be patched afterwards to build corrupt files.

#include "versionblob.h"

#include <QByteArray>

#include <cstdint>

namespace TestElf {

enum class SectionField { Name, Type, Offset, Size };

class ElfFixture
{
public:
    static constexpr int namesSection = 1;
    static constexpr int versionSection = 2;

    ElfFixture(bool is64, bool bigEndian, const QByteArray &blob) : is64(is64), bigEndian(bigEndian)
    {
        const QByteArray names("\0.shstrtab\0.infuzo_version\0", 27);
        bytes.fill('\0', HeaderSize());
        namesOffset = bytes.size();
        bytes.append(names);
        blobOffset = bytes.size();
        bytes.append(blob);
        sectionTableOffset = bytes.size();
        bytes.append(QByteArray(3 * SectionHeaderSize(), '\0'));

        bytes[0] = '\x7F';
        bytes[1] = 'E';
        bytes[2] = 'L';
        bytes[3] = 'F';
        bytes[4] = is64 ? 2 : 1;
        bytes[5] = bigEndian ? 2 : 1;
        bytes[6] = 1;
        Put(16, 2, 2); // e_type: executable
        Put(20, 4, 1); // e_version
        Put(ShoffField(), WordSize(), sectionTableOffset);
        Put(ShentsizeField(), 2, SectionHeaderSize());
        Put(ShnumField(), 2, 3);
        Put(ShstrndxField(), 2, namesSection);

        PutSection(namesSection, SectionField::Name, 1);
        PutSection(namesSection, SectionField::Type, 3); // SHT_STRTAB
        PutSection(namesSection, SectionField::Offset, namesOffset);
        PutSection(namesSection, SectionField::Size, names.size());
        PutSection(versionSection, SectionField::Name, 11);
        PutSection(versionSection, SectionField::Type, 1); // SHT_PROGBITS
        PutSection(versionSection, SectionField::Offset, blobOffset);
        PutSection(versionSection, SectionField::Size, blob.size());
    }

    // Writes value as a width-byte number in the file's byte order.
    void Put(qsizetype at, int width, std::uint64_t value)
    {
        for (int i = 0; i < width; ++i) {
            const int shift = 8 * (bigEndian ? width - 1 - i : i);
            bytes[at + i] = static_cast<char>((value >> shift) & 0xFF);
        }
    }

    void PutSection(int index, SectionField field, std::uint64_t value)
    {
        const qsizetype at = sectionTableOffset + index * SectionHeaderSize();
        switch (field) {
        case SectionField::Name:
            return Put(at, 4, value);
        case SectionField::Type:
            return Put(at + 4, 4, value);
        case SectionField::Offset:
            return Put(at + (is64 ? 24 : 16), WordSize(), value);
        case SectionField::Size:
            return Put(at + (is64 ? 32 : 20), WordSize(), value);
        }
    }

    int WordSize() const { return is64 ? 8 : 4; }
    int HeaderSize() const { return is64 ? 64 : 52; }
    int SectionHeaderSize() const { return is64 ? 64 : 40; }
    qsizetype ShoffField() const { return is64 ? 40 : 32; }
    qsizetype ShentsizeField() const { return is64 ? 58 : 46; }
    qsizetype ShnumField() const { return is64 ? 60 : 48; }
    qsizetype ShstrndxField() const { return is64 ? 62 : 50; }

    bool is64;
    bool bigEndian;
    QByteArray bytes;
    qsizetype namesOffset = 0;
    qsizetype blobOffset = 0;
    qsizetype sectionTableOffset = 0;
};

// A version blob with the given fixed information and a small string table.
inline QByteArray MakeBlob(const Platform::FixedFileInfo &fixed)
{
    static constexpr Platform::VersionString strings[] = {
        {"FileDescription", "Fixture"},
        {"FileVersion", "2.3.4.5"},
        {"ProductName", ""},
    };
    constexpr std::size_t size = Platform::VersionBlobSize("040904E4", strings);
    const auto blob = Platform::EncodeVersionBlob<size>(fixed, "040904E4", strings);
    return QByteArray(reinterpret_cast<const char *>(blob.data()), static_cast<qsizetype>(blob.size()));
}

// Version 2.3.4.5 with the flags 0xFF under the mask 0x3F.
inline Platform::FixedFileInfo FixtureFixedInfo()
{
    Platform::FixedFileInfo fixed;
    fixed.fileVersionMS = 0x00020003;
    fixed.fileVersionLS = 0x00040005;
    fixed.productVersionMS = 0x00010000;
    fixed.fileFlagsMask = Platform::VS_FFI_FILEFLAGSMASK;
    fixed.fileFlags = 0xFF;
    fixed.fileOS = Platform::VOS__WINDOWS32;
    fixed.fileType = Platform::VFT_APP;
    return fixed;
}

} // namespace TestElf
