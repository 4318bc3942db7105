#pragma once
// What a decoder answers: whether the picture decoded, and what is to be shown and reported
// about the file, in the order the engine shows it. The decoders show and report nothing
// themselves, so they run without the engine (tests, fuzz targets, tools); the engine turns
// each note into its message box or its fatal report naming the file.

#include <cstdint>
#include <vector>

enum class DecodeNoteKind : uint8_t {
    kReport,        // the fatal report mNumber, naming the file
    kTooWide,       // the picture-too-large message for mWidth x mHeight, then report 100010
    kNoMemory,      // the allocation message for the file and mWidth x mHeight, then report
                    // 104030 naming the file (100010 for a picture without a name)
    kFileCheck,     // "File Check Error.": a KCG file without its magic, which still loads
    kFirstStream,   // "Uncompress Status Error 1."
    kSecondStream,  // "Uncompress Status Error 2."
};

struct DecodeNote {
    DecodeNoteKind mKind = DecodeNoteKind::kReport;
    int32_t mNumber = 0;  // kReport
    int32_t mWidth = 0;   // kTooWide, kNoMemory: the size asked for
    int32_t mHeight = 0;
};

struct DecodeResult {
    bool mOk = true;
    std::vector<DecodeNote> mNotes;

    void Add(const DecodeNote& note) { mNotes.push_back(note); }
    // The decode fails with `note` as its last word.
    void Fail(const DecodeNote& note) {
        mOk = false;
        Add(note);
    }
    // The decode fails with the fatal report `number`.
    void Refuse(int32_t number) { Fail({DecodeNoteKind::kReport, number}); }
};
