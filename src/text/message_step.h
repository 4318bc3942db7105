#pragma once
// The message step of a thread that waits for its message: the continue and skip keys, the
// drawing step, and the end of the wait once the message has been shown.

struct ExecContext;

void MessageStep(ExecContext& context);
