#pragma once

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// One file of a library and where its output goes.
struct LibraryFile {
    QString path; // the root as given, then the names below it
    // Its place in the mirrored tree: the names of the folders below the
    // output folder, joined by '/' ("Artist/Album"); empty for the output
    // folder itself.
    QString outputSubfolder;
    bool copy = false; // copied as it is instead of converted
};

// What the roots of a library hold.
struct Library {
    QList<LibraryFile> files; // in the order found: root by root, each folder sorted by name
    int folderCount = 0;      // roots that are folders
    int convertCount = 0;     // files to convert, copies left out
    // Roots that cannot be read as a library, one line each; nothing should
    // be converted then.
    QStringList refusals;
};

// Finds the files of a library. A root that is a folder is searched through,
// and each media file below it (MediaExtensions) gets the folder of the same
// place below the output folder: Music/Artist/Album/01.flac gives
// Artist/Album, for OUT/Artist/Album/. Several folders each keep their own name as the top
// folder below the output folder (Music and Podcasts give OUT/Music/ and
// OUT/Podcasts/), so that they do not mix. Any other root is one input for
// the output folder
// itself, as in a flat batch, so that a missing or special file still fails
// with its own reason.
//
// Links to folders are not followed, which also keeps a loop out; links to
// files are taken. Hidden files and folders (a leading dot), the temporary
// files of running conversions among them, are passed over, as a file
// manager hides them. The output folder is never searched when it lies
// inside a root; a root that is the output folder is refused, since its
// outputs would be read back as inputs.
class LibraryScan {
public:
    // `copyPatterns`: wildcards ("*.jpg") matched against file names in any
    // case; a non-media file that matches one is copied into its mirrored
    // folder.
    explicit LibraryScan(const QString &outputFolder, const QStringList &copyPatterns = {});

    Library scan(const QStringList &roots) const;

private:
    void searchFolder(const QString &folder, const QString &outputSubfolder,
                      Library &library) const;
    bool isCopied(const QString &fileName) const;

    QString m_outputFolderKey; // to recognise the output folder under any name
    QList<QRegularExpression> m_copyPatterns;
};
