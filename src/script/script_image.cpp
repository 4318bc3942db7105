/*
 * Turns the bytes of a compiled script file into a ScriptImage that the command loop can run.
 * LoadScriptFile claims the script's slot in g_ScriptImages and reads the file; BuildScriptImage
 * then checks the header, unscrambles the sections, decodes the tables, sets up steps and view,
 * resolves constant labels and initialises the variables. mLoaded is set last, so FindScriptImage
 * returns null for an image that failed at any stage. The view and the argument pointers refer
 * into the image's own vectors, which must not be resized once they are set.
 */
#include "script/script_image.h"

#include <cstdio>
#include <utility>

#include "common/byte_reader.h"
#include "common/format_keys.h"
#include "core/error_report.h"
#include "resource/data_file.h"
#include "script/command_step.h"
#include "script/expression.h"
#include "script/state.h"

namespace {

// Returns the failure value of the load functions, so a failed check can report and leave in one
// statement.
int Damaged(uint32_t scriptNumber) {
    ReportErrorF(901040, true, {ScriptFileName(scriptNumber)});
    return 0;
}

// The label a constant name expression names, or -1 when the name is not constant, not a
// label, or its bytes lie outside section 3 (run time then evaluates it and reports).
int32_t ConstantLabel(const ScriptImage& image, const ArgumentRecord& record, std::string& scratch) {
    if (!ExpressionInView(image.mView, record)) return -1;
    // The flag is read after EvalString, so one left over from an earlier name has to be cleared
    // first.
    ClearExprNotConstant();
    const uint8_t* bytes = image.mFile.data() + image.mExprOffset + static_cast<uint32_t>(record.mOffset);
    if (!EvalString(kbn::kExprStringInt, scratch, bytes, static_cast<size_t>(record.mLength)) || ExprNotConstant())
        return -1;
    return FindLabel(scratch.data(), scratch.size());
}

// Constant label names of GOTO and GOSUB resolve once here, so a jump to a literal label does
// no hashing while the script runs.
void ResolveConstantLabels(ScriptImage& image) {
    std::string scratch;
    SetLoadMode(true);
    for (int32_t i = 0; i < image.mCommandCount; ++i) {
        uint8_t slot = image.mSlot[static_cast<size_t>(i)];
        uint8_t count = image.mArgCount[static_cast<size_t>(i)];
        // mArgs holds pointers to const, so the command's position is taken from it and applied to
        // mRecords, whose records can be changed in place.
        ArgumentRecord* records = image.mRecords.data() + (image.mArgs[static_cast<size_t>(i)] - image.mRecords.data());
        if (slot == kbn::kSlotGoto && count > 0) {
            // A resolved GOTO no longer has an expression length in mLength but the flag plus the
            // label. Otherwise the record stays as it was and the name can still be evaluated at
            // run time.
            int32_t label = ConstantLabel(image, records[0], scratch);
            if (label >= 0 && static_cast<uint32_t>(label) <= kbn::kResolvedLabelMask)
                records[0].mLength = static_cast<int32_t>(static_cast<uint32_t>(label) + kbn::kResolvedLabelFlag);
        } else if (slot == kbn::kSlotGosub) {
            for (uint8_t a = 0; a < count; ++a) {
                ArgumentRecord& record = records[a];
                if (record.mId != 0) continue;
                // Both bytes are cleared first so that values from the file are not taken for a
                // label. Label 0x0123 is then stored as mType 0x23 and mOperator 0x01; mLength and
                // mOffset keep describing the expression.
                record.mType = 0;
                record.mOperator = 0;
                int32_t label = ConstantLabel(image, record, scratch);
                if (label >= 0 && label <= 0xFFFF) {
                    record.mType = static_cast<uint8_t>(label);
                    record.mOperator = static_cast<uint8_t>(label >> 8);
                }
            }
        }
    }
    SetLoadMode(false);
}

}  // namespace

// The mask caps the number at 65535, so it never needs more than the five digits of the format and
// the name has one fixed length.
std::string ScriptFileName(uint32_t scriptNumber) {
    char name[kbn::kScriptNameLength + 1];
    std::snprintf(name, sizeof name, kbn::kScriptNameFormat, static_cast<int>(scriptNumber & 0xFFFFu));
    return name;
}

void UnscrambleSection(uint8_t* bytes, size_t size) {
    constexpr std::array<uint8_t, 4> key = ScriptKeyBytes();
    // The key index counts from the start of the section, not of the file, so byte 5 of any
    // section uses key[1]. Each section therefore needs its own call.
    for (size_t i = 0; i < size; ++i) bytes[i] ^= key[i & 3];
}

int BuildScriptImage(uint32_t scriptNumber, std::vector<uint8_t> file) {
    if (scriptNumber >= g_ScriptImages.size()) return Damaged(scriptNumber);
    auto image = std::make_unique<ScriptImage>();
    ScriptImage& im = *image;
    // The new image takes the slot before any check, destroying one that was there along with
    // whatever its views point to. After a failure below, the slot keeps an image with mLoaded
    // false.
    g_ScriptImages[scriptNumber] = std::move(image);
    im.mFile = std::move(file);

    ByteReader header(im.mFile);
    header.Seek(kbn::kScriptCommandCountOffset);
    int32_t n = header.I32();
    int32_t sizes[kbn::kScriptSectionCount];
    for (int32_t& s : sizes) s = header.I32();
    if (!header.Ok() || n < 0 || im.mFile.size() < kbn::kScriptHeaderSize) return Damaged(scriptNumber);
    // The sum is kept in 64 bits so that large section sizes cannot wrap and pass the comparison
    // with the file size. Bytes after the last section are accepted.
    uint64_t total = kbn::kScriptHeaderSize;
    for (int32_t s : sizes) {
        if (s < 0) return Damaged(scriptNumber);
        total += static_cast<uint64_t>(s);
    }
    // Each command takes 1 + 1 + 2 bytes from the first section and one 4-byte line number from
    // the last, so both tables must have exactly the same size.
    uint64_t tableSize = static_cast<uint64_t>(n) * kbn::kCommandRecordSize;
    if (static_cast<uint64_t>(sizes[0]) != tableSize || static_cast<uint64_t>(sizes[3]) != tableSize ||
        total > im.mFile.size())
        return Damaged(scriptNumber);

    size_t start[kbn::kScriptSectionCount];
    size_t at = kbn::kScriptHeaderSize;
    for (size_t s = 0; s < kbn::kScriptSectionCount; ++s) {
        start[s] = at;
        UnscrambleSection(im.mFile.data() + at, static_cast<size_t>(sizes[s]));
        at += static_cast<size_t>(sizes[s]);
    }

    size_t count = static_cast<size_t>(n);
    im.mCommandCount = n;
    im.mSlot.resize(count);
    im.mArgCount.resize(count);
    im.mExtra.resize(count);
    im.mLines.resize(count);
    uint64_t recordCount = 0;
    ByteReader commands(std::span<const uint8_t>(im.mFile).subspan(start[0], static_cast<size_t>(sizes[0])));
    ByteReader lines(std::span<const uint8_t>(im.mFile).subspan(start[3], static_cast<size_t>(sizes[3])));
    for (size_t i = 0; i < count; ++i) {
        im.mSlot[i] = commands.U8();
        im.mArgCount[i] = commands.U8();
        im.mExtra[i] = commands.U16();
        im.mLines[i] = lines.I32();
        if (im.mArgCount[i] > kbn::kArgPositionLimit) return Damaged(scriptNumber);
        recordCount += im.mArgCount[i];
    }
    // Checked before the records are allocated and read, so the loop below stays inside the
    // argument section; that section may be longer than the records need.
    if (recordCount * kbn::kArgRecordSize > static_cast<uint64_t>(sizes[1])) return Damaged(scriptNumber);

    ByteReader args(std::span<const uint8_t>(im.mFile).subspan(start[1], static_cast<size_t>(sizes[1])));
    im.mRecords.resize(static_cast<size_t>(recordCount));
    size_t recordAt = 0;
    for (size_t i = 0; i < count; ++i) {
        // MESSAGE_END fetches nothing: its record carries the two message marks where other
        // records have their id and fields, so only fetched records must have a valid id.
        bool fetched = im.mSlot[i] != kbn::kSlotMessageEnd;
        for (uint32_t k = 0; k < im.mArgCount[i]; ++k) {
            ArgumentRecord& record = im.mRecords[recordAt++];
            record.mId = args.U8();
            record.mUnused = args.U8();
            record.mType = args.U8();
            record.mOperator = args.U8();
            record.mLength = args.I32();
            record.mOffset = args.I32();
            if (fetched && record.mId >= kbn::kArgIdLimit) return Damaged(scriptNumber);
        }
    }
    im.mArgs.resize(count);
    im.mSteps.resize(count + 1);
    // RunFollowing takes the step after the current one without a bounds check, so this extra
    // entry at index `count` must exist.
    im.mSteps[count] = CommandStep{&PastLastCommand, &DefaultCommandHandler, nullptr, 0};
    size_t next = 0;
    for (size_t i = 0; i < count; ++i) {
        // A command without arguments gets the start of the next command's records: argument
        // counts 2, 0, 3 give starts 0, 2, 2. The pointer is meaningful only together with
        // mArgCount.
        im.mArgs[i] = im.mRecords.data() + next;
        next += im.mArgCount[i];
        im.mSteps[i] = CommandStep{&PlanAndRun, CommandHandlerOf(im.mSlot[i]), nullptr, im.mSlot[i]};
    }
    // Index 2 counts from 0; it is the section that the record fields call section 3.
    im.mExprOffset = static_cast<uint32_t>(start[2]);
    im.mExprSize = static_cast<uint32_t>(sizes[2]);

    ScriptView& v = im.mView;
    v.mSteps = im.mSteps.data();
    v.mExtra = im.mExtra.data();
    v.mArgCount = im.mArgCount.data();
    v.mArgs = im.mArgs.data();
    v.mExprBase = im.mFile.data() + im.mExprOffset;
    v.mExprSize = im.mExprSize;
    v.mLines = im.mLines.data();
    v.mCommandCount = im.mCommandCount;

    // Needs the view and mExprOffset filled in above, because each name's bytes are checked
    // against the view and read from the file. It edits records in place, so the pointers in mArgs
    // stay valid.
    ResolveConstantLabels(im);

    if (InitVariables(static_cast<int32_t>(scriptNumber)) != 0) return 0;
    im.mLoaded = true;
    return 1;
}

int LoadScriptFile(uint32_t scriptNumber) {
    // Only the low 16 bits select a script, so 65543 loads script 7. FindScriptImage does not fold
    // its number this way.
    scriptNumber &= 0xFFFFu;
    if (scriptNumber >= g_ScriptImages.size()) return Damaged(scriptNumber);
    std::unique_ptr<ScriptImage>& slot = g_ScriptImages[scriptNumber];
    if (slot) return slot->mLoaded ? 1 : 0;
    // The empty image goes in first, so a failed load is not tried again.
    slot = std::make_unique<ScriptImage>();
    std::vector<uint8_t> file;
    if (ReadDataFile(ScriptFileName(scriptNumber), file) != 0) return 0;
    return BuildScriptImage(scriptNumber, std::move(file));
}

const ScriptImage* FindScriptImage(uint32_t scriptNumber) {
    if (scriptNumber >= g_ScriptImages.size() || !g_ScriptImages[scriptNumber]) return nullptr;
    const ScriptImage* image = g_ScriptImages[scriptNumber].get();
    return image->mLoaded ? image : nullptr;
}

bool ArgumentExpression(const ScriptView& view, const ArgumentRecord& record, std::span<const uint8_t>& out) {
    if (!ExpressionInView(view, record)) {
        out = {};
        // Without a current context the report names script 0.
        uint32_t script = g_CurrentContext != nullptr ? g_CurrentContext->mScript : 0;
        ReportErrorAtF(901040, true, {ScriptFileName(script)});
        return false;
    }
    // The span points into the image's file bytes and copies nothing, so it is valid only as long
    // as that image exists.
    out = std::span<const uint8_t>(view.mExprBase + record.mOffset, static_cast<size_t>(record.mLength));
    return true;
}
