/*
 * Writes the run's events to a text file as they arrive, or feeds such a file back in place of the
 * desktop's events. StartInputJournal picks the mode: recording appends a line per event through
 * JournalEvent, while replaying loads the whole file first and installs NextReplayedEvent as the
 * event source. Both directions share one line format and the frame counter g_FrameCallCount.
 * Windows are stored as record indices and turned back into ids on replay, since an id belongs to
 * one run only.
 */
#include "window/input/input_journal.h"

#include <array>
#include <charconv>
#include <cstdio>

#include "core/state.h"
#include "window/game_window.h"
#include "window/state.h"

namespace {

constexpr std::string_view kHeader = "kavori-journal 1";
// Far more than the events of days of play (a pointer moved all the time writes some 7 MiB
// an hour).
constexpr uint64_t kLargestJournal = uint64_t{256} << 20;

// Indexed by the numeric value of the event kind, both when writing and when parsing, so the order
// must match the enum. The names are part of the file format: renaming one makes journals that
// contain it unreadable.
constexpr std::array<std::string_view, video::kEventKindCount> kKindNames = {
    "None",          "Quit",           "CloseRequest",  "Activated",     "Deactivated",        "Resized",
    "Moved",         "Minimized",      "Maximized",     "Restored",      "KeyDown",            "KeyUp",
    "MouseMove",     "MouseDown",      "MouseUp",       "MouseWheel",    "DropFile",           "TextInput",
    "Exposed",       "PointerOutside", "DropBegin",     "DropComplete",  "JoystickAdded",      "JoystickRemoved",
    "JoystickAxis",  "JoystickButtonDown", "JoystickButtonUp", "MenuCommand",   "TrayNotify",
};

constexpr char kHexDigits[] = "0123456789abcdef";

// Event text may contain spaces or line ends, which would break the splitting into fields and
// lines. "A b" becomes 412062; an empty text needs the "-" because an empty field looks like a
// missing one.
std::string Hex(std::string_view bytes) {
    if (bytes.empty()) return "-";
    std::string out;
    // Unsigned, so that bytes from 0x80 up do not give a negative index after the shift.
    for (unsigned char c : bytes) {
        out.push_back(kHexDigits[c >> 4]);
        out.push_back(kHexDigits[c & 15]);
    }
    return out;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // Only lower-case digits count, as Hex writes them; "4A" is refused.
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool Unhex(std::string_view hex, std::string& out) {
    out.clear();
    if (hex == "-") return true;
    if (hex.empty() || hex.size() % 2 != 0) return false;
    for (size_t i = 0; i < hex.size(); i += 2) {
        int high = HexValue(hex[i]), low = HexValue(hex[i + 1]);
        if (high < 0 || low < 0) return false;
        out.push_back(static_cast<char>(high << 4 | low));
    }
    return true;
}

// The next space-separated field of `line`, moving past it.
std::string_view Field(std::string_view& line) {
    // Runs of spaces count as one separator. An empty result means that no field is left, which
    // Number and Unhex both refuse, so a line cut short fails to parse.
    size_t start = line.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        line = {};
        return {};
    }
    line.remove_prefix(start);
    size_t end = line.find(' ');
    std::string_view field = line.substr(0, end);
    line.remove_prefix(end == std::string_view::npos ? line.size() : end);
    return field;
}

// The next line of `text` without its line end, moving past it; false at the end.
bool NextLine(std::string_view& text, std::string_view& line) {
    if (text.empty()) return false;
    size_t end = text.find('\n');
    line = text.substr(0, end);
    // Skips the line end too, so "a\n" holds one line and not a second, empty one. A last line
    // without a line end is still returned.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    return true;
}

// Writes `text` and a line end to the journal at once, so the journal of a run that crashes
// is still whole.
void WriteJournalLine(std::string text) {
    text += '\n';
    g_JournalFile.Write(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

template <typename T>
bool Number(std::string_view field, T& out) {
    if (field.empty()) return false;
    auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), out);
    // The number must fill the field: "12x" stops at the x and fails, and a value too large for
    // the type fails through the error code.
    return ec == std::errc() && end == field.data() + field.size();
}

int32_t RecordIndexOf(video::WindowId window) {
    const WindowRecord* record = RecordOfWindow(window);
    return record != nullptr ? record->mIndex : -1;
}

// Gives the events recorded up to the frame that is running now.
bool NextReplayedEvent(video::Event& event) {
    if (g_JournalNext >= g_JournalEntries.size()) return false;
    const JournalEntry& entry = g_JournalEntries[g_JournalNext];
    // Entries are in frame order, so only the next one needs a look. With entries for frames 10
    // and 12 while frame 11 runs, the first is given and the second waits.
    if (entry.mFrame > g_FrameCallCount) return false;
    ++g_JournalNext;
    event = entry.mEvent;
    // Looked up when the event is handed out, because the record's window may have been created or
    // destroyed since the replay began. The index was range-checked by ParseJournalLine.
    event.mWindow = entry.mRecord >= 0 ? g_WindowRecords[static_cast<size_t>(entry.mRecord)].mHwnd : -1;
    return true;
}

bool LoadJournal(const std::string& path) {
    std::string contents;
    if (int error = os::ReadWholeFile(path, kLargestJournal, contents); error != 0) {
        std::fprintf(stderr, "kavori: cannot read the journal %s: %s\n", path.c_str(),
                     os::ReadFailureText(error, kLargestJournal).c_str());
        return false;
    }
    size_t damaged = ParseJournal(contents, g_JournalEntries);
    // Event lines are numbered from 2, so 1 can only mean that the header did not match.
    if (damaged == 1) std::fprintf(stderr, "kavori: %s is not an input journal\n", path.c_str());
    else if (damaged > 1) std::fprintf(stderr, "kavori: the journal %s is damaged at line %zu\n", path.c_str(), damaged);
    return damaged == 0;
}

}  // namespace

std::string FormatJournalLine(const JournalEntry& entry) {
    auto kind = static_cast<size_t>(entry.mEvent.mKind);
    std::string line = std::to_string(entry.mFrame);
    line += ' ';
    // A kind outside the table is written under the first name, "None", so the line can still be
    // parsed.
    line += kind < kKindNames.size() ? kKindNames[kind] : kKindNames[0];
    // The order here must stay the one in which ParseJournalLine reads the fields.
    for (int64_t value : {static_cast<int64_t>(entry.mRecord), static_cast<int64_t>(entry.mEvent.mCode),
                          static_cast<int64_t>(entry.mEvent.mX), static_cast<int64_t>(entry.mEvent.mY),
                          static_cast<int64_t>(entry.mEvent.mModifiers)}) {
        line += ' ';
        line += std::to_string(value);
    }
    line += ' ';
    line += Hex(entry.mEvent.mText);
    return line;
}

bool ParseJournalLine(std::string_view line, JournalEntry& entry) {
    entry = JournalEntry{};
    if (!Number(Field(line), entry.mFrame)) return false;
    std::string_view name = Field(line);
    size_t kind = 0;
    while (kind < kKindNames.size() && kKindNames[kind] != name) ++kind;
    if (kind == kKindNames.size()) return false;
    entry.mEvent.mKind = static_cast<video::EventKind>(kind);
    if (!Number(Field(line), entry.mRecord) || entry.mRecord < -1 || entry.mRecord >= kWindowCount) return false;
    // Each Field call moves the line on, so the tests depend on running from left to right.
    if (!Number(Field(line), entry.mEvent.mCode) || !Number(Field(line), entry.mEvent.mX) ||
        !Number(Field(line), entry.mEvent.mY) || !Number(Field(line), entry.mEvent.mModifiers)) {
        return false;
    }
    if (!Unhex(Field(line), entry.mEvent.mText)) return false;
    // Anything after the text field makes the line invalid.
    return Field(line).empty();
}

size_t ParseJournal(std::string_view text, std::vector<JournalEntry>& entries) {
    entries.clear();
    std::string_view line;
    if (!NextLine(text, line) || line != kHeader) return 1;
    for (size_t number = 2; NextLine(text, line); ++number) {
        if (line.empty()) continue;
        JournalEntry entry;
        // Events come in the order of their frames.
        if (!ParseJournalLine(line, entry) || (!entries.empty() && entry.mFrame < entries.back().mFrame)) {
            // Drops the events already read, so that a damaged journal is never replayed in part.
            entries.clear();
            return number;
        }
        entries.push_back(std::move(entry));
    }
    return 0;
}

bool StartInputJournal(const std::string& recordPath, const std::string& replayPath) {
    if (!replayPath.empty()) {
        // Loaded before the mode or the event source changes, so a failed load leaves both as they
        // were. When both paths are given, the replay is chosen and nothing is recorded.
        if (!LoadJournal(replayPath)) return false;
        g_JournalNext = 0;
        g_JournalMode = JournalMode::Replay;
        video::SetEventSource(&NextReplayedEvent);
        return true;
    }
    if (recordPath.empty()) return true;
    if (g_JournalFile.Open(recordPath, os::File::Access::kCreate) != 0) {
        std::fprintf(stderr, "kavori: cannot write the journal %s\n", recordPath.c_str());
        return false;
    }
    WriteJournalLine(std::string(kHeader));
    // Has to be set before the start event below, as JournalEvent writes nothing in another mode.
    g_JournalMode = JournalMode::Record;
    // A replay starts from the activation this run started with, whatever its desktop gives.
    video::Event start;
    start.mKind = g_WindowRecords[0].mActive ? video::EventKind::Activated : video::EventKind::Deactivated;
    start.mWindow = g_WindowRecords[0].mHwnd;
    JournalEvent(start);
    return true;
}

void StopInputJournal() {
    if (g_JournalMode == JournalMode::Replay) video::SetEventSource(nullptr);
    g_JournalFile.Close();
    g_JournalMode = JournalMode::Off;
}

bool ReplayCanEndPause() {
    if (g_JournalMode != JournalMode::Replay) return true;
    // The same frame test as in NextReplayedEvent, so true means that the event source has an
    // entry to give right now.
    return g_JournalNext < g_JournalEntries.size() && g_JournalEntries[g_JournalNext].mFrame <= g_FrameCallCount;
}

void JournalEvent(const video::Event& event) {
    // GameWindowProc passes replayed events here as well; the mode test keeps them from being
    // written again.
    if (g_JournalMode != JournalMode::Record || !g_JournalFile.IsOpen()) return;
    JournalEntry entry{g_FrameCallCount, RecordIndexOf(event.mWindow), event};
    WriteJournalLine(FormatJournalLine(entry));
}
