#pragma once

#include "Button.h"
#include "Form1.h"
#include "ScriptedDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// One window in a private application folder, with scripted dialogs.
class WindowFixture {
public:
    WindowFixture() { form = std::make_unique<Form1>(&dialogs, appFolder.path()); }
    ~WindowFixture() {
        // Destroy the window before the folder that holds its converter.
        form.reset();
    }

    template <typename T> T *control(const QString &name) const {
        T *found = form->findChild<T *>(name);
        if (!found)
            qFatal("no control %s", qPrintable(name));
        return found;
    }
    QComboBox *combo(int number) const {
        return control<QComboBox>(QStringLiteral("Combo%1").arg(number));
    }
    QLineEdit *text(int number) const {
        return control<QLineEdit>(QStringLiteral("Text%1").arg(number));
    }
    Button *button(const QString &name) const { return control<Button>(name); }
    QCheckBox *check(int number) const {
        return control<QCheckBox>(QStringLiteral("Check%1").arg(number));
    }
    QRadioButton *option(int number) const {
        return control<QRadioButton>(QStringLiteral("Option%1").arg(number));
    }
    QString status() const { return control<QLabel>(QStringLiteral("Label9"))->text(); }

    // Puts a shell script in place of the converter.
    void installConverter(const QByteArray &script) const {
        QFile file(appFolder.filePath(QStringLiteral("avformat.dll")));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(script);
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Makes a small file to convert and chooses it as the input.
    QString chooseInput(const QString &name = QStringLiteral("clip.avi")) {
        const QString path = appFolder.filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write("media");
        file.close();
        dialogs.fileAnswers.append(path);
        form->browseInputFile();
        return path;
    }

    QTemporaryDir appFolder;
    ScriptedDialogs dialogs;
    std::unique_ptr<Form1> form;
};

// A converter that succeeds after telling its progress as the real one does.
inline const QByteArray succeedingConverter = QByteArrayLiteral(
    "#!/bin/sh\n"
    "echo 'Input #0, avi, from input:'\n"
    "echo '#trellin:duration 2.000'\n"
    "for t in 0.500 1.000 1.500; do\n"
    "  echo \"frame=   10 fps=0.0 q=2.0 size=       1kB time=00:00:00.00 bitrate=   1.0kbits/s\"\n"
    "  echo \"#trellin:position $t\"\n"
    "  sleep 0.4\n"
    "done\n"
    "exit 0\n");

// A converter that writes a small output file and succeeds as
// succeedingConverter does.
inline const QByteArray writingConverter = "#!/bin/sh\nfor last; do :; done\n"
                                           "printf 'converted media' > \"$last\"\n" +
                                           succeedingConverter.sliced(10);

// The converter's notice that it uses another encoder than the profile's.
inline const QString substitutionNotice =
    QStringLiteral("This FFmpeg has no libx264 encoder for h264 video; using mpeg4 instead");

// A converter that says so before it goes on as succeedingConverter.
inline const QByteArray noticingConverter =
    "#!/bin/sh\necho 'avformat.dll: " + substitutionNotice.toUtf8() + "' >&2\n" +
    succeedingConverter.sliced(10);

// A converter that runs until it is stopped.
inline const QByteArray endlessConverter =
    QByteArrayLiteral("#!/bin/sh\n"
                      "echo '#trellin:duration 60.000'\n"
                      "while true; do echo '#trellin:position 1.000'; sleep 0.2; done\n");

// A converter that fails.
inline const QByteArray failingConverter =
    QByteArrayLiteral("#!/bin/sh\n"
                      "echo 'input: Invalid data found when processing input'\n"
                      "exit 1\n");

// A quick converter for batches: notes its input in order.log beside itself,
// reports progress, says the substitution notice for an input whose name
// holds "notice", and fails on one whose name holds "bad".
inline const QByteArray batchConverter = QByteArrayLiteral(
    "#!/bin/sh\n"
    "while [ $# -gt 0 ]; do [ \"$1\" = -i ] && input=$2; shift; done\n"
    "echo \"$input\" >> \"$(dirname \"$0\")/order.log\"\n"
    "case \"$input\" in *notice*) echo 'avformat.dll: This FFmpeg has no libx264 encoder for h264 "
    "video; using mpeg4 instead' >&2;; esac\n"
    "echo '#trellin:duration 2.000'\n"
    "echo '#trellin:position 1.000'\n"
    "sleep 0.5\n"
    "case \"$input\" in *bad*) echo \"$input: Invalid data found when processing input\"; "
    "exit 1;; esac\n"
    "exit 0\n");
