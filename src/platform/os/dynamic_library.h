#pragma once
// Optional libraries loaded at run time. Ordinal n of a library is its exported symbol
// "ordinal_n".

#include <memory>
#include <string>

namespace os {

class DynamicLibrary {
public:
    ~DynamicLibrary();
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;

    static std::unique_ptr<DynamicLibrary> Open(const std::string& path);
    void* Symbol(const std::string& name) const;
    void* Ordinal(int ordinal) const;

private:
    explicit DynamicLibrary(void* handle) : mHandle(handle) {}
    void* mHandle;
};

}  // namespace os
