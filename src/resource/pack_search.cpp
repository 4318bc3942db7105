/*
 * Walks the folders with a vector that serves as the queue: the loop takes folders by index while
 * matching subfolders are appended behind them. Files leave by two paths: ordinary archives go
 * straight to the callback, whose non-zero result ends the search, while numbered update archives
 * only land in the caller's array.
 */
#include "resource/pack_search.h"

#include <optional>
#include <vector>

#include "common/cp932.h"
#include "common/sjis.h"
#include "core/error_report.h"
#include "platform/os/paths.h"
#include "resource/file_type.h"
#include "resource/loose_files.h"

namespace {

struct QueuedFolder {
    std::string mPath;      // engine form, "." for the game folder
    std::string mFilePath;  // on the file system
    int mDepth = 1;
};

// A file system name as the engine names it: Shift-JIS (raw bytes when it is not UTF-8 that
// converts), ASCII letters lowered.
std::string EngineName(const std::string& name) {
    std::optional<std::string> sjis = Utf8ToCp932Strict(name);
    return SjisLowerAsciiCopy(sjis ? *sjis : name);
}

// 1..9 for "update1.kpf" .. "update9.kpf", else 0.
int UpdateNumber(const std::string& loweredName) {
    // The length 11 is 6 for "update", 1 for the digit and 4 for ".kpf", so "update10.kpf" fails
    // here. "update0.kpf" passes but yields 0 and counts as an ordinary archive.
    if (loweredName.size() != 11 || !loweredName.starts_with("update") || !loweredName.ends_with(".kpf")) return 0;
    char digit = loweredName[6];
    return digit >= '1' && digit <= '9' ? digit - '0' : 0;
}

}  // namespace

int SearchPackArchives(int searchDepth, const std::function<int(const FoundPackArchive&)>& registerArchive,
                       UpdateArchives& updates) {
    std::vector<QueuedFolder> queue{{".", os::CurrentFolder(), 1}};
    for (size_t head = 0; head < queue.size(); ++head) {
        // A copy, because the push_back below may move the queue's storage and leave a reference
        // dangling.
        QueuedFolder folder = queue[head];
        for (const os::FolderEntry& item : ListFolderItems(folder.mFilePath)) {
            std::string name = EngineName(item.mName);
            std::string filePath = folder.mFilePath + "/" + item.mName;
            if (item.mKind == os::EntryKind::kFolder) {
                // With searchDepth 1 the game folder (depth 1) may queue its "pac", which gets
                // depth 2; there 2 > 1 skips every subfolder.
                if (folder.mDepth > searchDepth || name != "pac") continue;
                // Visited folders stay in the queue, so this limits the total ever queued, the
                // game folder included.
                if (queue.size() >= kMaxQueuedFolders) {
                    ReportError(104110, true);
                    return -1;
                }
                if (folder.mDepth + 1 >= kMaxFolderDepth) {
                    ReportError(104111, true);
                    return -1;
                }
                queue.push_back({folder.mPath + "\\" + name, filePath, folder.mDepth + 1});
                continue;
            }
            if (item.mKind != os::EntryKind::kFile || name.size() < 4 || !EndsWithNoCase(name, ".kpf")) continue;
            FoundPackArchive found{folder.mPath + "\\" + name, filePath, UpdateNumber(name)};
            if (found.mUpdateNumber > 0) {
                updates[static_cast<size_t>(found.mUpdateNumber - 1)] = found;
            } else if (registerArchive(found) != 0) {
                return -1;
            }
        }
    }
    return 0;
}
