#pragma once
// The MessageText: the one message of the process. The message commands queue characters
// and control entries; the drawing step draws them into the message layer; the message step
// of a waiting thread advances it.

#include <array>
#include <cstdint>
#include <string_view>

#include "text/glyph_draw.h"

struct ObjectNode;

inline constexpr int32_t kMessageBytes = 8192;
inline constexpr int32_t kMessageEntries = 8192;

struct MessageText {
    ObjectNode* mLayer = nullptr;
    int32_t mDelay = 0;
    int32_t mEndNewLine = 1, mEndNewPage = 1, mEndClick = 1;
    int32_t mPenX = 0, mPenY = 0;
    uint8_t mMode = 1;
    int32_t mSize = 20, mCellHeight = 20;
    int32_t mColor = 0xFFFFFF, mColor2 = -1;
    uint8_t mGradient = 1, mRotation = 0, mBold = 0, mOverwrite = 0, mSmoothing = 1;
    uint8_t mClickWait = 0;
    uint8_t mFinished = 1;
    // Set at start, so that the first message's characters count their delays from its first
    // drawing step rather than from clock value 0 (which would show it all at once).
    uint8_t mRestartTiming = 1;
    std::array<char, kMessageBytes> mText{};
    // One byte more than entries, so that a full queue is still zero-terminated.
    std::array<char, kMessageEntries + 1> mCodes{};
    std::array<int16_t, kMessageEntries> mEntrySizes{}, mEntryLineHeights{}, mEntryDelays{};
    std::array<int32_t, kMessageEntries> mEntryColors{}, mEntryColors2{};
    std::array<uint8_t, kMessageEntries> mEntryGradients{}, mEntryRotations{}, mEntryBolds{};
    int32_t mTextLength = 0;
    int32_t mEntryCount = 0;
    int32_t mTextPosition = 0;
    int32_t mDrawPosition = 0;
};

// Empties a finished message (clears the finished flag, the counts and every array, and asks
// the next drawing step to restart the character timing); does nothing otherwise. The pen
// stays where it is.
void ResetMessageText();

// Appending. Each returns false, appending nothing, when the queue is full (8192 entries) or
// the text would not keep its terminator.
// A control entry: the message's size and cell height are recorded with the code.
bool AppendControlEntry(char code);
// A bare code: the entry keeps whatever size and line height the arrays hold.
bool AppendBareCode(char code);
// One character of 1 or 2 bytes with the whole current style and its delay.
bool AppendCharacterEntry(std::string_view bytes);
// Every character of `bytes` as a character entry (a lead byte takes the byte after it); all
// or nothing.
bool AppendCharacters(std::string_view bytes);

// The style a character entry was queued with, drawn with the message's own smoothing and
// overwrite flag.
GlyphStyle EntryStyle(int32_t entry);

// Writes of the message's texts through system variables 122 (text) and 123 (codes): the
// bytes replace the buffer's contents up to its terminator; counts are left as they are.
void SetMessageBuffer(uint32_t number, std::string_view bytes);
