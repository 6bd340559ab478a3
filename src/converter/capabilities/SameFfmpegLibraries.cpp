/*
 * Compares what this process loaded with what another program's ELF file asks for. The facts about
 * this process are worked out once and kept in statics, while the other program's file is read at
 * each usedBy() call. Whatever cannot be read or told makes the answer false.
 */
#include "SameFfmpegLibraries.h"

#include "ElfLinkage.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/avutil.h>
}

#include <algorithm>
#include <dlfcn.h>
#include <sys/stat.h>

namespace {

// The soname of the library file that holds `function`, as this process
// loaded it.
QByteArray sonameOfFileHolding(const void *function) {
    // dladdr() maps the function's address back to the file it was loaded from; the soname is then
    // read from that file, as the path may be named differently.
    Dl_info info{};
    if (::dladdr(function, &info) == 0 || !info.dli_fname)
        return {};
    const std::optional<ElfLinkage> library = ElfLinkage::read(info.dli_fname);
    return library ? library->soname : QByteArray();
}

// This process's own program; nothing when it looks for libraries in
// folders of its own, as then what it loaded says nothing of what another
// program finds.
const std::optional<ElfLinkage> &ownProgram() {
    static const std::optional<ElfLinkage> own = []() -> std::optional<ElfLinkage> {
        std::optional<ElfLinkage> linkage = ElfLinkage::read("/proc/self/exe");
        if (!linkage || linkage->ownSearchPath)
            return std::nullopt;
        return linkage;
    }();
    return own;
}

bool runsWithOwnIds(const QByteArray &program) {
    struct stat info {};
    // stat() follows symbolic links, so the mode is that of the real file.
    return ::stat(program.constData(), &info) == 0 && (info.st_mode & (S_ISUID | S_ISGID)) == 0;
}

} // namespace

const QByteArrayList &SameFfmpegLibraries::loadedSonames() {
    static const QByteArrayList sonames = [] {
        const QByteArrayList names = {
            sonameOfFileHolding(reinterpret_cast<const void *>(&avformat_version)),
            sonameOfFileHolding(reinterpret_cast<const void *>(&avcodec_version)),
            sonameOfFileHolding(reinterpret_cast<const void *>(&avutil_version)),
        };
        // One unknown soname empties the whole list, as a partial match would prove too little.
        return names.contains(QByteArray()) ? QByteArrayList() : names;
    }();
    return sonames;
}

bool SameFfmpegLibraries::usedBy(const QByteArray &program) {
    const QByteArrayList &sonames = loadedSonames();
    const std::optional<ElfLinkage> &own = ownProgram();
    // The empty list must be caught here, because std::all_of() over no sonames would be true.
    if (sonames.isEmpty() || !own || !runsWithOwnIds(program))
        return false;
    const std::optional<ElfLinkage> linkage = ElfLinkage::read(program);
    return linkage && !linkage->ownSearchPath && linkage->interpreter == own->interpreter &&
           std::all_of(sonames.cbegin(), sonames.cend(), [&linkage](const QByteArray &soname) {
               // All three sonames must be in the program's own list, so one that does not name
               // libavutil itself gives false.
               return linkage->needed.contains(soname);
           });
}
