#pragma once
// The requests of the Debug Adapter Protocol the engine serves, one handler per command name
// in one table, and what a connection's coming and going does to the session.

#include "debugger/debug_channel.h"

// Serves one item of the channel: a message is parsed and answered (an error response when it
// is malformed, unknown or cannot be served); a client that comes or goes starts or ends the
// session.
void HandleChannelItem(const ChannelItem& item);
// Serves one message body (also what the fuzz target feeds).
void HandleMessageBody(const std::string& body);
// Ends the session with the client: breakpoints and steps are forgotten, a held engine goes on.
void EndClientSession();
