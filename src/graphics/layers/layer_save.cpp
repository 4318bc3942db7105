/*
 * Turns a single layer into a save entry and back. Saving lays out a small header, a fixed-size
 * record of the layer's fields and the raw pixels in one block, then compresses it. Restoring
 * bounds the claimed size, unpacks, and checks the whole block into a temporary layer before it
 * touches the layer tree. Only then is the old node deleted and a new one built under the same
 * parent and name. Writer and reader share one table of byte offsets, so a field must be handled
 * in both.
 */
#include "graphics/layers/layer_save.h"

#include <bit>
#include <cstring>
#include <string>

#include "common/byte_reader.h"
#include "core/error_report.h"
#include "core/frame_clock.h"
#include "graphics/image_pixels.h"
#include "graphics/layers/layer.h"
#include "graphics/layers/layer_commands.h"
#include "graphics/layers/layer_marks.h"
#include "resource/save_compression.h"
#include "script/command_table.h"
#include "script/object_tree.h"
#include "script/save_entry_kinds.h"

namespace {

// Offsets inside the 1600-byte record; bytes no field names are written as 0 and not read.
namespace rec {
// Saved entries depend on these offsets, so existing ones must not move. A new field can take
// unnamed bytes, which read as 0 in entries already saved.
constexpr size_t kX = 0;             // int64
constexpr size_t kY = 8;             // int64
constexpr size_t kWidth = 16;        // int32
constexpr size_t kHeight = 20;       // int32
constexpr size_t kAlpha = 24;        // int16
constexpr size_t kRuleLevel = 26;    // int16
constexpr size_t kRuleVague = 28;    // int16
constexpr size_t kEffectLevel = 30;  // int16
constexpr size_t kHasAlpha = 32;     // uint8
constexpr size_t kBlendMode = 33;
constexpr size_t kVisible = 34;
constexpr size_t kPendingVisible = 35;
constexpr size_t kPendingVisibleSet = 36;
constexpr size_t kPendingAlphaSet = 37;
constexpr size_t kPendingAlpha = 38;  // int16
constexpr size_t kOption = 40;        // uint8
constexpr size_t kEffect = 41;
constexpr size_t kTextureKind = 42;
constexpr size_t kSaturation = 44;  // int32
constexpr size_t kTint = 48;        // int32
constexpr size_t kUserA = 56;       // int64 from here
constexpr size_t kUserB = 64;
constexpr size_t kXFine = 72;
constexpr size_t kYFine = 80;
constexpr size_t kScaleX = 88;
constexpr size_t kScaleY = 96;
constexpr size_t kTransformP = 104;
constexpr size_t kTransformQ = 112;
constexpr size_t kModelR = 120;
constexpr size_t kModelS = 128;
constexpr size_t kModelT = 136;
constexpr size_t kTransformU = 144;  // float32
constexpr size_t kTransformV = 148;
constexpr size_t kTransformW = 152;
constexpr size_t kNameField = kLayerNameLimit + 1;  // 261 bytes, the text then NULs
constexpr size_t kRuleName = 160;
constexpr size_t kSecondName = kRuleName + kNameField;
constexpr size_t kFileName = kSecondName + kNameField;
// The three names start at 160, 421 and 682 and end at 943, well inside the record.
static_assert(kFileName + kNameField <= static_cast<size_t>(kLayerRecordSize));
}  // namespace rec

// Two little-endian 32-bit numbers: the record size, then the count of pixel bytes.
constexpr size_t kPayloadHeader = 8;
// The largest image a save entry carries (8192 x 8192 pixels); zlib packs at most about 1032
// bytes into one, which bounds what a damaged entry can ask to unpack to.
constexpr uint64_t kMaxPixelBytes = 4ull * 8192 * 8192;
constexpr uint64_t kMaxInflation = 1032;

void Put16(uint8_t* record, size_t at, int16_t v) { StoreLe16(record + at, static_cast<uint16_t>(v)); }
void Put32(uint8_t* record, size_t at, int32_t v) { StoreLe32(record + at, static_cast<uint32_t>(v)); }
void Put64(uint8_t* record, size_t at, int64_t v) { StoreLe64(record + at, static_cast<uint64_t>(v)); }
void PutFloat(uint8_t* record, size_t at, float v) { StoreLe32(record + at, std::bit_cast<uint32_t>(v)); }
void PutName(uint8_t* record, size_t at, const std::string& name) {
    // At most 260 bytes are copied and no NUL is written. The terminator is the zero already in
    // the buffer, so the record must be zeroed beforehand; a 300-byte name is cut to 260 and still
    // ends in a NUL.
    std::memcpy(record + at, name.data(), name.size() < rec::kNameField ? name.size() : rec::kNameField - 1);
}

// `r` must point to kLayerRecordSize zeroed bytes, because the gaps between fields and the ends of
// names are not written here.
void WriteRecord(const Layer& l, uint8_t* r) {
    Put64(r, rec::kX, l.mX);
    Put64(r, rec::kY, l.mY);
    Put32(r, rec::kWidth, l.Width());
    Put32(r, rec::kHeight, l.Height());
    Put16(r, rec::kAlpha, l.mAlpha);
    Put16(r, rec::kRuleLevel, l.mRuleLevel);
    Put16(r, rec::kRuleVague, l.mRuleVague);
    Put16(r, rec::kEffectLevel, l.mEffectLevel);
    r[rec::kHasAlpha] = l.mImage.mHasAlpha;
    r[rec::kBlendMode] = l.mBlendMode;
    r[rec::kVisible] = l.mVisible;
    r[rec::kPendingVisible] = l.mPendingVisible;
    r[rec::kPendingVisibleSet] = l.mPendingVisibleSet;
    r[rec::kPendingAlphaSet] = l.mPendingAlphaSet;
    Put16(r, rec::kPendingAlpha, l.mPendingAlpha);
    r[rec::kOption] = l.mOption;
    r[rec::kEffect] = l.mEffect;
    r[rec::kTextureKind] = l.mTextureKind;
    Put32(r, rec::kSaturation, l.mSaturation);
    Put32(r, rec::kTint, l.mTint);
    Put64(r, rec::kUserA, l.mUserA);
    Put64(r, rec::kUserB, l.mUserB);
    Put64(r, rec::kXFine, l.mXFine);
    Put64(r, rec::kYFine, l.mYFine);
    Put64(r, rec::kScaleX, l.mScaleX);
    Put64(r, rec::kScaleY, l.mScaleY);
    Put64(r, rec::kTransformP, l.mTransformP);
    Put64(r, rec::kTransformQ, l.mTransformQ);
    Put64(r, rec::kModelR, l.mModelR);
    Put64(r, rec::kModelS, l.mModelS);
    Put64(r, rec::kModelT, l.mModelT);
    PutFloat(r, rec::kTransformU, l.mTransformU);
    PutFloat(r, rec::kTransformV, l.mTransformV);
    PutFloat(r, rec::kTransformW, l.mTransformW);
    PutName(r, rec::kRuleName, l.mRuleName);
    PutName(r, rec::kSecondName, l.mSecondName);
    PutName(r, rec::kFileName, l.mFileName);
}

// A name field: its text up to the first NUL, which must lie inside the field.
bool ReadName(ByteReader record, size_t at, std::string& name) {
    if (!record.Seek(at)) return false;
    // The sub-reader stops at the field's end, so a name without a NUL fails instead of running
    // into the next field.
    ByteReader field = record.Sub(rec::kNameField);
    std::string_view text = field.CString();
    if (!field.Ok()) return false;
    name.assign(text);
    return true;
}

bool Within(int64_t v, int64_t lo, int64_t hi) { return v >= lo && v <= hi; }

// Fills `l` field by field and judges it at the end, so on false the layer is partly overwritten
// and should be thrown away.
bool ReadRecord(std::span<const uint8_t> bytes, Layer& l) {
    ByteReader r(bytes);
    // Each helper seeks to an absolute offset, so the order of the reads does not matter. A failed
    // seek yields 0, and the single r.Ok() check after the reads covers them all.
    auto i16 = [&](size_t at) { return r.Seek(at) ? r.I16() : int16_t{0}; };
    auto i32 = [&](size_t at) { return r.Seek(at) ? r.I32() : 0; };
    auto i64 = [&](size_t at) { return r.Seek(at) ? r.I64() : int64_t{0}; };
    auto u8 = [&](size_t at) { return r.Seek(at) ? r.U8() : uint8_t{0}; };
    auto f32 = [&](size_t at) { return r.Seek(at) ? r.F32() : 0.0f; };
    l.mX = i64(rec::kX);
    l.mY = i64(rec::kY);
    l.mImage.mWidth = i32(rec::kWidth);
    l.mImage.mHeight = i32(rec::kHeight);
    l.mAlpha = i16(rec::kAlpha);
    l.mRuleLevel = i16(rec::kRuleLevel);
    l.mRuleVague = i16(rec::kRuleVague);
    l.mEffectLevel = i16(rec::kEffectLevel);
    l.mImage.mHasAlpha = u8(rec::kHasAlpha);
    l.mBlendMode = u8(rec::kBlendMode);
    l.mVisible = u8(rec::kVisible);
    l.mPendingVisible = u8(rec::kPendingVisible);
    l.mPendingVisibleSet = u8(rec::kPendingVisibleSet);
    l.mPendingAlphaSet = u8(rec::kPendingAlphaSet);
    l.mPendingAlpha = i16(rec::kPendingAlpha);
    l.mOption = u8(rec::kOption);
    l.mEffect = u8(rec::kEffect);
    l.mTextureKind = u8(rec::kTextureKind);
    l.mSaturation = i32(rec::kSaturation);
    l.mTint = i32(rec::kTint);
    l.mUserA = i64(rec::kUserA);
    l.mUserB = i64(rec::kUserB);
    l.mXFine = i64(rec::kXFine);
    l.mYFine = i64(rec::kYFine);
    l.mScaleX = i64(rec::kScaleX);
    l.mScaleY = i64(rec::kScaleY);
    l.mTransformP = i64(rec::kTransformP);
    l.mTransformQ = i64(rec::kTransformQ);
    l.mModelR = i64(rec::kModelR);
    l.mModelS = i64(rec::kModelS);
    l.mModelT = i64(rec::kModelT);
    l.mTransformU = f32(rec::kTransformU);
    l.mTransformV = f32(rec::kTransformV);
    l.mTransformW = f32(rec::kTransformW);
    if (!r.Ok() || !ReadName(r, rec::kRuleName, l.mRuleName) || !ReadName(r, rec::kSecondName, l.mSecondName) ||
        !ReadName(r, rec::kFileName, l.mFileName))
        return false;
    // The blend routines and weights are exact only for values in these ranges.
    return Within(l.mAlpha, 0, 256) && Within(l.mRuleLevel, 0, 256) && Within(l.mEffectLevel, 0, 256) &&
           Within(l.mPendingAlpha, 0, 256) && Within(l.mSaturation, 0, 256) && Within(l.mTint, 0, 0x1000000) &&
           Within(l.mOption, 0, 1);
}

int BuildLayerEntry(const SaveSubject& subject, std::vector<uint8_t>& data, uint32_t& unpacked, uint16_t& variable) {
    const Layer* layer = LayerOf(subject.mLayer);
    if (layer == nullptr) {
        return Refuse(101250, {CommandName(84), subject.mLayerPath});
    }
    // This limit also keeps the pixel count and the payload size within the 32-bit numbers that
    // store them: at most 268435456 pixel bytes plus 1608.
    if (layer->HasPixels() && layer->mImage.ImageBytes() > kMaxPixelBytes) return Refuse(108070);
    std::vector<uint8_t> payload = LayerPayload(*layer);
    AppendCompressed(payload, data);
    // The size before compression is handed back as well, since RestoreLayerEntry needs it to
    // unpack the data.
    unpacked = static_cast<uint32_t>(payload.size());
    variable = 0;
    return 0;
}

// The layer of the path is released and a new one with key 1 takes its place, filled from the
// entry; nothing changes when the entry is damaged.
int RestoreLayerEntry(std::span<const uint8_t> data, uint32_t unpacked, const SaveSubject& subject) {
    // Both limits are tested before any memory is taken for the result. An entry of 100 bytes may
    // claim at most 100 * 1032 + 64 = 103264 bytes, and no entry more than 268437064.
    if (unpacked > kPayloadHeader + kLayerRecordSize + kMaxPixelBytes || unpacked > data.size() * kMaxInflation + 64)
        return Refuse(108110);
    std::vector<uint8_t> payload;
    if (!Decompress(data, unpacked, payload)) {
        ShowMessageBox({}, "Uncompress Error.");
        return -1;
    }
    // Parsing goes into a separate layer, so a refused payload leaves the old layer in the tree as
    // it was.
    Layer restored;
    if (!ReadLayerPayload(payload, restored)) return Refuse(108110);

    // subject.mLayer must be a live node, as its parent and name are read without a check. After
    // the deletion below the pointer must not be used again.
    ObjectNode* old = subject.mLayer;
    ObjectNode* parent = old->mParent;
    // A copy, not a reference, because the name is needed after its node has been deleted.
    const std::string name = old->mName;
    // Marked while the old node still has its place in the tree; the mark after the move covers
    // the restored layer, which may lie elsewhere or have another size.
    MarkAreaInParent(old);
    DeleteLayerNode(old);
    ObjectNode* node = CreateNode(parent, name, 1, kNodeObject);
    Layer* layer = CreateLayerRecord(node);
    if (layer == nullptr) {
        DiscardNode(node);
        return -1;
    }
    *layer = std::move(restored);
    MarkAreaInParent(node);
    ResetFrameClock();
    return 0;
}

}  // namespace

// The block is 8 + 1600 bytes plus the pixels, so a 2x2 image gives 1608 + 16 = 1624 bytes. A
// layer without pixels gives the header and record alone, with a pixel count of 0.
std::vector<uint8_t> LayerPayload(const Layer& layer) {
    const size_t pixelBytes = layer.HasPixels() ? layer.mImage.ImageBytes() : 0;
    // The zero fill is needed by WriteRecord, which relies on it for unnamed bytes and for the
    // NULs after names.
    std::vector<uint8_t> payload(kPayloadHeader + kLayerRecordSize + pixelBytes, 0);
    StoreLe32(payload.data(), static_cast<uint32_t>(kLayerRecordSize));
    StoreLe32(payload.data() + 4, static_cast<uint32_t>(pixelBytes));
    WriteRecord(layer, payload.data() + kPayloadHeader);
    if (pixelBytes > 0)
        std::memcpy(payload.data() + kPayloadHeader + kLayerRecordSize, layer.mImage.mPixels.Bytes(), pixelBytes);
    return payload;
}

// Accepts a payload only when its header, its record and its length all agree. On false `layer`
// may already hold some of the fields, so callers should pass one they can discard.
bool ReadLayerPayload(std::span<const uint8_t> payload, Layer& layer) {
    ByteReader reader(payload);
    const int32_t recordSize = reader.I32();
    const uint32_t pixelBytes = reader.U32();
    std::span<const uint8_t> record = reader.Take(kLayerRecordSize);
    if (!reader.Ok() || recordSize != kLayerRecordSize || !ReadRecord(record, layer)) return false;
    const int32_t width = layer.Width(), height = layer.Height();
    if (width < 1 || width > kMaxImageWidth || height < 1) return false;
    // Widened to 64 bits before multiplying, so no pair of positive 32-bit sides can overflow. A
    // 640x480 image must come with exactly 1228800 bytes.
    const uint64_t expected = 4ull * static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
    // The size from the record, the count in the header and the bytes left must match exactly;
    // trailing bytes are refused too. The copy below therefore stays inside both buffers.
    if (expected != pixelBytes || expected > kMaxPixelBytes || reader.Remaining() != expected) return false;
    if (!layer.mImage.mPixels.Resize(width, height)) return false;
    std::memcpy(layer.mImage.mPixels.Bytes(), reader.Take(pixelBytes).data(), pixelBytes);
    return true;
}

// The only way to reach the build and restore functions from outside, as both are local to this
// file.
SaveEntryKind LayerSaveKind() { return {&BuildLayerEntry, &RestoreLayerEntry}; }
