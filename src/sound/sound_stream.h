#pragma once
// Streaming a sound object's file from memory into its one-second buffer: the half that has just
// been played is filled again, decoding Ogg Vorbis or copying PCM, with the start position, end
// position, loop start, passes and leading silence applied while filling, so loops are
// sample-exact. Every failure returns the engine's negative number (their texts are in
// sound_errors.h); the caller holds g_EngineLock.

#include <cstdint>

#include "sound/sound_object.h"

// The size of one decoding step; the last step of a half may run past it by up to this much,
// which is carried over to the next half.
inline constexpr uint32_t kSoundChunkBytes = 4096;

// Reads the object's file through the resource sources (the built-in silence reads none) and
// opens it: -1010 when it has file data already, -1020 when the file cannot be read.
int LoadSoundData(SoundObject& object);
// Learns the format and length of the file data (WAVE data that is not plain PCM is converted
// once here) and creates the buffer.
int OpenSoundStream(SoundObject& object);
// Creates the buffer, staging and carry-over memory for the known format (also when resuming).
int CreateStreamBuffer(SoundObject& object);
// Positions the filling at `ms`: past the end goes to 10 ms before it, a negative time becomes
// leading silence. Returns the byte position reached (negative inside the silence).
int64_t SeekSound(SoundObject& object, int32_t ms);
// Prepares one half and writes it at the fill offset.
int FillHalf(SoundObject& object);
// Fills the half the write cursor has left, for every playing sound below `root`.
int RefillBuffers(ObjectNode* root);

// Byte position of a time in the object's format, on a whole sample frame.
int64_t BytesAt(const SoundObject& object, int64_t ms);
