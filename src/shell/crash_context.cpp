#include "shell/crash_context.h"

#include <unistd.h>

#include <cstdio>
#include <string>

#include "core/state.h"
#include "platform/os/clock.h"
#include "platform/os/crash_report.h"
#include "platform/os/paths.h"
#include "script/compiled_data.h"

namespace {

// Plain values only: the signal may have come in the middle of anything.
void DescribeEngine(os::CrashText& text) {
    text.Add("game folder: ");
    text.Add(g_ExeDirNative);
    text.Add("\nframe: ");
    text.AddNumber(g_FrameCallCount);
    std::string_view file;
    int32_t line = 0;
    if (RunningCommandPlace(file, line)) {
        // The source name is Shift-JIS; ASCII names read as they are.
        text.Add("\nscript: ");
        text.Add(file);
        text.Add(" line ");
        text.AddNumber(static_cast<uint64_t>(line));
        text.Add("\n");
    } else {
        text.Add("\nscript: no command was running\n");
    }
}

}  // namespace

void InstallEngineCrashReport() {
    os::LocalTime now = os::GetLocalTime();
    char name[64];
    std::snprintf(name, sizeof name, "crash-%04d%02d%02d-%02d%02d%02d-%d.txt", now.mYear, now.mMonth, now.mDay,
                  now.mHour, now.mMinute, now.mSecond, static_cast<int>(getpid()));
    os::InstallCrashReport(os::GetUserFolders().mStateHome + "/kavori/" + name, &DescribeEngine);
}

void EndEngineCrashReport() { os::StopCrashDescription(); }
