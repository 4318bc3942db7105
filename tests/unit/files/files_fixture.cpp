#include "files_fixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>


namespace fs = std::filesystem;

void FilesFixture::SetUp() {
    LayerFixture::SetUp();
    char pattern[] = "/tmp/kv_files_XXXXXX";
    // mkdtemp replaces the X's in the array itself, so pattern holds the real name afterwards.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    mGameFolder = pattern;
    mOldFolder = fs::current_path().native();
    fs::current_path(mGameFolder);
}

void FilesFixture::TearDown() {
    fs::current_path(mOldFolder);
    // With an error code, a failed removal does not throw and the base TearDown still runs.
    std::error_code ec;
    fs::remove_all(mGameFolder, ec);
    LayerFixture::TearDown();
}

void FilesFixture::Put(const std::string& name, const std::string& bytes) {
    fs::path path = fs::path(mGameFolder) / name;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A missing file reads as empty text.
std::string FilesFixture::Get(const std::string& name) const {
    std::ifstream in(fs::path(mGameFolder) / name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool FilesFixture::Exists(const std::string& name) const { return fs::exists(fs::path(mGameFolder) / name); }

FakeDesktop::FakeDesktop(const std::string& folder, const std::string& script) : mFolder(folder) {
    fs::create_directories(mFolder + "/bin");
    fs::create_directories(mFolder + "/data/applications");
    const std::string tool = mFolder + "/bin/xdg-mime";
    std::ofstream(tool) << "#!/bin/sh\n" << script << "\n";
    chmod(tool.c_str(), 0755);
    const char* path = std::getenv("PATH");
    mOldPath = path != nullptr ? path : "";
    setenv("PATH", (mFolder + "/bin:" + mOldPath).c_str(), 1);
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // Remembered apart from the value, so that an unset variable is unset again and not left
    // empty.
    mHadDataHome = dataHome != nullptr;
    if (mHadDataHome) mOldDataHome = dataHome;
    setenv("XDG_DATA_HOME", (mFolder + "/data").c_str(), 1);
}

FakeDesktop::~FakeDesktop() {
    setenv("PATH", mOldPath.c_str(), 1);
    if (mHadDataHome) setenv("XDG_DATA_HOME", mOldDataHome.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
    std::error_code ec;
    fs::remove_all(mFolder, ec);
}

void FakeDesktop::AddEntry(const std::string& id, const std::string& text) {
    std::ofstream(mFolder + "/data/applications/" + id) << text;
}
