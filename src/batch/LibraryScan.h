#pragma once

#include "LibraryFile.h"

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <optional>
#include <sys/stat.h>

// What the roots of a library hold.
struct Library {
    QList<LibraryFile> files; // in the order found: root by root, each folder sorted by name
    int folderCount = 0;      // roots that are folders
    int convertCount = 0;     // files to convert, copies and skipped files left out
    // Roots that cannot be read as a library, one line each; nothing should
    // be converted then.
    QStringList refusals;
};

// Finds the files of a library. A root that is a folder is searched through,
// and each media file below it (MediaExtensions) gets the folder of the same
// place below the output folder: Music/Artist/Album/01.flac gives
// OUT/Artist/Album/. Several folders each keep their own name as the top
// folder below the output folder (Music and Podcasts give OUT/Music/ and
// OUT/Podcasts/), so that they do not mix. Any other root is one input for
// the output folder itself, as in a flat batch, so that a missing or special
// file still fails with its own reason.
//
// A root is opened once and searched by descriptor, names read as the raw
// bytes they are, and each file found is opened again later through that
// root (LibraryFile::source), never through a link. Links to folders are
// not followed, which also keeps a loop out. A link to a file is read where
// it leads when that lies inside the root, and skipped, with the reason,
// when it leads outside. A name that is not valid UTF-8 is refused, shown
// with its stray bytes escaped, and so is every file below a folder of such
// a name. Hidden files and folders (a leading dot), the temporary files of
// running conversions among them, are passed over, as a file manager hides
// them; so are named pipes, devices and sockets. The output folder is never
// searched when it lies inside a root; a root that is the output folder is
// refused, since its outputs would be read back as inputs.
class LibraryScan {
public:
    // `copyPatterns`: wildcards ("*.jpg") matched against file names in any
    // case; a non-media file that matches one is copied into its mirrored
    // folder.
    explicit LibraryScan(const QString &outputFolder, const QStringList &copyPatterns = {});

    Library scan(const QStringList &roots) const;

private:
    struct Root;
    struct Place;

    void searchRoot(const QString &root, const QString &outputFolder, Library &library) const;
    void searchFolder(const Root &root, const Place &place, Library &library) const;
    void addFile(const Root &root, const Place &place, const QByteArray &name,
                 const struct stat &status, Library &library) const;
    bool isCopied(const QString &fileName) const;
    bool isOutputFolder(const struct stat &folder) const;

    // To recognise the output folder under any name, when it exists.
    std::optional<struct stat> m_outputFolderStatus;
    QList<QRegularExpression> m_copyPatterns;
};
