/*
 * Extracts a version record from an executable and returns it as a VersionInfo, or nothing when a
 * check on the way fails. Outside Windows the file is opened as a byte source, its ELF section
 * table is searched by name, and the bytes of the matching section go to a cursor that has to
 * finish exactly at the size the blob declares. Offsets and lengths taken from the file are
 * compared with the real size before use, so a truncated file gives an empty result. On Windows
 * the system's version calls supply the fixed fields and the string tables stay empty.
 */
#include "fileversion.h"

#include <QFile>
#include <QFileInfo>

#include <cstring>

#ifdef _WIN32
#include <string>
#include <windows.h>
#pragma comment(lib, "version")
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace Platform {

namespace {

// Caps on what the reader loads; real executables stay far below them.
constexpr std::uint64_t maxSectionNamesSize = 1u << 20;
// Without a cap a section's size is bounded only by the file's size; SectionBytes refuses a blob
// of 65537 bytes before allocating anything for it.
constexpr std::uint64_t maxVersionBlobSize = 1u << 16;

// True when [offset, offset + length) lies within a source of the given size,
// decided without overflowing.
bool Within(std::uint64_t offset, std::uint64_t length, std::uint64_t size)
{
    // The first test keeps size - offset from wrapping. With size 100, offset 90 and length 20 the
    // second test is 20 <= 10, so the range is refused. An empty range at offset 100 passes.
    return offset <= size && length <= size - offset;
}

// ---- The blob ------------------------------------------------------------

// Reads little-endian fields from a blob; once a read runs past the end,
// every later read fails too.
class BlobCursor
{
public:
    // Only the pointer is kept, so the bytes must outlive the cursor.
    BlobCursor(const unsigned char *data, std::size_t size) : data(data), size(size) {}

    bool Ok() const { return ok; }
    // False after a failed read too, so one call at the end catches both a blob that is too short
    // and one with bytes left over.
    bool AtEnd() const { return ok && at == size; }

    // Take has already moved past the field, hence the indexing back by width. The last byte is
    // the most significant: 34 12 (hex) gives 0x1234. A failed read returns 0, which only Ok tells
    // from a stored zero. Width may be at most 4.
    std::uint32_t Number(std::size_t width)
    {
        if (!Take(width))
            return 0;
        std::uint32_t value = 0;
        for (std::size_t i = width; i-- > 0;)
            value = value << 8 | data[at - width + i];
        return value;
    }
    std::uint32_t U16() { return Number(2); }
    std::uint32_t U32() { return Number(4); }

    // The 16-bit prefix counts UTF-8 bytes, not characters. When the prefix itself cannot be read,
    // length is 0 but Take still fails, because the failure sticks.
    QString Text()
    {
        const std::size_t length = U16();
        if (!Take(length))
            return {};
        return QString::fromUtf8(reinterpret_cast<const char *>(data + at - length),
                                 static_cast<qsizetype>(length));
    }

    // A mismatch still moves the cursor on and leaves Ok true, so the caller has to look at the
    // result.
    bool Expect(const unsigned char *expected, std::size_t length)
    {
        return Take(length) && std::memcmp(data + at - length, expected, length) == 0;
    }

private:
    // Holds at <= size, so the subtraction cannot wrap. With size 10 and at 8, a request for 4
    // fails, leaves at on 8 and makes later requests fail as well.
    bool Take(std::size_t length)
    {
        ok = ok && length <= size - at;
        if (ok)
            at += length;
        return ok;
    }

    const unsigned char *data;
    std::size_t size;
    std::size_t at = 0;
    bool ok = true;
};

// The order of the list is the order of the 13 words (52 bytes) in the blob. If the blob ends
// early the remaining words become 0 and the cursor carries the failure to ParseVersionBlob.
FixedFileInfo ReadFixedFileInfo(BlobCursor &in)
{
    FixedFileInfo fixed;
    for (std::uint32_t *word :
         {&fixed.signature, &fixed.strucVersion, &fixed.fileVersionMS, &fixed.fileVersionLS,
          &fixed.productVersionMS, &fixed.productVersionLS, &fixed.fileFlagsMask, &fixed.fileFlags,
          &fixed.fileOS, &fixed.fileType, &fixed.fileSubtype, &fixed.fileDateMS, &fixed.fileDateLS})
        *word = in.U32();
    return fixed;
}

VersionStringTable ReadStringTable(BlobCursor &in)
{
    VersionStringTable table;
    table.key = in.Text();
    const std::uint32_t count = in.U16();
    // Checking Ok ends the loop at the first failed read; otherwise a damaged count could append
    // up to 65535 empty entries. The half-read entry stays in the table, but ParseVersionBlob then
    // drops the whole result.
    for (std::uint32_t i = 0; i < count && in.Ok(); ++i) {
        QString name = in.Text();
        QString value = in.Text();
        table.entries.append({std::move(name), std::move(value)});
    }
    return table;
}

// ---- ELF section headers -------------------------------------------------

constexpr unsigned char elfMagic[] = {0x7F, 'E', 'L', 'F'};
constexpr unsigned char ELFCLASS32 = 1, ELFCLASS64 = 2;
constexpr unsigned char ELFDATA2LSB = 1, ELFDATA2MSB = 2;
constexpr unsigned char EV_CURRENT = 1;
constexpr std::uint32_t SHT_NOBITS = 8;
constexpr std::size_t elfIdentSize = 16;

// Where the fields the reader needs sit in each ELF class.
struct ElfLayout {
    // Must not exceed the 64-byte header buffer in LoadHeaderTable.
    std::size_t headerSize;
    std::size_t wordSize; // of addresses and offsets
    std::size_t shoffAt, shentsizeAt, shnumAt, shstrndxAt;
    std::size_t sectionHeaderSize;
    std::size_t nameAt, typeAt, offsetAt, sizeAt;
};

// The values follow the member order of ElfLayout. In this row the section table's offset is a
// 4-byte word at byte 32 of the file header, and each section header takes 40 bytes.
constexpr ElfLayout elf32Layout = {52, 4, 32, 46, 48, 50, 40, 0, 4, 16, 20};
constexpr ElfLayout elf64Layout = {64, 8, 40, 58, 60, 62, 64, 0, 4, 24, 32};

// Fields of an ELF structure in the file's byte order. Callers only ask for
// fields inside the structure's fixed size.
class ElfFields
{
public:
    ElfFields(const unsigned char *data, bool bigEndian) : data(data), bigEndian(bigEndian) {}

    // Goes from the most significant byte to the least, whichever end that is in the file: the
    // bytes 01 02 give 0x0102 in big-endian and 0x0201 in little-endian order.
    std::uint64_t Number(std::size_t at, std::size_t width) const
    {
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < width; ++i)
            value = value << 8 | data[at + (bigEndian ? i : width - 1 - i)];
        return value;
    }

private:
    const unsigned char *data;
    bool bigEndian;
};

// One form for both ELF classes, with 32-bit offsets and sizes widened. The name is an offset into
// the section names, not text.
struct SectionHeader {
    std::uint32_t name = 0;
    std::uint32_t type = 0;
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
};

// The constructor does all the loading, and a failure there leaves count at 0, so lookups find
// nothing. Only a reference to the byte source is kept; the source must outlive this object.
class ElfSections
{
public:
    // The section header table of file, or an empty table when the file is
    // not an ELF file or its header points outside it.
    explicit ElfSections(const ByteSource &file) : file(file) { LoadHeaderTable(); }

    // The file bytes of the first section with this name; nothing when
    // there is none, or when it has no bytes in the file or more than maxSize.
    std::optional<std::vector<unsigned char>> SectionBytes(const char *name, std::uint64_t maxSize) const
    {
        // Comparing the terminator too prevents prefix matches: ".text" does not match
        // ".text.hot", whose sixth byte is a dot.
        const std::size_t length = std::strlen(name) + 1; // with its terminator
        for (std::size_t i = 0; i < count; ++i) {
            const SectionHeader section = Header(i);
            if (!Within(section.name, length, names.size()) ||
                std::memcmp(&names[section.name], name, length) != 0)
                continue;
            // A NOBITS section takes up no bytes in the file, so its offset and size describe
            // nothing readable. The search ends here even if a later section has the same name.
            if (section.type == SHT_NOBITS || section.size > maxSize)
                return std::nullopt;
            return ReadBytes(section.offset, section.size);
        }
        return std::nullopt;
    }

private:
    // The identification bytes come first because they decide the layout and byte order in which
    // the rest is read. Each early return leaves count at 0.
    void LoadHeaderTable()
    {
        unsigned char ident[elfIdentSize];
        if (!file.Read(0, ident, sizeof ident) || std::memcmp(ident, elfMagic, sizeof elfMagic) != 0)
            return;
        if ((ident[4] != ELFCLASS32 && ident[4] != ELFCLASS64) ||
            (ident[5] != ELFDATA2LSB && ident[5] != ELFDATA2MSB) || ident[6] != EV_CURRENT)
            return;
        layout = ident[4] == ELFCLASS64 ? elf64Layout : elf32Layout;
        bigEndian = ident[5] == ELFDATA2MSB;

        // Large enough for either class: 52 bytes for 32-bit files, 64 for 64-bit ones.
        unsigned char header[64];
        if (!file.Read(0, header, layout.headerSize))
            return;
        const ElfFields fields(header, bigEndian);
        const std::uint64_t tableOffset = fields.Number(layout.shoffAt, layout.wordSize);
        // Has to equal the layout's section header size, since Header steps through the table by
        // that size.
        const std::uint64_t entrySize = fields.Number(layout.shentsizeAt, 2);
        const std::uint64_t entries = fields.Number(layout.shnumAt, 2);
        const std::uint64_t namesIndex = fields.Number(layout.shstrndxAt, 2);
        // Index 0 is the null section, and the escapes for more than 0xFF00
        // sections are not supported: such files have no named sections here.
        if (entrySize != layout.sectionHeaderSize || namesIndex == 0 || namesIndex >= entries)
            return;

        auto headers = ReadBytes(tableOffset, entries * entrySize); // at most 65535 x 64 bytes
        if (!headers)
            return;
        table = std::move(*headers);
        count = static_cast<std::size_t>(entries);

        const SectionHeader namesSection = Header(static_cast<std::size_t>(namesIndex));
        // Size and type are checked before anything is read. Without the names no section can be
        // identified, so a failure here gives up the whole table.
        auto sectionNames = namesSection.size <= maxSectionNamesSize && namesSection.type != SHT_NOBITS
                                ? ReadBytes(namesSection.offset, namesSection.size)
                                : std::nullopt;
        if (sectionNames)
            names = std::move(*sectionNames);
        else
            count = 0;
    }

    std::optional<std::vector<unsigned char>> ReadBytes(std::uint64_t offset, std::uint64_t size) const
    {
        // Checked before the allocation, so a damaged size cannot ask for more memory than the
        // file has bytes. A size of 0 yields an empty vector, not a failure.
        if (!Within(offset, size, file.Size()))
            return std::nullopt;
        std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
        if (!bytes.empty() && !file.Read(offset, bytes.data(), bytes.size()))
            return std::nullopt;
        return bytes;
    }

    // Does not check the index: it must be below the number of entries loaded into table.
    SectionHeader Header(std::size_t index) const
    {
        const ElfFields fields(table.data() + index * layout.sectionHeaderSize, bigEndian);
        SectionHeader header;
        header.name = static_cast<std::uint32_t>(fields.Number(layout.nameAt, 4));
        header.type = static_cast<std::uint32_t>(fields.Number(layout.typeAt, 4));
        header.offset = fields.Number(layout.offsetAt, layout.wordSize);
        header.size = fields.Number(layout.sizeAt, layout.wordSize);
        return header;
    }

    const ByteSource &file;
    ElfLayout layout = elf64Layout;
    bool bigEndian = false;
    std::vector<unsigned char> table;
    std::size_t count = 0;
    std::vector<unsigned char> names;
};

#ifndef _WIN32

// A regular file opened for reading; pread keeps reads independent of any
// file position.
class FileByteSource : public ByteSource
{
public:
    explicit FileByteSource(const QString &fileName)
    {
        // O_NONBLOCK: opening a FIFO must not wait for a writer.
        descriptor = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        struct stat status {
        };
        // Asks the open descriptor, not the path, so the file checked is the one that will be
        // read. The size is fixed here; bytes appended later stay out of reach.
        if (descriptor >= 0 && ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode))
            size = static_cast<std::uint64_t>(status.st_size);
        else
            Close();
    }
    ~FileByteSource() override { Close(); }
    // A copy would close the same descriptor a second time.
    FileByteSource(const FileByteSource &) = delete;
    FileByteSource &operator=(const FileByteSource &) = delete;

    bool IsOpen() const { return descriptor >= 0; }
    std::uint64_t Size() const override { return size; }

    // pread may deliver less than asked: if 60 of 100 bytes arrive, the next round asks for 40 at
    // offset + 60. On failure the buffer may be partly filled.
    bool Read(std::uint64_t offset, void *buffer, std::size_t count) const override
    {
        if (!IsOpen() || !Within(offset, count, size))
            return false;
        auto *out = static_cast<unsigned char *>(buffer);
        while (count > 0) {
            const ssize_t got = ::pread(descriptor, out, count, static_cast<off_t>(offset));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                return false; // an error, or the file shrank
            out += got;
            offset += static_cast<std::uint64_t>(got);
            count -= static_cast<std::size_t>(got);
        }
        return true;
    }

private:
    // Resetting the descriptor makes IsOpen false and lets the destructor run after a failed
    // constructor without closing twice.
    void Close()
    {
        if (descriptor >= 0)
            ::close(descriptor);
        descriptor = -1;
        size = 0;
    }

    int descriptor = -1;
    std::uint64_t size = 0;
};

#endif

} // namespace

// If a table with the right key lacks the name, later tables with the same key are still tried. A
// stored empty value is returned as such, distinct from nothing.
std::optional<QString> VersionInfo::StringValue(const QString &key, const QString &name) const
{
    for (const VersionStringTable &table : stringTables) {
        if (table.key.compare(key, Qt::CaseInsensitive) != 0)
            continue;
        for (const auto &[entryName, value] : table.entries)
            if (entryName.compare(name, Qt::CaseInsensitive) == 0)
                return value;
    }
    return std::nullopt;
}

bool MemoryByteSource::Read(std::uint64_t offset, void *buffer, std::size_t count) const
{
    if (!Within(offset, count, size))
        return false;
    // memcpy must not be given a null pointer even for 0 bytes, and an empty source or buffer may
    // have one.
    if (count > 0)
        std::memcpy(buffer, data + offset, count);
    return true;
}

// Reads the start twice: one cursor over the whole buffer finds the declared size, a second one
// limited to that size decodes the contents. In a 200-byte buffer declaring 180, decoding must end
// exactly at 180 and the last 20 bytes are ignored.
std::optional<VersionInfo> ParseVersionBlob(const unsigned char *data, std::size_t size)
{
    BlobCursor header(data, size);
    if (!header.Expect(versionBlobMagic.data(), versionBlobMagic.size()))
        return std::nullopt;
    const std::uint32_t declaredSize = header.U32();
    if (!header.Ok() || declaredSize > size)
        return std::nullopt;

    BlobCursor in(data, declaredSize);
    // Steps over the magic and the size already examined. The results can be dropped: a declared
    // size too small to hold them fails the cursor, and AtEnd reports it.
    in.Expect(versionBlobMagic.data(), versionBlobMagic.size());
    in.U32();
    VersionInfo info;
    info.fixed = ReadFixedFileInfo(in);
    const std::uint32_t tables = in.U16();
    for (std::uint32_t i = 0; i < tables && in.Ok(); ++i)
        info.stringTables.push_back(ReadStringTable(in));
    if (!in.AtEnd() || info.fixed.signature != VS_FFI_SIGNATURE)
        return std::nullopt;
    return info;
}

std::optional<VersionInfo> ReadVersionInfo(const ByteSource &file)
{
    // The bytes are a copy owned by blob, so the temporary section reader may go at the end of
    // this statement.
    const auto blob = ElfSections(file).SectionBytes(versionSectionName, maxVersionBlobSize);
    if (!blob)
        return std::nullopt;
    return ParseVersionBlob(blob->data(), blob->size());
}

#ifdef _WIN32

// The version resource of a Windows executable; only its fixed file
// information is taken.
std::optional<VersionInfo> ReadFileVersionInfo(const QString &fileName)
{
    const std::wstring name = fileName.toStdWString();
    DWORD handle = 0;
    // 0 means the call failed, for instance because the file has no version resource.
    const DWORD size = ::GetFileVersionInfoSizeW(name.c_str(), &handle);
    if (size == 0)
        return std::nullopt;
    std::vector<unsigned char> buffer(size);
    // Will point into buffer, so the fields are copied out before buffer is destroyed.
    VS_FIXEDFILEINFO *fixed = nullptr;
    UINT length = 0;
    if (!::GetFileVersionInfoW(name.c_str(), 0, size, buffer.data()) ||
        !::VerQueryValueW(buffer.data(), L"\\", reinterpret_cast<void **>(&fixed), &length) ||
        length < sizeof(VS_FIXEDFILEINFO))
        return std::nullopt;
    VersionInfo info;
    info.fixed = {fixed->dwSignature,     fixed->dwStrucVersion,     fixed->dwFileVersionMS,
                  fixed->dwFileVersionLS, fixed->dwProductVersionMS, fixed->dwProductVersionLS,
                  fixed->dwFileFlagsMask, fixed->dwFileFlags,        fixed->dwFileOS,
                  fixed->dwFileType,      fixed->dwFileSubtype,      fixed->dwFileDateMS,
                  fixed->dwFileDateLS};
    return info;
}

#else

std::optional<VersionInfo> ReadFileVersionInfo(const QString &fileName)
{
    const FileByteSource file(fileName);
    // Also covers a path that exists but is not a regular file, which the constructor closes
    // again.
    if (!file.IsOpen())
        return std::nullopt;
    return ReadVersionInfo(file);
}

#endif

std::optional<QDateTime> FileModificationTime(const QString &fileName)
{
    const QFileInfo info(fileName);
    // A missing file gets an invalid date, so the single check below handles it together with a
    // time that cannot be determined.
    const QDateTime modified = info.exists() ? info.lastModified() : QDateTime();
    if (!modified.isValid())
        return std::nullopt;
    return modified;
}

} // namespace Platform
