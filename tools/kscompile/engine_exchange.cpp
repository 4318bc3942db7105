/*
 * Passes compiled files to the waiting engine through two shared memory blocks. Open attaches to
 * the control block, Deliver announces the result and sizes there, and Signal waits until the
 * engine reports the data block ready; only then is that block opened and filled. Decline sends a
 * zero result through the same handshake.
 */
#include "engine_exchange.h"

#include <unistd.h>

#include <chrono>
#include <thread>

namespace kscompile {

std::unique_ptr<EngineExchange> EngineExchange::Open() {
    std::unique_ptr<os::SharedMemory> control = os::SharedMemory::Open(kControlBlockName);
    // The size is tested first, so the version is read only from a block large enough to hold it.
    if (!control || control->Size() < kControlBlockSize || control->Load32(kExchangeVersionAt) != kExchangeVersion)
        return nullptr;
    std::unique_ptr<EngineExchange> exchange(new EngineExchange);
    exchange->mControl = std::move(control);
    return exchange;
}

bool EngineExchange::Signal(int32_t result, int32_t fileCount, int32_t dataSize) {
    mControl->Store32(kExchangeResultAt, result);
    mControl->Store32(kExchangeFileCountAt, fileCount);
    mControl->Store32(kExchangeDataSizeAt, dataSize);
    // The done flag is stored last, after the values it announces.
    mControl->Store32(kExchangeDoneAt, 1);
    // The engine polls every 10 ms; when it has gone (its child is then adopted by another
    // process) nobody will answer.
    const pid_t engine = getppid();
    while (mControl->Load32(kExchangeReadyAt) != 1) {
        if (getppid() != engine) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

bool EngineExchange::Deliver(const std::vector<ExchangedFile>& files, const std::string& projectFolder,
                             std::string& error) {
    const size_t size = ExchangedFilesSize(files);
    if (size > static_cast<size_t>(kDataBlockLimit)) {
        error = "the compiled data (" + std::to_string(size) + " bytes) are more than the engine takes";
        Decline();
        return false;
    }
    // The folder goes in before Signal, which raises the done flag.
    WriteExchangeFolder(mControl->Bytes(), projectFolder);
    if (!Signal(1, static_cast<int32_t>(files.size()), static_cast<int32_t>(size))) {
        error = "the engine went away before it took the compiled data";
        return false;
    }
    std::unique_ptr<os::SharedMemory> data = os::SharedMemory::Open(kDataBlockName);
    // The block must hold at least the size announced through Signal.
    if (!data || data->Size() < size) {
        error = "the engine's data block cannot be opened";
        return false;
    }
    WriteExchangedFiles(files, data->Bytes());
    return true;
}

void EngineExchange::Decline() { Signal(0, 0, 0); }

}  // namespace kscompile
