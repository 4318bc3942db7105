#pragma once
// Sound commands run by a script: a game assembled by ksasm from a body is loaded the way
// start-up loads it, with the sound thread of SoundTest on the headless device, and its
// frames run 5 ms apart, one step of the sound thread each.

#include <string>
#include <vector>

#include "sound_fixture.h"

class SoundCommandTest : public SoundTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Assembles `declarations` (after the system include), "*SYSTEM_START" and `body`, which
    // then waits for ever; fails the test on an assembler mistake or a refused load.
    void LoadGame(const std::string& declarations, const std::string& body);
    // Runs frames for `ms` of clock time, or until the engine must stop.
    void RunFor(uint32_t ms);
    // The error numbers reported so far.
    std::vector<int32_t> Reports() const;

    int64_t Int(uint32_t variable, int64_t element = 0) const;
    double Real(uint32_t variable, int64_t element = 0) const;
    std::string Text(uint32_t variable) const;

    static constexpr uint32_t kFrameMs = 5;
};

// A PCM WAVE image of `frames` frames, every frame holding `frame` (its bytes as stored).
std::vector<uint8_t> ConstantWave(uint16_t channels, uint16_t bits, uint32_t rate, const std::vector<uint8_t>& frame,
                                  uint32_t frames);
