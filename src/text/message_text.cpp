/*
 * Holds the queue behind the message: the character bytes in one buffer and, in parallel arrays, a
 * code and style for each entry. The append functions copy the current style into the entry, so
 * later style changes affect new characters only, and EntryStyle puts it together again for
 * drawing. Text and entries are counted separately, since control entries add no bytes to the
 * text.
 */
#include "text/message_text.h"

#include <algorithm>
#include <cstring>

#include "common/sjis.h"
#include "text/state.h"

namespace {

bool QueueFull() { return g_MessageText.mEntryCount >= kMessageEntries; }

// The caller must have checked QueueFull and filled the entry's style before this, because the
// count moves on here.
void EndEntry(char code) {
    MessageText& m = g_MessageText;
    m.mCodes[static_cast<size_t>(m.mEntryCount)] = code;
    ++m.mEntryCount;
    m.mCodes[static_cast<size_t>(m.mEntryCount)] = '\0';
}

// The length of the character at `at`: a lead byte takes the byte after it, when there is one.
size_t CharacterLength(std::string_view bytes, size_t at) {
    return IsSjisLeadByte(static_cast<uint8_t>(bytes[at])) && at + 1 < bytes.size() ? 2 : 1;
}

}  // namespace

void ResetMessageText() {
    MessageText& m = g_MessageText;
    // Protects a message still being built or shown; the finished flag is set elsewhere and used
    // up by this call.
    if (m.mFinished == 0) return;
    m.mFinished = 0;
    g_TextHookSent = false;
    m.mTextLength = m.mEntryCount = m.mTextPosition = m.mDrawPosition = 0;
    m.mRestartTiming = 1;
    m.mText.fill('\0');
    m.mCodes.fill('\0');
    // Cleared because a bare code does not write these arrays: queued after a reset, it has size
    // and line height 0.
    m.mEntrySizes.fill(0);
    m.mEntryLineHeights.fill(0);
    m.mEntryDelays.fill(0);
    m.mEntryColors.fill(0);
    m.mEntryColors2.fill(0);
    m.mEntryGradients.fill(0);
    m.mEntryRotations.fill(0);
    m.mEntryBolds.fill(0);
}

bool AppendControlEntry(char code) {
    MessageText& m = g_MessageText;
    if (QueueFull()) return false;
    size_t e = static_cast<size_t>(m.mEntryCount);
    m.mEntrySizes[e] = static_cast<int16_t>(m.mSize);
    m.mEntryLineHeights[e] = static_cast<int16_t>(m.mCellHeight);
    EndEntry(code);
    return true;
}

bool AppendBareCode(char code) {
    if (QueueFull()) return false;
    EndEntry(code);
    return true;
}

bool AppendCharacterEntry(std::string_view bytes) {
    MessageText& m = g_MessageText;
    size_t n = bytes.size();
    // The >= keeps one byte for the terminator. At length 8190 one more byte fits, with the
    // terminator at index 8191, while a two-byte character is refused.
    if (QueueFull() || n < 1 || n > 2 || m.mTextLength + static_cast<int32_t>(n) >= kMessageBytes) return false;
    std::memcpy(m.mText.data() + m.mTextLength, bytes.data(), n);
    m.mTextLength += static_cast<int32_t>(n);
    m.mText[static_cast<size_t>(m.mTextLength)] = '\0';
    size_t e = static_cast<size_t>(m.mEntryCount);
    m.mEntrySizes[e] = static_cast<int16_t>(m.mSize);
    m.mEntryLineHeights[e] = static_cast<int16_t>(m.mCellHeight);
    // One-byte characters are half as wide and wait half as long, rounded down: a delay of 50
    // becomes 25.
    m.mEntryDelays[e] = static_cast<int16_t>(n == 2 ? m.mDelay : m.mDelay / 2);
    m.mEntryColors[e] = m.mColor;
    m.mEntryColors2[e] = m.mColor2;
    m.mEntryGradients[e] = m.mGradient;
    m.mEntryRotations[e] = m.mRotation;
    m.mEntryBolds[e] = m.mBold;
    EndEntry(n == 2 ? '2' : '1');
    return true;
}

bool AppendCharacters(std::string_view bytes) {
    const MessageText& m = g_MessageText;
    int64_t characters = 0;
    // Counts first so that the check below covers the whole text; 0x82 0xA0 0x41 is three bytes
    // but two entries.
    for (size_t at = 0; at < bytes.size(); at += CharacterLength(bytes, at)) ++characters;
    if (m.mEntryCount + characters > kMessageEntries ||
        m.mTextLength + static_cast<int64_t>(bytes.size()) >= kMessageBytes) {
        return false;
    }
    for (size_t at = 0; at < bytes.size();) {
        size_t n = CharacterLength(bytes, at);
        // The result can be ignored, because the checks above already made sure that the entries
        // and bytes fit.
        AppendCharacterEntry(bytes.substr(at, n));
        at += n;
    }
    return true;
}

GlyphStyle EntryStyle(int32_t entry) {
    const MessageText& m = g_MessageText;
    size_t e = static_cast<size_t>(entry);
    GlyphStyle style;
    style.mColor = m.mEntryColors[e];
    style.mColor2 = m.mEntryColors2[e];
    style.mGradient = m.mEntryGradients[e];
    style.mRotation = m.mEntryRotations[e];
    style.mSize = m.mEntrySizes[e];
    style.mCellHeight = m.mEntryLineHeights[e];
    style.mBold = m.mEntryBolds[e];
    // Smoothing and overwrite are not stored per entry, so changing them also affects characters
    // queued but not yet drawn.
    style.mSmoothing = m.mSmoothing;
    style.mOverwrite = m.mOverwrite;
    return style;
}

void SetMessageBuffer(uint32_t number, std::string_view bytes) {
    MessageText& m = g_MessageText;
    char* buffer = number == 122 ? m.mText.data() : m.mCodes.data();
    size_t capacity = number == 122 ? m.mText.size() : m.mCodes.size();
    // Longer input is cut to leave room for the terminator: 8191 bytes for the text and 8192 for
    // the codes.
    size_t n = std::min(bytes.size(), capacity - 1);
    std::memcpy(buffer, bytes.data(), n);
    buffer[n] = '\0';
}
