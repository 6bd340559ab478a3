#include "FileCopy.h"

#include <QFile>
#include <QSaveFile>

using namespace Qt::StringLiterals;

FileCopy::FileCopy(const QString &source, const QString &destination, QObject *parent)
    : FileConversion(parent), m_source(source), m_destination(destination) {}

void FileCopy::start() {
    if (const QString problem = copy(); !problem.isEmpty())
        Q_EMIT failed(problem);
    else
        Q_EMIT succeeded();
}

QString FileCopy::copy() const {
    QFile source(m_source);
    if (!source.open(QIODevice::ReadOnly))
        return u"Cannot read the file: "_s + source.errorString();
    QSaveFile target(m_destination);
    if (!target.open(QIODevice::WriteOnly))
        return u"Cannot copy to %1: %2"_s.arg(m_destination, target.errorString());
    constexpr qint64 chunk = 1 << 20;
    while (!source.atEnd()) {
        const QByteArray data = source.read(chunk);
        if (data.isEmpty() && source.error() != QFile::NoError) {
            target.cancelWriting();
            return u"Cannot read the file: "_s + source.errorString();
        }
        if (target.write(data) != data.size())
            break;
    }
    if (!target.commit())
        return u"Cannot copy to %1: %2"_s.arg(m_destination, target.errorString());
    return {};
}
