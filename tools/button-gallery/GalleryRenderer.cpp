/*
 * Draws real Button widgets and collects their surfaces as images. renderButton() loads the
 * pictures, hands the options over as a property bag, shows the button in a temporary container,
 * brings it into the wanted look with synthetic events, and cuts its shape out of the surface.
 * renderSheet() calls it for each type and look, places the results in a grid, and leaves the rows
 * below to PictureSheet. Properties and geometry are set before the container is shown, and events
 * are sent after that.
 */
#include "GalleryRenderer.h"

#include "PictureSheet.h"

#include "Button.h"
#include "PropertyBag.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace {

// An empty file name is a success that leaves picture null, and propertiesOf() then leaves the
// picture's key out.
bool loadPicture(const QString &file, QImage &picture, QString &error) {
    if (file.isEmpty())
        return true;
    picture = QImage(file);
    if (picture.isNull())
        error = u"Cannot read the picture \"%1\""_s.arg(file);
    return !picture.isNull();
}

void writeColor(PropertyBag &bag, const QString &key, const std::optional<quint32> &color) {
    // The bag gets the same 32 bits as a signed number, so 0x8000000F is stored as -2147483633.
    // Without a colour the key is not written at all.
    if (color)
        bag.WriteProperty(key, static_cast<qint32>(*color));
}

PropertyBag propertiesOf(const GalleryOptions &o, const QImage &picture,
                         const QImage &pictureOver) {
    PropertyBag bag{{u"BTYPE"_s, o.type},         {u"TX"_s, o.caption},
                    {u"COLTYPE"_s, o.scheme},     {u"SOFT"_s, o.softBevel},
                    {u"FX"_s, o.specialEffect},   {u"PICPOS"_s, o.picturePosition},
                    {u"UMCOL"_s, !o.noMaskColor}, {u"NGREY"_s, o.greyscale}};
    writeColor(bag, u"BCOL"_s, o.backColor);
    writeColor(bag, u"BCOLO"_s, o.backOver);
    writeColor(bag, u"FCOL"_s, o.foreColor);
    writeColor(bag, u"FCOLO"_s, o.foreOver);
    writeColor(bag, u"MCOL"_s, o.maskColor);
    if (!picture.isNull())
        bag.WriteProperty(u"PICN"_s, picture);
    if (!pictureOver.isNull())
        bag.WriteProperty(u"PICH"_s, pictureOver);
    return bag;
}

// `which` is the button that caused the event and `held` the buttons down during it, so a plain
// move passes none for both. The centre comes from integer division: (44, 16) for an 89 by 33
// button.
void sendMouse(Button &button, QEvent::Type type, Qt::MouseButton which, Qt::MouseButtons held) {
    const QPointF centre(button.width() / 2, button.height() / 2);
    QMouseEvent event(type, centre, button.mapToGlobal(centre), which, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&button, &event);
}

// sendEvent() delivers at once, so the button has handled each event before renderButton() reads
// its surface. No release follows a press, which keeps the button down for the picture. "up"
// matches no branch.
void applyLook(Button &button, const QString &look, bool focus) {
    if (focus) {
        // The event is sent directly because setFocus() depends on the window being active.
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(&button, &in);
    }
    if (look == u"hover"_s || look == u"down-hover"_s)
        sendMouse(button, QEvent::MouseMove, Qt::NoButton, Qt::NoButton);
    if (look == u"down-hover"_s)
        sendMouse(button, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    // The space key presses the button without any mouse event, which sets this look apart from
    // "down-hover".
    if (look == u"down"_s) {
        QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, u" "_s);
        QCoreApplication::sendEvent(&button, &space);
    }
    if (look == u"disabled"_s)
        button.setEnabled(false);
}

// The see-through style shows its container: stripes make that visible.
void showStripes(QWidget &container) {
    QPixmap tile(8, 8);
    tile.fill(QColor(0xE8, 0xF2, 0xFA));
    QPainter painter(&tile);
    painter.setPen(QColor(0x6C, 0xA8, 0xD8));
    // The diagonal runs from corner to corner, so repeated tiles join into unbroken stripes.
    painter.drawLine(0, 7, 7, 0);
    // The painter has to let go of the tile before the brush takes it.
    painter.end();
    QPalette palette = container.palette();
    palette.setBrush(QPalette::Window, QBrush(tile));
    container.setPalette(palette);
    container.setAutoFillBackground(true);
}

// Converting to ARGB32 gives each pixel an alpha value and makes the QRgb access below valid. The
// shape is tested at the image's own pixel coordinates, not in logical units; pixels outside it
// become 0, fully transparent.
QImage shapedSurface(const Button &button) {
    QImage image = button.surface().convertToFormat(QImage::Format_ARGB32);
    const QRegion shape = button.surfaceShape();
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (!shape.contains(QPoint(x, y)))
                line[x] = 0;
        }
    }
    return image;
}

} // namespace

QImage GalleryRenderer::renderButton(const GalleryOptions &o, QString &error) {
    QImage picture;
    QImage pictureOver;
    if (!loadPicture(o.picture, picture, error) || !loadPicture(o.pictureOver, pictureOver, error))
        return {};
    QWidget container;
    container.resize(o.width, o.height);
    if (faceStyleOf(o.type) == FaceStyle::SeeThrough)
        showStripes(container);
    // The container owns the button and deletes it when this function returns.
    auto *button = new Button(&container);
    button->ReadProperties(propertiesOf(o, picture, pictureOver));
    button->setAmbientDisplayAsDefault(o.defaultLook);
    button->setGeometry(0, 0, o.width, o.height);
    container.show();
    applyLook(*button, o.look, o.focus);
    QImage image = shapedSurface(*button);
    // Compares logical sizes, so a 178 by 66 image with pixel ratio 2 matches 89 by 33. An empty
    // surface fails the test.
    const bool drawn = image.deviceIndependentSize().toSize() == QSize(o.width, o.height);
    if (!drawn)
        error = u"The button did not draw"_s;
    return drawn ? image : QImage();
}

QImage GalleryRenderer::renderSheet() {
    const QStringList looks = GalleryOptions::looks() + QStringList{u"focus"_s};
    const int cellW = 105;
    const int cellH = 45;
    const int labelW = 70;
    const int headerH = 24;
    // With six columns and 14 + 2 rows this is 700 by 744 logical pixels.
    const QSize size(labelW + cellW * int(looks.size()),
                     headerH + cellH * (14 + PictureSheet::rows));
    const qreal ratio = qApp->devicePixelRatio();
    // The image is allocated in device pixels, 1400 by 1488 at ratio 2. With the ratio set before
    // the painter opens, the drawing code below can keep to logical coordinates.
    QImage sheet((QSizeF(size) * ratio).toSize(), QImage::Format_ARGB32);
    sheet.setDevicePixelRatio(ratio);
    sheet.fill(QColor(0xF4, 0xF4, 0xF4));
    QPainter painter(&sheet);
    painter.setFont(QApplication::font());
    for (int col = 0; col < looks.size(); ++col)
        painter.drawText(QRect(labelW + col * cellW, 0, cellW, headerH), Qt::AlignCenter,
                         looks.at(col));
    for (int type = 1; type <= 14; ++type) {
        const int top = headerH + (type - 1) * cellH;
        painter.drawText(QRect(6, top, labelW - 6, cellH), Qt::AlignVCenter | Qt::AlignLeft,
                         u"Type %1"_s.arg(type));
        for (int col = 0; col < looks.size(); ++col) {
            GalleryOptions o;
            o.type = type;
            o.caption = u"&Convert"_s;
            // Focus is not a look of its own: that column shows the "up" look with focus given.
            o.focus = looks.at(col) == u"focus"_s;
            o.look = o.focus ? u"up"_s : looks.at(col);
            QString error;
            const QImage cell = renderButton(o, error);
            // Centres the button in its cell: (105 - 89) / 2 = 8 from the left and (45 - 33) / 2 =
            // 6 from the top.
            painter.drawImage(labelW + col * cellW + (cellW - o.width) / 2,
                              top + (cellH - o.height) / 2, cell);
        }
    }
    PictureSheet::draw(painter, headerH + cellH * 14, labelW, cellW, cellH);
    return sheet;
}
