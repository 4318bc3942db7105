/*
 * Gathers up to six stamps per frame in g_FrameLog and turns them into one line of text. MarkFrame
 * fills the stamps, and EndFrameLogLine formats and writes them at the end of the frame.
 * OpenFrameLog has to succeed first, because both return at once while mActive is false. A failed
 * write closes the log, so later frames cost only that test.
 */
#include "core/frame_log.h"

#include <cstdio>
#include <cstring>
#include <span>

#include "core/state.h"
#include "platform/os/clock.h"

const char* const kFrameLogHeader = "frame rate start_us compose_us paced_us present_us\n";

namespace {

// The engine clock stamps the instants a reader compares with the frame period; the real clock
// stamps the work, which takes real time also under the virtual clock.
bool OnEngineClock(FrameMark mark) { return mark == FrameMark::kStart || mark == FrameMark::kPaced; }

int64_t Stamp(const std::array<int64_t, kFrameMarkCount>& marks, FrameMark mark) {
    return marks[static_cast<size_t>(mark)];
}

// A missing stamp is -1, so either one missing gives 0: from 5000 to -1 is 0, while from 5000 to
// 5320 is 320.
int64_t Span(const std::array<int64_t, kFrameMarkCount>& marks, FrameMark begin, FrameMark end) {
    int64_t from = Stamp(marks, begin), to = Stamp(marks, end);
    return from < 0 || to < from ? 0 : to - from;
}

int WriteText(const std::string& text) {
    return g_FrameLog.mFile.Write(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

}  // namespace

int OpenFrameLog(const std::string& path) {
    // Closing first also clears mActive, so a failed open leaves no log running, not even the
    // earlier one.
    CloseFrameLog();
    if (int failure = g_FrameLog.mFile.Open(path, os::File::Access::kCreate); failure != 0) return failure;
    g_FrameLog.mPath = path;
    g_FrameLog.mOriginUs = os::ClockMicros();
    g_FrameLog.mMarks.fill(-1);
    g_FrameLog.mHeaderWritten = false;
    g_FrameLog.mActive = true;
    return 0;
}

void CloseFrameLog() {
    g_FrameLog.mActive = false;
    g_FrameLog.mFile.Close();
}

void MarkFrame(FrameMark mark) {
    if (!g_FrameLog.mActive) return;
    // Without this a frame that skips its composition would show the stamps of the frame before.
    if (mark == FrameMark::kStart) g_FrameLog.mMarks.fill(-1);
    g_FrameLog.mMarks[static_cast<size_t>(mark)] = OnEngineClock(mark) ? os::ClockMicros() : os::MonotonicMicros();
}

void EndFrameLogLine(uint64_t frame, int32_t frameRate) {
    if (!g_FrameLog.mActive) return;
    std::string text = g_FrameLog.mHeaderWritten ? std::string() : std::string(kFrameLogHeader);
    text += FormatFrameLogLine(frame, frameRate, g_FrameLog.mOriginUs, g_FrameLog.mMarks);
    g_FrameLog.mHeaderWritten = true;
    if (int failure = WriteText(text); failure != 0) {
        std::fprintf(stderr, "kavori: the frame log %s cannot be written (%s); it stops at frame %llu\n",
                     g_FrameLog.mPath.c_str(), std::strerror(failure), static_cast<unsigned long long>(frame));
        CloseFrameLog();
    }
}

std::string FormatFrameLogLine(uint64_t frame, int32_t frameRate, int64_t originUs,
                               const std::array<int64_t, kFrameMarkCount>& marks) {
    // A point not passed prints -1, while a stamp of 1000500 with an origin of 1000000 prints 500.
    auto instant = [&](FrameMark mark) {
        int64_t at = Stamp(marks, mark);
        return static_cast<long long>(at < 0 ? -1 : at - originUs);
    };
    // The longest line is 117 characters (20 + 11 + 4 * 20 for the numbers, 6 for separators and
    // line end), so nothing is cut and `size` stays inside the buffer.
    char line[160];
    int size = std::snprintf(line, sizeof line, "%llu %d %lld %lld %lld %lld\n", static_cast<unsigned long long>(frame),
                             frameRate, instant(FrameMark::kStart),
                             static_cast<long long>(Span(marks, FrameMark::kComposeBegin, FrameMark::kComposeEnd)),
                             instant(FrameMark::kPaced),
                             static_cast<long long>(Span(marks, FrameMark::kPresentBegin, FrameMark::kPresentEnd)));
    return std::string(line, static_cast<size_t>(size));
}
