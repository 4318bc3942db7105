#pragma once
// The debugger's connection to its front end: a reader thread turns the bytes of the line into
// messages and queues them for the engine's thread, which takes them at its service points;
// messages go out framed, each with the next sequence number, from any thread. On standard
// streams a second thread sends what the engine prints on its standard output as output events.

#include <cstdint>
#include <string>

#include "debugger/protocol_message.h"

struct ChannelItem {
    enum class Kind {
        Message,     // a message body
        Connected,   // a client connected (a port)
        Gone,        // the client went away (or the stream was given up: mText says why)
        Finished,    // the line is closed for good (standard input ended)
    };
    Kind mKind = Kind::Message;
    std::string mText;
};

// Opens the line on standard streams (port < 0) or on a loopback port and starts the threads.
// False with a message.
bool OpenChannel(bool standardStreams, int32_t port, std::string& error);
// The port listened on (after OpenChannel with a port).
uint16_t ChannelPort();
// Sends what the engine printed until now and ends its capture: waits up to `waitMs` for the
// last of it (a program the engine started may still hold the engine's standard output).
void FinishChannelOutput(uint32_t waitMs);
// Ends the threads and closes the line.
void CloseChannel();

// Whether items are waiting: one relaxed load, cheap enough for every command.
bool ChannelHasItems();
// The next item; waits up to `waitMs` of real time when there is none. False: none came.
bool TakeChannelItem(ChannelItem& out, uint32_t waitMs);

// Sends a message with the next sequence number; false when there is no client.
bool SendMessage(Json message);
// Ends the client's connection (after disconnect); a port listens for the next.
void DropChannelClient();
