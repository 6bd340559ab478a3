#include "ConversionBatch.h"

#include "FileCopy.h"
#include "FolderCreation.h"
#include "FreeOutputName.h"
#include "OutputCollision.h"
#include "RefusedConversion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

ConversionBatch::ConversionBatch(const BatchRequest &request, ConversionFactory factory,
                                 QObject *parent)
    : QObject(parent), m_request(request), m_factory(std::move(factory)) {
    m_request.parallel = std::max(1, m_request.parallel);
    for (const QString &input : m_request.inputs) {
        BatchFile file;
        file.input = input;
        file.copy = m_request.copies.contains(input);
        // A library's file that is not read has no output.
        const LibraryFile found = m_request.libraryFiles.value(input);
        if (!found.skipReason.isEmpty()) {
            file.state = BatchFile::State::Skipped;
            file.reason = found.skipReason;
        } else if (found.refusal.isEmpty()) {
            file.destination = m_request.destinationOf(input);
        }
        m_files.append(file);
    }
    m_conversions = QList<FileConversion *>(m_files.size(), nullptr);
    takeExistingOutputs();
    m_refusal = findRefusal();
}

// An output that exists is skipped, or gets a free name that no other file
// of the batch takes either; replacing it needs nothing here.
// Only a look at the file system for each file, so that a run over a
// finished library costs next to nothing.
void ConversionBatch::takeExistingOutputs() {
    if (m_request.existing == ExistingOutput::Replace)
        return;
    QSet<QString> taken;
    if (m_request.existing == ExistingOutput::KeepBoth) {
        for (const BatchFile &file : std::as_const(m_files))
            taken.insert(QDir::cleanPath(file.destination));
    }
    for (BatchFile &file : m_files) {
        const QFileInfo output(file.destination);
        if (file.destination.isEmpty() || !(output.exists() || output.isSymLink()))
            continue;
        if (m_request.existing == ExistingOutput::Skip) {
            file.state = BatchFile::State::Skipped;
            continue;
        }
        file.destination = freeOutputName(file.destination, taken);
        taken.insert(QDir::cleanPath(file.destination));
    }
}

ConversionChoices ConversionBatch::choicesOf(int index) const {
    const BatchFile &file = m_files.at(index);
    ConversionChoices choices = m_request.choicesFor(file.input);
    if (file.destination != destinationFor(choices))
        choices.outputName = QFileInfo(file.destination).fileName();
    return choices;
}

ConversionBatch::~ConversionBatch() {
    // Their ends must not reach a batch that is half gone.
    for (FileConversion *conversion : std::as_const(m_conversions)) {
        if (conversion) {
            conversion->disconnect(this);
            delete conversion;
        }
    }
}

// Once, as it looks at every input and output on disk.
std::optional<BatchRefusal> ConversionBatch::findRefusal() const {
    if (m_files.isEmpty())
        return std::nullopt;
    if (const auto refused = requestRefusal(m_request.choicesFor(m_files.first().input)))
        return BatchRefusal{refused->title, refused->text};
    QStringList inputs;
    QStringList outputs;
    for (const BatchFile &file : m_files) {
        if (file.destination.isEmpty())
            continue;
        inputs.append(file.input);
        outputs.append(file.destination);
    }
    const QList<OutputCollision> collisions = findOutputCollisions(inputs, outputs);
    if (collisions.isEmpty())
        return std::nullopt;
    QStringList lines;
    for (const OutputCollision &collision : collisions)
        lines.append(collision.text());
    return BatchRefusal{u"Output Files Collide"_s, lines.join(u'\n')};
}

bool ConversionBatch::start() {
    if (m_started || m_refusal)
        return false;
    m_started = true;
    m_clock.start();
    m_progress.reset(count());
    announceSkipped();
    fillSlots();
    return true;
}

// The files found skipped when the batch was made are told, and left out
// of the batch's progress.
void ConversionBatch::announceSkipped() {
    for (int index = 0; index < count(); ++index) {
        if (m_files.at(index).state != BatchFile::State::Skipped)
            continue;
        m_progress.leaveOut(index);
        Q_EMIT fileSkipped(index);
    }
}

void ConversionBatch::stop() {
    if (m_finished || m_stopping)
        return;
    m_stopping = true;
    // A conversion may end inside its cancel(), which empties its slot.
    for (int index = 0; index < count(); ++index) {
        if (FileConversion *conversion = m_conversions.at(index))
            conversion->cancel();
    }
    // When nothing is running, no onEnded() will come to finish the batch. Files not yet launched
    // keep the state Waiting.
    if (m_started)
        finishWhenDone();
}

// Starts conversions while slots are free. A conversion that ends while it
// starts calls this again; that inner call leaves the work to the loop here,
// so that a long run of failing files never deepens the stack.
void ConversionBatch::fillSlots() {
    if (m_filling)
        return;
    m_filling = true;
    while (!m_stopping && m_running < m_request.parallel && m_next < count()) {
        const int index = m_next++;
        if (m_files.at(index).state == BatchFile::State::Waiting)
            launch(index);
    }
    m_filling = false;
    finishWhenDone();
}

// A library's file is opened here, through the folder the search held
// open; the conversion reads that open file, not its path. Its folder in the
// output tree is made and opened from the output folder one name at a time,
// never through a link (createFolderBelow), so that a folder replaced by a
// link is refused for the file, in words naming it. A copy is written into
// the folder so opened; a conversion's converter opens the folder the same
// way again (ConversionChoices::outputTree), as it may be swapped for a link
// between now and then.
std::unique_ptr<FileConversion> ConversionBatch::conversionFor(int index, OwnedDescriptor &input) {
    const BatchFile &file = m_files.at(index);
    const LibraryFile found = m_request.libraryFiles.value(file.input);
    if (!found.refusal.isEmpty())
        return std::make_unique<RefusedConversion>(found.refusal);
    if (found.source.isSet()) {
        QString problem;
        input = found.source.open(problem);
        if (input.get() < 0)
            return std::make_unique<RefusedConversion>(problem);
    }
    const QString below = m_request.inputFolders.value(file.input);
    if (!file.copy && below.isEmpty())
        return m_factory(choicesWith(index, input));
    FolderWalk walk = createFolderBelow(m_request.outputFolder, below);
    if (!walk.folder)
        return std::make_unique<RefusedConversion>(QFile::decodeName(walk.problem));
    if (file.copy)
        return std::make_unique<FileCopy>(file.input, input.get(), std::move(walk.folder),
                                          file.destination);
    return m_factory(choicesWith(index, input));
}

ConversionChoices ConversionBatch::choicesWith(int index, const OwnedDescriptor &input) const {
    ConversionChoices choices = choicesOf(index);
    choices.inputDescriptor = input.get();
    return choices;
}

void ConversionBatch::launch(int index) {
    // Open only while the conversion starts: a converter has its own copy
    // of it from then on, and a copy is done by then.
    OwnedDescriptor input;
    FileConversion *conversion = conversionFor(index, input).release();
    conversion->setParent(this);
    m_conversions[index] = conversion;
    connect(conversion, &FileConversion::converting, this, [this, index] { onConverting(index); });
    connect(
        conversion, &FileConversion::progressed, this,
        [this, index](int percent, int secondsLeft) { onProgressed(index, percent, secondsLeft); });
    connect(conversion, &FileConversion::noticed, this,
            [this, index](const QString &text) { onNoticed(index, text); });
    connect(conversion, &FileConversion::succeeded, this,
            [this, index] { onEnded(index, true, {}); });
    connect(conversion, &FileConversion::failed, this,
            [this, index](const QString &reason) { onEnded(index, false, reason); });

    BatchFile &file = m_files[index];
    file.state = BatchFile::State::Running;
    file.startedNs = m_clock.nsecsElapsed();
    ++m_running;
    Q_EMIT fileStarted(index);
    m_starting = index;
    conversion->start();
    m_starting = -1;
}

void ConversionBatch::onConverting(int index) {
    Q_EMIT fileConverting(index);
}

void ConversionBatch::onProgressed(int index, int percent, int secondsLeft) {
    m_files[index].percent = percent;
    Q_EMIT fileProgress(index, percent, secondsLeft);
    if (m_progress.fileProgressed(index, percent, secondsLeft, elapsedMs()))
        Q_EMIT progress(m_progress.percent(), m_progress.secondsLeft());
}

void ConversionBatch::onNoticed(int index, const QString &text) {
    m_files[index].notices.append(text);
    Q_EMIT fileNotice(index, text);
}

void ConversionBatch::onEnded(int index, bool converted, const QString &reason) {
    FileConversion *conversion = std::exchange(m_conversions[index], nullptr);
    if (!conversion)
        return;
    // It may still be inside the call that raised its end.
    conversion->disconnect(this);
    conversion->deleteLater();

    BatchFile &file = m_files[index];
    file.endedNs = m_clock.nsecsElapsed();
    file.reason = reason;
    file.refused = !converted && index == m_starting && !m_stopping;
    file.state = converted    ? BatchFile::State::Succeeded
                 : m_stopping ? BatchFile::State::Cancelled
                              : BatchFile::State::Failed;
    --m_running;
    if (converted)
        Q_EMIT fileSucceeded(index);
    else
        Q_EMIT fileFailed(index, reason);
    if (m_progress.fileEnded(index, elapsedMs()))
        Q_EMIT progress(m_progress.percent(), m_progress.secondsLeft());
    fillSlots();
}

void ConversionBatch::finishWhenDone() {
    // While fillSlots() is looping, the count can touch zero between two launches, so finishing is
    // left to the check after its loop. m_finished is set before the signal, so a handler calling
    // stop() returns at once.
    if (m_finished || m_filling || m_running > 0 || (!m_stopping && m_next < count()))
        return;
    m_finished = true;
    Q_EMIT finished();
}

int ConversionBatch::countIn(BatchFile::State state) const {
    return int(std::count_if(m_files.cbegin(), m_files.cend(),
                             [state](const BatchFile &file) { return file.state == state; }));
}
