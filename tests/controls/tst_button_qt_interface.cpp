/*
 * Drives a real Button through Qt's property system and compares the values read back, the names
 * sent by PropertyChanged, the number of draws and the size hint. HoveredButton supplies a shown
 * button under the mouse with a recorder for the announced names; HintedButton supplies one
 * resized to its own hint. Both load their state with ReadProperties from a PropertyBag, and some
 * tests write it back with WriteProperties to see what would be saved. Most tests are table
 * driven, and every row builds a fresh button, so no row depends on another.
 */
#include "Button.h"
#include "ControlsTestSupport.h"
#include "PropertyBag.h"
#include "StrictWarnings.h"

#include <QMetaProperty>
#include <QMouseEvent>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QImage solid(int w, int h, QRgb color) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// An unknown name gives index -1 and with it an invalid QMetaProperty, whose isEnumType() is
// false.
QMetaProperty metaProperty(const QObject &object, const QByteArray &name) {
    const QMetaObject *meta = object.metaObject();
    return meta->property(meta->indexOfProperty(name.constData()));
}

// A shown check-box button with both pictures, the mouse over it, and the
// names it announces recorded.
struct HoveredButton {
    // Declared before button because the button is created as its child. The container also
    // deletes the button when it is destroyed, so the raw pointer needs no delete.
    QWidget container;
    Button *button = new Button(&container);
    QStringList announced;

    HoveredButton() {
        button->ReadProperties(PropertyBag{{u"BTYPE"_s, 9},
                                           {u"COLTYPE"_s, 3},
                                           {u"TX"_s, u"Convert"_s},
                                           {u"CHECK"_s, true},
                                           {u"PICN"_s, solid(8, 8, qRgb(200, 0, 0))},
                                           {u"PICH"_s, solid(8, 8, qRgb(0, 0, 200))}});
        button->setGeometry(0, 0, 89, 33);
        container.resize(120, 60);
        container.show();
        // Sent straight to the button, so the event is handled before sendEvent returns and does
        // not depend on the real cursor. (44, 16) is the middle of the 89 x 33 button.
        QMouseEvent move(QEvent::MouseMove, QPointF(44, 16), QPointF(44, 16), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(button, &move);
        // Connected last, so names announced while the bag is read or the mouse arrives stay out
        // of the list and a test sees just what its own calls announce.
        QObject::connect(button, &Button::PropertyChanged, &container,
                         [this](const QString &name) { announced << name; });
    }
};

// The button at its size hint.
struct HintedButton {
    QWidget container;
    Button *button = new Button(&container);

    HintedButton(int type, const QString &caption, int position, QSize picture) {
        PropertyBag bag{
            {u"BTYPE"_s, type}, {u"COLTYPE"_s, 3}, {u"TX"_s, caption}, {u"PICPOS"_s, position}};
        // QSize() is -1 x -1 and counts as empty, which is how the caption-only rows ask for no
        // picture.
        if (!picture.isEmpty())
            bag.WriteProperty(u"PICN"_s, solid(picture.width(), picture.height(), qRgb(0, 0, 200)));
        button->ReadProperties(bag);
        button->resize(button->sizeHint());
        container.resize(400, 200);
        container.show();
    }
};

} // namespace

// The Qt side of Button: its properties through the meta-object system,
// setters given the value a property already has, and the size hint.
class ButtonQtInterfaceTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { failOnUnexpectedWarnings(); }
    // Runs once, before the first init() and before any button exists, so each button is created
    // under the pinned palette and font.
    void initTestCase() { pinAppearance(); }

    void propertiesReachTheSetters_data();
    void propertiesReachTheSetters();
    void unchangedValueDrawsNothingButIsAnnounced_data();
    void unchangedValueDrawsNothingButIsAnnounced();
    void designModeBackColorStillMovesBackOver();
    void unchangedEnabledStillReachesTheWidget();
    void enumPropertiesTakeNamesAndNumbers_data();
    void enumPropertiesTakeNamesAndNumbers();
    void numbersOutsideTheEnumsAreKept();
    void sizeHintHoldsCaptionAndPicture_data();
    void sizeHintHoldsCaptionAndPicture();
    void sizeHintGrowsWithTheCaption();
};

void ButtonQtInterfaceTest::propertiesReachTheSetters_data() {
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("announced");
    QTest::addRow("BackColor") << "BackColor"_ba << QVariant(0x123456u) << u"BCOL"_s;
    QTest::addRow("ButtonType") << "ButtonType"_ba << QVariant(13) << u"BTYPE"_s;
    QTest::addRow("Caption") << "Caption"_ba << QVariant(u"&Go"_s) << u"TX"_s;
    QTest::addRow("Font") << "Font"_ba << QVariant(crispFont(14)) << u"FONT"_s;
    QTest::addRow("FontSize") << "FontSize"_ba << QVariant(14) << QString();
    QTest::addRow("ColorScheme") << "ColorScheme"_ba << QVariant(2) << u"COLTYPE"_s;
    QTest::addRow("MousePointer") << "MousePointer"_ba << QVariant(11) << u"MPTR"_s;
    QTest::addRow("PictureOver") << "PictureOver"_ba << QVariant(solid(4, 4, qRgb(0, 200, 0)))
                                 << u"PICO"_s;
    QTest::addRow("PicturePosition") << "PicturePosition"_ba << QVariant(3) << u"PICPOS"_s;
    QTest::addRow("Value") << "Value"_ba << QVariant(true) << u"VALUE"_s;
}

void ButtonQtInterfaceTest::propertiesReachTheSetters() {
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);
    QFETCH(QString, announced);
    HoveredButton hovered;
    Button &button = *hovered.button;
    // setProperty returns false for a name the class does not declare, so a misspelt row fails
    // here instead of passing on a dynamic property.
    QVERIFY(button.setProperty(property.constData(), value));
    QVariant read = button.property(property.constData());
    // An enum property reads back as a variant of its enum type, while the table holds plain ints;
    // the conversion makes the two comparable.
    if (metaProperty(button, property).isEnumType())
        read = read.toInt();
    QCOMPARE(read, value);
    QCOMPARE(hovered.announced, announced.isEmpty() ? QStringList() : QStringList{announced});
}

void ButtonQtInterfaceTest::unchangedValueDrawsNothingButIsAnnounced_data() {
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QString>("announced");
    // An empty key marks a property that announces no name. The single font attributes are such
    // properties, while Font as a whole announces FONT.
    const std::pair<const char *, const char *> rows[] = {
        {"BackColor", "BCOL"},
        {"BackOver", "BCOLO"},
        {"ForeColor", "FCOL"},
        {"ForeOver", "FCOLO"},
        {"MaskColor", "MCOL"},
        {"ButtonType", "BTYPE"},
        {"Enabled", "ENAB"},
        {"Font", "FONT"},
        {"FontBold", ""},
        {"FontItalic", ""},
        {"FontUnderline", ""},
        {"FontSize", ""},
        {"FontName", ""},
        {"ColorScheme", "COLTYPE"},
        {"ShowFocusRect", "FOCUSR"},
        {"SoftBevel", "SOFT"},
        {"PictureNormal", "PICN"},
        {"PictureOver", "PICO"},
        {"PicturePosition", "PICPOS"},
        {"UseMaskColor", "UMCOL"},
        {"UseGreyscale", "NGREY"},
        {"SpecialEffect", "FX"},
        {"CheckBoxBehaviour", "CHECK"},
        {"Value", "VALUE"},
    };
    for (const auto &[property, key] : rows)
        QTest::addRow("%s", property) << QByteArray(property) << QString::fromLatin1(key);
}

void ButtonQtInterfaceTest::unchangedValueDrawsNothingButIsAnnounced() {
    // Hovered, with pictures and as a check box: every setter here draws
    // when its value changes.
    QFETCH(QByteArray, property);
    QFETCH(QString, announced);
    HoveredButton hovered;
    Button &button = *hovered.button;
    QVERIFY(button.IsOver());
    // Read once the button is hovered, so the setter is all that happens between the two readings.
    // copy() makes a separate image that later drawing cannot alter.
    const int draws = button.drawCount();
    const QImage face = button.surface().copy();
    QVERIFY(button.setProperty(property.constData(), button.property(property.constData())));
    QCOMPARE(button.drawCount(), draws);
    QCOMPARE(button.surface(), face);
    QCOMPARE(hovered.announced, announced.isEmpty() ? QStringList() : QStringList{announced});
}

void ButtonQtInterfaceTest::designModeBackColorStillMovesBackOver() {
    // In design mode BackOver follows BackColor: an unchanged BackColor
    // with another BackOver is a change.
    HoveredButton hovered;
    Button &button = *hovered.button;
    button.setBackOver(0x00FF00);
    button.setAmbientUserMode(false);
    // Taken after the two calls above, which may draw themselves, so that the difference of one
    // belongs to setBackColor alone.
    const int draws = button.drawCount();
    button.setBackColor(button.BackColor());
    QCOMPARE(button.BackOver(), button.BackColor());
    QCOMPARE(button.drawCount(), draws + 1);
}

void ButtonQtInterfaceTest::unchangedEnabledStillReachesTheWidget() {
    // Disabled through the plain widget interface while the container was
    // disabled, the property never saw it; setting it enables the widget.
    HoveredButton hovered;
    Button &button = *hovered.button;
    // The order matters. With the container off, the button is already disabled by inheritance, so
    // QWidget::setEnabled(false) records an explicit disable without sending a change event. When
    // the container comes back, that explicit disable keeps the button off. The cast is needed
    // because Button has its own setEnabled, which hides the one of QWidget.
    hovered.container.setEnabled(false);
    static_cast<QWidget &>(button).setEnabled(false);
    hovered.container.setEnabled(true);
    QVERIFY(button.Enabled());
    QVERIFY(!button.isEnabled());
    // Enabled() is already true here, so a setter that returned early on an equal value would
    // leave the widget disabled.
    button.setEnabled(true);
    QVERIFY(button.isEnabled());
    QCOMPARE(hovered.announced, QStringList{u"ENAB"_s});
}

void ButtonQtInterfaceTest::enumPropertiesTakeNamesAndNumbers_data() {
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QByteArray>("enumName");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("savedKey");
    QTest::addRow("ButtonType") << "ButtonType"_ba
                                << "FaceStyle"_ba << u"Ellipse"_s << 13 << u"BTYPE"_s;
    QTest::addRow("ColorScheme") << "ColorScheme"_ba
                                 << "PaletteScheme"_ba << u"OwnColors"_s << 2 << u"COLTYPE"_s;
    QTest::addRow("PicturePosition") << "PicturePosition"_ba
                                     << "PicturePlace"_ba << u"Above"_s << 2 << u"PICPOS"_s;
}

void ButtonQtInterfaceTest::enumPropertiesTakeNamesAndNumbers() {
    QFETCH(QByteArray, property);
    QFETCH(QByteArray, enumName);
    QFETCH(QString, name);
    QFETCH(int, number);
    QFETCH(QString, savedKey);
    Button button;
    button.ReadProperties(PropertyBag());
    const QMetaProperty meta = metaProperty(button, property);
    QVERIFY(meta.isEnumType());
    QCOMPARE(QByteArray(meta.enumerator().name()), enumName);

    // The enumerator's name is passed as a string, and the meta-object system turns it into the
    // value. This works because the property has a registered enum type.
    QVERIFY(button.setProperty(property.constData(), name));
    QCOMPARE(button.property(property.constData()).toInt(), number);
    PropertyBag saved;
    button.WriteProperties(saved);
    // The bag must hold the number, not the enumerator's name, even though the property was set by
    // name.
    QCOMPARE(saved.ReadProperty(savedKey), QVariant(number));
    // 1 differs from the number in every row, so a setter that ignored the int would leave the old
    // value and fail the next check.
    QVERIFY(button.setProperty(property.constData(), 1));
    QCOMPARE(button.property(property.constData()).toInt(), 1);
}

void ButtonQtInterfaceTest::numbersOutsideTheEnumsAreKept() {
    Button button;
    button.ReadProperties(PropertyBag{{u"BTYPE"_s, 20}, {u"COLTYPE"_s, 9}, {u"PICPOS"_s, 7}});
    QCOMPARE(button.ButtonType(), 20);
    QCOMPARE(button.property("ButtonType").toInt(), 20);
    QCOMPARE(button.property("ColorScheme").toInt(), 9);
    QCOMPARE(button.property("PicturePosition").toInt(), 7);
    // A negative number goes through the typed setter, unlike the values above, which came from
    // the bag. It must reach faceStyle() and the saved bag as -3, neither clamped nor replaced by
    // a default.
    button.setButtonType(-3);
    QCOMPARE(static_cast<int>(button.faceStyle()), -3);
    PropertyBag saved;
    button.WriteProperties(saved);
    QCOMPARE(saved.ReadProperty(u"BTYPE"_s).toInt(), -3);
    QCOMPARE(saved.ReadProperty(u"COLTYPE"_s).toInt(), 9);
    QCOMPARE(saved.ReadProperty(u"PICPOS"_s).toInt(), 7);
}

void ButtonQtInterfaceTest::sizeHintHoldsCaptionAndPicture_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("position");
    QTest::addColumn<QSize>("picture");
    QTest::addRow("9 caption only") << 9 << 0 << QSize();
    QTest::addRow("2 caption only") << 2 << 0 << QSize();
    QTest::addRow("14 caption only") << 14 << 0 << QSize();
    QTest::addRow("9 picture left") << 9 << 0 << QSize(16, 24);
    QTest::addRow("7 picture right") << 7 << 1 << QSize(16, 12);
    QTest::addRow("1 picture above") << 1 << 2 << QSize(30, 12);
    QTest::addRow("3 picture below") << 3 << 3 << QSize(16, 12);
    QTest::addRow("9 picture behind") << 9 << 4 << QSize(70, 30);
}

void ButtonQtInterfaceTest::sizeHintHoldsCaptionAndPicture() {
    // At its size hint the caption lies inside the focus indication on one
    // line, and a picture beside, above or below it lies clear of it.
    QFETCH(int, type);
    QFETCH(int, position);
    QFETCH(QSize, picture);
    HintedButton hinted(type, u"&Convert"_s, position, picture);
    const Button &button = *hinted.button;
    const QRect text = button.TextRect();
    QVERIFY2(
        button.FocusRect().contains(text),
        qPrintable(
            u"%1,%2 %3x%4"_s.arg(text.x()).arg(text.y()).arg(text.width()).arg(text.height())));
    // A caption wrapped to two lines would be taller than the font's line height, so equality
    // shows that the hint is wide enough for one line.
    QCOMPARE(text.height(), QFontMetrics(button.font()).height());
    if (picture.isEmpty())
        return;
    const QRect placed(button.PicX(), button.PicY(), button.PicWidth(), button.PicHeight());
    QVERIFY(QRect(QPoint(0, 0), button.size()).contains(placed));
    // Position 4 puts the picture behind the caption, where overlapping is intended. It must still
    // fit inside the button, as checked above.
    if (position != 4)
        QVERIFY(!placed.intersects(text));
}

void ButtonQtInterfaceTest::sizeHintGrowsWithTheCaption() {
    Button button;
    button.ReadProperties(PropertyBag{{u"BTYPE"_s, 9}, {u"TX"_s, u"Go"_s}});
    const QSize shortHint = button.sizeHint();
    button.setCaption(u"Convert the media"_s);
    const QSize longHint = button.sizeHint();
    // The longer caption widens the hint but leaves the height alone, because the text stays on
    // one line instead of wrapping.
    QVERIFY(longHint.width() > shortHint.width());
    QCOMPARE(longHint.height(), shortHint.height());
    // The face-only style shows no caption.
    button.setButtonType(10);
    // Compared with the hint for "Go" although the caption is now the long one: the width must
    // drop below even the short hint, so the caption no longer counts.
    QVERIFY(button.sizeHint().width() < shortHint.width());
}

QTEST_MAIN(ButtonQtInterfaceTest)
#include "tst_button_qt_interface.moc"
