// stand_in_compiler: the compiler side of the exchange, written for the bridge tests straight
// on POSIX shared memory (not through the engine's platform layer), so it checks the engine
// from outside. The engine starts it as system/ZORuz/ZORuz.exe with the argument "ks"; what
// it does comes from "stand_in.txt" in its working folder, one "key value" per line:
//   files DIR      deliver every file of DIR as "ksbin\<name>" (an empty DIR: N = 0)
//   result N       the result it signals (default 1)
//   folder PATH    the project folder it writes back (default: the field as the engine left it)
//   exit-early N   end with exit code N before signalling anything
//   hostile KIND   damage the delivery: count-past, name-past, data-past, no-nul,
//                  negative-size, huge-size, folder-no-nul
//   report FILE    write what it saw (argument, version, folders, the blocks' modes) to FILE

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kControlName = "/KAVORICompilerFileMapObject";
constexpr const char* kDataName = "/KAVORICompilerFileMapObject2";

struct Block {
    uint8_t* mBytes = nullptr;
    size_t mSize = 0;
    struct stat mInfo {};
};

bool OpenBlock(const char* name, Block& block) {
    int fd = shm_open(name, O_RDWR, 0);
    if (fd < 0 || fstat(fd, &block.mInfo) != 0) return false;
    block.mSize = static_cast<size_t>(block.mInfo.st_size);
    void* bytes = mmap(nullptr, block.mSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    close(fd);
    if (bytes == MAP_FAILED) return false;
    block.mBytes = static_cast<uint8_t*>(bytes);
    return true;
}

int32_t Load(const Block& block, size_t at) {
    return __atomic_load_n(reinterpret_cast<int32_t*>(block.mBytes + at), __ATOMIC_ACQUIRE);
}
void Store(Block& block, size_t at, int32_t value) {
    __atomic_store_n(reinterpret_cast<int32_t*>(block.mBytes + at), value, __ATOMIC_RELEASE);
}
void Put(std::vector<uint8_t>& out, int32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i)));
}

std::map<std::string, std::string> ReadBehaviour() {
    std::map<std::string, std::string> behaviour;
    std::ifstream in("stand_in.txt");
    std::string line;
    while (std::getline(in, line)) {
        size_t blank = line.find(' ');
        behaviour[line.substr(0, blank)] = blank == std::string::npos ? "" : line.substr(blank + 1);
    }
    return behaviour;
}

// The records of every file in `folder`, sorted by name, and how many there are.
std::vector<uint8_t> Records(const std::string& folder, int32_t& count) {
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* entry = readdir(dir))
            if (entry->d_name[0] != '.') names.push_back(entry->d_name);
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    std::vector<uint8_t> out;
    for (const std::string& name : names) {
        std::ifstream in(folder + "/" + name, std::ios::binary);
        std::vector<uint8_t> data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const std::string engineName = "ksbin\\" + name;
        Put(out, static_cast<int32_t>(engineName.size() + 1));
        out.insert(out.end(), engineName.begin(), engineName.end());
        out.push_back(0);
        Put(out, static_cast<int32_t>(data.size()));
        out.insert(out.end(), data.begin(), data.end());
    }
    count = static_cast<int32_t>(names.size());
    return out;
}

std::string Mode(const Block& block) {
    char text[64];
    std::snprintf(text, sizeof text, "%04o uid %u", static_cast<unsigned>(block.mInfo.st_mode & 07777),
                  static_cast<unsigned>(block.mInfo.st_uid));
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> behaviour = ReadBehaviour();
    std::ostringstream report;
    report << "argument " << (argc == 2 ? argv[1] : "(wrong count)") << "\n";
    auto writeReport = [&] {
        if (behaviour.count("report")) std::ofstream(behaviour["report"]) << report.str();
    };
    if (behaviour.count("exit-early")) {
        writeReport();
        return std::stoi(behaviour["exit-early"]);
    }

    Block control;
    if (!OpenBlock(kControlName, control) || control.mSize < 512) {
        std::fprintf(stderr, "stand_in_compiler: no control block\n");
        return 9;
    }
    report << "version " << Load(control, 128) << "\n";
    report << "game folder " << reinterpret_cast<const char*>(control.mBytes + 132) << "\n";
    report << "control " << Mode(control) << "\n";

    const std::string hostile = behaviour.count("hostile") ? behaviour["hostile"] : "";
    int32_t count = 0;
    std::vector<uint8_t> records = Records(behaviour["files"], count);
    int32_t size = static_cast<int32_t>(records.size());
    if (hostile == "count-past") count += 3;
    if (hostile == "name-past") records[0] = records[1] = records[2] = 0xFF, records[3] = 0x0F;
    if (hostile == "data-past") {
        const uint32_t nameLength = records[0] | records[1] << 8;
        records[4 + nameLength + 3] = 0x7F;
    }
    if (hostile == "no-nul") records[4 + (records[0] | records[1] << 8) - 1] = 'x';
    if (hostile == "negative-size") size = -5;
    if (hostile == "huge-size") size = 0x7FFFFFFF;

    if (behaviour.count("folder")) {
        std::memset(control.mBytes + 132, 0, 260);
        std::memcpy(control.mBytes + 132, behaviour["folder"].data(), std::min<size_t>(behaviour["folder"].size(), 259));
    }
    if (hostile == "folder-no-nul") std::memset(control.mBytes + 132, 'a', 260);
    Store(control, 12, behaviour.count("result") ? std::stoi(behaviour["result"]) : 1);
    Store(control, 16, count);
    Store(control, 20, size);
    Store(control, 0, 1);

    // The engine answers within moments; a stand-in that is left waiting gives up.
    const pid_t parent = getppid();
    for (int i = 0; Load(control, 4) != 1; ++i) {
        if (i > 1000 || getppid() != parent) {
            report << "no answer\n";
            writeReport();
            return 8;
        }
        usleep(10000);
    }
    Block data;
    if (!OpenBlock(kDataName, data) || data.mSize < records.size()) {
        report << "no data block\n";
        writeReport();
        return 7;
    }
    report << "data " << Mode(data) << " size " << data.mSize << "\n";
    std::copy(records.begin(), records.end(), data.mBytes);
    writeReport();
    return 0;
}
