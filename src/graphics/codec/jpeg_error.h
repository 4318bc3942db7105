#pragma once
// libjpeg's error manager for the engine's JPEG reader and writer: the standard manager with an
// exit that jumps back to the caller's setjmp instead of ending the process, and no messages.
// Code between that setjmp and the library calls holds no object with a destructor.

#include <cstdio>

#include <jpeglib.h>

#include <csetjmp>

struct JpegError {
    jpeg_error_mgr mManager;
    jmp_buf mJump;
};

// Sets `error` up and answers the manager to put into the library's `err`.
inline jpeg_error_mgr* UseJpegError(JpegError& error) {
    jpeg_error_mgr* manager = jpeg_std_error(&error.mManager);
    manager->error_exit = [](j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->mJump, 1); };
    manager->output_message = [](j_common_ptr) {};
    return manager;
}
