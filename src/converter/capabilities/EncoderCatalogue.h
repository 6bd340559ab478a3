#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The list of encoders the FFmpeg at hand offers (`ffmpeg -encoders`).
//
// Asking FFmpeg costs a process start (about a tenth of a second), so the
// list is fetched at most once, and only when a question needs it. has()
// takes the encoders FFmpeg builds into itself (mpeg4, wmv2, aac, ...) as
// present without asking; encoders that wrap an outside library (libxvid,
// libx264, libmp3lame, libopencore_amrnb, ...) depend on how FFmpeg was built
// and are looked up. FfmpegCapabilities asks about the built-in ones one by
// one, as it needs their limits anyway.
class EncoderCatalogue {
public:
    // lister returns the text of `ffmpeg -encoders`.
    explicit EncoderCatalogue(std::function<QString()> lister);

    bool has(const QString &encoder);
    // Whether FFmpeg was asked and named any encoder at all.
    bool answered() const { return m_encoders && !m_encoders->isEmpty(); }
    // Whether FFmpeg, when it was asked, named this encoder.
    bool listed(const QString &encoder) const {
        return m_encoders && m_encoders->contains(encoder);
    }
    // Asks FFmpeg now, unless it was asked before.
    void fetch();

    static bool isBuiltIn(const QString &encoder);
    // The encoder names of an `ffmpeg -encoders` listing.
    static QSet<QString> parseListing(const QString &listing);

private:
    std::function<QString()> m_lister;
    std::optional<QSet<QString>> m_encoders;
};
