#pragma once

#include <csignal>

// The signals that stop a conversion (SIGTERM, SIGINT, SIGHUP), plus
// SIGCHLD, blocked for the whole process and read from a signalfd.
//
// The converter waits for its child synchronously and must not link the
// engine, whose ShutdownSignals feed a Qt event loop through a self-pipe.
// Here the signals are never delivered to a handler: they stay pending until
// the waiting code polls the descriptor, so everything they trigger (killing
// FFmpeg, removing the temporary file) runs as ordinary code.
class BlockedStopSignals {
public:
    // Blocks the signals and opens the descriptor; call before anything else
    // that could take time, once the standard descriptors are open.
    static void block();
    // Becomes readable when one of the signals arrives.
    static int descriptor();
    // Takes the signals that have arrived; returns the first stop signal
    // received so far, now or earlier, or 0.
    static int stopSignal();
    static bool isStop(int signal);
};
