#pragma once
// A fixture that runs small games in the test process: sources are assembled by ksasm's
// library, handed to the engine as memory files and loaded as at start-up; the script passes
// then run frame by frame under the virtual clock until the game ends itself.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

class GameFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Called at every fresh start, before the object roots are made: a fixture of another
    // subsystem installs its parts and command slots here.
    virtual void StartSubsystems() {}

    // Starts the engine afresh and assembles the sources (name, UTF-8 text) as scripts 0, 1, ...;
    // false when ksasm or
    // the engine refused them (the messages are added as a test failure).
    bool Load(const std::vector<std::pair<std::string, std::string>>& sources);
    // One source "main.kss": `declarations`, then "*SYSTEM_START" and `body`.
    bool LoadBody(const std::string& declarations, const std::string& body);
    // Runs frames until the game ends (END_PROGRAM or a fatal report) or `frames` have run;
    // the number of frames run.
    int Run(int frames = 100);
    // LoadBody and Run; the numbers reported.
    std::vector<int32_t> RunBody(const std::string& declarations, const std::string& body, int frames = 100);

    std::vector<int32_t> Reports() const;
    // The text of the first report, as UTF-8.
    std::string FirstReportText() const;
    // What message boxes and reports printed during the last Run.
    const std::string& Printed() const { return mPrinted; }

    // Variable values by number (user variables count from 1000 in declaration order).
    int64_t Int(uint32_t variable, int64_t element = 0) const;
    double Real(uint32_t variable, int64_t element = 0) const;
    std::string Text(uint32_t variable, int64_t element = 0) const;

    // The save folder of this test (native path, ends with "/").
    const std::string& SaveFolder() const { return mSaveFolder; }

private:
    // Every state the engine keeps, as at a fresh start (the save folder stays).
    void ResetEngine();

    std::string mSaveFolder;
    std::string mPrinted;
};

// Shift-JIS from UTF-8.
std::string Sjis(const std::string& utf8);
