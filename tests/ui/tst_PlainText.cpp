// File names and the converter's words are text, whatever they hold: the
// window's status line, its estimate and notices, their tooltips and the
// boxes that name files show "<b>" as the characters it is, not as bold.

#include "QtDialogService.h"
#include "ReplaceQuestion.h"
#include "RunNotices.h"
#include "StatusLine.h"
#include "StrictWarnings.h"
#include "UiTestMain.h"
#include "WindowFixture.h"

#include <QHelpEvent>
#include <QMessageBox>
#include <QTextDocument>
#include <QTimer>
#include <QToolTip>

#include <functional>

namespace {

const QString markedName = QStringLiteral("<b>draft<i> & <img src=x>.avi");

// A converter that says a notice naming the input, then succeeds.
const QByteArray namingConverter =
    "#!/bin/sh\necho 'avformat.dll: Reading <b>draft<i>' >&2\n" + succeedingConverter.sliced(10);

// The text format of the next message box, which is then closed.
Qt::TextFormat formatOfTheNextBox(const std::function<void()> &show) {
    // What the offscreen platform says of every dialog it shows.
    QTest::ignoreMessage(QtWarningMsg, "This plugin does not support propagateSizeHints()");
    Qt::TextFormat format = Qt::AutoText;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&poll, &format] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        poll.stop();
        format = box->textFormat();
        box->reject();
    });
    poll.start(10);
    show();
    return format;
}

} // namespace

class PlainTextTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { failOnUnexpectedWarnings(); }

    void labelsShowNamesAsText() {
        WindowFixture window;
        window.installConverter(namingConverter);
        window.chooseInput(markedName);
        auto *line = window.control<StatusLine>(QStringLiteral("Label9"));
        QCOMPARE(line->text(), QStringLiteral("Loaded ") + markedName);
        QCOMPARE(line->textFormat(), Qt::PlainText);

        window.form->convert();
        QTRY_VERIFY_WITH_TIMEOUT(!window.form->isConverting(), 10000);
        auto *notices = window.control<RunNotices>(QStringLiteral("RunNotices"));
        QCOMPARE(notices->notices(), QStringList{QStringLiteral("Reading <b>draft<i>")});
        QVERIFY2(notices->text().contains(QStringLiteral("<b>draft<i>")),
                 qPrintable(notices->text()));
        QCOMPARE(notices->textFormat(), Qt::PlainText);
        for (const ElidedLine *elided : window.form->findChildren<ElidedLine *>())
            QCOMPARE(elided->textFormat(), Qt::PlainText);
    }

    // The tooltip shows the whole text as it is, though Qt would read it
    // as markup.
    void toolTipShowsTheNameAsText() {
        WindowFixture window;
        window.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.form.get()));
        window.chooseInput(QString(200, u'x') + markedName);
        auto *line = window.control<StatusLine>(QStringLiteral("Label9"));
        QVERIFY(line->isCutOff());
        QVERIFY(Qt::mightBeRichText(line->toolTip()));

        // What the offscreen platform says of the tooltip's window.
        QTest::ignoreMessage(QtWarningMsg, "This plugin does not support raise()");
        const QPoint inside = line->rect().center();
        QHelpEvent hover(QEvent::ToolTip, inside, line->mapToGlobal(inside));
        QApplication::sendEvent(line, &hover);
        QTRY_VERIFY(QToolTip::isVisible());
        QTextDocument shown;
        shown.setHtml(QToolTip::text());
        QCOMPARE(shown.toPlainText(), line->toolTip());
        QToolTip::hideText();
    }

    void boxesShowNamesAsText_data() {
        QTest::addColumn<std::function<void(QtDialogService &)>>("show");

        QTest::addRow("warning") << std::function<void(QtDialogService &)>(
            [](QtDialogService &dialogs) {
                dialogs.warn(nullptr, QStringLiteral("Convert"),
                             markedName + QStringLiteral(" cannot be read"));
            });
        QTest::addRow("replace question")
            << std::function<void(QtDialogService &)>([](QtDialogService &dialogs) {
                   ReplaceQuestion question;
                   question.fileNames = {markedName};
                   question.folderName = QStringLiteral("<u>Converted</u>");
                   dialogs.askReplace(nullptr, question);
               });
        QTest::addRow("whole status")
            << std::function<void(QtDialogService &)>([](QtDialogService &dialogs) {
                   dialogs.showWholeText(nullptr, QStringLiteral("Status"),
                                         QStringLiteral("Loaded ") + markedName, false);
               });
    }

    void boxesShowNamesAsText() {
        QFETCH(std::function<void(QtDialogService &)>, show);
        QtDialogService dialogs;
        QCOMPARE(formatOfTheNextBox([&] { show(dialogs); }), Qt::PlainText);
    }
};

TRELLIN_UI_TEST_MAIN(PlainTextTest)
#include "tst_PlainText.moc"
