/*
 * Reads an ELF file's loader, library names and search-path flag straight from its bytes.
 * ElfLinkage::read checks the file header, loads the program headers, and passes the dynamic
 * section to readDynamicSection, which needs those same headers to turn the string table's address
 * into a file offset. Reads go through OpenFile, which bounds them and returns nothing on a short
 * or failed read. A bad file or program header table ends in no result, while an unreadable later
 * table only leaves fields empty.
 */
#include "ElfLinkage.h"

#include <QList>

#include <cerrno>
#include <cstring>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using FileHeader = ElfW(Ehdr);
using ProgramHeader = ElfW(Phdr);
using DynamicEntry = ElfW(Dyn);

// The largest table read: a program's headers, its dynamic section and its
// library names take a few kilobytes.
constexpr quint64 tableLimit = 1024 * 1024;

// Owns the descriptor for the length of one read. Copying is deleted because two owners would
// close the same descriptor twice.
class OpenFile {
public:
    explicit OpenFile(const QByteArray &path)
        : m_fd(::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {}
    ~OpenFile() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    OpenFile(const OpenFile &) = delete;
    OpenFile &operator=(const OpenFile &) = delete;

    // Also false when the open failed, so a caller that checks this first needs no separate test
    // of the descriptor.
    bool isRegular() const {
        struct stat info {};
        return m_fd >= 0 && ::fstat(m_fd, &info) == 0 && S_ISREG(info.st_mode);
    }

    // `size` bytes from `offset`, or nothing when the file holds fewer.
    QByteArray bytes(quint64 offset, quint64 size) const {
        // Offsets and sizes come from the file itself. The size cap bounds the allocation, and the
        // offset cap of 2^40 keeps the cast to off_t and the sum with `done` within a 64-bit
        // range.
        if (size > tableLimit || offset > tableLimit * tableLimit)
            return {};
        QByteArray data(qsizetype(size), Qt::Uninitialized);
        qsizetype done = 0;
        while (done < data.size()) {
            const ssize_t n =
                ::pread(m_fd, data.data() + done, size_t(data.size() - done), off_t(offset) + done);
            if (n < 0 && errno == EINTR)
                continue;
            // Zero means the file ended early; a partial block is dropped, so callers get the full
            // size or nothing.
            if (n <= 0)
                return {};
            done += n;
        }
        return data;
    }

    // Copies the bytes into properly aligned records. A failed read yields an empty list, never a
    // shorter one, so a caller that must tell failure from a count of zero compares the sizes.
    template <typename Record> QList<Record> records(quint64 offset, quint64 count) const {
        const QByteArray data = bytes(offset, count * sizeof(Record));
        QList<Record> list(data.size() / qsizetype(sizeof(Record)));
        if (!list.isEmpty())
            std::memcpy(list.data(), data.constData(), size_t(list.size()) * sizeof(Record));
        return list;
    }

private:
    int m_fd;
};

// The entry size must match too, because the program headers are read as an array with exactly
// that stride.
bool isNativeElf(const FileHeader &header) {
    constexpr unsigned char nativeClass = sizeof(void *) == 8 ? ELFCLASS64 : ELFCLASS32;
    constexpr unsigned char nativeOrder =
        Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? ELFDATA2LSB : ELFDATA2MSB;
    return std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0 &&
           header.e_ident[EI_CLASS] == nativeClass && header.e_ident[EI_DATA] == nativeOrder &&
           header.e_phentsize == sizeof(ProgramHeader);
}

// The text up to its first NUL; nothing when it has none.
QByteArray untilNul(const QByteArray &bytes, qsizetype from = 0) {
    const qsizetype end = from < bytes.size() ? bytes.indexOf('\0', from) : -1;
    return end < 0 ? QByteArray() : bytes.sliced(from, end - from);
}

// Where in the file the loaded segment that holds `address` keeps it.
std::optional<quint64> fileOffset(const QList<ProgramHeader> &headers, quint64 address) {
    // Example: a segment with p_vaddr 0x2000, p_offset 0x1000 and p_filesz 0x500 puts address
    // 0x2100 at offset 0x1100. Comparing the difference avoids overflow in p_vaddr + p_filesz, and
    // p_filesz rather than the memory size counts because only those bytes exist in the file.
    for (const ProgramHeader &header : headers) {
        if (header.p_type == PT_LOAD && address >= header.p_vaddr &&
            address - header.p_vaddr < header.p_filesz)
            return header.p_offset + (address - header.p_vaddr);
    }
    return std::nullopt;
}

// Fills in what the dynamic section says; its names are offsets into the
// string table, which it gives by address.
void readDynamicSection(const OpenFile &file, const QList<ProgramHeader> &headers,
                        const ProgramHeader &dynamic, ElfLinkage &linkage) {
    const QList<DynamicEntry> entries =
        file.records<DynamicEntry>(dynamic.p_offset, dynamic.p_filesz / sizeof(DynamicEntry));
    // Names are kept as offsets until the loop ends, since the string table's address and size may
    // come after the entries that use them.
    QList<quint64> needed;
    std::optional<quint64> soname;
    quint64 stringsAddress = 0;
    quint64 stringsSize = 0;
    for (const DynamicEntry &entry : entries) {
        const quint64 value = entry.d_un.d_val;
        switch (entry.d_tag) {
        case DT_NEEDED:
            needed << value;
            break;
        case DT_SONAME:
            soname = value;
            break;
        case DT_STRTAB:
            stringsAddress = value;
            break;
        case DT_STRSZ:
            stringsSize = value;
            break;
        case DT_RPATH:
        case DT_RUNPATH:
            linkage.ownSearchPath = true;
            break;
        default:
            break;
        }
        // DT_NULL ends the section; whatever follows it is not an entry.
        if (entry.d_tag == DT_NULL)
            break;
    }
    const std::optional<quint64> stringsOffset = fileOffset(headers, stringsAddress);
    const QByteArray strings =
        stringsOffset ? file.bytes(*stringsOffset, stringsSize) : QByteArray();
    // The string table is never longer than tableLimit, so a clamped offset lies past its end and
    // gives an empty name. Without the clamp a huge value could turn negative in qsizetype.
    for (const quint64 name : std::as_const(needed))
        linkage.needed << untilNul(strings, qsizetype(qMin(name, tableLimit)));
    if (soname)
        linkage.soname = untilNul(strings, qsizetype(qMin(*soname, tableLimit)));
}

} // namespace

std::optional<ElfLinkage> ElfLinkage::read(const QByteArray &path) {
    const OpenFile file(path);
    if (!file.isRegular())
        return std::nullopt;
    const QList<FileHeader> fileHeader = file.records<FileHeader>(0, 1);
    if (fileHeader.isEmpty() || !isNativeElf(fileHeader.constFirst()))
        return std::nullopt;
    const QList<ProgramHeader> headers = file.records<ProgramHeader>(
        fileHeader.constFirst().e_phoff, fileHeader.constFirst().e_phnum);
    // Catches a header table that could not be read in full. A file that declares no program
    // headers passes and yields a result with empty fields.
    if (headers.size() != fileHeader.constFirst().e_phnum)
        return std::nullopt;
    ElfLinkage linkage;
    for (const ProgramHeader &header : headers) {
        if (header.p_type == PT_INTERP)
            linkage.interpreter = untilNul(file.bytes(header.p_offset, header.p_filesz));
        else if (header.p_type == PT_DYNAMIC)
            readDynamicSection(file, headers, header, linkage);
    }
    return linkage;
}
