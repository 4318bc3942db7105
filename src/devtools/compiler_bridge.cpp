#include "devtools/compiler_bridge.h"

#include "common/cp932.h"
#include "core/error_report.h"

// The shared-memory exchange with the compiler belongs to the development-support subsystem.
// Without it no compiler can be started, which the engine reports as it reports a missing one.
int RunCompilerBridge() {
    ShowMessageBox({}, Utf8ToCp932("KAVORIコンパイラを起動できませんでした。"));
    return 1;
}
