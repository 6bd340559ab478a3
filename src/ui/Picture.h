#pragma once

#include <QIcon>
#include <QLabel>

// A picture from the resources, shown at its own size and sharp at every
// device pixel ratio: it draws from the resource's twice-as-large version
// ("name@2x.ext") where the screen has more than one pixel per point, and
// picks again when the window moves to another screen.
class Picture : public QLabel {
    Q_OBJECT

public:
    Picture(const QString &resource, QWidget *parent = nullptr);

    // The picture's size in device-independent pixels.
    QSize pictureSize() const { return m_size; }

protected:
    bool event(QEvent *event) override;

private:
    void showAtCurrentRatio();

    QIcon m_versions;
    QSize m_size;
};

// The resource with its twice-as-large version ("banner.jpg" and
// "banner@2x.jpg") when there is one, each at the size it has.
QIcon pictureVersions(const QString &resource);
