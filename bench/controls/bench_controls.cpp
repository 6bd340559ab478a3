// Benchmarks of the owner-drawn button: the cost of one whole drawing, and
// how often a hovered, idle button wakes the program.

#include "Button.h"
#include "PropertyBag.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

void report(const char *name, double value, const char *unit) {
    std::printf("%s: %.3f %s\n", name, value, unit);
}

// Counts the events that mean the program woke up for the button's sake.
class WakeupCounter : public QObject {
public:
    int count = 0;

protected:
    // Installed on the application, so it sees events for the form and other objects too, not just
    // the button. The base class answers false, which lets each event go on to its receiver. The
    // tally is of events: a timer event that leads to a repaint adds more than one.
    bool eventFilter(QObject *watched, QEvent *event) override {
        switch (event->type()) {
        case QEvent::Timer:
        case QEvent::Paint:
        case QEvent::UpdateRequest:
        case QEvent::MetaCall:
        case QEvent::HoverMove:
        case QEvent::MouseMove:
            ++count;
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

PropertyBag convertButton() {
    return PropertyBag{
        {u"BTYPE"_s, 9}, {u"COLTYPE"_s, 1}, {u"TX"_s, u"Convert"_s}, {u"BCOL"_s, 13160660}};
}

// Times each drawing on its own and answers the middle sample, so a few slow rounds hardly move
// the figure. Needs at least one round, since the middle element is read unconditionally.
double medianDrawMicroseconds(Button &button, int rounds) {
    std::vector<qint64> samples;
    samples.reserve(rounds);
    QElapsedTimer timer;
    for (int i = 0; i < rounds; ++i) {
        timer.start();
        // Up and Down take turns, so no round asks for the face the round before it drew.
        button.DrawButton(i % 2 == 0 ? FaceState::Up : FaceState::Down, true);
        samples.push_back(timer.nsecsElapsed());
    }
    // Puts only the middle sample in its sorted place, which is cheaper than a full sort; of 200
    // samples it is the 101st smallest.
    std::nth_element(samples.begin(), samples.begin() + rounds / 2, samples.end());
    return samples[rounds / 2] / 1000.0;
}

double hoverWakeupsPerSecond(QWidget &form, Button &button) {
    // Starts on the form outside the button, so that the next move enters it near its centre.
    QTest::mouseMove(&form, QPoint(2, 2));
    QTest::mouseMove(&button, QPoint(44, 16));
    QCoreApplication::processEvents();
    if (!button.IsOver())
        std::fprintf(stderr, "the button did not take the hover\n");
    QTest::qWait(200); // let the hover drawing reach the screen
    WakeupCounter counter;
    qApp->installEventFilter(&counter);
    const int milliseconds = 2000;
    QTest::qWait(milliseconds);
    qApp->removeEventFilter(&counter);
    // Scales to one second: 10 events in 2000 ms give 5.
    return counter.count * 1000.0 / milliseconds;
}

// A style-2 button with a 32 x 32 picture left of its caption.
PropertyBag pictureButton() {
    QImage picture(32, 32, QImage::Format_RGB32);
    picture.fill(QColor(192, 192, 192));
    for (int y = 4; y < 28; ++y)
        for (int x = 4; x < 28; ++x)
            picture.setPixel(x, y, qRgb(8 * x, 8 * y, 120));
    return PropertyBag{{u"BTYPE"_s, 2},
                       {u"COLTYPE"_s, 3},
                       {u"TX"_s, u"Convert"_s},
                       {u"PICN"_s, picture},
                       {u"FX"_s, 1}};
}

} // namespace

int main(int argc, char *argv[]) {
    // Has to come before QApplication, which picks its platform on construction. A platform set by
    // the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QWidget form;
    form.resize(200, 80);
    auto *button = new Button(&form);
    button->ReadProperties(convertButton());
    button->setGeometry(10, 20, 89, 33);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        std::fprintf(stderr, "the window was not shown\n");

    medianDrawMicroseconds(*button, 200); // warm up
    report("button_draw_us", medianDrawMicroseconds(*button, 5000), "us");
    report("hover_idle_wakeups_per_s", hoverWakeupsPerSecond(form, *button), "/s");

    // Covers the first button's place, so it is added only after the hover measurement.
    auto *pictured = new Button(&form);
    pictured->ReadProperties(pictureButton());
    pictured->setGeometry(10, 20, 120, 40);
    // A child added to a form already on screen stays hidden until shown itself.
    pictured->show();
    medianDrawMicroseconds(*pictured, 200);
    report("button_picture_draw_us", medianDrawMicroseconds(*pictured, 2000), "us");
    return 0;
}
