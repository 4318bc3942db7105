/*
 * Computes the values of system variables at the moment they are read. A read looks first for a
 * reader bound by a subsystem and otherwise takes the one from the constant built-in tables. The
 * reader receives the variable number and the parameter p, so one function can serve a block of
 * numbers by subtracting the block's first number. The built-in readers draw on shared globals
 * such as the current thread's context, the timers and the input counters, and mostly answer 0 or
 * empty text when the source is absent. Binding a reader raises the variable epoch, so plans
 * resolved earlier are no longer used.
 */
#include "script/system_variables.h"

#include "config/state.h"
#include "core/state.h"
#include "platform/os/clock.h"
#include "platform/os/system.h"
#include "script/exec_context.h"
#include "script/object_tree.h"
#include "script/script_timers.h"
#include "script/state.h"
#include "script/variable_store.h"

namespace {

// SetInputCounters passes bare pointers without a length, so this number is the bound that Counter
// relies on.
constexpr uint32_t kInputSlots = 1024;
// A variable reference packs the variable number into the upper 32 bits and the element into the
// lower 32. This is element 0 of the first user variable, so a smaller p, negative ones included,
// names no user variable and the dereferencing readers answer 0 or empty text.
constexpr int64_t kFirstReference = static_cast<int64_t>(kbn::kFirstUserVariable) << 32;

// Shifting the unsigned value keeps the sign bit from spreading. With p = (1000 << 32) + 7 this
// gives variable 1000, and the function below gives element 7.
uint32_t ReferencedVariable(int64_t p) { return static_cast<uint32_t>(static_cast<uint64_t>(p) >> 32); }
// The cast keeps the lower 32 bits, so the element is never negative.
int64_t ReferencedElement(int64_t p) { return static_cast<uint32_t>(p); }

// The call frame of the current thread's call level, or null.
const CallFrame* CurrentFrame() {
    // No context means that no thread is running, and the callers then answer as for a parameter
    // that was not passed.
    if (g_CurrentContext == nullptr) return nullptr;
    return FindCallFrame(*g_CurrentContext, g_CurrentContext->mCallDepth);
}

// Index 0..15 of a parameter number p counted from 1 that lies within `count`; -1 outside.
int32_t PassedIndex(int64_t p, uint8_t count) {
    // The count comes from the call and the second limit from the array size, so a count that is
    // too large cannot lead past the array. With count 3, p = 3 gives index 2 and p = 4 gives -1.
    if (p < 1 || p > count || p > static_cast<int64_t>(kCallParameters)) return -1;
    return static_cast<int32_t>(p - 1);
}

// Start values have no count of how many were given, so only the array size limits p.
int32_t StartIndex(int64_t p) { return (p >= 1 && p <= static_cast<int64_t>(kStartValues)) ? static_cast<int32_t>(p - 1) : -1; }

// Input slots of the key map and the joysticks.
int64_t KeyMapInputSlot(uint32_t key) { return KeyMapSlot(key); }
// A joystick takes 36 slots from 384 on: four directions, then 32 buttons. Joystick 1 with
// direction 2 is 384 + 36 + 2 = 422.
int64_t JoystickDirectionSlot(int64_t p, uint32_t direction) { return 384 + 36 * p + direction; }
// Here p numbers the buttons of all joysticks in one row, 32 to a joystick. Button 33 is button 1
// of joystick 1: 388 + 36 + 1 = 425.
int64_t JoystickButtonSlot(int64_t p) { return 388 + 36 * (p / 32) + (p % 32); }

// The counter readers all pass through here, so they may hand over a computed slot unchecked: a
// missing table or a slot outside it reads 0.
int64_t Counter(const int64_t* table, int64_t slot) {
    if (table == nullptr || slot < 0 || slot >= kInputSlots) return 0;
    return table[slot];
}

// The case numbers are the element numbers that scripts use, for the present time and the start
// time alike, so their order must stay.
int64_t LocalTimeField(const os::LocalTime& t, int64_t field) {
    switch (field) {
        case 0: return t.mYear;
        case 1: return t.mMonth;
        case 2: return t.mDay;
        case 3: return t.mDayOfWeek;
        case 4: return t.mHour;
        case 5: return t.mMinute;
        case 6: return t.mSecond;
        case 7: return t.mMilliseconds;
        default: return 0;
    }
}

// Integer readers.
int64_t ZeroInt(uint32_t, int64_t) { return 0; }
// Elements 0..7 are the present time and 8..15 the start time; element 12 is field 4, the start
// hour. The clock is asked again at each read, so fields read one after another may belong to
// different moments.
int64_t DateTime(uint32_t, int64_t p) {
    if (p >= 0 && p < 8) return LocalTimeField(os::GetLocalTime(), p);
    if (p >= 8 && p < 16) return LocalTimeField(g_StartLocalTime, p - 8);
    return 0;
}
int64_t ClockOrTimer(uint32_t, int64_t p) {
    uint32_t now = os::ClockMs();
    if (p == 0) return now;
    if (p >= 1 && p <= 4) return ScriptTimerValue(static_cast<uint32_t>(p), now);
    return 0;
}
// Gives the same value as ClockOrTimer with p = 1, without needing a parameter.
int64_t FirstTimer(uint32_t, int64_t) { return ScriptTimerValue(1, os::ClockMs()); }
int64_t OsVersion(uint32_t, int64_t) { return g_OsVersionCode; }
int64_t SoundInUse(uint32_t, int64_t) { return (g_SoundMode == 1 || g_SoundMode == 2) ? 1 : 0; }
int64_t MemoryFact(uint32_t n, int64_t) {
    return MemoryVariable(n, os::PhysicalMemoryBytes(), os::AvailableMemoryBytes());
}
int64_t ReadOnlyFolder(uint32_t, int64_t) { return g_ReadOnlyFolder ? 1 : 0; }
int64_t DebugMode(uint32_t, int64_t) { return g_DebugMode ? 1 : 0; }
// The result is the position of the last argument that is not empty, not a tally. Arguments
// "prog", "a", "", "b" give 3, while "prog", "a", "" give 1. Position 0 is skipped, so a lone
// first entry gives 0.
int64_t ArgumentCount(uint32_t, int64_t) {
    int64_t count = 0;
    for (size_t i = 1; i < g_Arguments.size(); ++i)
        if (!g_Arguments[i].empty()) count = static_cast<int64_t>(i);
    return count;
}
// The depth counts from 1, so the innermost loop at depth 2 is mLoops[1]. Outside a loop the depth
// is below 1 and the result is 0.
int64_t LoopCounter(uint32_t, int64_t) {
    if (g_CurrentContext == nullptr) return 0;
    int32_t depth = g_CurrentContext->mLoopDepth;
    if (depth < 1 || depth > static_cast<int32_t>(kNestingLimit)) return 0;
    return g_CurrentContext->mLoops[static_cast<size_t>(depth - 1)].mCounter;
}
int64_t Constant999(uint32_t, int64_t) { return 999; }
int64_t DereferenceInt(uint32_t, int64_t p) {
    if (p < kFirstReference) return 0;
    return ReadInt(ReferencedVariable(p), ReferencedElement(p));
}
// Index 0 of the count arrays is for integers, 1 for reals and 2 for strings. A missing frame
// yields -1, so f is used only when it is not null.
int64_t IntParameter(uint32_t, int64_t p) {
    const CallFrame* f = CurrentFrame();
    int32_t i = f != nullptr ? PassedIndex(p, f->mParamCounts[0]) : -1;
    return i >= 0 ? f->mIntParams[static_cast<size_t>(i)] : 0;
}
// 56..59 and 63..66: whether a parameter or return value p was given (any kind or one kind).
int64_t GivenFlag(uint32_t n, int64_t p) {
    const CallFrame* f = CurrentFrame();
    if (f == nullptr || p < 1 || p > static_cast<int64_t>(kCallParameters)) return 0;
    // The first number of each block, 56 or 63, asks for any kind; the next three ask for integer,
    // real and string. So 58 is kind 2 and tests flag(1), a real parameter, and 64 is kind 1 and
    // tests flag(0), an integer return value.
    bool returns = n >= 63;
    uint32_t kind = n - (returns ? 63 : 56);
    const auto& given = returns ? f->mReturnGiven : f->mParamGiven;
    const auto& counts = returns ? f->mReturnCounts : f->mParamCounts;
    size_t i = static_cast<size_t>(p - 1);
    // A flag counts only within the number of values of that kind, so a mark beyond the count is
    // ignored.
    auto flag = [&](uint32_t k) { return p <= counts[k] && given[k][i] != 0; };
    if (kind == 0) return (flag(0) || flag(1) || flag(2)) ? 1 : 0;
    return flag(kind - 1) ? 1 : 0;
}
int64_t IntReturn(uint32_t, int64_t p) {
    const CallFrame* f = CurrentFrame();
    int32_t i = f != nullptr ? PassedIndex(p, f->mReturnCounts[0]) : -1;
    return i >= 0 ? f->mIntReturns[static_cast<size_t>(i)] : 0;
}
int64_t StartInt(uint32_t, int64_t p) {
    int32_t i = StartIndex(p);
    return (g_CurrentContext != nullptr && i >= 0) ? g_CurrentContext->mStartInts[static_cast<size_t>(i)] : 0;
}
// The parameter is a reference, as for the dereferencing readers; a variable that is not found
// reads as type 0.
int64_t ReferencedType(uint32_t, int64_t p) {
    if (p < kFirstReference) return 0;
    const VariableEntry* entry = FindVariable(ReferencedVariable(p));
    return entry != nullptr ? entry->mType : 0;
}
int64_t EngineVersion(uint32_t, int64_t) { return kbn::kEngineVersion; }
int64_t FrameCount(uint32_t, int64_t) { return static_cast<int64_t>(g_FrameCallCount); }
int64_t PassCount(uint32_t, int64_t) { return static_cast<int64_t>(g_ScriptPassCount); }
int64_t SaveFolderMode(uint32_t, int64_t) { return g_SaveFolderMode; }
int64_t ScriptReadableFlag(uint32_t, int64_t) { return g_ScriptReadableFlag; }
int64_t ScriptSetCount(uint32_t, int64_t) { return g_ScriptSetCount; }
int64_t ThreadCount(uint32_t, int64_t) { return g_ThreadRoot != nullptr ? g_ThreadRoot->mChildCount : 0; }
// Here p is the slot itself, with no key map in between. Slot 0 cannot be read this way.
int64_t KeyCounterOfSlot(uint32_t, int64_t p) { return p >= 1 ? Counter(g_KeyCounterSource, p) : 0; }
// The number less the block's start is the key given to the key map: 147 asks for key 0, 148 for
// key 1.
int64_t KeyCounter(uint32_t n, int64_t) { return Counter(g_KeyCounterSource, KeyMapInputSlot(n - 147)); }
// Variables 276..279 are the four directions and p is the joystick: 277 with p = 1 reads slot 384
// + 36 + 1 = 421.
int64_t JoystickCounter(uint32_t n, int64_t p) {
    return Counter(g_KeyCounterSource, JoystickDirectionSlot(p, n - 276));
}
int64_t JoystickButtonCounter(uint32_t, int64_t p) { return Counter(g_KeyCounterSource, JoystickButtonSlot(p)); }
int64_t KeyPresses(uint32_t n, int64_t) { return Counter(g_KeyPressCountSource, KeyMapInputSlot(n - 281)); }
int64_t JoystickPresses(uint32_t n, int64_t p) {
    return Counter(g_KeyPressCountSource, JoystickDirectionSlot(p, n - 410));
}
int64_t JoystickButtonPresses(uint32_t, int64_t p) { return Counter(g_KeyPressCountSource, JoystickButtonSlot(p)); }
// This and the two readers below return the slot number instead of its counter. Such a number can
// serve as the p of variable 144.
int64_t KeySlotNumber(uint32_t n, int64_t) { return KeyMapInputSlot(n - 415); }
// The result is not held against the table size; that check takes place when a counter is read.
int64_t JoystickSlotNumber(uint32_t n, int64_t p) {
    return static_cast<int32_t>(JoystickDirectionSlot(p, n - 543));
}
int64_t JoystickButtonSlotNumber(uint32_t, int64_t p) { return static_cast<int32_t>(JoystickButtonSlot(p)); }

// Real readers.
double ZeroReal(uint32_t, int64_t) { return 0.0; }
double Pi(uint32_t, int64_t) { return 3.141592653589793; }
double DereferenceReal(uint32_t, int64_t p) {
    if (p < kFirstReference) return 0.0;
    return ReadReal(ReferencedVariable(p), ReferencedElement(p));
}
double RealParameter(uint32_t, int64_t p) {
    const CallFrame* f = CurrentFrame();
    int32_t i = f != nullptr ? PassedIndex(p, f->mParamCounts[1]) : -1;
    return i >= 0 ? f->mRealParams[static_cast<size_t>(i)] : 0.0;
}
double RealReturn(uint32_t, int64_t p) {
    const CallFrame* f = CurrentFrame();
    int32_t i = f != nullptr ? PassedIndex(p, f->mReturnCounts[1]) : -1;
    return i >= 0 ? f->mRealReturns[static_cast<size_t>(i)] : 0.0;
}
double StartReal(uint32_t, int64_t p) {
    int32_t i = StartIndex(p);
    return (g_CurrentContext != nullptr && i >= 0) ? g_CurrentContext->mStartReals[static_cast<size_t>(i)] : 0.0;
}

// String readers.
void EmptyText(uint32_t, int64_t, std::string& out) { out.clear(); }
// Element 0 can be read here, although ArgumentCount leaves it out of its search.
void ProgramArgument(uint32_t, int64_t p, std::string& out) {
    out = (p >= 0 && p < static_cast<int64_t>(g_Arguments.size())) ? g_Arguments[static_cast<size_t>(p)] : std::string();
}
void DereferenceText(uint32_t, int64_t p, std::string& out) {
    // ReadString may hand back null, and assigning a null pointer to a std::string is undefined,
    // hence the test on the next line.
    const char* text = p >= kFirstReference ? ReadString(ReferencedVariable(p), ReferencedElement(p)) : nullptr;
    out = text != nullptr ? text : "";
}
void StringParameter(uint32_t, int64_t p, std::string& out) {
    const CallFrame* f = CurrentFrame();
    int32_t i = f != nullptr ? PassedIndex(p, f->mParamCounts[2]) : -1;
    out = i >= 0 ? f->mStringParams[static_cast<size_t>(i)] : std::string();
}
void StringReturn(uint32_t, int64_t p, std::string& out) {
    const CallFrame* f = CurrentFrame();
    int32_t i = f != nullptr ? PassedIndex(p, f->mReturnCounts[2]) : -1;
    out = i >= 0 ? f->mStringReturns[static_cast<size_t>(i)] : std::string();
}
void StartString(uint32_t, int64_t p, std::string& out) {
    int32_t i = StartIndex(p);
    out = (g_CurrentContext != nullptr && i >= 0) ? g_CurrentContext->mStartStrings[static_cast<size_t>(i)] : "";
}
// The default case stands for 107, the one remaining number that the built-in table sends here.
void Folder(uint32_t n, int64_t, std::string& out) {
    switch (n) {
        case 103: out = g_ExeDir; break;
        case 104: out = g_ProjectFolder; break;
        case 105: out = g_SaveFolder; break;
        case 106: out = g_AppDataFolder; break;
        default: out = g_DocumentsFolder; break;
    }
}
void ThreadName(uint32_t, int64_t, std::string& out) {
    out = g_CurrentThreadNode != nullptr ? g_CurrentThreadNode->mName : std::string();
}
// Only the low 8 bits of p count: 65 and 321 both give "A". A zero byte, from p = 0 or 256, gives
// the empty text instead of a string holding a NUL.
void OneByte(uint32_t, int64_t p, std::string& out) {
    char c = static_cast<char>(p);
    out.assign(c != 0 ? 1 : 0, c);
}
// The array follows the order of variables 128..131. The index is not checked, so this reader may
// be entered in the table for those four numbers only.
void DefaultPath(uint32_t n, int64_t, std::string& out) {
    const std::string* paths[4] = {&g_LayerPath, &g_SoundPath, &g_ThreadPath, &g_MenuPath};
    out = *paths[n - 128];
}

// Every number first gets the zero reader, so gaps such as 409 need no entry and no slot is null.
// The block starts must match the offsets subtracted in the readers: moving the block at 147, for
// example, means changing KeyCounter as well.
constexpr std::array<IntSystemReader, kbn::kFirstUserVariable> OwnIntReaders() {
    std::array<IntSystemReader, kbn::kFirstUserVariable> t{};
    for (auto& r : t) r = &ZeroInt;
    t[0] = &DateTime;
    t[1] = &ClockOrTimer;
    t[2] = &OsVersion;
    t[4] = &SoundInUse;
    t[5] = t[6] = t[7] = &MemoryFact;
    t[9] = &ReadOnlyFolder;
    t[11] = &DebugMode;
    t[13] = &ArgumentCount;
    t[48] = &LoopCounter;
    t[49] = &Constant999;
    t[50] = &DereferenceInt;
    t[53] = &IntParameter;
    for (uint32_t n = 56; n <= 59; ++n) t[n] = &GivenFlag;
    t[60] = &IntReturn;
    for (uint32_t n = 63; n <= 66; ++n) t[n] = &GivenFlag;
    t[67] = &StartInt;
    t[70] = &ReferencedType;
    t[108] = &EngineVersion;
    t[109] = &FrameCount;
    t[110] = &PassCount;
    t[111] = &FirstTimer;
    t[112] = &SaveFolderMode;
    t[121] = &ScriptReadableFlag;
    t[124] = &ScriptSetCount;
    t[126] = &ThreadCount;
    t[144] = &KeyCounterOfSlot;
    for (uint32_t n = 147; n <= 275; ++n) t[n] = &KeyCounter;
    for (uint32_t n = 276; n <= 279; ++n) t[n] = &JoystickCounter;
    t[280] = &JoystickButtonCounter;
    for (uint32_t n = 281; n <= 408; ++n) t[n] = &KeyPresses;
    for (uint32_t n = 410; n <= 413; ++n) t[n] = &JoystickPresses;
    t[414] = &JoystickButtonPresses;
    for (uint32_t n = 415; n <= 542; ++n) t[n] = &KeySlotNumber;
    for (uint32_t n = 543; n <= 546; ++n) t[n] = &JoystickSlotNumber;
    t[547] = &JoystickButtonSlotNumber;
    return t;
}

// A number has a separate entry for each type. Number 51 dereferences a real here but reads 0 as
// an integer and empty text as a string.
constexpr std::array<RealSystemReader, kbn::kFirstUserVariable> OwnRealReaders() {
    std::array<RealSystemReader, kbn::kFirstUserVariable> t{};
    for (auto& r : t) r = &ZeroReal;
    t[10] = &Pi;
    t[51] = &DereferenceReal;
    t[54] = &RealParameter;
    t[61] = &RealReturn;
    t[68] = &StartReal;
    return t;
}

// The ranges for Folder and DefaultPath must stay in step with the numbers those two readers tell
// apart.
constexpr std::array<StringSystemReader, kbn::kFirstUserVariable> OwnStringReaders() {
    std::array<StringSystemReader, kbn::kFirstUserVariable> t{};
    for (auto& r : t) r = &EmptyText;
    t[12] = &ProgramArgument;
    t[52] = &DereferenceText;
    t[55] = &StringParameter;
    t[62] = &StringReturn;
    t[69] = &StartString;
    for (uint32_t n = 103; n <= 107; ++n) t[n] = &Folder;
    t[125] = &ThreadName;
    t[127] = &OneByte;
    for (uint32_t n = 128; n <= 131; ++n) t[n] = &DefaultPath;
    return t;
}

// These tables are constant. Bound readers live in the separate global arrays, so dropping a
// binding brings the built-in reader back.
constexpr std::array<IntSystemReader, kbn::kFirstUserVariable> kOwnIntReaders = OwnIntReaders();
constexpr std::array<RealSystemReader, kbn::kFirstUserVariable> kOwnRealReaders = OwnRealReaders();
constexpr std::array<StringSystemReader, kbn::kFirstUserVariable> kOwnStringReaders = OwnStringReaders();

}  // namespace

int64_t MemoryVariable(uint32_t number, uint64_t total, uint64_t available) {
    // The machine may report more available memory than it has (the two counts are read at
    // different moments); a variable never reads more available than total memory.
    if (available > total) available = total;
    // A byte count above INT64_MAX would turn negative in the signed result, so it stops at the
    // largest value.
    auto saturated = [](uint64_t v) { return static_cast<int64_t>(v > INT64_MAX ? INT64_MAX : v); };
    // Numbers 5 and 7 are answered before the test for a zero total, which only protects the
    // divisions below.
    if (number == 5) return saturated(total);
    if (number == 7) return saturated(available);
    if (total == 0) return 0;
    // The load in percent; a total too large to multiply by 100 is divided first.
    uint64_t freePercent = total <= UINT64_MAX / 100 ? available * 100 / total : available / (total / 100);
    // The limit on the available memory keeps freePercent at 100 or less, so the unsigned
    // subtraction cannot wrap. The free share is rounded down and the load therefore up: total
    // 1000 with 333 available gives 33 free and a load of 67.
    return static_cast<int64_t>(100 - freePercent);
}

// A number outside the table is ignored, and a null reader gives the number back to its built-in
// one. The epoch rises in either case, since a resolved plan may depend on the former reader.
void BindIntSystemVariable(uint32_t number, IntSystemReader reader) {
    if (number < g_IntSystemReaders.size()) g_IntSystemReaders[number] = reader;
    ++g_VariableEpoch;
}
void BindRealSystemVariable(uint32_t number, RealSystemReader reader) {
    if (number < g_RealSystemReaders.size()) g_RealSystemReaders[number] = reader;
    ++g_VariableEpoch;
}
void BindStringSystemVariable(uint32_t number, StringSystemReader reader) {
    if (number < g_StringSystemReaders.size()) g_StringSystemReaders[number] = reader;
    ++g_VariableEpoch;
}

// Only the bindings are cleared; the read functions then pick the script machine's own readers
// from the constant tables.
void ResetSystemVariableReaders() {
    ++g_VariableEpoch;
    g_IntSystemReaders.fill(nullptr);
    g_RealSystemReaders.fill(nullptr);
    g_StringSystemReaders.fill(nullptr);
}

int64_t ReadIntSystemVariable(uint32_t number, int64_t p) {
    // One check covers both tables, which have the same length, and the built-in one has no null
    // entry, so the call below always has a target.
    if (number >= kbn::kFirstUserVariable) return 0;
    IntSystemReader r = g_IntSystemReaders[number];
    return (r != nullptr ? r : kOwnIntReaders[number])(number, p);
}

double ReadRealSystemVariable(uint32_t number, int64_t p) {
    if (number >= kbn::kFirstUserVariable) return 0.0;
    RealSystemReader r = g_RealSystemReaders[number];
    return (r != nullptr ? r : kOwnRealReaders[number])(number, p);
}

void ReadStringSystemVariable(uint32_t number, int64_t p, std::string& out) {
    // Cleared before anything else, so a number out of range, or a reader that writes nothing,
    // leaves empty text and not the caller's former contents.
    out.clear();
    if (number >= kbn::kFirstUserVariable) return;
    StringSystemReader r = g_StringSystemReaders[number];
    (r != nullptr ? r : kOwnStringReaders[number])(number, p, out);
}

// Only the pointers are kept, so later reads see the counters as they are at that moment. Each
// table must hold 1024 entries and stay alive until it is replaced; null makes its variables read
// 0.
void SetInputCounters(const int64_t* keyCounter, const int64_t* keyPressCount) {
    g_KeyCounterSource = keyCounter;
    g_KeyPressCountSource = keyPressCount;
}
