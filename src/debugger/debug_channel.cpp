/*
 * Carries framed messages between the debugger's client and the engine's thread. ReaderBody turns
 * bytes into items and pushes them on the queue, from which TakeChannelItem hands them out in
 * order of arrival; SendMessage numbers, frames and writes outgoing messages under a lock of its
 * own. On standard streams OutputBody also sends captured output through SendMessage. The threads
 * reach their state through g_Channel, so it is set before they start and released after they have
 * been joined.
 */
#include "debugger/debug_channel.h"

#include <array>
#include <cstring>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "debugger/message_framing.h"
#include "platform/os/debug_line.h"

namespace {

// The channel's shared state: the line, the queue the reader fills, the sequence numbers.
struct Channel {
    os::DebugLine mLine;
    std::mutex mQueueLock;
    std::condition_variable mQueueChanged;
    std::deque<ChannelItem> mQueue;
    // Follows whether mQueue holds items and is changed under mQueueLock. Read without the lock it
    // is a hint, and TakeChannelItem looks at the queue itself.
    std::atomic<bool> mHasItems{false};
    // Guards mNextSeq and the writing of frames. It is not held together with mQueueLock in this
    // code, so the two need no order.
    std::mutex mSendLock;
    int64_t mNextSeq = 1;
    std::atomic<bool> mClientConnected{false};
    bool mOutputDone = false;  // under mQueueLock
    std::thread mReader;
    std::thread mOutput;
};

std::unique_ptr<Channel> g_Channel;

void Push(ChannelItem item) {
    Channel& channel = *g_Channel;
    {
        std::lock_guard lock(channel.mQueueLock);
        channel.mQueue.push_back(std::move(item));
        channel.mHasItems.store(true, std::memory_order_relaxed);
    }
    // Two kinds of waiter share this condition, one for items and one for mOutputDone, so waking a
    // single thread could wake the wrong one.
    channel.mQueueChanged.notify_all();
}

void ReaderBody() {
    Channel& channel = *g_Channel;
    MessageFramer framer;
    std::array<uint8_t, 65536> buffer;
    for (;;) {
        bool connected = false;
        int64_t n = channel.mLine.Read(buffer, connected);
        if (connected) {
            // Half a message left by the previous client must not run into the first bytes of the
            // new one. Numbering restarts too, and the Connected item is queued ahead of the
            // client's messages.
            framer.Reset();
            {
                std::lock_guard lock(channel.mSendLock);
                channel.mNextSeq = 1;
            }
            channel.mClientConnected = true;
            Push({ChannelItem::Kind::Connected, {}});
        }
        if (n < 0) {
            channel.mClientConnected = false;
            Push({ChannelItem::Kind::Finished, {}});
            return;
        }
        // The client has left but the line is still open, so the loop goes back to Read.
        if (n == 0) {
            channel.mClientConnected = false;
            Push({ChannelItem::Kind::Gone, {}});
            continue;
        }
        framer.Feed(std::span<const uint8_t>(buffer.data(), static_cast<size_t>(n)));
        // One read may hold several messages or part of one, so the framer is drained until it
        // needs more.
        for (;;) {
            std::string body, error;
            MessageFramer::Result result = framer.Next(body, error);
            if (result == MessageFramer::Result::NeedMore) break;
            if (result == MessageFramer::Result::Message) {
                Push({ChannelItem::Kind::Message, std::move(body)});
                continue;
            }
            // Past a broken frame nothing can be read in step again: the client is let go.
            channel.mClientConnected = false;
            channel.mLine.DropClient();
            Push({ChannelItem::Kind::Gone, std::move(error)});
            break;
        }
    }
}

// What the engine prints while the protocol owns standard output goes out as output events.
void OutputBody() {
    Channel& channel = *g_Channel;
    std::array<uint8_t, 4096> buffer;
    for (;;) {
        int64_t n = channel.mLine.ReadCapturedOutput(buffer);
        if (n <= 0) {
            // The flag is set under the lock so that FinishChannelOutput cannot miss it between
            // its test and its sleep.
            std::lock_guard lock(channel.mQueueLock);
            channel.mOutputDone = true;
            channel.mQueueChanged.notify_all();
            return;
        }
        // Without a client the text is dropped, but reading goes on so that the capture keeps
        // being emptied.
        if (!channel.mClientConnected) continue;
        std::string text(reinterpret_cast<const char*>(buffer.data()), static_cast<size_t>(n));
        SendMessage(Event("output", {{"category", "stdout"}, {"output", std::move(text)}}));
    }
}

}  // namespace

bool OpenChannel(bool standardStreams, int32_t port, std::string& error) {
    g_Channel = std::make_unique<Channel>();
    int result = standardStreams ? g_Channel->mLine.OpenStandardStreams()
                                 : g_Channel->mLine.ListenLoopback(static_cast<uint16_t>(port));
    if (result != 0) {
        error = std::string(standardStreams ? "cannot take over standard input and output: "
                                            : "cannot listen on 127.0.0.1:" + std::to_string(port) + ": ") +
                std::strerror(result);
        g_Channel.reset();
        return false;
    }
    // On standard streams the client counts as present from the start. This is set before the
    // threads run, or OutputBody could drop the first output.
    g_Channel->mClientConnected = standardStreams;
    g_Channel->mReader = std::thread(ReaderBody);
    if (standardStreams) g_Channel->mOutput = std::thread(OutputBody);
    return true;
}

uint16_t ChannelPort() { return g_Channel ? g_Channel->mLine.Port() : 0; }

void FinishChannelOutput(uint32_t waitMs) {
    // The output thread exists only on standard streams; on a port there is nothing to wait for.
    if (!g_Channel || !g_Channel->mOutput.joinable()) return;
    Channel& channel = *g_Channel;
    channel.mLine.FinishCapturedOutput();
    std::unique_lock lock(channel.mQueueLock);
    channel.mQueueChanged.wait_for(lock, std::chrono::milliseconds(waitMs), [&] { return channel.mOutputDone; });
}

// Both reads are ended before the joins, since the threads may be blocked in them. The channel
// goes last because the thread bodies still refer to it.
void CloseChannel() {
    if (!g_Channel) return;
    g_Channel->mLine.FinishCapturedOutput();
    g_Channel->mLine.Interrupt();
    if (g_Channel->mOutput.joinable()) g_Channel->mOutput.join();
    if (g_Channel->mReader.joinable()) g_Channel->mReader.join();
    g_Channel.reset();
}

bool ChannelHasItems() { return g_Channel && g_Channel->mHasItems.load(std::memory_order_relaxed); }

bool TakeChannelItem(ChannelItem& out, uint32_t waitMs) {
    if (!g_Channel) return false;
    Channel& channel = *g_Channel;
    std::unique_lock lock(channel.mQueueLock);
    // With waitMs 0 this is a plain look at the queue.
    if (channel.mQueue.empty() && waitMs > 0)
        channel.mQueueChanged.wait_for(lock, std::chrono::milliseconds(waitMs), [&] { return !channel.mQueue.empty(); });
    if (channel.mQueue.empty()) return false;
    out = std::move(channel.mQueue.front());
    channel.mQueue.pop_front();
    channel.mHasItems.store(!channel.mQueue.empty(), std::memory_order_relaxed);
    return true;
}

bool SendMessage(Json message) {
    if (!g_Channel) return false;
    Channel& channel = *g_Channel;
    // Held over numbering and writing, so frames from different threads neither mix nor leave out
    // of sequence.
    std::lock_guard lock(channel.mSendLock);
    message["seq"] = channel.mNextSeq++;
    // Texts from the client may hold bytes that are not UTF-8; they go back replaced.
    std::string body = message.dump(-1, ' ', false, Json::error_handler_t::replace);
    // The length counts the bytes of the finished text, after any replacement: {"seq":1} is
    // announced as 9.
    std::string frame = "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    return channel.mLine.Write(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(frame.data()), frame.size()));
}

void DropChannelClient() {
    if (!g_Channel) return;
    g_Channel->mClientConnected = false;
    g_Channel->mLine.DropClient();
}
