/*
 * Checks how a byte stream is cut into messages that each follow a Content-Length header. The
 * helper feeds pieces to one framer and drains it after each piece, gathering bodies until more
 * bytes are needed or the stream is broken. The tests vary where the pieces are split and which
 * headers they carry.
 */
#include "debugger/message_framing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Outcome {
    std::vector<std::string> mBodies;
    bool mBroken = false;
    std::string mError;
};

// Feeds the pieces one after another, taking every whole message after each.
Outcome Frame(const std::vector<std::string>& pieces) {
    MessageFramer framer;
    Outcome outcome;
    for (const std::string& piece : pieces) {
        framer.Feed(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(piece.data()), piece.size()));
        // One piece may complete several messages or none, so Next is called until it asks for
        // more.
        for (;;) {
            std::string body;
            MessageFramer::Result result = framer.Next(body, outcome.mError);
            if (result == MessageFramer::Result::NeedMore) break;
            if (result == MessageFramer::Result::Broken) {
                outcome.mBroken = true;
                // A broken stream ends the run: later pieces are not fed, and the bodies taken so
                // far are kept.
                return outcome;
            }
            outcome.mBodies.push_back(body);
        }
    }
    return outcome;
}

}  // namespace

TEST(MessageFraming, WholeMessagesComeOutHoweverTheBytesArrive) {
    const std::string two = "Content-Length: 2\r\n\r\n{}Content-Length: 7\r\n\r\n[1,2,3]";
    EXPECT_EQ(Frame({two}).mBodies, (std::vector<std::string>{"{}", "[1,2,3]"}));
    std::vector<std::string> bytes;
    // One byte per piece puts a split at every possible place, including inside the header name
    // and between \r and \n.
    for (char c : two) bytes.emplace_back(1, c);
    EXPECT_EQ(Frame(bytes).mBodies, (std::vector<std::string>{"{}", "[1,2,3]"}));
    // Other headers are passed over; the name is matched without regard to case.
    EXPECT_EQ(Frame({"Content-Type: x\r\ncontent-length:  3 \r\n\r\nabc"}).mBodies, (std::vector<std::string>{"abc"}));
    // An empty body is still a message, so the result is one empty string and not an empty list.
    EXPECT_EQ(Frame({"Content-Length: 0\r\n\r\n"}).mBodies, (std::vector<std::string>{""}));
    // Half a body waits.
    Outcome half = Frame({"Content-Length: 10\r\n\r\n12345"});
    EXPECT_TRUE(half.mBodies.empty());
    EXPECT_FALSE(half.mBroken);
}

TEST(MessageFraming, AStreamThatCannotBeReadOnIsBroken) {
    // 1048577 is one byte over the limit. The long row of nines does not fit in 64 bits and is
    // reported as no number. The 2000 bytes without a line end must fail at once instead of
    // waiting for the rest of a header.
    const std::pair<std::string, const char*> cases[] = {
        {"Content-Type: x\r\n\r\n{}", "without Content-Length"},
        {"Content-Length: ten\r\n\r\n", "not a number"},
        {"Content-Length: -1\r\n\r\n", "not a number"},
        {"Content-Length: 1048577\r\n\r\n", "larger than the limit"},
        {"Content-Length: 99999999999999999999999\r\n\r\n", "not a number"},
        {"Content-Length: 2\r\nContent-Length: 3\r\n\r\nab", "two different"},
        {"garbage\r\n\r\n", "without a colon"},
        {std::string(2000, 'x'), "header longer"},
        {"X: " + std::string(1100, 'y') + "\r\n\r\n", "header longer"},
    };
    for (const auto& [bytes, reason] : cases) {
        Outcome outcome = Frame({bytes});
        EXPECT_TRUE(outcome.mBroken) << bytes.substr(0, 40);
        EXPECT_NE(outcome.mError.find(reason), std::string::npos) << outcome.mError;
    }
    // The largest message passes.
    Outcome largest = Frame({"Content-Length: 1048576\r\n\r\n" + std::string(kMaxMessageBytes, 'z')});
    // The lengths written out in this test, 1048576 and 1048577, have to follow kMaxMessageBytes
    // if it changes.
    ASSERT_EQ(largest.mBodies.size(), 1u);
    EXPECT_EQ(largest.mBodies[0].size(), kMaxMessageBytes);
}
