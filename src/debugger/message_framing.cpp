/*
 * Cuts a byte stream into message bodies. Feed appends whatever arrived to mBuffer, and Next takes
 * one message from its front, reading the header through ParseHeader and then waiting for the
 * announced number of bytes. The caller repeats Next until it answers NeedMore, then feeds again.
 * After a framing error the object refuses further work until Reset.
 */
#include "debugger/message_framing.h"

#include <charconv>
#include <string_view>

namespace {

constexpr std::string_view kHeaderEnd = "\r\n\r\n";

// Folds ASCII letters by hand, so the result does not depend on the locale.
bool SameWordNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

}  // namespace

void MessageFramer::Feed(std::span<const uint8_t> bytes) {
    if (mBroken) return;
    mBuffer.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

void MessageFramer::Reset() {
    mBuffer.clear();
    mBodyLength = 0;
    mInBody = false;
    mBroken = false;
}

bool MessageFramer::ParseHeader(size_t headerEnd, std::string& error) {
    std::string_view header(mBuffer.data(), headerEnd);
    bool haveLength = false;
    while (!header.empty()) {
        size_t lineEnd = header.find("\r\n");
        std::string_view line = header.substr(0, lineEnd);
        // The last line has no "\r\n" of its own, because the header was cut before the blank
        // line; it takes what remains.
        header.remove_prefix(lineEnd == std::string_view::npos ? header.size() : lineEnd + 2);
        size_t colon = line.find(':');
        if (colon == std::string_view::npos) {
            error = "a header line without a colon";
            return false;
        }
        if (!SameWordNoCase(Trim(line.substr(0, colon)), "Content-Length")) continue;
        std::string_view value = Trim(line.substr(colon + 1));
        uint64_t length = 0;
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), length);
        // The whole value must be digits: "12x" stops short of the end, "-5" does not parse as
        // unsigned, and a number beyond 64 bits sets ec.
        if (value.empty() || ec != std::errc() || end != value.data() + value.size()) {
            error = "Content-Length is not a number";
            return false;
        }
        if (length > kMaxMessageBytes) {
            error = "a message of " + std::string(value) + " bytes is larger than the limit of " +
                    std::to_string(kMaxMessageBytes);
            return false;
        }
        // A repeated header with the same length is accepted.
        if (haveLength && length != mBodyLength) {
            error = "two different Content-Length headers";
            return false;
        }
        haveLength = true;
        mBodyLength = static_cast<size_t>(length);
    }
    if (!haveLength) {
        error = "a message without Content-Length";
        return false;
    }
    return true;
}

MessageFramer::Result MessageFramer::Next(std::string& body, std::string& error) {
    if (mBroken) {
        error = "the stream is broken";
        return Result::Broken;
    }
    if (!mInBody) {
        size_t end = mBuffer.find(kHeaderEnd);
        if (end == std::string::npos) {
            // A header of the full 1024 bytes may still lack part of its 4-byte end, so up to 1028
            // bytes are kept waiting.
            if (mBuffer.size() > kMaxHeaderBytes + kHeaderEnd.size()) {
                error = "a header longer than " + std::to_string(kMaxHeaderBytes) + " bytes";
                mBroken = true;
                return Result::Broken;
            }
            return Result::NeedMore;
        }
        if (end > kMaxHeaderBytes) {
            error = "a header longer than " + std::to_string(kMaxHeaderBytes) + " bytes";
            mBroken = true;
            return Result::Broken;
        }
        if (!ParseHeader(end, error)) {
            mBroken = true;
            return Result::Broken;
        }
        mBuffer.erase(0, end + kHeaderEnd.size());
        // Remembered between calls, so a body that arrives in pieces does not have its header
        // parsed again.
        mInBody = true;
    }
    // With "Content-Length: 2\r\n\r\n{}Con" the header ends at 17, 21 bytes are erased, "{}"
    // becomes the body and "Con" stays for the next message. A length of 0 yields an empty body.
    if (mBuffer.size() < mBodyLength) return Result::NeedMore;
    body.assign(mBuffer, 0, mBodyLength);
    mBuffer.erase(0, mBodyLength);
    mInBody = false;
    return Result::Message;
}
