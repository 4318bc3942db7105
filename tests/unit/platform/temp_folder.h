#pragma once
// A fresh folder for one test, removed with everything in it afterwards, and a scoped
// environment variable that is put back as it was.

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/os/file_system.h"

namespace platform_test {

class TempFolder {
public:
    TempFolder() { os::MakeTemporaryFolder((std::filesystem::temp_directory_path() / "kv-platform-").string(), mPath); }
    ~TempFolder() {
        std::error_code error;
        std::filesystem::remove_all(mPath, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return mPath; }
    std::string operator/(const std::string& name) const { return mPath + "/" + name; }

private:
    std::string mPath;
};

class ScopedEnv {
public:
    // `value` nothing: the variable is removed for the scope.
    ScopedEnv(const char* name, std::optional<std::string> value) : mName(name) {
        if (const char* old = std::getenv(name)) mOld = old;
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (mOld) {
            setenv(mName.c_str(), mOld->c_str(), 1);
        } else {
            unsetenv(mName.c_str());
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string mName;
    std::optional<std::string> mOld;
};

}  // namespace platform_test
