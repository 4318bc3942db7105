/*
 * Reads and writes the binary model format, with numbers stored low byte first. ReadModel walks
 * the bytes once in file order, header and counts, then parameters, parts and motions, and gives
 * up at the first value out of bounds, so a caller gets a whole model or none. Parameters come
 * first because bindings and keys are checked against their count. WriteModel puts the same fields
 * in the same order but checks nothing, so the two must change together and its caller must stay
 * within the limits.
 */
#include "model_format.h"

#include <cmath>
#include <cstring>

#include "common/byte_reader.h"

namespace ksemote {

namespace {

// Four characters without a terminating zero, so it is compared with memcmp and not as a string.
constexpr char kMagic[4] = {'K', 'V', 'M', 'D'};

// A name is a length byte followed by that many bytes, 1 to 255. Zeros inside are refused because
// ordinal_229 hands names out as C strings, which would end early.
bool Name(ByteReader& r, std::string& out) {
    const uint8_t length = r.U8();
    std::span<const uint8_t> bytes = r.Take(length);
    if (!r.Ok() || length == 0) return false;
    out.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return out.find('\0') == std::string::npos;
}

bool Finite(float value) { return std::isfinite(value); }

bool ReadPart(ByteReader& r, size_t parameters, Part& part) {
    if (!Name(r, part.mName)) return false;
    part.mWidth = r.U16();
    part.mHeight = r.U16();
    part.mX = r.I16();
    part.mY = r.I16();
    const uint8_t bindings = r.U8();
    // Bounding both sides before the pixels are taken keeps a part to at most 2048 * 2048 * 4 =
    // 16777216 bytes.
    if (!r.Ok() || part.mWidth < 1 || part.mHeight < 1 || part.mWidth > kMaxPartSide || part.mHeight > kMaxPartSide ||
        bindings > kMaxBindings)
        return false;
    for (uint8_t i = 0; i < bindings; ++i) {
        Binding b;
        b.mParameter = r.U8();
        const uint8_t property = r.U8();
        b.mFactor = r.F32();
        if (!r.Ok() || b.mParameter >= parameters || property >= kPropertyCount || !Finite(b.mFactor)) return false;
        // Cast only after the check above, so no Property outside the enum gets into a model.
        b.mProperty = static_cast<Property>(property);
        part.mBindings.push_back(b);
    }
    std::span<const uint8_t> pixels = r.Take(static_cast<size_t>(part.mWidth) * part.mHeight * 4);
    if (!r.Ok()) return false;
    part.mPixels.assign(pixels.begin(), pixels.end());
    return true;
}

bool ReadMotion(ByteReader& r, size_t parameters, Motion& motion) {
    if (!Name(r, motion.mName)) return false;
    motion.mLoop = r.U8() != 0;
    motion.mLength = r.F32();
    const uint16_t keys = r.U16();
    // A NaN length would slip past the test for below zero, since that comparison is false for
    // NaN; Finite catches it.
    if (!r.Ok() || keys > kMaxKeys || !Finite(motion.mLength) || motion.mLength < 0) return false;
    for (uint16_t i = 0; i < keys; ++i) {
        Key k;
        k.mFrame = r.F32();
        k.mParameter = r.U8();
        k.mValue = r.F32();
        if (!r.Ok() || k.mParameter >= parameters || !Finite(k.mFrame) || !Finite(k.mValue)) return false;
        motion.mKeys.push_back(k);
    }
    return true;
}

void PutU16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

// Goes through the bit pattern and shifts, so the bytes do not depend on the machine's byte order:
// 1.0 is 0x3F800000 and is written 00 00 80 3F.
void PutF32(std::vector<uint8_t>& out, float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, 4);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
}

// Only the low byte of the length is written, so a name must have 1 to 255 bytes to be read back.
void PutName(std::vector<uint8_t>& out, const std::string& name) {
    out.push_back(static_cast<uint8_t>(name.size()));
    out.insert(out.end(), name.begin(), name.end());
}

}  // namespace

std::optional<Model> ReadModel(std::span<const uint8_t> bytes) {
    ByteReader r(bytes);
    std::span<const uint8_t> magic = r.Take(4);
    if (!r.Ok() || std::memcmp(magic.data(), kMagic, 4) != 0 || r.U16() != kFormatVersion) return std::nullopt;
    Model model;
    model.mWidth = r.U16();
    model.mHeight = r.U16();
    // Declarators are evaluated left to right, so the three counts are read in file order.
    const uint16_t parameters = r.U16(), parts = r.U16(), motions = r.U16();
    if (!r.Ok() || model.mWidth < 1 || model.mHeight < 1 || model.mWidth > kMaxCanvas || model.mHeight > kMaxCanvas ||
        parameters > kMaxParameters || parts > kMaxParts || motions > kMaxMotions)
        return std::nullopt;
    for (uint16_t i = 0; i < parameters; ++i) {
        Parameter p;
        if (!Name(r, p.mName)) return std::nullopt;
        p.mDefault = r.F32();
        p.mMin = r.F32();
        p.mMax = r.F32();
        if (!r.Ok() || !Finite(p.mDefault) || !Finite(p.mMin) || !Finite(p.mMax) || p.mMin > p.mMax) return std::nullopt;
        model.mParameters.push_back(p);
    }
    for (uint16_t i = 0; i < parts; ++i) {
        Part part;
        if (!ReadPart(r, parameters, part)) return std::nullopt;
        model.mParts.push_back(std::move(part));
    }
    for (uint16_t i = 0; i < motions; ++i) {
        Motion motion;
        if (!ReadMotion(r, parameters, motion)) return std::nullopt;
        model.mMotions.push_back(std::move(motion));
    }
    // Bytes left over mean the counts do not fit the data, so the whole file is refused.
    if (!r.AtEnd()) return std::nullopt;
    return model;
}

std::vector<uint8_t> WriteModel(const Model& model) {
    std::vector<uint8_t> out(kMagic, kMagic + 4);
    PutU16(out, kFormatVersion);
    PutU16(out, static_cast<uint32_t>(model.mWidth));
    PutU16(out, static_cast<uint32_t>(model.mHeight));
    PutU16(out, static_cast<uint32_t>(model.mParameters.size()));
    PutU16(out, static_cast<uint32_t>(model.mParts.size()));
    PutU16(out, static_cast<uint32_t>(model.mMotions.size()));
    for (const Parameter& p : model.mParameters) {
        PutName(out, p.mName);
        PutF32(out, p.mDefault);
        PutF32(out, p.mMin);
        PutF32(out, p.mMax);
    }
    for (const Part& part : model.mParts) {
        PutName(out, part.mName);
        PutU16(out, static_cast<uint32_t>(part.mWidth));
        PutU16(out, static_cast<uint32_t>(part.mHeight));
        // Negative places keep their low 16 bits: -96 becomes 0xFFA0, which ReadPart takes as a
        // signed number and gets -96 again.
        PutU16(out, static_cast<uint32_t>(part.mX) & 0xFFFF);
        PutU16(out, static_cast<uint32_t>(part.mY) & 0xFFFF);
        out.push_back(static_cast<uint8_t>(part.mBindings.size()));
        for (const Binding& b : part.mBindings) {
            out.push_back(b.mParameter);
            out.push_back(static_cast<uint8_t>(b.mProperty));
            PutF32(out, b.mFactor);
        }
        out.insert(out.end(), part.mPixels.begin(), part.mPixels.end());
    }
    for (const Motion& motion : model.mMotions) {
        PutName(out, motion.mName);
        out.push_back(motion.mLoop ? 1 : 0);
        PutF32(out, motion.mLength);
        PutU16(out, static_cast<uint32_t>(motion.mKeys.size()));
        for (const Key& k : motion.mKeys) {
            PutF32(out, k.mFrame);
            out.push_back(k.mParameter);
            PutF32(out, k.mValue);
        }
    }
    return out;
}

}  // namespace ksemote
