#pragma once
// The byte stream between the engine and a debugger front end (an editor that speaks the Debug
// Adapter Protocol): either the process's own standard input and output, or one client at a
// time on a TCP port of the loopback address. A client that connects while another is served,
// or whose socket belongs to another user of the machine, is refused: taken and closed at once.
//
// One thread reads (Read), any thread writes (Write, serialised here), and Interrupt from any
// thread ends a waiting Read or ReadCapturedOutput for the end of the process.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <span>

namespace os {

class DebugLine {
public:
    DebugLine() = default;
    DebugLine(const DebugLine&) = delete;
    DebugLine& operator=(const DebugLine&) = delete;
    ~DebugLine();

    // Standard input and output carry the stream. The process's standard output (descriptor 1)
    // moves onto a pipe whose bytes ReadCapturedOutput hands out, so nothing the engine prints
    // can break the stream, and a front end that goes away no longer kills the process with
    // SIGPIPE. 0 or the errno.
    int OpenStandardStreams();
    // Listens on 127.0.0.1:`port`; 0 takes a free port (Port() tells which). 0 or the errno.
    int ListenLoopback(uint16_t port);
    uint16_t Port() const { return mPort; }

    // Waits for bytes from the client, on a port first for a client (`connected` is then set):
    // the count read; 0 when the client has gone (on a port the next call waits for another);
    // -1 after Interrupt, when standard input has ended, or when the line itself failed.
    int64_t Read(std::span<uint8_t> out, bool& connected);
    // All of `bytes` to the client; false when there is none or it has gone.
    bool Write(std::span<const uint8_t> bytes);
    // Ends the client's connection: on a port the reading side sees the end and listens again;
    // on standard streams the stream is finished and Read answers -1.
    void DropClient();
    void Interrupt();

    // What the engine wrote to its standard output (standard streams only): the count, 0 once
    // FinishCapturedOutput closed it and everything was read, -1 after Interrupt or without a
    // capture.
    int64_t ReadCapturedOutput(std::span<uint8_t> out);
    // Flushes the C library's standard output and closes descriptor 1, so the capture ends.
    void FinishCapturedOutput();

private:
    bool Readable(int fd, bool& wake, bool& listener);
    int AcceptSameUser();
    void CloseClient();

    std::mutex mWriteLock;  // the client's descriptors against a write in progress
    int mListen = -1;
    int mClientIn = -1;
    int mClientOut = -1;
    bool mStandardStreams = false;
    std::atomic<bool> mDropped{false};
    std::atomic<bool> mInterrupted{false};
    int mCaptured = -1;
    int mWake[2] = {-1, -1};
    uint16_t mPort = 0;
};

}  // namespace os
