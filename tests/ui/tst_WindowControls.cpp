// The window's controls, its advanced panel, file and folder selection, and
// Convert and Cancel with the status line.

#include "AVC.h"
#include "AdvancedOptionsPanel.h"
#include "ProfileCatalogue.h"
#include "PropertyBag.h"
#include "SettingsFile.h"
#include "StrictWarnings.h"
#include "UiTestMain.h"
#include "WindowFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOption>

#include <initializer_list>

namespace {

// Turns UTF-8 literals into a QStringList in the order given, keeping duplicates. The tests
// compare these lists with QCOMPARE, which looks at length, order and exact text, so a moved or
// doubled literal makes a test fail.
QStringList texts(std::initializer_list<const char *> items) {
    QStringList list;
    for (const char *item : items)
        list.append(QString::fromUtf8(item));
    return list;
}

// The entries of the window's lists, in the order they are shown, written
// out here rather than taken from the code that fills the lists.

// clang-format off
QStringList profileNames() {
    // Holds the 29 built-in profiles only. listsOfferTheirEntriesInOrder() adds the names from
    // profile files after them, so such a name must not be written in here. Other tests pick
    // "Custom Format" and "MP3 Sound (MP3)" by their exact text.
    return texts({
        "Custom Format", "AVI (MPEG4-DivX-Compatible)", "AVI (MPEG4-DivX-Best Quality)",
        "AVI (MPEG4-XviD-Compatible)", "AVI (MPEG4-XviD-Best Quality)",
        "iPOD Video (320x240) MPEG4", "iPOD Video2 (640x480) MPEG4", "iPhone Video",
        "iPOD Nano (MP3)", "iPOD Mini (MP3)", "iPOD Shuffle (MP3)", "MPEG (Max Compatible)",
        "MPEG (Best Quality)", "WMV(WindowsMedia-Compatible)", "WMV(WindowsMedia-Best Quality)",
        "RM (RealONE/RealPlayer)", "QuickTime MOV", "FLV (Flash Live Video)", "Sony PSP (Normal)",
        "Sony PSP (Excellent Quality)", "Sony PSP (Minimal Size)", "Sony PSP (PSP AVC)",
        "Zune MPEG-4 Video", "Zune MPEG-4 AVC", "Zune WMV", "3GP (for Mobile)", "3G2 (for Mobile)",
        "WAVE Sound (WAV)", "MP3 Sound (MP3)"
    });
}

// The order is not alphabetical throughout: "zlib" is followed by "webm" and then "mpeg1video".
// Sorting this list would break the comparison with the window, which is made entry by entry.
QStringList videoCodecs() {
    return texts({
        "4xm", "8bps", "asv1", "asv2", "camtasia", "cinepak", "cljr", "cyuv", "dvvideo", "ffv1",
        "ffvhuff", "flic", "flv", "h261", "h263", "h263i", "h263p", "h264", "huffyuv", "idcinvideo",
        "indeo3", "interplayvideo", "ljpeg", "loco", "mdec", "mjpeg", "mjpegb", "pgm", "pgmyuv",
        "png", "ppm", "qdraw", "qpeg", "qtrle", "rawvideo", "roqvideo", "rpza", "rv10", "rv20",
        "smc", "snow", "sp5x", "svq1", "svq3", "theora", "truemotion1", "ultimotion", "vc9", "vcr1",
        "vmdvideo", "vp3", "vqavideo", "wmv1", "wmv2", "wmv3", "wnv1", "xan_wc3", "xl", "xvid",
        "zlib", "webm", "mpeg1video", "mpeg2video", "mpeg4", "mpegvideo", "msmpeg4", "msmpeg4v1",
        "msmpeg4v2", "msrle", "msvideo1", "mszh", "pam", "pbm"
    });
}

// As with the video codecs, the sequence counts and is not sorted: "ac3" stands before "aac", and
// "flac" and "vorbis" come last. A codec added to the window needs its place here and a higher
// count in listsOfferTheirEntriesInOrder_data().
QStringList audioCodecs() {
    return texts({
        "ac3", "aac", "alac", "amr_nb", "mp2", "mp3", "mp3adu", "mp3on4", "mace3", "mace6",
        "interplay_dpcm", "pcm_alaw", "pcm_mulaw", "pcm_s16be", "pcm_s16le", "pcm_s8", "pcm_u16be",
        "pcm_u16le", "pcm_u8", "adpcm_4xm", "adpcm_adx", "adpcm_ct", "adpcm_ea", "adpcm_ima_dk3",
        "adpcm_ima_dk4", "adpcm_ima_qt", "adpcm_ima_smjpeg", "adpcm_ima_wav", "adpcm_ima_ws",
        "adpcm_ms", "adpcm_swf", "adpcm_xa", "real_144", "real_288", "roq_dpcm", "shorten",
        "sol_dpcm", "sonic", "wmav1", "wmav2", "ws_snd1", "xan_dpcm", "sonicls", "vmdaudio", "g726",
        "flac", "vorbis"
    });
}

// These are the offered values, not the only ones possible: the list is editable, and
// panelFollowsProfileWithinHalfASecond() types "999k", which is not among them.
QStringList videoBitrates() {
    return texts({
        "216k", "360k", "512k", "768k", "1000k", "1200k", "1500k"
    });
}

QStringList frameRates() {
    return texts({
        "30", "29.97", "25", "24", "11"
    });
}

// Not ordered by size: "1408x1152" is followed by "160x120", and "7680x4800" by "320x200". Keep
// the sequence as the window shows it.
QStringList resolutions() {
    return texts({
        "128x96", "176x144", "352x288", "704x576", "1408x1152", "160x120", "320x240", "640x480",
        "800x600", "1024x768", "1600x1200", "2048x1536", "1280x1024", "2560x2048", "5120x4096",
        "852x480", "1366x768", "1600x1024", "1920x1200", "2560x1600", "3200x2048", "3840x2400",
        "6400x4096", "7680x4800", "320x200", "640x350", "1280x720", "1920x1080"
    });
}

QStringList audioBitrates() {
    return texts({
        "48k", "64k", "80k", "128k", "192k", "256k", "384k", "512k"
    });
}

QStringList sampleRates() {
    return texts({
        "8000", "22050", "44100", "48000"
    });
}

// The leading dot is part of each entry's text, so an extension written without it would not
// match.
QStringList extensions() {
    return texts({
        ".3g2", ".3gp", ".aif", ".aifc", ".aiff", ".au", ".avi", ".snd", ".asf", ".cda", ".dvr-ms",
        ".dv", ".flv", ".ivf", ".mpg", ".mpeg", ".m1v", ".mp2", ".mp3", ".mp4", ".mpe", ".mpv2",
        ".m3u", ".mpa", ".mid", ".midi", ".mov", ".ogg", ".qt", ".ra", ".rm", ".ram", ".rmi",
        ".swf", ".wma", ".wmv", ".wm", ".wav", ".wmz", ".wms"
    });
}
// clang-format on

} // namespace

// Each test builds a window of its own through WindowFixture, whose dialogs hand out prepared
// answers and record what was asked, so no real chooser opens. A test that needs stored options
// writes them before it creates the fixture; one that needs a run installs a small converter
// first. Methods ending in _data supply the rows for the test of the same name, and QtTest runs
// that test once for each row.
class WindowControlsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this before every test and before every data row. Stored options outlive a
    // window, as closingDuringRunStopsConverterAndSaves() shows, so without the clearing a profile
    // left by one test would be selected in the next window and change its results.
    void init() {
        failOnUnexpectedWarnings();
        clearOptions();
    }

    // The size is fixed because minimum and maximum are equal, so all three are compared. They are
    // read after the window is exposed, when the windowing system has had its chance to alter the
    // size.
    void windowIsFixedAndTitled() {
        WindowFixture window;
        window.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.form.get()));
        QCOMPARE(window.form->size(), QSize(583, 526));
        QCOMPARE(window.form->minimumSize(), QSize(583, 526));
        QCOMPARE(window.form->maximumSize(), QSize(583, 526));
        QCOMPARE(window.form->windowTitle(), QStringLiteral("Trellin Media Converter v1.0"));
        QVERIFY(!(window.form->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(!window.form->windowIcon().isNull());
    }

    // Each geometry is relative to the parent named in the row, not to the window, unless that
    // parent is Form1. An empty caption means that the caption is not checked: the push buttons
    // have it empty here because theirs is read through Caption() in
    // pushButtonsLoadTheirDesignProperties().
    void controlsSitWhereLaidOut_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("caption");
        // Twips divided by 15.
        QTest::addRow("Image1") << "Image1"
                                << "Form1" << QRect(8, 8, 448, 94) << QString();
        QTest::addRow("Frame6") << "Frame6"
                                << "Form1" << QRect(8, 104, 569, 121) << "Media to Convert";
        QTest::addRow("Label11") << "Label11"
                                 << "Frame6" << QRect(16, 24, 81, 17) << "Input Video";
        QTest::addRow("Label10") << "Label10"
                                 << "Frame6" << QRect(304, 24, 89, 17) << "Output Directory";
        QTest::addRow("Text1") << "Text1"
                               << "Frame6" << QRect(16, 45, 217, 22) << QString();
        QTest::addRow("Image2") << "Image2"
                                << "Frame6" << QRect(240, 40, 53, 43) << QString();
        QTest::addRow("Text2") << "Text2"
                               << "Frame6" << QRect(304, 45, 249, 22) << QString();
        QTest::addRow("Command2") << "Command2"
                                  << "Frame6" << QRect(16, 72, 73, 33) << QString();
        QTest::addRow("Button1") << "Button1"
                                 << "Frame6" << QRect(304, 72, 73, 33) << QString();
        // The row names Form1 although the group's direct parent is the advanced panel. The test
        // steps over that panel, so the position stays relative to the window. Frame4 is treated
        // in the same way.
        QTest::addRow("Frame3") << "Frame3"
                                << "Form1" << QRect(8, 232, 569, 105)
                                << "Advanced Video Formatting Options";
        QTest::addRow("Frame1") << "Frame1"
                                << "Frame3" << QRect(16, 24, 473, 73) << QString();
        QTest::addRow("Label2") << "Label2"
                                << "Frame1" << QRect(8, 0, 41, 17) << "Codec";
        QTest::addRow("Combo2") << "Combo2"
                                << "Frame1" << QRect(80, 0, 137, 21) << QString();
        QTest::addRow("Label3") << "Label3"
                                << "Frame1" << QRect(248, 0, 41, 17) << "Bit-Rate";
        QTest::addRow("Combo3") << "Combo3"
                                << "Frame1" << QRect(312, 0, 137, 21) << QString();
        QTest::addRow("Label4") << "Label4"
                                << "Frame1" << QRect(8, 24, 57, 17) << "Frame Rate";
        QTest::addRow("Combo7") << "Combo7"
                                << "Frame1" << QRect(80, 24, 137, 21) << QString();
        QTest::addRow("Label8") << "Label8"
                                << "Frame1" << QRect(248, 24, 57, 17) << "Resolution";
        QTest::addRow("Combo8") << "Combo8"
                                << "Frame1" << QRect(312, 24, 137, 21) << QString();
        QTest::addRow("Label18") << "Label18"
                                 << "Frame1" << QRect(8, 48, 57, 17) << "Extension";
        QTest::addRow("Combo9") << "Combo9"
                                << "Frame1" << QRect(80, 48, 137, 21) << QString();
        QTest::addRow("Check1") << "Check1"
                                << "Frame1" << QRect(248, 56, 105, 14) << "Maintain Quality";
        QTest::addRow("Check2") << "Check2"
                                << "Frame1" << QRect(368, 56, 81, 14) << "Interlace";
        QTest::addRow("Frame4") << "Frame4"
                                << "Form1" << QRect(8, 344, 569, 81)
                                << "Advanced Audio Formatting Options";
        QTest::addRow("Frame2") << "Frame2"
                                << "Frame4" << QRect(16, 24, 513, 49) << QString();
        QTest::addRow("Label5") << "Label5"
                                << "Frame2" << QRect(8, 0, 57, 17) << "Codec";
        QTest::addRow("Combo4") << "Combo4"
                                << "Frame2" << QRect(80, 0, 137, 21) << QString();
        QTest::addRow("Label6") << "Label6"
                                << "Frame2" << QRect(248, 0, 57, 17) << "Bitrate";
        QTest::addRow("Combo5") << "Combo5"
                                << "Frame2" << QRect(296, 0, 137, 21) << QString();
        QTest::addRow("Label7") << "Label7"
                                << "Frame2" << QRect(8, 24, 57, 17) << "Samples";
        QTest::addRow("Combo6") << "Combo6"
                                << "Frame2" << QRect(80, 24, 137, 21) << QString();
        QTest::addRow("Option1") << "Option1"
                                 << "Frame2" << QRect(248, 32, 57, 14) << "Mono";
        QTest::addRow("Option2") << "Option2"
                                 << "Frame2" << QRect(312, 32, 57, 14) << "Stereo";
        QTest::addRow("Frame5") << "Frame5"
                                << "Form1" << QRect(8, 432, 569, 65) << "Convert Media";
        QTest::addRow("Combo1") << "Combo1"
                                << "Frame5" << QRect(8, 24, 249, 21) << QString();
        QTest::addRow("Command1") << "Command1"
                                  << "Frame5" << QRect(264, 24, 89, 25) << QString();
        QTest::addRow("Command3") << "Command3"
                                  << "Frame5" << QRect(360, 24, 89, 25) << QString();
        QTest::addRow("Label9") << "Label9"
                                << "Form1" << QRect(8, 504, 273, 25) << "Idle";
        QTest::addRow("Line1") << "Line1"
                               << "Form1" << QRect(0, 0, 1, 353) << QString();
    }

    // Looks up one control, finds the container its row refers to, and compares place, size and,
    // where given, caption. The window need not be shown, as the layout is fixed when it is built.
    void controlsSitWhereLaidOut() {
        QFETCH(QString, name);
        QFETCH(QString, parent);
        QFETCH(QRect, geometry);
        QFETCH(QString, caption);
        WindowFixture window;
        auto *control = window.control<QWidget>(name);
        // The advanced groups sit in a panel of their own, which draws
        // nothing; their place is still given relative to the window.
        QWidget *holder = control->parentWidget();
        // Only one level is skipped, so this holds while the panel is a direct child of the form.
        // For a control outside the panel the holder is simply its parent.
        if (qobject_cast<AdvancedOptionsPanel *>(holder))
            holder = holder->parentWidget();
        QCOMPARE(holder->objectName(), parent);
        // mapTo() is used instead of pos() because pos() is relative to the direct parent. For a
        // group inside a panel placed at (8, 232), pos() could be (0, 0) while the expected place
        // in the window is (8, 232).
        QCOMPARE(QRect(control->mapTo(holder, QPoint(0, 0)), control->size()), geometry);
        if (caption.isEmpty())
            return;
        // The caption is read from a group box title, then a label's text, and anything else is
        // taken to be a QAbstractButton. A row may therefore carry a caption only for one of these
        // three kinds, since the last cast is used without a check.
        if (auto *frame = qobject_cast<QGroupBox *>(control))
            QCOMPARE(frame->title(), caption);
        else if (auto *label = qobject_cast<QLabel *>(control))
            QCOMPARE(label->text(), caption);
        else
            QCOMPARE(qobject_cast<QAbstractButton *>(control)->text(), caption);
    }

    // The picture sizes equal the label sizes in controlsSitWhereLaidOut_data(), 448 by 94 and 53
    // by 43, so each picture fills its label without scaling or cropping. Change both places
    // together.
    void picturesHaveTheirSizes() {
        WindowFixture window;
        QCOMPARE(window.control<QLabel>(QStringLiteral("Image1"))->pixmap().size(), QSize(448, 94));
        QCOMPARE(window.control<QLabel>(QStringLiteral("Image2"))->pixmap().size(), QSize(53, 43));
        // value(0) gives an invalid size when the icon has no sizes at all, so a missing icon
        // fails the comparison instead of stopping on an index out of range.
        QCOMPARE(window.form->windowIcon().availableSizes().value(0), QSize(32, 32));
    }

    // Font sizes are fractions of a point: at 96 dots per inch 8.25 points are 11 pixels and 9.75
    // points are 13. Only the two text fields checked here use the larger one. The size has to be
    // read with pointSizeF(), because pointSize() would give a whole number.
    void fontsAndStates() {
        WindowFixture window;
        QCOMPARE(window.form->font().pointSizeF(), 8.25);
        QCOMPARE(window.control<QLabel>(QStringLiteral("Label9"))->font().pointSizeF(), 8.25);
        QCOMPARE(window.control<QLabel>(QStringLiteral("Label2"))->font().pointSizeF(), 8.25);
        QCOMPARE(window.text(1)->font().pointSizeF(), 9.75);
        QCOMPARE(window.text(2)->font().pointSizeF(), 9.75);
        QVERIFY(window.text(1)->isReadOnly());
        QVERIFY(!window.text(2)->isReadOnly());
        QVERIFY(!window.combo(1)->isEditable());
        // Combo1 is left out because a profile can only be picked. The other eight lists also
        // accept typed text, which customFormatValuesReadEachControl() relies on.
        for (int n = 2; n <= 9; ++n)
            QVERIFY(window.combo(n)->isEditable());
        QVERIFY(window.control<QLabel>(QStringLiteral("Label9"))->autoFillBackground());
    }

    // Tab walks the window from top to bottom, group by group, and each
    // group from left to right and top to bottom.
    // Every caption is readable whole, in the font the control really uses
    // on this desktop (the specified faces may be replaced by look-alikes).
    void captionsFitTheirControls() {
        // Gathers every caption that is too wide and fails once at the end, so one run names all
        // of them with font and widths. The window is shown first because Qt finishes setting up a
        // widget's style and font when it is shown, and measuring earlier could use another font.
        WindowFixture window;
        window.form->show();
        QStringList clipped;
        // Records a text only when its advance is greater than the room, so a caption of exactly
        // the available width passes. The entry gives the font family really used, not the one
        // asked for, which helps when a substitute face is the cause.
        const auto check = [&](const QWidget *control, const QString &text, int available) {
            const QFontMetrics metrics(control->font());
            if (metrics.horizontalAdvance(text) > available)
                clipped << QStringLiteral("%1 \"%2\" (%3, %4 pt): %5 > %6")
                               .arg(control->objectName(), text,
                                    QFontInfo(control->font()).family())
                               .arg(control->font().pointSizeF())
                               .arg(metrics.horizontalAdvance(text))
                               .arg(available);
        };
        for (const QLabel *label : window.form->findChildren<QLabel *>()) {
            // Label9 is left out because its text changes during use. The next loop measures it
            // against three of its fixed messages instead; messages that carry a file name or a
            // converter's error have no fixed length and are not measured.
            if (!label->text().isEmpty() && label->objectName() != QStringLiteral("Label9"))
                check(label, label->text(), label->contentsRect().width());
        }
        const QLabel *status = window.control<QLabel>(QStringLiteral("Label9"));
        for (const QString &text : {QStringLiteral("Idle"), QStringLiteral("Done"),
                                    QStringLiteral("Please wait while converting media ....")})
            check(status, text, status->contentsRect().width());
        for (const QGroupBox *frame : window.form->findChildren<QGroupBox *>()) {
            // initFrom() copies only the general state of the widget, such as its rectangle, font
            // metrics and palette. The title and the wanted part must be set by hand, or the style
            // would place a label without text.
            QStyleOptionGroupBox option;
            option.initFrom(frame);
            option.text = frame->title();
            option.subControls = QStyle::SC_GroupBoxLabel;
            const QRect label = frame->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                               QStyle::SC_GroupBoxLabel, frame);
            // Only the left edge of the label is used, because the title may run on to the right
            // border of the frame. If it starts at x = 9 in the 569 pixels of Frame5, it has 560
            // to itself.
            check(frame, frame->title(), frame->width() - label.left());
        }
        for (const QAbstractButton *toggle : window.form->findChildren<QAbstractButton *>()) {
            // The search returns every QAbstractButton, but only check boxes and radio buttons
            // have an indicator beside their text, so others are passed over. The window's push
            // buttons follow in a loop of their own, as their text comes from Caption().
            if (qobject_cast<const QCheckBox *>(toggle) ||
                qobject_cast<const QRadioButton *>(toggle)) {
                QStyleOptionButton option;
                option.initFrom(toggle);
                option.text = toggle->text();
                // The style reserves room for the indicator, and each kind has its own sub-element
                // for what is left. The whole width would be too generous: Check1 is 105 pixels
                // wide, but its caption gets only the part beside the box.
                const QStyle::SubElement element = qobject_cast<const QCheckBox *>(toggle)
                                                       ? QStyle::SE_CheckBoxContents
                                                       : QStyle::SE_RadioButtonContents;
                check(toggle, toggle->text(),
                      toggle->style()->subElementRect(element, &option, toggle).width());
            }
        }
        // An ampersand marks the access key and takes no room of its own, so it is removed before
        // measuring. Four pixels are kept free for the edges: Command2, 73 wide, leaves 69 for
        // "Browse".
        for (const Button *button : window.form->findChildren<Button *>())
            check(button, QString(button->Caption()).remove(QLatin1Char('&')), button->width() - 4);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral("\n"))));
    }

    // The focus chain is a ring, so the walk starts after the window and ends on coming back to
    // it. Tab focus is tested as a bit because a policy such as Qt::StrongFocus contains it along
    // with others. Neither visibility nor enabled state is looked at, so the advanced inputs are
    // listed although they start disabled. The fields of one row come before the buttons below
    // them: Text1 and Text2, then Command2 and Button1.
    void tabOrderFollowsTheLayout() {
        WindowFixture window;
        QStringList order;
        for (QWidget *w = window.form->nextInFocusChain(); w != window.form.get();
             w = w->nextInFocusChain()) {
            // The edit fields inside the lists are reached through their list.
            if ((w->focusPolicy() & Qt::TabFocus) && !w->objectName().isEmpty())
                order.append(w->objectName());
        }
        QCOMPARE(order, texts({"Text1",   "Text2",  "Command2", "Button1",  "Combo2",
                               "Combo3",  "Combo7", "Combo8",   "Combo9",   "Check1",
                               "Check2",  "Combo4", "Combo5",   "Combo6",   "Option1",
                               "Option2", "Combo1", "Command1", "Command3", "Label9"}));
    }

    // The colours carry a u suffix because QtTest checks the type of each value against its
    // column, and a plain int would not match quint32. Command2 is the one button here with
    // another back colour, so a value shared by all four would be noticed.
    void pushButtonsLoadTheirDesignProperties_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<quint32>("backColor");
        QTest::addRow("Command1") << "Command1"
                                  << "Convert" << 13160660u;
        QTest::addRow("Command2") << "Command2"
                                  << "Browse" << 0x80000000u;
        QTest::addRow("Command3") << "Command3"
                                  << "Cancel" << 13160660u;
        QTest::addRow("Button1") << "Button1"
                                 << "Browse" << 13160660u;
    }

    // Reads the properties from a button of the real window, so it covers what the window sets as
    // well as the defaults it leaves. The single backColor column serves both BackColor and
    // BackOver, which must be equal on every button.
    void pushButtonsLoadTheirDesignProperties() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(quint32, backColor);
        WindowFixture window;
        Button *button = window.button(name);
        QCOMPARE(button->Caption(), caption);
        QCOMPARE(button->ButtonType(), 9);
        QCOMPARE(button->ColorScheme(), 1);
        QCOMPARE(button->BackColor(), backColor);
        QCOMPARE(button->BackOver(), backColor);
        QCOMPARE(button->ForeColor(), 0u);
        QCOMPARE(button->MaskColor(), 12632256u);
        QCOMPARE(button->MousePointer(), 1);
        QVERIFY(button->Enabled());
        QVERIFY(button->ShowFocusRect());
        QVERIFY(button->UseMaskColor());
        QVERIFY(!button->HandPointer());
        QVERIFY(!button->CheckBoxBehaviour());
        QVERIFY(button->PictureNormal().isNull());
        QCOMPARE(button->font().pointSizeF(), 9.75);
        // Writing the properties out again checks the way back too: the caption must be found
        // under the key "tx". Renaming that key on the writing side makes this fail even if the
        // caption itself is right.
        PropertyBag saved;
        button->WriteProperties(saved);
        QCOMPARE(saved.ReadProperty(QStringLiteral("tx")).toString(), caption);
    }

    // A mistyped, missing or misplaced entry shows here. The count guards
    // the written-out lists themselves.
    void listsOfferTheirEntriesInOrder_data() {
        // The count is given as a number beside the list on purpose: an entry dropped by mistake
        // both here and in the window would still pass the comparison, but not the count. Adding
        // an entry means changing the window, the list above and this number.
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("expected");
        QTest::addRow("Combo1, profile names") << "Combo1" << 29 << profileNames();
        QTest::addRow("Combo2, video codecs") << "Combo2" << 73 << videoCodecs();
        QTest::addRow("Combo4, audio codecs") << "Combo4" << 47 << audioCodecs();
        QTest::addRow("Combo3, video bit rates") << "Combo3" << 7 << videoBitrates();
        QTest::addRow("Combo7, frame rates") << "Combo7" << 5 << frameRates();
        QTest::addRow("Combo8, resolutions") << "Combo8" << 28 << resolutions();
        QTest::addRow("Combo5, audio bit rates") << "Combo5" << 8 << audioBitrates();
        QTest::addRow("Combo6, sample rates") << "Combo6" << 4 << sampleRates();
        QTest::addRow("Combo9, output extensions") << "Combo9" << 40 << extensions();
    }

    void listsOfferTheirEntriesInOrder() {
        QFETCH(QString, list);
        QFETCH(int, count);
        QFETCH(QStringList, expected);
        // This has to come before the profile file names are added, because the count covers only
        // the written-out entries. The additions start at index 29: with 31 known profiles they
        // are the entries at 29 and 30, and with 29 there are none.
        QCOMPARE(expected.size(), count);
        // The profile files follow the 29 built-in profiles.
        if (list == QStringLiteral("Combo1"))
            expected += profileDisplayNames().mid(count);
        WindowFixture window;
        QComboBox *combo = window.control<QComboBox>(list);
        // The profile list's groups are apart; its separators are no entries.
        QStringList entries;
        // QComboBox counts a separator as an item and marks it with the accessible description
        // "separator". With two of them, 29 profiles would give a count() of 31, so they are
        // filtered out before the comparison.
        for (int i = 0; i < combo->count(); ++i) {
            if (combo->itemData(i, Qt::AccessibleDescriptionRole) != QStringLiteral("separator"))
                entries.append(combo->itemText(i));
        }
        QCOMPARE(entries, expected);
    }

    // Takes the panel from disabled to enabled and back, then tries it with no profile selected.
    // The first part waits for the real timer; the last calls the update directly.
    void panelFollowsProfileWithinHalfASecond() {
        WindowFixture window;
        // The value is set from code while the list is disabled, which Qt allows, since disabling
        // only blocks the user. Together with the ticked box it is read again at the end to show
        // that switching the panel leaves values alone.
        window.combo(3)->setEditText(QStringLiteral("999k"));
        window.check(1)->setChecked(true);
        QVERIFY(!window.combo(3)->isEnabled());

        // The panel follows the profile on a 500 ms timer, not at once.
        auto *timer2 = window.form->findChild<QTimer *>(QStringLiteral("Timer2"));
        QVERIFY(timer2->isActive());
        QCOMPARE(timer2->interval(), 500);
        window.combo(1)->setCurrentIndex(
            window.combo(1)->findText(QStringLiteral("Custom Format")));
        // This must follow the selection directly. No events are handled in between, so the timer
        // cannot fire and the panel is still in its old state; a wait placed here would let a tick
        // through and make the check fail.
        QVERIFY(!window.combo(3)->isEnabled());
        // The spy waits for the next tick, and the window's own handling of that tick has run by
        // the time wait() returns. The limit of 2000 ms leaves room for four intervals, so a slow
        // machine does not fail the test.
        QSignalSpy ticks(timer2, &QTimer::timeout);
        QVERIFY(ticks.wait(2000));
        QVERIFY(window.combo(3)->isEnabled());
        QVERIFY(window.check(2)->isEnabled());
        QVERIFY(window.option(1)->isEnabled());
        QVERIFY(window.combo(9)->isEnabled());

        window.combo(1)->setCurrentIndex(
            window.combo(1)->findText(QStringLiteral("MP3 Sound (MP3)")));
        QVERIFY(ticks.wait(2000));
        QVERIFY(!window.combo(3)->isEnabled());
        QVERIFY(!window.option(2)->isEnabled());
        // Disabled controls keep their values.
        QCOMPARE(window.combo(3)->currentText(), QStringLiteral("999k"));
        QVERIFY(window.check(1)->isChecked());

        // Index -1 leaves the list without a selection and its text empty. That must count as not
        // being the custom format, so the panel stays disabled.
        window.combo(1)->setCurrentIndex(-1);
        window.form->UpdateCustomOptions();
        QVERIFY(!window.combo(3)->isEnabled());
    }

    // Every list gets a text of its own and the toggles go both ways, so a
    // control read into the wrong value shows.
    void customFormatValuesReadEachControl() {
        // The window is still on its default profile, so the panel is disabled throughout.
        // values() has to read the controls whatever their state, and deciding whether they apply
        // is not its task.
        WindowFixture window;
        // Starts at 2 because Combo1 is not editable and belongs to the profile, not to the
        // panel's values. The number in each text tells which list a wrong field was read from:
        // "typed into Combo5" in videoBitrate would point to Combo5.
        for (int n = 2; n <= 9; ++n)
            window.combo(n)->setEditText(QStringLiteral("typed into Combo%1").arg(n));
        auto *panel = window.form->findChild<AdvancedOptionsPanel *>();
        QVERIFY(panel);

        window.check(1)->setChecked(true);
        window.option(1)->setChecked(true);
        CustomFormatValues values = panel->values();
        QCOMPARE(values.videoCodec, QStringLiteral("typed into Combo2"));
        QCOMPARE(values.videoBitrate, QStringLiteral("typed into Combo3"));
        QCOMPARE(values.audioCodec, QStringLiteral("typed into Combo4"));
        QCOMPARE(values.audioBitrate, QStringLiteral("typed into Combo5"));
        QCOMPARE(values.audioSamples, QStringLiteral("typed into Combo6"));
        QCOMPARE(values.frameRate, QStringLiteral("typed into Combo7"));
        QCOMPARE(values.resolution, QStringLiteral("typed into Combo8"));
        QCOMPARE(values.extension, QStringLiteral("typed into Combo9"));
        QVERIFY(values.maintainQuality);
        QVERIFY(!values.interlace);
        QVERIFY(values.mono);
        QVERIFY(!values.stereo);

        // Turns every toggle over, so that each field is seen both true and false. Check boxes are
        // independent and Check1 has to be cleared explicitly, while ticking Option2 clears
        // Option1 by itself because radio buttons of one group exclude each other.
        window.check(1)->setChecked(false);
        window.check(2)->setChecked(true);
        window.option(2)->setChecked(true);
        values = panel->values();
        QVERIFY(!values.maintainQuality);
        QVERIFY(values.interlace);
        QVERIFY(!values.mono);
        QVERIFY(values.stereo);
    }

    // Presses the real button once and looks at what the chooser was given and what its answer
    // did. The text field takes the full path, while the status line and inputFileTitle() take
    // only the file name.
    void inputChooserAsksWithTitleAndFilters() {
        WindowFixture window;
        window.dialogs.fileAnswers = {QStringLiteral("/videos/clip.mov")};
        QTest::mouseClick(window.button(QStringLiteral("Command2")), Qt::LeftButton);
        QCOMPARE(window.dialogs.fileRequests.size(), 1);
        const auto request = window.dialogs.fileRequests.constFirst();
        QCOMPARE(request.title, QStringLiteral("Select File To Convert"));
        // Every media file first, then the nine classic pairs as they were.
        const QStringList classic{
            QStringLiteral("FLV (*.flv)"),    QStringLiteral("MPG (*.mpg)"),
            QStringLiteral("AVI (*.avi)"),    QStringLiteral("MPEG (*.mpeg)"),
            QStringLiteral("MOV (*.mov)"),    QStringLiteral("WAVE (*.wav)"),
            QStringLiteral("MP3 (*.mp3)"),    QStringLiteral("WebM (*.webm*)"),
            QStringLiteral("All Files (*.*)")};
        QCOMPARE(request.filters.size(), 10);
        // Only the beginning of the combined filter is fixed, with "*.mp4" first and a space after
        // it. Further patterns can be added there without changing this test, whereas the nine
        // that follow are compared exactly.
        QVERIFY(request.filters.constFirst().startsWith(QStringLiteral("All media files (*.mp4 ")));
        QCOMPARE(request.filters.mid(1), classic);
        QCOMPARE(request.activeFilter, request.filters.constFirst());
        QCOMPARE(window.text(1)->text(), QStringLiteral("/videos/clip.mov"));
        QCOMPARE(window.status(), QStringLiteral("Loaded clip.mov"));
        QCOMPARE(window.form->inputFileTitle(), QStringLiteral("clip.mov"));

        // The next use starts from the last choice.
        window.form->browseInputFile();
        QCOMPARE(window.dialogs.fileRequests.at(1).startPath, QStringLiteral("/videos/clip.mov"));
    }

    // Cancels twice, in different situations. The first call finds no prepared answer and must
    // leave the empty window as it was; the last gets an empty path after a successful choice and
    // must keep the earlier file and its status.
    void inputChooserCancelledChangesNothing() {
        WindowFixture window;
        window.form->browseInputFile();
        QVERIFY(window.text(1)->text().isEmpty());
        QCOMPARE(window.status(), QStringLiteral("Idle"));

        window.dialogs.fileAnswers = {QStringLiteral("/videos/clip.mov"), QString()};
        window.form->browseInputFile();
        window.form->browseInputFile();
        QCOMPARE(window.text(1)->text(), QStringLiteral("/videos/clip.mov"));
        QCOMPARE(window.status(), QStringLiteral("Loaded clip.mov"));
    }

    // The field must end in exactly one separator. A chosen "/data/out" gains one, "/data/out/"
    // stays as it is, and the root stays "/" and does not become "//".
    void folderChooserLeavesASeparator_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("expected");
        QTest::addRow("plain folder") << "/data/out"
                                      << "/data/out/";
        QTest::addRow("with separator") << "/data/out/"
                                        << "/data/out/";
        QTest::addRow("root") << "/"
                              << "/";
    }

    void folderChooserLeavesASeparator() {
        QFETCH(QString, chosen);
        QFETCH(QString, expected);
        WindowFixture window;
        window.dialogs.folderAnswers = {chosen};
        QTest::mouseClick(window.button(QStringLiteral("Button1")), Qt::LeftButton);
        QCOMPARE(window.dialogs.folderRequests.size(), 1);
        QCOMPARE(window.text(2)->text(), expected);
    }

    // No answer is prepared, so the chooser counts as cancelled. The typed path still serves as
    // its starting folder, and it gains no separator, because that is added only to a folder that
    // was chosen.
    void folderChooserCancelledKeepsTypedFolder() {
        WindowFixture window;
        window.text(2)->setText(QStringLiteral("/typed/without/separator"));
        window.form->browseOutputFolder();
        QCOMPARE(window.dialogs.folderRequests.value(0),
                 QStringLiteral("/typed/without/separator"));
        QCOMPARE(window.text(2)->text(), QStringLiteral("/typed/without/separator"));
    }

    // Both fields are empty, and the missing input is dealt with first: one press asks for the
    // file and leaves the folder for later. Nothing may go on to a start afterwards, which would
    // show here as a changed status, since no converter is installed.
    void convertWithEmptyInputOnlyOpensInputChooser() {
        WindowFixture window;
        window.text(2)->clear();
        QTest::mouseClick(window.button(QStringLiteral("Command1")), Qt::LeftButton);
        QCOMPARE(window.dialogs.fileRequests.size(), 1);
        QCOMPARE(window.dialogs.folderRequests.size(), 0);
        QVERIFY(window.button(QStringLiteral("Command1"))->Enabled());
        QVERIFY(window.button(QStringLiteral("Command2"))->Enabled());
        QVERIFY(!window.form->isConverting());
        QCOMPARE(window.status(), QStringLiteral("Idle"));
    }

    // The single file request comes from chooseInput(), so the count also proves that convert()
    // did not ask for the input again. The folder chooser gets no answer and the start ends there.
    void convertWithEmptyOutputOnlyOpensFolderChooser() {
        WindowFixture window;
        window.chooseInput();
        window.text(2)->clear();
        window.form->convert();
        QCOMPARE(window.dialogs.fileRequests.size(), 1);
        QCOMPARE(window.dialogs.folderRequests.size(), 1);
        QVERIFY(window.button(QStringLiteral("Command1"))->Enabled());
        QVERIFY(!window.form->isConverting());
    }

    void refusedStartRestoresButtons() {
        WindowFixture window; // no converter in the application folder
        window.chooseInput();
        window.form->show();
        QTest::mouseClick(window.button(QStringLiteral("Command1")), Qt::LeftButton);
        QCOMPARE(window.status(), QStringLiteral("Unable to locate avformat.dll"));
        QVERIFY(window.button(QStringLiteral("Command1"))->Enabled());
        QVERIFY(window.button(QStringLiteral("Command2"))->Enabled());
        QVERIFY(window.button(QStringLiteral("Command3"))->Enabled());
        // isHidden() is true only when the button itself has been hidden, whereas isVisible()
        // would also be false because of an unshown window. The button is enabled as well, so it
        // is ready to use when the next run shows it again.
        QVERIFY(window.button(QStringLiteral("Command3"))->isHidden());
        QVERIFY(!window.form->isConverting());
    }

    // The name is stored before the window is created, as that is when it is read. A working
    // converter and an input are in place, so that the profile alone can be the reason for the
    // refusal.
    void unknownProfileWarnsAndRestoresButtons() {
        storeOption(StoredOption::ProfileName, QStringLiteral("No Such Profile"));
        WindowFixture window;
        window.installConverter(succeedingConverter);
        window.chooseInput();
        window.form->show();
        window.form->convert();
        QCOMPARE(window.dialogs.warnings.size(), 1);
        QCOMPARE(window.dialogs.warnings.constFirst().title, QStringLiteral("Not Supported"));
        // The two spaces are intended: the profile's name belongs between them, and it is empty
        // because the stored name matches no entry of the list. The message therefore does not
        // repeat "No Such Profile".
        QCOMPARE(window.dialogs.warnings.constFirst().text,
                 QStringLiteral("Error:  is not defined."));
        QVERIFY(window.button(QStringLiteral("Command1"))->Enabled());
        QVERIFY(window.button(QStringLiteral("Command2"))->Enabled());
        QVERIFY(window.button(QStringLiteral("Command3"))->isHidden());
        QVERIFY(!window.form->job()->isRunning());
        QCOMPARE(window.status(), QStringLiteral("Loaded clip.avi"));
    }

    // A stored extension is kept as it is, and refused only when used.
    void extensionLeavingTheFolderIsRefused() {
        // The stored extension is tested together with the custom format, the profile for which
        // the panel's own values are enabled. Joined to "/data/out/clip", this one would give
        // "/data/elsewhere.avi", outside the chosen folder.
        storeOption(StoredOption::ProfileName, QStringLiteral("Custom Format"));
        storeOption(StoredOption::Extension, QStringLiteral("/../../elsewhere.avi"));
        WindowFixture window;
        window.installConverter(succeedingConverter);
        window.chooseInput();
        window.form->show();
        // Shows that loading does not alter or drop the text: the user sees the same extension
        // that the warning quotes further down.
        QCOMPARE(window.combo(9)->currentText(), QStringLiteral("/../../elsewhere.avi"));
        window.form->convert();
        QCOMPARE(window.dialogs.warnings.size(), 1);
        QCOMPARE(window.dialogs.warnings.constFirst().title, QStringLiteral("Invalid Extension"));
        QVERIFY(window.dialogs.warnings.constFirst().text.startsWith(
            QStringLiteral("The extension \"/../../elsewhere.avi\" cannot be used")));
        QVERIFY(window.button(QStringLiteral("Command1"))->Enabled());
        QVERIFY(window.button(QStringLiteral("Command3"))->isHidden());
        QVERIFY(!window.form->job()->isRunning());
    }

    // Follows the buttons through one run. Cancel is visible before the first run, visible and
    // enabled during it, and hidden afterwards though still enabled. The output Browse stays
    // available while converting, unlike the input Browse.
    void successfulRunEndsWithDone() {
        WindowFixture window;
        window.installConverter(succeedingConverter);
        window.chooseInput();
        window.form->show();
        QVERIFY(window.button(QStringLiteral("Command3"))->isVisible()); // shown as laid out
        QTest::mouseClick(window.button(QStringLiteral("Command1")), Qt::LeftButton);
        // The states of the running window are read directly after the click, without a wait. The
        // end of the converter is noticed only once events are handled again, so even a very quick
        // one cannot turn these checks into those of a finished run.
        QVERIFY(window.form->isConverting());
        QVERIFY(!window.button(QStringLiteral("Command1"))->Enabled());
        QVERIFY(!window.button(QStringLiteral("Command2"))->Enabled());
        QVERIFY(window.button(QStringLiteral("Command3"))->Enabled());
        QVERIFY(window.button(QStringLiteral("Command3"))->isVisible());
        QVERIFY(window.button(QStringLiteral("Button1"))->Enabled());
        QTRY_COMPARE_WITH_TIMEOUT(window.status(), QStringLiteral("Done"), 15000);
        QVERIFY(window.button(QStringLiteral("Command1"))->Enabled());
        QVERIFY(window.button(QStringLiteral("Command2"))->Enabled());
        QVERIFY(window.button(QStringLiteral("Command3"))->Enabled());
        QVERIFY(!window.button(QStringLiteral("Command3"))->isVisible());
        // A finished run must also leave the animation at rest: the phase is back at 0 and its
        // timer stopped. A timer still running could write over "Done" with the waiting text.
        QCOMPARE(window.form->dotPhase(), 0);
        QVERIFY(!window.form->findChild<QTimer *>(QStringLiteral("Timer1"))->isActive());
    }

    // Runs twice in the same window, because the second pass is what shows that the count starts
    // again. The dots go from one to four and then back to one, so the fifth status equals the
    // first.
    void animationCountsDotsAndStartsAtOneEachRun() {
        WindowFixture window;
        window.installConverter(endlessConverter);
        window.chooseInput();
        window.form->show();
        for (int run = 0; run < 2; ++run) {
            QStringList seen;
            QObject watcher;
            // Connected before convert() so that the first signal is not missed. The window's own
            // handler must have written the status by the time this one reads it, or every entry
            // would lag one step. The watcher ends with each pass and takes the connection with
            // it, which matters because the lambda refers to the list of that pass.
            connect(window.form->job(), &AVC::Converting, &watcher,
                    [&] { seen.append(window.status()); });
            window.form->convert();
            QTRY_VERIFY_WITH_TIMEOUT(seen.size() >= 5, 10000);
            QCOMPARE(seen.at(0), QStringLiteral("Please wait while converting media ."));
            QCOMPARE(seen.at(1), QStringLiteral("Please wait while converting media .."));
            QCOMPARE(seen.at(2), QStringLiteral("Please wait while converting media ..."));
            QCOMPARE(seen.at(3), QStringLiteral("Please wait while converting media ...."));
            QCOMPARE(seen.at(4), QStringLiteral("Please wait while converting media ."));
            // Cancelling only asks the run to stop. Until it has ended, Cancel is disabled against
            // a second press but still shown, and the wait below keeps the next pass from calling
            // convert() during the old run.
            window.form->cancel();
            QVERIFY(!window.button(QStringLiteral("Command3"))->Enabled());
            QVERIFY(window.button(QStringLiteral("Command3"))->isVisible());
            QTRY_VERIFY_WITH_TIMEOUT(!window.form->isConverting(), 10000);
        }
    }

    // The wait for the first "Please wait" makes sure that the run is really under way before
    // Cancel is pressed. A converter stopped by the user must be reported as cancelled and not as
    // failed.
    void cancelledRunSaysSo() {
        WindowFixture window;
        window.installConverter(endlessConverter);
        window.chooseInput();
        window.form->show();
        window.form->convert();
        QTRY_VERIFY_WITH_TIMEOUT(window.status().startsWith(QStringLiteral("Please wait")), 5000);
        QTest::mouseClick(window.button(QStringLiteral("Command3")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(window.status(), QStringLiteral("Conversion cancelled"), 10000);
        QVERIFY(window.button(QStringLiteral("Command1"))->Enabled());
        QVERIFY(window.button(QStringLiteral("Command3"))->isHidden());
    }

    void failedRunShowsConverterMessage() {
        WindowFixture window;
        window.installConverter(failingConverter);
        window.chooseInput();
        window.form->show();
        window.form->convert();
        // Waits for the end of the run instead of the expected text. A wrong message then shows up
        // at once in the comparison below, with both texts, and not as a timeout after ten
        // seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!window.form->isConverting(), 10000);
        QCOMPARE(
            window.status(),
            QStringLiteral("Conversion failed: input: Invalid data found when processing input"));
        QVERIFY(window.button(QStringLiteral("Command3"))->isHidden());
    }

    // With no run to stop, cancel() still disables its button but neither hides it nor reports a
    // cancellation, so the status stays "Idle".
    void cancelWhileIdleOnlyDisablesCancel() {
        WindowFixture window;
        window.form->show();
        window.form->cancel();
        QVERIFY(!window.button(QStringLiteral("Command3"))->Enabled());
        QVERIFY(window.button(QStringLiteral("Command3"))->isVisible());
        QCOMPARE(window.status(), QStringLiteral("Idle"));
    }

    // Uses a converter that writes down its own process number, so that the test can check from
    // outside whether the process is gone. It depends on Linux, where /proc has an entry for each
    // process.
    void closingDuringRunStopsConverterAndSaves() {
        WindowFixture window;
        const QString pidFile = window.appFolder.filePath(QStringLiteral("converter.pid"));
        // $$ is the number of the shell that runs the script, and dirname finds the folder the
        // script lies in, which is where pidFile points. The loop never ends by itself, so only
        // the closing of the window can stop it.
        window.installConverter(
            QByteArrayLiteral("#!/bin/sh\necho $$ > \"$(dirname \"$0\")/converter.pid\"\nwhile "
                              "true; do echo tick; sleep 0.1; done\n"));
        window.chooseInput();
        window.form->show();
        window.form->convert();
        // Waits for content and not just for the file, because the shell creates it empty before
        // echo writes the number. Reading too early would give an empty text, and the path below
        // would then be "/proc/" itself, which exists.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(pidFile).size() > 0, 5000);
        QFile file(pidFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString pid = QString::fromLatin1(file.readAll().trimmed());
        // Confirms that the number belongs to a living process. Without this, a wrong number would
        // make the later check for its absence pass for no reason.
        QVERIFY(QFileInfo::exists(QStringLiteral("/proc/") + pid));

        window.form->close();
        QVERIFY(window.form->job() == nullptr);
        // An ended process keeps its /proc entry until its parent has collected it, so this waits
        // for both. The entry may take a moment to disappear after close() returns.
        QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(QStringLiteral("/proc/") + pid), 5000);
        // init() cleared the options and nothing here chose a profile, so the stored name is the
        // window's default. It can only have been written by closing the window, which shows that
        // a run in progress does not prevent the saving.
        QCOMPARE(storedOption(StoredOption::ProfileName),
                 QStringLiteral("AVI (MPEG4-XviD-Best Quality)"));
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the code that moc generates for it has to
// be included after it. Without the include below, the test would not link.
TRELLIN_UI_TEST_MAIN(WindowControlsTest)
#include "tst_WindowControls.moc"
