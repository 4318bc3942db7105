#pragma once
// The stand-in model library's file format (".psb" files of ours, magic "KVMD"): a canvas, named
// parameters, textured parts whose place, turn and opacity follow the parameters, and motions
// (key frames of parameter values) that play as motions or as weighted timelines. The layout is
// in docs/formats.md. The reader checks every byte; the writer makes files for tests and tools.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ksemote {

inline constexpr uint16_t kFormatVersion = 1;
inline constexpr size_t kMaxParameters = 64;
inline constexpr size_t kMaxParts = 64;
inline constexpr size_t kMaxMotions = 64;
inline constexpr size_t kMaxBindings = 4;
inline constexpr size_t kMaxKeys = 1024;
inline constexpr int32_t kMaxCanvas = 4096;
inline constexpr int32_t kMaxPartSide = 2048;

struct Parameter {
    std::string mName;
    float mDefault = 0, mMin = 0, mMax = 1;
};

enum class Property : uint8_t { OffsetX, OffsetY, Rotation, Opacity };
inline constexpr uint8_t kPropertyCount = 4;

// A property of a part is the sum of factor x (value - the parameter's default) over its
// bindings; opacity starts at 1, the others at 0.
struct Binding {
    uint8_t mParameter = 0;
    Property mProperty = Property::OffsetX;
    float mFactor = 0;
};

struct Part {
    std::string mName;
    int32_t mWidth = 1, mHeight = 1;
    int32_t mX = 0, mY = 0;  // top left, from the canvas centre
    std::vector<Binding> mBindings;
    std::vector<uint8_t> mPixels;  // B, G, R, A rows, top first
};

struct Key {
    float mFrame = 0;
    uint8_t mParameter = 0;
    float mValue = 0;
};

struct Motion {
    std::string mName;
    bool mLoop = false;
    float mLength = 0;  // frames
    std::vector<Key> mKeys;
};

struct Model {
    int32_t mWidth = 1, mHeight = 1;
    std::vector<Parameter> mParameters;
    std::vector<Part> mParts;
    std::vector<Motion> mMotions;
};

// The model in the bytes, or nothing when they are damaged in any way.
std::optional<Model> ReadModel(std::span<const uint8_t> bytes);
std::vector<uint8_t> WriteModel(const Model& model);

}  // namespace ksemote
