/*
 * Gathers files, flags and the first unknown option in one pass, then picks a single action, so
 * the order of the options does not matter. main() parses twice: before QApplication exists it
 * acts only on help and version, because Qt's options still look unknown ("-platform offscreen"
 * reads as an unknown option and a file), and it heeds Refuse only in the second parse.
 */
#include "WindowCommandLine.h"

using namespace Qt::StringLiterals;

WindowCommandLine WindowCommandLine::parse(const QStringList &arguments) {
    WindowCommandLine result;
    bool help = false;
    bool version = false;
    QString unknownOption;
    bool onlyFilesFollow = false;
    for (const QString &argument : arguments) {
        // A lone "-" counts as a file. For "-- --help" the first argument is dropped and the
        // second becomes a file name.
        if (onlyFilesFollow || argument == u"-"_s || !argument.startsWith(u'-'))
            result.m_files.append(argument);
        else if (argument == u"--"_s)
            onlyFilesFollow = true;
        else if (argument == u"-h"_s || argument == u"--help"_s)
            help = true;
        else if (argument == u"--version"_s)
            version = true;
        else if (unknownOption.isEmpty())
            unknownOption = argument;
    }
    if (help)
        result.m_action = Action::ShowHelp;
    else if (version)
        result.m_action = Action::ShowVersion;
    else if (!unknownOption.isEmpty()) {
        result.m_action = Action::Refuse;
        result.m_error = u"unknown option '%1'"_s.arg(unknownOption);
    }
    return result;
}

QString WindowCommandLine::helpText() {
    return uR"(Usage: trellin-media-converter [OPTION]... [FILE]...
Open the Trellin Media Converter window, which converts video and audio files
into another format with one of its output profiles or a custom format.

The FILEs given on the command line are loaded as if they had been chosen
with the Browse button, ready to convert. Several files make a batch, which
the window converts one file after another into the output folder.

Options:
  -h, --help     display this help and exit
      --version  output version information and exit

The standard Qt options, such as -platform NAME and -style NAME, are also
accepted.

The converted files go to the folder shown in the window, by default
"Converted" beside the program or, when that cannot be written, in the
user's videos folder. The window's choices are kept between runs.

To convert from a terminal or a script, use trellin-convert.
)"_s;
}

QString WindowCommandLine::versionText() {
    return u"trellin-media-converter 1.0\n"_s;
}
