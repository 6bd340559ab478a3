#pragma once

#include <QByteArray>
#include <QByteArrayList>

#include <optional>

// How an ELF file of this machine's kind loads its libraries, as its program
// headers and dynamic section say: read from the file, never run.
struct ElfLinkage {
    QByteArray interpreter; // the dynamic loader it asks for (PT_INTERP)
    QByteArray soname;      // a library's own name (DT_SONAME)
    QByteArrayList needed;  // the libraries it loads by name (DT_NEEDED)
    // It names folders of its own to look for them in (DT_RPATH or
    // DT_RUNPATH), ahead of or beside the system's.
    bool ownSearchPath = false;

    // Nothing for anything but a readable ELF file of this process's class
    // and byte order: a script, a folder, another machine's program, a file
    // cut short. The file is opened without waiting, so a FIFO cannot hold
    // the reader, and only a regular file is read.
    static std::optional<ElfLinkage> read(const QByteArray &path);
};
