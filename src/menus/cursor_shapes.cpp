/*
 * Uses a script's cursor number as an index into a fixed table of platform shapes.
 */
#include "menus/cursor_shapes.h"

#include <array>

video::CursorShape CursorShapeOf(int64_t number) {
    using S = video::CursorShape;
    static constexpr std::array<S, 14> kShapes = {S::Arrow,    S::IBeam,  S::Wait,   S::Cross,  S::UpArrow,
                                                  S::SizeNWSE, S::SizeNESW, S::SizeWE, S::SizeNS, S::SizeAll,
                                                  S::No,       S::Hand,   S::AppStarting, S::Help};
    // Number 13 gives Help, the last entry; 0, -1 and 14 all give the arrow.
    return number >= 1 && number < static_cast<int64_t>(kShapes.size()) ? kShapes[static_cast<size_t>(number)] : S::Arrow;
}
