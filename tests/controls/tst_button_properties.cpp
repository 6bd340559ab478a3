/*
 * Checks how a Button loads its properties from a PropertyBag, saves them again and reacts to its
 * setters. ReadProperties fills in defaults for absent keys, WriteProperties stores the result,
 * and the tests compare names, values and order on both sides. Setter tests watch three effects:
 * the PropertyChanged signal, the draw count and the drawn surface. Those that count drawings use
 * ShownButton and first wait for the initial drawing, while the others mostly work on a button
 * that is not shown.
 */
#include "Button.h"
#include "ColorMath.h"
#include "ControlsTestSupport.h"
#include "PropertyBag.h"
#include "StrictWarnings.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The order matters, because the save test compares it with names() as a list. PICN and PICH are
// present only when pictures are set.
const QStringList savedKeys{u"BTYPE"_s,  u"TX"_s,    u"ENAB"_s,   u"FONT"_s,  u"COLTYPE"_s,
                            u"FOCUSR"_s, u"BCOL"_s,  u"BCOLO"_s,  u"FCOL"_s,  u"FCOLO"_s,
                            u"MCOL"_s,   u"MPTR"_s,  u"MICON"_s,  u"PICN"_s,  u"PICH"_s,
                            u"UMCOL"_s,  u"SOFT"_s,  u"PICPOS"_s, u"NGREY"_s, u"FX"_s,
                            u"HAND"_s,   u"CHECK"_s, u"VALUE"_s};

// In decimal this is 13160660, the value that the stored form below uses for "bcol".
constexpr quint32 systemFace = 0xC8D0D4; // the pinned palette's button face
constexpr quint32 systemText = 0x000000;

// The main window's stored form of its Convert button: lower-case keys.
PropertyBag convertButtonForm() {
    // Leaves out many keys, among them "bcolo" and "fcolo", so loading it also exercises the
    // fallbacks.
    return PropertyBag{{u"btype"_s, 9},       {u"tx"_s, u"Convert"_s}, {u"coltype"_s, 1},
                       {u"bcol"_s, 13160660}, {u"fcol"_s, 0},          {u"mptr"_s, 1},
                       {u"hand"_s, false}};
}

// A shown button of the given form, sized 89 x 33.
struct ShownButton {
    // Must stay declared before the button, which is created with it as parent. The container also
    // deletes the button, so there is no delete here.
    QWidget container;
    Button *button = new Button(&container);

    explicit ShownButton(const PropertyBag &bag) {
        // Loading comes before the container is shown, so the first visible drawing already has
        // the given properties.
        button->ReadProperties(bag);
        button->setGeometry(0, 0, 89, 33);
        container.resize(120, 60);
        container.show();
    }
};

} // namespace

class ButtonPropertiesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test and each data row; the appearance below is pinned once for the whole
    // run.
    void init() { failOnUnexpectedWarnings(); }

    void initTestCase() { pinAppearance(); }

    void storeMatchesNamesWithoutCase();
    void loadEmptyStore();
    void loadLowerCaseKeys();
    void loadKeepsSystemColourReference();
    void storedPointerYieldsToHandFalse();
    void saveWritesEveryKeyInOrder();
    void saveAndLoadRoundTrip();
    void newInstance();
    void colourSettersInRunAndDesignMode_data();
    void colourSettersInRunAndDesignMode();
    void type5TurnsBoldOnlyInDesignMode();
    void settersAnnounceTheirKey_data();
    void settersAnnounceTheirKey();
    void settersDrawForced();
    void pictureOverWhileAwayDrawsNothing();
    void enabledDrawsDisabledLook();
    void enabledThroughWidgetInterface();
    void fontSizeRoundsHalvesToEven_data();
    void fontSizeRoundsHalvesToEven();
    void pointer();
    void version();
};

void ButtonPropertiesTest::storeMatchesNamesWithoutCase() {
    PropertyBag bag{{u"btype"_s, 9}};
    QCOMPARE(bag.ReadProperty(u"BTYPE"_s, 2).toInt(), 9);
    QCOMPARE(bag.ReadProperty(u"Missing"_s, 7).toInt(), 7);
    // Writing under another spelling replaces the value and keeps the name as first stored: the
    // bag still has one entry, "btype", now 3. A name that is really new is added at the end.
    bag.WriteProperty(u"BType"_s, 3);
    QCOMPARE(bag.size(), 1);
    QCOMPARE(bag.names(), QStringList{u"btype"_s});
    QCOMPARE(bag.ReadProperty(u"btype"_s).toInt(), 3);
    bag.WriteProperty(u"TX"_s, u"A"_s);
    QCOMPARE(bag.names(), (QStringList{u"btype"_s, u"TX"_s}));
}

void ButtonPropertiesTest::loadEmptyStore() {
    Button button;
    button.ReadProperties(PropertyBag());
    // With nothing stored, what follows is the full set of load defaults. They differ in part from
    // those of a new instance, see newInstance().
    QCOMPARE(button.ButtonType(), 2);
    QCOMPARE(button.ColorScheme(), 1);
    QVERIFY(button.Enabled());
    QVERIFY(button.isEnabled());
    QVERIFY(button.ShowFocusRect());
    QVERIFY(button.UseMaskColor());
    QCOMPARE(button.Caption(), QString());
    // 12632256 is 0xC0C0C0.
    QCOMPARE(button.MaskColor(), 12632256u);
    QCOMPARE(button.BackColor(), systemFace);
    QCOMPARE(button.BackOver(), systemFace);
    QCOMPARE(button.ForeColor(), systemText);
    QCOMPARE(button.ForeOver(), systemText);
    // An empty store gives pointer 1, whereas InitProperties leaves it at 0.
    QCOMPARE(button.MousePointer(), 1);
    QCOMPARE(button.cursor().shape(), Qt::ArrowCursor);
    QVERIFY(!button.HandPointer());
    QVERIFY(button.PictureNormal().isNull());
    QVERIFY(button.PictureOver().isNull());
    QCOMPARE(button.PicWidth(), 0);
    QVERIFY(!button.CheckBoxBehaviour());
    QVERIFY(!button.Value());
    QCOMPARE(button.font(), QApplication::font());
}

void ButtonPropertiesTest::loadLowerCaseKeys() {
    Button button;
    button.ReadProperties(convertButtonForm());
    QCOMPARE(button.ButtonType(), 9);
    QCOMPARE(button.ColorScheme(), 1);
    QCOMPARE(button.Caption(), u"Convert"_s);
    QCOMPARE(button.BackColor(), 13160660u);
    QCOMPARE(button.BackOver(), 13160660u); // "bcolo" absent: the stored BackColor
    // As with BackOver, the missing hover colour takes the stored normal one, here 0.
    QCOMPARE(button.ForeOver(), 0u);
}

void ButtonPropertiesTest::loadKeepsSystemColourReference() {
    Button button;
    // The smallest 32-bit int, whose bits are 0x80000000. It is written as a subtraction because
    // 2147483648 does not fit an int, so a plain negative literal would have a wider type.
    button.ReadProperties(PropertyBag{{u"BCOL"_s, -2147483647 - 1}, {u"COLTYPE"_s, 2}});
    QCOMPARE(button.BackColor(), 0x80000000u);
    button.resize(89, 33);
    button.show();
    QTRY_COMPARE(button.ClientHeight(), 33);
    // The property keeps the reference itself, and only the palette used for drawing holds the
    // colour it stands for. Saving therefore does not freeze the current system colour.
    QCOMPARE(button.buttonPalette().FaceColor, 0xA0A0A0u); // the scroll-bar colour
}

void ButtonPropertiesTest::storedPointerYieldsToHandFalse() {
    Button button;
    button.ReadProperties(PropertyBag{{u"MPTR"_s, 11}, {u"HAND"_s, false}});
    // On its own 11 would give the wait cursor, but a stored HAND of false puts the pointer back
    // to 1.
    QCOMPARE(button.MousePointer(), 1);
    QCOMPARE(button.cursor().shape(), Qt::ArrowCursor);
}

void ButtonPropertiesTest::saveWritesEveryKeyInOrder() {
    Button button;
    button.ReadProperties(convertButtonForm());
    PropertyBag saved;
    button.WriteProperties(saved);
    // Removing the two picture keys from the list keeps the order of the others.
    QStringList withoutPictures = savedKeys;
    withoutPictures.removeAll(u"PICN"_s);
    withoutPictures.removeAll(u"PICH"_s);
    QCOMPARE(saved.names(), withoutPictures);
    QCOMPARE(saved.ReadProperty(u"BTYPE"_s).toInt(), 9);
    QCOMPARE(saved.ReadProperty(u"TX"_s).toString(), u"Convert"_s);
    // The form had no such key. Loading filled it from "bcol", and saving writes the filled-in
    // value.
    QCOMPARE(saved.ReadProperty(u"BCOLO"_s).toInt(), 13160660);
    QCOMPARE(saved.ReadProperty(u"HAND"_s).toBool(), false);
    // The icon entry is written even though none was set.
    QVERIFY(saved.ReadProperty(u"MICON"_s).isValid());

    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    button.setPictureNormal(picture);
    button.setPictureOver(picture);
    PropertyBag withPictures;
    button.WriteProperties(withPictures);
    // With both pictures set the two extra keys appear at their places in the list, not at the
    // end.
    QCOMPARE(withPictures.names(), savedKeys);
}

void ButtonPropertiesTest::saveAndLoadRoundTrip() {
    Button original;
    // Several values differ from the defaults, such as type 4 instead of 2 and ENAB, FOCUSR and
    // UMCOL as false. A value lost on the way into the copy would fall back to its default and
    // differ in the second save.
    original.ReadProperties(PropertyBag{{u"BTYPE"_s, 4},
                                        {u"TX"_s, u"&Go"_s},
                                        {u"ENAB"_s, false},
                                        {u"COLTYPE"_s, 2},
                                        {u"FOCUSR"_s, false},
                                        {u"BCOL"_s, 0x102030},
                                        {u"BCOLO"_s, 0x405060},
                                        {u"FCOL"_s, 0x0000FF},
                                        {u"FCOLO"_s, 0x00FF00},
                                        {u"MCOL"_s, 0xFF00FF},
                                        {u"SOFT"_s, true},
                                        {u"PICPOS"_s, 3},
                                        {u"NGREY"_s, true},
                                        {u"FX"_s, 2},
                                        {u"CHECK"_s, true},
                                        {u"VALUE"_s, true},
                                        {u"UMCOL"_s, false}});
    PropertyBag saved;
    original.WriteProperties(saved);
    Button copy;
    copy.ReadProperties(saved);
    PropertyBag again;
    copy.WriteProperties(again);
    QCOMPARE(again.names(), saved.names());
    for (const auto &[name, value] : saved.entries()) {
        // The icon's value is left out of the comparison; its key is still covered by the list of
        // names above.
        if (name != u"MICON"_s)
            QCOMPARE(again.ReadProperty(name), value);
    }
    // Derived state must be rebuilt on load as well: the access key from "&Go", and the widget's
    // enabled state from ENAB.
    QCOMPARE(copy.accessKey(), QChar(u'g'));
    QVERIFY(!copy.isEnabled());
}

void ButtonPropertiesTest::newInstance() {
    QWidget form;
    // A size chosen for the form, so that the check below shows the button taking its font from
    // there.
    QFont formFont = crispFont(11);
    form.setFont(formFont);
    Button button(&form);
    button.InitProperties(u"Button1"_s);
    QCOMPARE(button.Caption(), u"Button1"_s);
    QCOMPARE(button.ButtonType(), 2);
    QCOMPARE(button.ColorScheme(), 1);
    QVERIFY(button.Enabled());
    QVERIFY(button.ShowFocusRect());
    QVERIFY(button.UseMaskColor());
    QCOMPARE(button.BackColor(), systemFace);
    QCOMPARE(button.BackOver(), systemFace);
    QCOMPARE(button.ForeColor(), systemText);
    QCOMPARE(button.MaskColor(), 12632256u);
    QCOMPARE(button.font().pointSize(), 11);
    // Unlike the 1 that loading an empty store gives.
    QCOMPARE(button.MousePointer(), 0);
}

void ButtonPropertiesTest::colourSettersInRunAndDesignMode_data() {
    QTest::addColumn<bool>("designMode");
    QTest::addColumn<bool>("overFollows");
    QTest::addRow("run mode") << false << false;
    QTest::addRow("design mode") << true << true;
}

void ButtonPropertiesTest::colourSettersInRunAndDesignMode() {
    QFETCH(bool, designMode);
    QFETCH(bool, overFollows);
    Button button;
    // No hover colours are stored, so BackOver starts as 0x111111 and ForeOver as 0x222222.
    button.ReadProperties(PropertyBag{{u"BCOL"_s, 0x111111}, {u"FCOL"_s, 0x222222}});
    // User mode is the opposite of design mode.
    button.setAmbientUserMode(!designMode);
    button.setBackColor(0x333333);
    button.setForeColor(0x444444);
    QCOMPARE(button.BackColor(), 0x333333u);
    QCOMPARE(button.ForeColor(), 0x444444u);
    // In design mode the hover colour follows the normal one to 0x333333. In run mode it keeps
    // 0x111111, so a program can change one without the other.
    QCOMPARE(button.BackOver(), overFollows ? 0x333333u : 0x111111u);
    QCOMPARE(button.ForeOver(), overFollows ? 0x444444u : 0x222222u);
}

void ButtonPropertiesTest::type5TurnsBoldOnlyInDesignMode() {
    Button button;
    button.ReadProperties(PropertyBag());
    // No mode has been set yet, and the button behaves as in run mode: the type changes but the
    // font does not.
    button.setButtonType(5);
    QVERIFY(!button.FontBold());
    // Back to another type, so that choosing 5 again in design mode is a real change.
    button.setButtonType(2);
    button.setAmbientUserMode(false);
    button.setButtonType(5);
    QVERIFY(button.FontBold());
}

void ButtonPropertiesTest::settersAnnounceTheirKey_data() {
    QTest::addColumn<QString>("property");
    QTest::addColumn<QStringList>("announced");
    QTest::addRow("BackColor") << u"BackColor"_s << QStringList{u"BCOL"_s};
    QTest::addRow("Caption") << u"Caption"_s << QStringList{u"TX"_s};
    QTest::addRow("ButtonType") << u"ButtonType"_s << QStringList{u"BTYPE"_s};
    // The name announced is PICO, which is not among the saved keys; a listener can't simply match
    // announcements against those. Setting the font size announces nothing, while setting a whole
    // font announces FONT.
    QTest::addRow("PictureOver") << u"PictureOver"_s << QStringList{u"PICO"_s};
    QTest::addRow("FontSize") << u"FontSize"_s << QStringList{};
    QTest::addRow("Font") << u"Font"_s << QStringList{u"FONT"_s};
    QTest::addRow("HandPointer") << u"HandPointer"_s << QStringList{u"HAND"_s};
    QTest::addRow("Value") << u"Value"_s << QStringList{u"VALUE"_s};
}

void ButtonPropertiesTest::settersAnnounceTheirKey() {
    QFETCH(QString, property);
    QFETCH(QStringList, announced);
    Button button;
    button.ReadProperties(PropertyBag());
    QStringList names;
    // Connected after loading, so only the setter's own announcements are collected.
    connect(&button, &Button::PropertyChanged, this,
            [&names](const QString &name) { names.append(name); });
    // A row whose name matches no branch sets nothing and leaves the list empty, so a new row
    // needs a branch here too.
    if (property == u"BackColor"_s)
        button.setBackColor(0x123456);
    else if (property == u"Caption"_s)
        button.setCaption(u"x"_s);
    else if (property == u"ButtonType"_s)
        button.setButtonType(9);
    else if (property == u"PictureOver"_s)
        button.setPictureOver(QImage(4, 4, QImage::Format_RGB32));
    else if (property == u"FontSize"_s)
        button.setFontSize(12);
    else if (property == u"Font"_s)
        button.setFont(crispFont(12));
    else if (property == u"HandPointer"_s)
        button.setHandPointer(true);
    else if (property == u"Value"_s)
        button.setValue(true);
    // Comparing the whole list also rules out a second or an additional announcement.
    QCOMPARE(names, announced);
}

void ButtonPropertiesTest::settersDrawForced() {
    ShownButton shown(convertButtonForm());
    Button &button = *shown.button;
    QTRY_VERIFY(button.drawCount() > 0);
    int count = button.drawCount();
    button.setBackColor(0x101010); // unused by scheme 1, but drawn all the same
    // The count goes up before it is compared, so each setter must draw exactly once and before it
    // returns.
    QCOMPARE(button.drawCount(), ++count);
    button.setShowFocusRect(false);
    QCOMPARE(button.drawCount(), ++count);
    // The caption is already "Convert"; setting the same text still draws.
    button.setCaption(u"Convert"_s);
    QCOMPARE(button.drawCount(), ++count);
    button.setValue(true); // not a check-box button: no drawing
    QCOMPARE(button.drawCount(), count);
    button.setUseGreyscale(true); // no picture: no drawing
    QCOMPARE(button.drawCount(), count);
}

void ButtonPropertiesTest::pictureOverWhileAwayDrawsNothing() {
    ShownButton shown(convertButtonForm());
    Button &button = *shown.button;
    QTRY_VERIFY(button.drawCount() > 0);
    const int count = button.drawCount();
    // QImage shares its data until one side is written, so this copy keeps the old pixels even if
    // the button draws again.
    const QImage before = button.surface();
    // The hover picture is not on display while the mouse is away, so changing it needs no
    // drawing.
    button.setPictureOver(QImage(8, 8, QImage::Format_RGB32));
    QCOMPARE(button.drawCount(), count);
    QCOMPARE(button.surface(), before);
}

void ButtonPropertiesTest::enabledDrawsDisabledLook() {
    ShownButton shown(PropertyBag{{u"BTYPE"_s, 9}, {u"COLTYPE"_s, 3}, {u"TX"_s, u"Cancel"_s}});
    Button &button = *shown.button;
    QTRY_VERIFY(button.drawCount() > 0);
    QSignalSpy announced(&button, &Button::PropertyChanged);
    button.setEnabled(false);
    QVERIFY(!button.isEnabled());
    QCOMPARE(announced.size(), 1);
    bool hasShadowText = false;
    bool hasBlackText = false;
    for (int y = 0; y < 33; ++y) {
        for (int x = 0; x < 89; ++x) {
            // Looks at all pixels, as the place of the caption depends on the font. Grey must
            // occur somewhere and black nowhere, which tells the disabled text from the normal
            // one.
            hasShadowText |= pixelAt(button.surface(), x, y) == 0xFF808080;
            hasBlackText |= pixelAt(button.surface(), x, y) == 0xFF000000;
        }
    }
    QVERIFY(hasShadowText);
    QVERIFY(!hasBlackText);
}

void ButtonPropertiesTest::enabledThroughWidgetInterface() {
    ShownButton shown(convertButtonForm());
    QWidget *asWidget = shown.button;
    // QWidget::setEnabled is not virtual, so a call through this pointer can't reach a version in
    // Button. The property has to follow the widget's state by another way.
    asWidget->setEnabled(false);
    QVERIFY(!shown.button->Enabled());
    asWidget->setEnabled(true);
    QVERIFY(shown.button->Enabled());
    // Disabling the container leaves the property alone.
    shown.container.setEnabled(false);
    // Qt now reports the child itself as disabled, because its parent is. Enabled() holds the
    // button's own setting, which is what gets saved.
    QVERIFY(shown.button->Enabled());
}

void ButtonPropertiesTest::fontSizeRoundsHalvesToEven_data() {
    QTest::addColumn<double>("points");
    QTest::addColumn<int>("expected");
    // The two halves go to the even neighbour, 10.5 down to 10 and 11.5 up to 12. The other two
    // rows simply go to the nearest whole number.
    QTest::addRow("9.75") << 9.75 << 10;
    QTest::addRow("10.5") << 10.5 << 10;
    QTest::addRow("11.5") << 11.5 << 12;
    QTest::addRow("8.25") << 8.25 << 8;
}

void ButtonPropertiesTest::fontSizeRoundsHalvesToEven() {
    QFETCH(double, points);
    QFETCH(int, expected);
    Button button;
    QFont font = crispFont();
    font.setPointSizeF(points);
    button.setFont(font);
    QCOMPARE(button.FontSize(), expected);
    button.setFontSize(10);
    // The size set is exact, with nothing left of the earlier fraction.
    QCOMPARE(button.font().pointSizeF(), 10.0);
}

void ButtonPropertiesTest::pointer() {
    Button button;
    button.ReadProperties(PropertyBag());
    button.setMousePointer(11);
    QCOMPARE(button.cursor().shape(), Qt::WaitCursor);
    button.setMousePointer(70000); // does not fit 16 bits: nothing changes
    QCOMPARE(button.MousePointer(), 11);
    button.setHandPointer(true);
    // The hand is stored as pointer 99, replacing the 11 set before.
    QCOMPARE(button.MousePointer(), 99);
    QCOMPARE(button.cursor().shape(), Qt::PointingHandCursor);
    button.setHandPointer(false);
    // Turning the hand off gives the arrow, not the earlier pointer: 11 is not remembered.
    QCOMPARE(button.MousePointer(), 1);
    QCOMPARE(button.cursor().shape(), Qt::ArrowCursor);
}

void ButtonPropertiesTest::version() {
    Button a;
    Button b;
    b.ReadProperties(convertButtonForm());
    // The version does not depend on loading: the first button has never read a store.
    QCOMPARE(a.Version(), u"2.0.6 B"_s);
    QCOMPARE(b.Version(), u"2.0.6 B"_s);
}

// Supplies main() with the QApplication that widgets need before the first one is created.
QTEST_MAIN(ButtonPropertiesTest)
#include "tst_button_properties.moc"
