#pragma once
// The framing of the Debug Adapter Protocol: each message is a header of "Name: value" lines
// ended by an empty line ("\r\n" each), of which only Content-Length counts, and a body of that
// many bytes (JSON). Both parts are bounded, so a front end that sends garbage or a huge
// length costs at most one buffer of that size before the stream is given up.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

inline constexpr size_t kMaxHeaderBytes = 1024;
inline constexpr size_t kMaxMessageBytes = 1u << 20;

class MessageFramer {
public:
    enum class Result { Message, NeedMore, Broken };

    void Feed(std::span<const uint8_t> bytes);
    // The next whole message's body. Broken: the stream cannot be read on (`error` says why);
    // it stays broken until Reset.
    Result Next(std::string& body, std::string& error);
    void Reset();

private:
    bool ParseHeader(size_t headerEnd, std::string& error);

    std::string mBuffer;
    size_t mBodyLength = 0;
    bool mInBody = false;
    bool mBroken = false;
};
