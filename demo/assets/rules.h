#pragma once
// Rule images for transitions: grey pictures whose brighter pixels change first.

#include "paint_canvas.h"

// From left to right with a slight slant.
Canvas PaintRuleWipe();
// From the centre outwards, the edge broken into soft petals.
Canvas PaintRuleCircle();
// Horizontal blinds that open from the top down.
Canvas PaintRuleBlinds();
