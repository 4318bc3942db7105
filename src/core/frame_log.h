#pragma once
// The frame log (--frame-log FILE): one text line per frame with the moment it began, the
// time its composition took, the moment its pacing wait ended and the time its presentation
// took, so frame pacing can be seen from outside without a debugger. Instants are on the
// engine's clock (exact frame periods under the virtual clock), durations on the real clock.
// Without a log, each stamp and each line end costs one test of a flag.

#include <array>
#include <cstdint>
#include <string>

#include "platform/os/file.h"

// The points of a frame the log stamps, in the order a frame passes them.
enum class FrameMark : uint8_t { kStart, kComposeBegin, kComposeEnd, kPaced, kPresentBegin, kPresentEnd };
constexpr size_t kFrameMarkCount = 6;

struct FrameLog {
    bool mActive = false;
    std::string mPath;
    os::File mFile;
    bool mHeaderWritten = false;  // the header goes out with the first frame's line
    int64_t mOriginUs = 0;  // the engine clock when the log was opened; instants count from it
    // This frame's stamps: the start and the pacing on the engine clock, the others on the real
    // clock; -1 for a point the frame did not pass.
    std::array<int64_t, kFrameMarkCount> mMarks{};
};

// The header line the log starts with.
extern const char* const kFrameLogHeader;

// Creates (or empties) the log; errno of a failure, and no log. The header is written with the
// first frame's line, so that every write failure is met, and said, in the same place.
int OpenFrameLog(const std::string& path);
void CloseFrameLog();

// Stamps this frame's point `mark`; kStart begins a new frame.
void MarkFrame(FrameMark mark);
// Writes the frame's line. A failed write is said once on standard error and ends the log;
// the game goes on.
void EndFrameLogLine(uint64_t frame, int32_t frameRate);

// One line of the log (with its line end) from a frame's stamps.
std::string FormatFrameLogLine(uint64_t frame, int32_t frameRate, int64_t originUs,
                               const std::array<int64_t, kFrameMarkCount>& marks);
