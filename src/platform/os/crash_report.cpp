#include "platform/os/crash_report.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstring>


namespace os {
namespace {

constexpr std::array<int, 5> kFatalSignals = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr size_t kPathLimit = 4096;
constexpr int kFrameLimit = 64;

// Filled once at installation; the handler only reads them.
char g_ReportFile[kPathLimit];
volatile CrashDescriber g_Describe = nullptr;
// A stack of its own, so that a stack overflow can still be reported.
alignas(16) char g_SignalStack[64 * 1024];
char g_Report[8192];

const char* SignalName(int number) {
    switch (number) {
        case SIGSEGV: return "SIGSEGV (invalid memory access)";
        case SIGBUS: return "SIGBUS (bus error)";
        case SIGILL: return "SIGILL (illegal instruction)";
        case SIGFPE: return "SIGFPE (arithmetic error)";
        case SIGABRT: return "SIGABRT (aborted)";
        default: return "a fatal signal";
    }
}

void WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t written = write(fd, data, size);
        if (written <= 0) return;
        data += written;
        size -= static_cast<size_t>(written);
    }
}

// The report's folders, made only when there is a report to write.
void MakeReportFolders() {
    for (char* at = g_ReportFile + 1; *at != '\0'; ++at) {
        if (*at != '/') continue;
        *at = '\0';
        mkdir(g_ReportFile, 0700);
        *at = '/';
    }
}

void OnFatalSignal(int number) {
    CrashText text{g_Report, sizeof g_Report, 0};
    text.Add("\nkavori crashed: ");
    text.Add(SignalName(number));
    text.Add("\n");
    if (CrashDescriber describe = g_Describe; describe != nullptr) describe(text);
    text.Add("backtrace:\n");
    void* frames[kFrameLimit];
    int count = backtrace(frames, kFrameLimit);
    MakeReportFolders();
    int file = open(g_ReportFile, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    for (int fd : {STDERR_FILENO, file}) {
        if (fd < 0) continue;
        WriteAll(fd, text.mOut, text.mUsed);
        backtrace_symbols_fd(frames, count, fd);
    }
    if (file >= 0) {
        close(file);
        CrashText where{g_Report, sizeof g_Report, 0};
        where.Add("kavori: this report is also in ");
        where.Add(g_ReportFile);
        where.Add("\n");
        WriteAll(STDERR_FILENO, where.mOut, where.mUsed);
    }
    // The handler was reset on entry: the signal now takes its default course.
    raise(number);
}

}  // namespace

void CrashText::Add(std::string_view piece) {
    size_t room = mUsed < mSize ? mSize - mUsed : 0;
    size_t n = piece.size() < room ? piece.size() : room;
    std::memcpy(mOut + mUsed, piece.data(), n);
    mUsed += n;
}

void CrashText::AddNumber(uint64_t value) {
    char digits[20];
    size_t n = 0;
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    char ordered[20];
    for (size_t i = 0; i < n; ++i) ordered[i] = digits[n - 1 - i];
    Add(std::string_view(ordered, n));
}

// A build with a sanitizer has the sanitizer's own report of a crash, which this one would
// replace; and a sanitizer that ends the process with abort() would find this handler calling
// into an allocator it holds.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitizerReportsCrashes = true;
#elif defined(__has_feature)
constexpr bool kSanitizerReportsCrashes = __has_feature(address_sanitizer) || __has_feature(thread_sanitizer);
#else
constexpr bool kSanitizerReportsCrashes = false;
#endif

void InstallCrashReport(const std::string& reportFile, CrashDescriber describe) {
    if constexpr (kSanitizerReportsCrashes) return;
    size_t n = reportFile.size() < kPathLimit - 1 ? reportFile.size() : kPathLimit - 1;
    std::memcpy(g_ReportFile, reportFile.data(), n);
    g_ReportFile[n] = '\0';
    g_Describe = describe;
    // The first backtrace loads the unwinder; that must not happen inside the handler.
    void* warmUp[1];
    backtrace(warmUp, 1);
    stack_t stack{};
    stack.ss_sp = g_SignalStack;
    stack.ss_size = sizeof g_SignalStack;
    sigaltstack(&stack, nullptr);
    struct sigaction action{};
    action.sa_handler = OnFatalSignal;
    action.sa_flags = SA_RESETHAND | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int number : kFatalSignals) sigaction(number, &action, nullptr);
}

void StopCrashDescription() { g_Describe = nullptr; }

}  // namespace os
