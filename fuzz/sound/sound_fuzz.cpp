#include "sound_fuzz.h"

#include <vector>

#include "sound/sound_object.h"
#include "sound/sound_stream.h"

// Opens the image, then fills a few halves from a start position and with a loop, so the chunk
// walker or the Ogg open path, the conversion and the filling arithmetic all see the bytes.
void FuzzSoundFile(uint8_t kind, const uint8_t* data, size_t size) {
    SoundObject object;
    object.mKind = kind;
    object.mStream.mFileData.assign(data, data + size);
    object.mStream.mHasFileData = true;
    if (OpenSoundStream(object) != 0) return;
    // The first bytes of the image choose the positions, so the fuzzer reaches odd ones.
    int32_t length = object.mEndPosition;
    int32_t pick = size > 0 ? data[size / 2] : 0;
    object.mStartPosition = length > 0 ? (pick * 37) % length - 100 : 0;
    object.mLoopStart = length > 0 ? (pick * 91) % length : 0;
    object.mEndPosition = length > 0 ? length - (pick * 13) % length : 0;
    object.mPassesLeft = 3;
    SeekSound(object, object.mStartPosition);
    for (int half = 0; half < 6; ++half) {
        object.mStream.mFillOffset = half % 2 == 0 ? 0 : object.mStream.mBufferSize / 2;
        // Without a device the filling ends at the buffer write, which it cannot do.
        if (FillHalf(object) != -3030) return;
    }
}
