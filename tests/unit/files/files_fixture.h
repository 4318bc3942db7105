#pragma once
// File command tests run small games inside a temporary game folder that is the current
// folder, as the engine's is, with the layer tree and the file commands installed.

#include <cstdint>
#include <string>
#include <vector>

#include "../layers/layer_fixture.h"

class FilesFixture : public LayerFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A file in the game folder (folders on the way are made).
    void Put(const std::string& name, const std::string& bytes);
    std::string Get(const std::string& name) const;
    bool Exists(const std::string& name) const;
    const std::string& GameFolder() const { return mGameFolder; }

private:
    std::string mGameFolder;
    std::string mOldFolder;
};

// A stand-in for the desktop's xdg-mime on PATH and a data home with desktop entries, for as
// long as it lives.
class FakeDesktop {
public:
    // `script`: the body of the xdg-mime shell script.
    FakeDesktop(const std::string& folder, const std::string& script);
    ~FakeDesktop();
    void AddEntry(const std::string& id, const std::string& text);

private:
    std::string mFolder;
    std::string mOldPath;
    std::string mOldDataHome;
    bool mHadDataHome = false;
};
