#pragma once
// The line-breaking rules of message text, applied before each character entry is drawn.

struct ObjectNode;

// True when the entry at the drawing position has been dealt with here (drawn at once at the
// line end, or passed over because the message layer is full) and must not be drawn again.
bool BreakLine(ObjectNode* layer);
