#include "commands/thread_state_text.h"

#include "common/sjis.h"
#include "core/error_report.h"
#include "script/current_command.h"
#include "script/script_set.h"

namespace {

// An array of plain bytes without a terminating zero, so sizeof is the exact tag length and views
// of it need that length given.
constexpr char kTag[] = {1, 2, 3, 4, 5, 6, 7, 8};
constexpr size_t kTagLength = sizeof kTag;
constexpr uint32_t kDepthLimit = 63;

// Writes the low 4 * digits bits and drops the rest. The value 31 with two digits becomes "bp": 1
// is "b" and 15 is "p".
void PutHex(std::string& out, uint32_t value, int digits) {
    for (int i = digits - 1; i >= 0; --i) out += static_cast<char>('a' + ((value >> (4 * i)) & 15u));
}

// Reads the text from left to right; every read fails once a part runs past the end or a
// letter is not a digit.
class StateReader {
public:
    explicit StateReader(std::string_view text) : mText(text) {}
    bool Ok() const { return mOk; }

    // Failure is remembered, so later reads give 0 without moving on and the parser can test Ok()
    // after a group of reads. The position never passes the end, which keeps the subtraction from
    // wrapping. "bp" reads as 1 * 16 + 15 = 31.
    uint32_t Hex(int digits) {
        if (!mOk || mText.size() - mPos < static_cast<size_t>(digits)) return Fail();
        uint32_t value = 0;
        for (int i = 0; i < digits; ++i) {
            char c = mText[mPos++];
            if (c < 'a' || c > 'p') return Fail();
            value = (value << 4) | static_cast<uint32_t>(c - 'a');
        }
        return value;
    }
    // The returned view points into the text being read, so it has to be copied if it must outlive
    // that text.
    std::string_view Take(size_t count) {
        if (!mOk || mText.size() - mPos < count) {
            Fail();
            return {};
        }
        std::string_view part = mText.substr(mPos, count);
        mPos += count;
        return part;
    }
    // A depth of one of the three stacks.
    uint32_t Depth() {
        // "dp" is 63 and passes; "ea" is 64 and fails. The 0 returned on failure also keeps the
        // caller's loop from running.
        uint32_t d = Hex(2);
        return d <= kDepthLimit ? d : Fail();
    }

private:
    uint32_t Fail() {
        mOk = false;
        return 0;
    }

    std::string_view mText;
    size_t mPos = 0;
    bool mOk = true;
};

// The script whose source name equals `name` without regard to case, or -1.
int32_t ScriptNamed(std::string_view name) {
    // The search goes up from script 0, so the lowest number wins if two names match.
    for (uint32_t n = 0; n < ScriptCount(); ++n)
        if (SjisEqualNoCase(ScriptSourceName(n), name)) return static_cast<int32_t>(n);
    return -1;
}

}  // namespace

std::string ThreadStateText(const ExecContext& context, std::string_view scriptName) {
    // A depth outside 0 to 63 is written as 0 with no records, because the parser would refuse the
    // whole text otherwise.
    auto depth = [](int8_t d) { return static_cast<uint32_t>(d >= 0 && d <= static_cast<int8_t>(kDepthLimit) ? d : 0); };
    std::string out(kTag, kTagLength);
    uint32_t blocks = depth(context.mBlockDepth);
    PutHex(out, blocks, 2);
    for (uint32_t i = 0; i < blocks; ++i) {
        const BlockRecord& b = context.mBlocks[i];
        PutHex(out, b.mSavedLoopDepth, 2);
        PutHex(out, static_cast<uint32_t>(b.mHead), 8);
        PutHex(out, static_cast<uint32_t>(b.mEnd), 8);
    }
    uint32_t calls = depth(context.mCallDepth);
    PutHex(out, calls, 2);
    for (uint32_t i = 0; i < calls; ++i) {
        const CallFrame* f = FindCallFrame(context, static_cast<int32_t>(i));
        CallFrame empty;
        // The depth is already written, so a frame that cannot be found still needs a record; a
        // default one keeps the later fields in place.
        if (f == nullptr) f = &empty;
        PutHex(out, f->mSavedBlockDepth, 2);
        PutHex(out, f->mSavedLoopDepth, 2);
        PutHex(out, static_cast<uint32_t>(f->mReturnIndex), 8);
        out += "aaaa";
        PutHex(out, f->mReturnScript, 4);
    }
    uint32_t loops = depth(context.mLoopDepth);
    PutHex(out, loops, 2);
    for (uint32_t i = 0; i < loops; ++i) {
        const LoopRecord& l = context.mLoops[i];
        PutHex(out, l.mSavedBlockDepth, 2);
        PutHex(out, static_cast<uint32_t>(l.mBody), 8);
        PutHex(out, static_cast<uint32_t>(l.mEnd), 8);
        // Counters and counts keep their low 32 bits.
        PutHex(out, static_cast<uint32_t>(l.mCounter), 8);
        PutHex(out, static_cast<uint32_t>(l.mCount), 8);
    }
    // Only the first message mark is carried; a restore leaves the second as it is in the context.
    PutHex(out, static_cast<uint32_t>(context.mMessageMarks[0]), 8);
    PutHex(out, static_cast<uint32_t>(context.mCommandIndex), 8);
    // The length goes first because the name has no end mark.
    PutHex(out, static_cast<uint32_t>(scriptName.size()), 8);
    out += scriptName;
    return out;
}

bool ParseThreadState(std::string_view text, ThreadState& out) {
    out = ThreadState{};
    if (text.size() < kTagLength || text.substr(0, kTagLength) != std::string_view(kTag, kTagLength)) return false;
    StateReader r(text.substr(kTagLength));
    uint32_t blocks = r.Depth();
    // The Ok() test ends the loop at the first damaged record. That record is still appended with
    // zeros for the failed reads, which does no harm as the parse then returns false.
    for (uint32_t i = 0; i < blocks && r.Ok(); ++i) {
        BlockRecord b;
        b.mSavedLoopDepth = static_cast<uint8_t>(r.Hex(2));
        b.mHead = static_cast<int32_t>(r.Hex(8));
        b.mEnd = static_cast<int32_t>(r.Hex(8));
        out.mBlocks.push_back(b);
    }
    uint32_t calls = r.Depth();
    for (uint32_t i = 0; i < calls && r.Ok(); ++i) {
        ThreadStateCall c;
        c.mSavedBlockDepth = static_cast<uint8_t>(r.Hex(2));
        c.mSavedLoopDepth = static_cast<uint8_t>(r.Hex(2));
        c.mReturnIndex = static_cast<int32_t>(r.Hex(8));
        // Steps over the four filler letters the writer puts before the return script; their value
        // is not used.
        r.Hex(4);
        c.mReturnScript = static_cast<uint16_t>(r.Hex(4));
        out.mCalls.push_back(c);
    }
    uint32_t loops = r.Depth();
    for (uint32_t i = 0; i < loops && r.Ok(); ++i) {
        LoopRecord l;
        l.mSavedBlockDepth = static_cast<uint8_t>(r.Hex(2));
        l.mBody = static_cast<int32_t>(r.Hex(8));
        l.mEnd = static_cast<int32_t>(r.Hex(8));
        // The cast to a signed 32-bit number brings negative counters back: -1 is written as
        // "pppppppp" and read as -1.
        l.mCounter = static_cast<int32_t>(r.Hex(8));
        l.mCount = static_cast<int32_t>(r.Hex(8));
        out.mLoops.push_back(l);
    }
    out.mMessageMark = static_cast<int32_t>(r.Hex(8));
    out.mCommandIndex = static_cast<int32_t>(r.Hex(8));
    uint32_t nameLength = r.Hex(8);
    // Must come before the name is taken, since a failed read would give length 0 and look like an
    // empty name.
    if (!r.Ok() || nameLength > kThreadStateNameLimit) return false;
    out.mScriptName.assign(r.Take(nameLength));
    return r.Ok();
}

// Expects at most 63 records in each stack, which ParseThreadState ensures; more would not suit
// the depth fields. Records above the new depths are left as they were.
void ApplyThreadState(ExecContext& context, const ThreadState& state) {
    for (size_t i = 0; i < state.mBlocks.size(); ++i) context.mBlocks[i] = state.mBlocks[i];
    for (size_t i = 0; i < state.mCalls.size(); ++i) {
        // Call frames may not exist yet at this depth, so each is obtained through
        // EnsureCallFrame, unlike the block and loop records, which are assigned in place.
        CallFrame& f = *EnsureCallFrame(context, static_cast<int32_t>(i));
        f.mSavedBlockDepth = state.mCalls[i].mSavedBlockDepth;
        f.mSavedLoopDepth = state.mCalls[i].mSavedLoopDepth;
        f.mReturnIndex = state.mCalls[i].mReturnIndex;
        f.mReturnScript = state.mCalls[i].mReturnScript;
    }
    for (size_t i = 0; i < state.mLoops.size(); ++i) context.mLoops[i] = state.mLoops[i];
    context.mBlockDepth = static_cast<int8_t>(state.mBlocks.size());
    context.mCallDepth = static_cast<int8_t>(state.mCalls.size());
    context.mLoopDepth = static_cast<int8_t>(state.mLoops.size());
    context.mMessageMarks[0] = state.mMessageMark;
    context.mCommandIndex = state.mCommandIndex;
}

int RestoreThreadState(ExecContext& context, std::string_view text, std::string_view command) {
    ThreadState state;
    if (!ParseThreadState(text, state)) {
        return Refuse(900000);
    }
    int32_t script = ScriptNamed(state.mScriptName);
    if (script < 0) {
        return Refuse(102130, {command, state.mScriptName});
    }
    ApplyThreadState(context, state);
    return SwitchScript(context, static_cast<uint32_t>(script)) ? 0 : -1;
}
