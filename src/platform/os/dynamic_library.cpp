/*
 * Wraps dlopen, dlsym and dlclose in an object that owns the handle, so symbols must not be used
 * after it is destroyed.
 */
#include "platform/os/dynamic_library.h"

#include <dlfcn.h>

namespace os {

DynamicLibrary::~DynamicLibrary() { dlclose(mHandle); }

std::unique_ptr<DynamicLibrary> DynamicLibrary::Open(const std::string& path) {
    // RTLD_NOW makes a library with unresolved functions fail here, not at a later call.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return nullptr;
    return std::unique_ptr<DynamicLibrary>(new DynamicLibrary(handle));
}

void* DynamicLibrary::Symbol(const std::string& name) const { return dlsym(mHandle, name.c_str()); }

void* DynamicLibrary::Ordinal(int ordinal) const { return Symbol("ordinal_" + std::to_string(ordinal)); }

}  // namespace os
