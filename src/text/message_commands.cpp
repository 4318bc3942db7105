/*
 * Carries out the script commands that fill, configure, close and query the one shared message.
 * Text and control codes are appended to the queue in g_MessageText, which the drawing code later
 * works through; nothing is drawn here. Closing the message appends its ending codes and sets the
 * thread's wait mark, which the message step clears once the queue has been shown. A result of 0
 * means the command is done; -1 is used both for failures and for making the thread yield.
 */
#include "text/message_commands.h"

#include <cstdio>
#include <span>
#include <string>

#include "common/kbn_layout.h"
#include "common/sjis.h"
#include "core/error_report.h"
#include "script/argument_fetch.h"
#include "script/command_table.h"
#include "script/expression.h"
#include "script/object_path.h"
#include "script/object_tree.h"
#include "script/state.h"
#include "script/variable_results.h"
#include "text/state.h"

namespace {

constexpr uint32_t kSlotMessageSet = 96;
constexpr uint32_t kSlotMessageGet = 97;
constexpr uint32_t kSlotMessageValue = 110;
constexpr int32_t kMessageTextLimit = 8190;
constexpr int32_t kMessageValueLimit = 8189;
constexpr size_t kValueTextLimit = 1024;

// The running command's first argument record, whatever its id; null when it has none.
const ArgumentRecord* FirstRecord() {
    const ExecContext* context = g_CurrentContext;
    if (context == nullptr) return nullptr;
    const ScriptView& view = context->mImage;
    int32_t i = g_CurrentCommandIndex;
    // The bounds are checked before the argument count is read, because the index may lie outside
    // the command list.
    if (i < 0 || i >= view.mCommandCount || view.mArgCount[i] == 0) return nullptr;
    return view.mArgs[i];
}

bool GivenAsOne(uint32_t id) { return ArgGiven(id) != 0 && ArgInt(id) == 1; }

// The text of MESSAGE_VALUE's value by its expression type: decimal, "%f", or the string.
bool ValueText(const ArgumentRecord& record, std::span<const uint8_t> bytes, std::string& text) {
    switch (record.mType) {
        case kbn::kExprInt: {
            int64_t value = 0;
            if (!EvalInt(record.mType, bytes.data(), bytes.size(), value)) return false;
            text = std::to_string(value);
            return true;
        }
        case kbn::kExprReal: {
            double value = 0;
            if (!EvalReal(record.mType, bytes.data(), bytes.size(), value)) return false;
            // The first call only measures. For 1.5 it returns 8, the buffer grows to 9 for the
            // terminator snprintf writes, and the last resize cuts it back to "1.500000".
            int n = std::snprintf(nullptr, 0, "%f", value);
            text.resize(static_cast<size_t>(n) + 1);
            std::snprintf(text.data(), text.size(), "%f", value);
            text.resize(static_cast<size_t>(n));
            return true;
        }
        case kbn::kExprStringInt: {
            return EvalString(kbn::kExprStringInt, text, bytes.data(), bytes.size());
        }
        // Other expression types count as an empty value, so the command succeeds and appends
        // nothing.
        default: text.clear(); return true;
    }
}

// MESSAGE_VALUE shows no control characters: every byte outside a two-byte character and
// outside 32..126 becomes a space.
std::string Printable(const std::string& text) {
    std::string shown = text;
    for (size_t at = 0; at < shown.size();) {
        // Two-byte characters are stepped over whole, so their second byte is not mistaken for a
        // control character. A lead byte at the very end fails the length test and becomes a
        // space, as do one-byte katakana, which lie above 126.
        if (IsSjisLeadByte(static_cast<uint8_t>(shown[at])) && at + 1 < shown.size()) {
            at += 2;
            continue;
        }
        uint8_t b = static_cast<uint8_t>(shown[at]);
        if (b < 32 || b > 126) shown[at] = ' ';
        ++at;
    }
    return shown;
}

int8_t SetMessageLayer() {
    std::string path;
    if (ResolvePath(path, ArgString(0), g_LayerPath, false) < 0) return -1;
    ObjectNode* node = FindNode(g_LayerRoot, path, kFindObject);
    // The node is looked up before the old mark is removed, so a wrong path leaves the message on
    // its previous layer.
    if (node == nullptr) {
        return Refuse(101250, {CommandName(kSlotMessageSet), path});
    }
    MessageText& m = g_MessageText;
    // The mark moves with the message: it is taken off the old layer before the new one gets it,
    // which also works when both are the same node.
    if (m.mLayer != nullptr) TextLayers().mSetMessageMark(m.mLayer, false);
    m.mLayer = node;
    TextLayers().mSetMessageMark(node, true);
    return 0;
}

// A script passes 0 for "no key"; it is stored as kNoKeySlot, which the message step reads as not
// pressed.
int32_t KeySlot(int64_t value) { return value == 0 ? kNoKeySlot : static_cast<int32_t>(value); }

}  // namespace

int8_t MessageTextCommand() {
    const ArgumentRecord* record = FirstRecord();
    if (record == nullptr) return 0;
    std::span<const uint8_t> bytes;
    if (!ArgumentExpression(g_CurrentContext->mImage, *record, bytes)) return -1;
    // Added in 64 bits so that a large expression cannot overflow the sum. AppendCharacters makes
    // its own check of bytes and entries afterwards.
    if (g_MessageText.mTextLength + static_cast<int64_t>(bytes.size()) > kMessageTextLimit) return Refuse(102000);
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return AppendCharacters(text) ? 0 : Refuse(102000);
}

int8_t MessageSetCommand() {
    if (FetchArguments(kSlotMessageSet) != 0) return -1;
    MessageText& m = g_MessageText;
    if (ArgGiven(0) != 0 && SetMessageLayer() != 0) return -1;
    if (ArgGiven(1) != 0) m.mMode = static_cast<uint8_t>(ArgInt(1));
    // Arguments 2 to 5 set the four continue keys and 6 to 9 the four skip keys; a key whose
    // argument is absent stays as it was.
    for (uint32_t k = 0; k < 4; ++k) {
        if (ArgGiven(2 + k) != 0) g_ContinueKeys[k] = KeySlot(ArgInt(2 + k));
        if (ArgGiven(6 + k) != 0) g_SkipKeys[k] = KeySlot(ArgInt(6 + k));
    }
    if (ArgGiven(10) != 0) m.mDelay = static_cast<int32_t>(ArgInt(10));
    if (GivenAsOne(15)) {
        if (!AppendControlEntry('C')) return Refuse(102000);
        // The thread yields at once for its click wait; the rest of the command is not applied.
        if (m.mMode != 0) return -1;
    }
    // Arguments 11 to 14 queue these codes in this fixed order, so giving 11 and 14 together
    // queues 'R' and then 'p'.
    constexpr char kControls[] = {'R', 'P', 'r', 'p'};
    for (uint32_t k = 0; k < 4; ++k)
        if (GivenAsOne(11 + k) && !AppendControlEntry(kControls[k])) return Refuse(102000);
    if (GivenAsOne(16)) {
        // ResetMessageText ignores an unfinished message, so the flag is set first to force the
        // emptying. This comes after the controls above, so codes queued by the same command are
        // dropped as well.
        m.mFinished = 1;
        ResetMessageText();
    }
    if (ArgGiven(17) != 0) m.mEndNewLine = static_cast<int32_t>(ArgInt(17));
    if (ArgGiven(18) != 0) m.mEndNewPage = static_cast<int32_t>(ArgInt(18));
    if (ArgGiven(19) != 0) m.mEndClick = static_cast<int32_t>(ArgInt(19));
    return 0;
}

int8_t MessageValueCommand() {
    if (FetchArguments(kSlotMessageValue) != 0) return -1;
    const ArgumentRecord* record = FirstRecord();
    if (record == nullptr) return 0;
    std::span<const uint8_t> bytes;
    if (!ArgumentExpression(g_CurrentContext->mImage, *record, bytes)) return -1;
    std::string text;
    if (!ValueText(*record, bytes, text)) return -1;
    // Two separate limits with their own error numbers: the room left in the message is tested
    // first, then the length of this one value.
    if (g_MessageText.mTextLength + static_cast<int64_t>(text.size()) > kMessageValueLimit) return Refuse(102000);
    if (text.size() > kValueTextLimit) return Refuse(102030);
    return AppendCharacters(Printable(text)) ? 0 : Refuse(102000);
}

int8_t MessageEndCommand() {
    ExecContext* context = g_CurrentContext;
    if (context == nullptr) return -1;
    // The compiler writes the thread's two marks into the first record itself: its first four
    // bytes and its length field.
    if (const ArgumentRecord* record = FirstRecord()) {
        // Puts the four bytes together with the first one lowest: id 1, unused 0, type 2 and
        // operator 0 give 0x00020001.
        context->mMessageMarks[0] = static_cast<int32_t>(static_cast<uint32_t>(record->mId) | record->mUnused << 8 |
                                                         record->mType << 16 |
                                                         static_cast<uint32_t>(record->mOperator) << 24);
        context->mMessageMarks[1] = record->mLength;
    }
    MessageText& m = g_MessageText;
    if (m.mMode != 0) {
        // The click wait is queued before the line and page codes, so the reader sees the finished
        // text until the click. 'R' is a control entry because the drawing step moves the pen down
        // by the entry's line height; 'C' and 'P' do not use one.
        if (m.mEndClick != 0 && !AppendBareCode('C')) return Refuse(102000);
        if (m.mEndNewLine != 0 && !AppendControlEntry('R')) return Refuse(102000);
        if (m.mEndNewPage != 0 && !AppendBareCode('P')) return Refuse(102000);
    } else {
        // In mode 0 the message is marked finished straight away, so the message step empties it
        // without drawing.
        m.mFinished = 1;
    }
    // Gives even an empty message one entry, so the draw position can rise above 0, which the
    // message step requires before it marks the message finished.
    if (!AppendBareCode('E')) return Refuse(102000);
    context->mMessageWait = 1;
    return -1;
}

int8_t MessageGetCommand() {
    if (FetchArguments(kSlotMessageGet) != 0) return -1;
    const MessageText& m = g_MessageText;
    ArgumentTarget target = ArgTarget(8);
    // The order matches arguments 1 to 7, so argument 3 reads values[2], the pen's y. The casts to
    // int8_t make a stored 255 read back as -1.
    const int64_t values[] = {static_cast<int8_t>(m.mMode), m.mPenX,       m.mPenY,
                              static_cast<int8_t>(m.mClickWait), m.mEndNewLine, m.mEndNewPage,
                              m.mEndClick};
    // The lowest argument given decides; only that one value goes into the variable named by
    // argument 8.
    for (uint32_t id = 1; id <= 7; ++id)
        if (ArgGiven(id) != 0) return WriteNumberResult(target, values[id - 1]);
    return 0;
}
