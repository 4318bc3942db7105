#pragma once
// The script commands of the sound tree: SOUND (slot 87) makes, loads, plays, fades, pauses and
// adjusts sound objects, SOUND_DELETE (88) removes them, SOUND_GET (89, sound_commands_query.h)
// reads a value of an object into a variable, and slot 86 only fetches its arguments. The
// commands reach the sound thread only through the request queue, and wait for the requests
// whose result the script relies on (load, play, pause, unload).

#include <cstdint>
#include <string>

struct ObjectNode;

int8_t SoundCommand();
int8_t SoundDeleteCommand();

// The node a command's argument 0 names below the sound root.
struct NamedSound {
    std::string mPath;              // resolved against the current sound path
    bool mGroup = false;            // the path ended with "/": a group is meant
    ObjectNode* mParent = nullptr;  // the folder that holds, or would hold, the node
    ObjectNode* mNode = nullptr;    // null when there is no such node
};
// -1 after a report (a space in the path, a missing folder on the way), else 0.
int FindNamedSound(NamedSound& named);
