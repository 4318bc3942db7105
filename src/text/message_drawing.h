#pragma once
// The message-text drawing step: the queue drawn into the message layer, one character per
// delay, until a click wait or the end of the queue.

void DrawMessageText();
