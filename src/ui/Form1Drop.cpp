/*
 * Takes files and folders dragged onto the window and hands them to the same setters the Browse
 * buttons use. MediaDrop::classify judges the data at each stage. Entering asks whether it could
 * land anywhere, moving asks about the current spot, and dropping acts on the kind found. While a
 * conversion runs, every stage refuses.
 */
#include "Form1.h"

#include "MediaDrop.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QLineEdit>

// The box sits inside a group frame, so its own geometry is relative to that frame; mapTo brings
// it into the window coordinates of drag events.
bool Form1::isOverOutputFolderBox(const QPoint &windowPos) const {
    const QRect box(m_outputFolderBox->mapTo(this, QPoint(0, 0)), m_outputFolderBox->size());
    return box.contains(windowPos);
}

bool Form1::acceptsDrop(const QMimeData *mime, const QPoint &windowPos) const {
    if (m_converting)
        return false;
    return MediaDrop::classify(mime, isOverOutputFolderBox(windowPos)).isAccepted();
}

void Form1::dragEnterEvent(QDragEnterEvent *event) {
    // Entering anywhere is allowed when the data could be dropped somewhere,
    // so that a folder dragged in over the banner can still reach the box.
    const bool droppableSomewhere =
        !m_converting && (MediaDrop::classify(event->mimeData(), true).isAccepted());
    if (droppableSomewhere)
        event->acceptProposedAction();
    else
        event->ignore();
}

void Form1::dragMoveEvent(QDragMoveEvent *event) {
    if (acceptsDrop(event->mimeData(), event->position().toPoint()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void Form1::dropEvent(QDropEvent *event) {
    if (m_converting) {
        event->ignore();
        return;
    }
    const MediaDrop drop =
        MediaDrop::classify(event->mimeData(), isOverOutputFolderBox(event->position().toPoint()));
    switch (drop.kind()) {
    case MediaDrop::Kind::InputFiles:
        setInputFiles(drop.paths());
        break;
    case MediaDrop::Kind::OutputFolder:
        // An OutputFolder drop is built with exactly one path, so the list is not empty here.
        setOutputFolder(drop.paths().constFirst());
        break;
    case MediaDrop::Kind::Refused:
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}
