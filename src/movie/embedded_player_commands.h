#pragma once
// The embedded player commands: EMBEDDED_PLAYER_OPEN (slot 23) keeps a file, a rectangle and a
// user value and opens the player, EMBEDDED_PLAYER_CLOSE (24) closes it, EMBEDDED_PLAYER_GET
// (25) reads its values into a variable. The player is a component of the Windows desktop
// that this system does not have: opening it looks for the component, tells once per run that
// it is missing, and goes on without a player, so every question about a player answers as
// for none.

#include <cstdint>

int8_t EmbeddedPlayerOpenCommand();
int8_t EmbeddedPlayerCloseCommand();
int8_t EmbeddedPlayerGetCommand();
