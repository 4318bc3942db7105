#pragma once
// The exchange between the engine and the script compiler in a development folder: two named
// shared-memory blocks. The control block carries the flags, the result and the folders; the
// data block, of the size the compiler asks for, carries the compiled files as records
// (int32 L, a name field of L bytes with its NUL inside, int32 S, S bytes of data).

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

inline constexpr char kControlBlockName[] = "/KAVORICompilerFileMapObject";
inline constexpr char kDataBlockName[] = "/KAVORICompilerFileMapObject2";
inline constexpr size_t kControlBlockSize = 512;

// Offsets of the control block's little-endian int32 fields and of its folder text.
inline constexpr size_t kExchangeDoneAt = 0;       // compiler: 1 when its results are ready
inline constexpr size_t kExchangeReadyAt = 4;      // engine: 1 when the data block exists
inline constexpr size_t kExchangeResultAt = 12;    // compiler: 1 success, anything else failure
inline constexpr size_t kExchangeFileCountAt = 16; // compiler: the number of records
inline constexpr size_t kExchangeDataSizeAt = 20;  // compiler: the data block's size (0: 16)
inline constexpr size_t kExchangeVersionAt = 128;  // engine: kExchangeVersion
inline constexpr size_t kExchangeFolderAt = 132;   // engine: the game folder; compiler: the project folder
inline constexpr size_t kExchangeFolderField = 260;
inline constexpr int32_t kExchangeVersion = 481;
inline constexpr int32_t kDataBlockDefaultSize = 16;
// The largest data block the engine makes: far above any game's compiled data, and a limit
// on what a wrong size can make the engine allocate.
inline constexpr int32_t kDataBlockLimit = 1 << 30;

// The project file of kscompile, the engine's own compiler, at the top of a development folder:
// the engine starts kscompile for a folder that holds one (and no compiler of its own).
inline constexpr char kKsasmProjectFile[] = "project.ksp";

struct ExchangedFile {
    std::string mName;  // engine name, e.g. "ksbin\\kst00000.kbn"
    std::vector<uint8_t> mData;
};

// The `count` records at the start of `block`. False when the count is negative or a length
// or size is negative or runs past the block, or a name field holds no NUL.
bool ReadExchangedFiles(std::span<const uint8_t> block, int32_t count, std::vector<ExchangedFile>& out);

// The bytes the records of `files` take, and the records written into `block` (at least that
// large). Each name field is the name and its NUL.
size_t ExchangedFilesSize(std::span<const ExchangedFile> files);
void WriteExchangedFiles(std::span<const ExchangedFile> files, std::span<uint8_t> block);

// The folder text of a control block: the bytes before the first NUL of the field. False when
// the field holds no NUL.
bool ReadExchangeFolder(std::span<const uint8_t> control, std::string& folder);
// Writes `folder` and its NUL into the field; false (and an empty field) when it does not fit.
bool WriteExchangeFolder(std::span<uint8_t> control, std::string_view folder);
