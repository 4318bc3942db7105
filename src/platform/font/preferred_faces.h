#pragma once
// The Windows faces that Japanese games name (and the engine prefers for its font slots) do
// not exist here; each stands for a kind of Japanese font, which resolves to an installed
// font of that kind through fontconfig.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/font/font_catalog.h"

namespace font {

enum class FaceKind : uint8_t { FixedGothic, VariableGothic, FixedMincho, VariableMincho };

struct WindowsFace {
    const char* mName;  // UTF-8
    FaceKind mKind;
};
std::span<const WindowsFace> WindowsJapaneseFaces();

// The installed family that stands in for a face of `kind`: fontconfig's best choice for the
// kind's style (gothic: sans-serif, mincho: serif) in Japanese, among the families of
// `families` that cover Japanese with the kind's pitch. Nothing when no such family exists.
std::optional<size_t> ResolveJapaneseFace(FaceKind kind, const std::vector<FontFamily>& families);

}  // namespace font
