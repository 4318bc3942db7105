#pragma once
// The operations of LAYER_DRAW in the order their selectors are tested.

#include <cstdint>
#include <span>

struct DrawCall;
struct DrawOperation;

// The text selector: its text is drawn and the operations after it are still tested.
inline constexpr uint32_t kDrawTextSelector = 63;

std::span<const DrawOperation> DrawOperations();

// Runs the first operation whose selector is given (after drawing the text when its selector
// is given); 0 when none is.
int8_t RunDrawOperation(DrawCall& call);
