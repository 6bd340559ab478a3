#pragma once

#include "plan/ContractCommandLine.h"

#include <QByteArray>

// The input as the converter and FFmpeg read it: mostly by its name, put so
// that FFmpeg cannot take it for a URL or an option. When the caller handed
// the file over open (ConverterContract::inputDescriptorOption), through that
// descriptor instead, as /proc/self/fd/N, both in this process and in FFmpeg,
// which keeps the descriptor: no path that may have changed since the caller
// found the file is read.
class InputSource {
public:
    // `given`: the input as the command line names it.
    static InputSource of(const ContractCommandLine &line, const QByteArray &given);

    // Why the descriptor given cannot be read; empty when it can, or when
    // none was given.
    QByteArray error() const { return m_error; }
    // As the command line named it, for messages and for what kind of file
    // its name says it is.
    const QByteArray &given() const { return m_given; }
    // What FFmpeg and the libraries open.
    const QByteArray &name() const { return m_name; }
    // The open input, which FFmpeg must keep; -1 when it is read by name.
    int descriptor() const { return m_descriptor; }
    bool isOpen() const { return m_descriptor >= 0; }

private:
    static QByteArray ffmpegName(const QByteArray &input);

    QByteArray m_given;
    QByteArray m_name;
    int m_descriptor = -1;
    QByteArray m_error;
};
