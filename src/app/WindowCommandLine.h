#pragma once

#include <QString>
#include <QStringList>

// The window program's own command line: --help, --version and the files to
// open. Qt's options (-platform, -style, ...) are taken out by QApplication
// before the final parse; the files are what a file manager passes for "%F".
class WindowCommandLine {
public:
    enum class Action { OpenWindow, ShowHelp, ShowVersion, Refuse };

    // `arguments` without the program name. --help wins over --version, and
    // both win over an unknown option; after "--" every argument is a file.
    static WindowCommandLine parse(const QStringList &arguments);

    Action action() const { return m_action; }
    QStringList files() const { return m_files; }
    // Why the command line is refused (Action::Refuse).
    QString errorText() const { return m_error; }

    static QString helpText();
    static QString versionText();

private:
    Action m_action = Action::OpenWindow;
    QStringList m_files;
    QString m_error;
};
