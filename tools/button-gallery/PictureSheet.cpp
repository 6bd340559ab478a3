/*
 * Adds the picture rows to a sheet that the caller is painting. draw() walks a fixed table of
 * cells, writes a small label over each and has renderCell() produce the button image, which shows
 * the picture from samplePicture(). Each cell gets a fresh button in its own container, so no
 * state carries over from one to the next. The painter belongs to the caller and gets its font
 * back after each label.
 */
#include "PictureSheet.h"

#include "Button.h"
#include "ButtonEffects.h"
#include "PropertyBag.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>

#include <array>

using namespace Qt::StringLiterals;

QImage PictureSheet::samplePicture() {
    // The disc with its rim leaves a one-pixel border free. Antialiasing stays off, so the rim
    // does not blend into the grey and the background pixels keep exactly the colour that masking
    // looks for.
    QImage picture(14, 14, QImage::Format_RGB32);
    picture.fill(qRgb(192, 192, 192));
    QPainter painter(&picture);
    painter.setPen(QColor(0, 0, 96));
    painter.setBrush(QColor(40, 90, 220));
    painter.drawEllipse(1, 1, 11, 11);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 220, 0));
    painter.drawRect(5, 5, 4, 4);
    return picture;
}

// Works like GalleryRenderer::renderButton(), but disabling goes through the property bag and the
// surface is returned whole, without cutting out the window shape.
QImage PictureSheet::renderCell(const Cell &cell, int width, int height) {
    QWidget container;
    container.resize(width, height);
    auto *button = new Button(&container);
    PropertyBag bag{{u"BTYPE"_s, static_cast<int>(cell.type)},
                    {u"TX"_s, u"Go"_s},
                    {u"COLTYPE"_s, static_cast<int>(PaletteScheme::System)},
                    {u"PICN"_s, samplePicture()},
                    {u"PICPOS"_s, static_cast<int>(cell.position)},
                    {u"FX"_s, cell.effect},
                    {u"UMCOL"_s, cell.useMask},
                    {u"NGREY"_s, cell.greyscale},
                    {u"ENAB"_s, !cell.disabled}};
    button->ReadProperties(bag);
    button->setGeometry(0, 0, width, height);
    container.show();
    if (cell.hover) {
        const QPointF centre(width / 2, height / 2);
        QMouseEvent move(QEvent::MouseMove, centre, button->mapToGlobal(centre), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(button, &move);
    }
    // The container and its button are destroyed on return, so the caller gets an image of its
    // own.
    return button->surface().copy();
}

void PictureSheet::draw(QPainter &painter, int top, int labelWidth, int cellWidth, int cellHeight) {
    constexpr FaceStyle standard = FaceStyle::Standard;
    constexpr PicturePlace leftOfCaption = PicturePlace::Left;
    // Values after the position are effect, useMask, greyscale, hover and disabled, in the order
    // of Cell's members. "9 hover" thus reads: no effect, masked, not grey, hovered. A new row
    // also needs a name in rowNames and a larger `rows`, which the sheet's height is computed
    // from.
    const std::array<std::array<Cell, cells>, rows> table{{
        {{{u"left"_s, standard, leftOfCaption},
          {u"right"_s, standard, PicturePlace::Right},
          {u"above"_s, standard, PicturePlace::Above},
          {u"below"_s, standard, PicturePlace::Below},
          {u"behind"_s, standard, PicturePlace::Behind},
          {u"no mask"_s, standard, leftOfCaption, 0, false}}},
        {{{u"raised"_s, standard, leftOfCaption, ButtonEffects::Raised},
          {u"sunken"_s, standard, leftOfCaption, ButtonEffects::Sunken},
          {u"shadow"_s, standard, leftOfCaption, ButtonEffects::Shadow},
          {u"9 hover"_s, FaceStyle::FlatHover, leftOfCaption, 0, true, false, true},
          {u"grey"_s, standard, leftOfCaption, 0, true, true},
          {u"disabled"_s, FaceStyle::Classic, leftOfCaption, 0, true, false, false, true}}},
    }};
    const QStringList rowNames{u"Picture"_s, u"Effect"_s};
    const int labelHeight = 12;
    const int buttonWidth = cellWidth - 16;
    // With cells of 105 by 45 the button is 89 by 29: 12 pixels go to the label, 2 to the gap
    // under it and 2 to the space below the button.
    const int buttonHeight = cellHeight - labelHeight - 4;
    QFont small = painter.font();
    // Relies on a font sized in points, as main() sets; pointSizeF() is -1 for one sized in
    // pixels.
    small.setPointSizeF(small.pointSizeF() * 0.85);
    for (int row = 0; row < rows; ++row) {
        const int rowTop = top + row * cellHeight;
        painter.drawText(QRect(6, rowTop, labelWidth - 6, cellHeight),
                         Qt::AlignVCenter | Qt::AlignLeft, rowNames.at(row));
        for (int col = 0; col < cells; ++col) {
            const Cell &cell = table[std::size_t(row)][std::size_t(col)];
            const int left = labelWidth + col * cellWidth;
            const QFont normal = painter.font();
            painter.setFont(small);
            painter.drawText(QRect(left, rowTop, cellWidth, labelHeight), Qt::AlignCenter,
                             cell.label);
            // Without this the name of the next row would be drawn in the small font.
            painter.setFont(normal);
            painter.drawImage(left + (cellWidth - buttonWidth) / 2, rowTop + labelHeight + 2,
                              renderCell(cell, buttonWidth, buttonHeight));
        }
    }
}
