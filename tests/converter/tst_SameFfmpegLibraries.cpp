/*
 * Tests which program files SameFfmpegLibraries::usedBy accepts, and the library names
 * loadedSonames lists. decision_data builds the table, partly from files it writes into the shared
 * temporary folder with copyOf, and decision asks about one path per row. initTestCase has to find
 * that folder valid first, because Qt Test runs no rows after it fails.
 */
#include "StrictWarnings.h"
#include "capabilities/ElfLinkage.h"
#include "capabilities/SameFfmpegLibraries.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

// Which programs run on the FFmpeg libraries this process loaded, told from
// their files alone. The stand-ins are built beside this test from one
// source: as the ffmpeg program is built, with a library folder of their own
// (RUNPATH, and the older RPATH), and loading libavutil only.
class tst_SameFfmpegLibraries : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init() { failOnUnexpectedWarnings(); }

    void loadedSonamesAreFFmpegs();
    void decision_data();
    void decision();

private:
    QByteArray copyOf(const QByteArray &program, const QString &name, qint64 bytes = -1,
                      mode_t mode = 0755);

    QTemporaryDir m_dir;
};

void tst_SameFfmpegLibraries::initTestCase() {
    QVERIFY(m_dir.isValid());
}

void tst_SameFfmpegLibraries::loadedSonamesAreFFmpegs() {
    const QByteArrayList &sonames = SameFfmpegLibraries::loadedSonames();
    // Stops the function on a wrong count, so the at() calls below stay in range. They fix the
    // order too: format, codec, util.
    QCOMPARE(sonames.size(), 3);
    QVERIFY2(sonames.at(0).startsWith("libavformat.so."), sonames.at(0).constData());
    QVERIFY2(sonames.at(1).startsWith("libavcodec.so."), sonames.at(1).constData());
    QVERIFY2(sonames.at(2).startsWith("libavutil.so."), sonames.at(2).constData());
}

// A copy of `program`, its first `bytes` when not -1, with this mode.
QByteArray tst_SameFfmpegLibraries::copyOf(const QByteArray &program, const QString &name,
                                           qint64 bytes, mode_t mode) {
    QFile source(QFile::decodeName(program));
    if (!source.open(QIODevice::ReadOnly))
        return {};
    const QByteArray copy = QFile::encodeName(m_dir.filePath(name));
    QFile target(QFile::decodeName(copy));
    if (!target.open(QIODevice::WriteOnly) ||
        target.write(bytes < 0 ? source.readAll() : source.read(bytes)) < 0)
        return {};
    // Writes out what QFile still buffers before the mode is set: on Linux, a later write by an
    // ordinary user would clear the set-user-ID bit again.
    target.close();
    // QFile's own permissions have no set-user-ID flag, hence chmod, which also ignores the umask.
    return ::chmod(copy.constData(), mode) == 0 ? copy : QByteArray();
}

void tst_SameFfmpegLibraries::decision_data() {
    QTest::addColumn<QByteArray>("program");
    QTest::addColumn<bool>("same");

    const QByteArray lookalike = FFMPEG_LOOKALIKE;
    QTest::addRow("loads them as ffmpeg does") << lookalike << true;
    QTest::addRow("a copy of it elsewhere") << copyOf(lookalike, u"copied"_s) << true;
    QTest::addRow("RUNPATH of its own") << QByteArray(FFMPEG_LOOKALIKE_RUNPATH) << false;
    QTest::addRow("RPATH of its own") << QByteArray(FFMPEG_LOOKALIKE_RPATH) << false;
    QTest::addRow("loads libavutil only") << QByteArray(FFMPEG_LOOKALIKE_AVUTIL) << false;
    // The bytes are those of the copy accepted above, so the mode bit alone must turn the answer
    // to false.
    QTest::addRow("set-user-ID") << copyOf(lookalike, u"setuid"_s, -1, 04755) << false;
    QTest::addRow("cut short in its headers") << copyOf(lookalike, u"cut"_s, 700) << false;
    // 64 bytes is exactly a 64-bit ELF header: it reads as valid, but the program headers it
    // points to are gone.
    QTest::addRow("only the ELF header") << copyOf(lookalike, u"header"_s, 64) << false;

    const QByteArray script = QFile::encodeName(m_dir.filePath(u"ffmpeg.sh"_s));
    QFile file(QFile::decodeName(script));
    if (file.open(QIODevice::WriteOnly))
        file.write("#!/bin/sh\nexec /usr/bin/ffmpeg \"$@\"\n");
    file.close();
    ::chmod(script.constData(), 0755);
    QTest::addRow("shell script running ffmpeg") << script << false;

    // A plain open of a FIFO for reading waits for a writer, and there is none here, so this row
    // also shows that usedBy returns.
    const QByteArray fifo = QFile::encodeName(m_dir.filePath(u"fifo"_s));
    ::mkfifo(fifo.constData(), 0755);
    QTest::addRow("FIFO") << fifo << false;
    QTest::addRow("folder") << QFile::encodeName(m_dir.path()) << false;
    QTest::addRow("missing file") << QFile::encodeName(m_dir.filePath(u"nothing"_s)) << false;
    QTest::addRow("empty name") << QByteArray() << false;
    QTest::addRow("Debian's ffmpeg") << QByteArray("/usr/bin/ffmpeg") << true;
}

void tst_SameFfmpegLibraries::decision() {
    QFETCH(QByteArray, program);
    QFETCH(bool, same);

    // What is installed there varies by machine, so this row is skipped, and no other, unless the
    // program can be read and needs each of the loaded sonames.
    if (program == "/usr/bin/ffmpeg") {
        const std::optional<ElfLinkage> ffmpeg = ElfLinkage::read(program);
        if (!ffmpeg)
            QSKIP("no ffmpeg program in /usr/bin");
        for (const QByteArray &soname : SameFfmpegLibraries::loadedSonames()) {
            if (!ffmpeg->needed.contains(soname))
                QSKIP("the ffmpeg in /usr/bin loads other FFmpeg libraries than this test");
        }
    }
    QCOMPARE(SameFfmpegLibraries::usedBy(program), same);
}

QTEST_GUILESS_MAIN(tst_SameFfmpegLibraries)
#include "tst_SameFfmpegLibraries.moc"
