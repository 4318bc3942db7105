#pragma once
// A game assembled by ksasm from a script body and loaded into the engine the way start-up
// loads it (compiled data through the resource sources, the SYSTEM thread at SYSTEM_START),
// with the text commands bound; the tests run script passes and look at the message and the
// variables.

#include <array>
#include <string>

#include "text_fixture.h"

class ScriptGameTest : public TextTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Assembles "*SYSTEM_START" and `body` (UTF-8) and starts the SYSTEM thread; fails the
    // test on an assembler mistake.
    void Load(const std::string& body);
    // One frame's script passes; true when the engine must stop (END_PROGRAM, a fatal report).
    bool Pass();
    // Frames of 16 ms until the engine stops: the frame it stopped in, 0 when it did not.
    int32_t RunToEnd(int32_t frames = 100);
    // A layer of the layer tree (under the default path) backed by a fake layer.
    ObjectNode* TreeLayer(const std::string& name, int32_t width, int32_t height);
    // The error numbers reported since the last call.
    std::vector<int32_t> Reports();

    std::array<int64_t, 1024> mKeys{};
};
