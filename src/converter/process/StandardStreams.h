#pragma once

// Standard input, output and error of this process.
class StandardStreams {
public:
    // Opens /dev/null on any of descriptors 0-2 that is closed. Without this
    // the next file or pipe opened would take that number, and text meant
    // for standard error would land inside it, in the output file at worst.
    // Call first, before anything opens a file.
    static void reopenClosed();
};
