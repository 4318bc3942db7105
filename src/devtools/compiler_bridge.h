#pragma once
// The exchange with the script compiler in a development folder.

// 0: compiled data received and the project folder is the current directory; 1: stop the
// start-up (quietly or after a message); -1: the exchange failed (message shown).
int RunCompilerBridge();
