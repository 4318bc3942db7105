#pragma once
// kscompile's side of the exchange with the engine that started it: the control block the
// engine made, the result and the files handed over, and the wait for the engine's answer.

#include <memory>
#include <string>
#include <vector>

#include "common/compiler_exchange.h"
#include "platform/os/shared_memory.h"

namespace kscompile {

class EngineExchange {
public:
    // The engine's control block; nothing when no engine waits (no block, or one of another
    // version).
    static std::unique_ptr<EngineExchange> Open();

    // Hands over `files` with the project folder (an absolute path; left empty when it does not
    // fit, which tells the engine to stay in the folder it started the compiler in). False with
    // a message in `error` when the engine did not take them.
    bool Deliver(const std::vector<ExchangedFile>& files, const std::string& projectFolder, std::string& error);
    // Tells the engine that the compilation failed, so it stops.
    void Decline();

private:
    EngineExchange() = default;
    // Signals the results and waits until the engine has made the data block; false when the
    // engine went away meanwhile.
    bool Signal(int32_t result, int32_t fileCount, int32_t dataSize);

    std::unique_ptr<os::SharedMemory> mControl;
};

}  // namespace kscompile
