/*
 * Queues answers as text and matches each to a button or a menu item. LoadAnswers and
 * QueueAnswersText append lines to g_Answers, QueueAnswer a single string, and TakeAnswer hands
 * them out in that order by moving g_NextAnswer on. MatchAnswer and MatchMenuAnswer trim the
 * answer, read it as a number where it is one and try the candidates in order with NamesLabel, so
 * the first fit wins and a blank answer fits nothing.
 */
#include "platform/ui/answer_queue.h"

#include "platform/os/file.h"
#include "platform/ui/english_texts.h"
#include "platform/ui/message_box.h"
#include "platform/ui/state.h"

namespace ui {
namespace {

std::string Trimmed(const std::string& text) {
    size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return {};
    size_t end = text.find_last_not_of(" \t\r\n");
    return text.substr(begin, end - begin + 1);
}

bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
        if (x != y) return false;
    }
    return true;
}

// "中止(&A)" without its accelerator group: "中止".
std::string WithoutAccelerator(const std::string& label) {
    // Offsets are bytes: in "中止(&A)" the "(&" stands at 6 and the ")" at 9, so four bytes go. The
    // accelerator must be a single byte, otherwise the label comes back unchanged.
    size_t at = label.find("(&");
    if (at == std::string::npos || at + 3 >= label.size() || label[at + 3] != ')') return label;
    return Trimmed(label.substr(0, at) + label.substr(at + 4));
}

std::optional<int> Number(const std::string& text) {
    // Nine digits at most keep the value within an int (999999999). A sign is no digit, so a
    // negative id cannot be named by number.
    if (text.empty() || text.size() > 9) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

bool NamesText(const std::string& wanted, const std::string& label) {
    // "Save (&S)" thus answers to "save (&s)", "save (s)" and "save".
    return SameIgnoringAsciiCase(wanted, label) || SameIgnoringAsciiCase(wanted, DisplayLabel(label)) ||
           SameIgnoringAsciiCase(wanted, WithoutAccelerator(label));
}

// A label shown in English also answers to its Japanese form, so one answers file serves
// either language.
bool NamesLabel(const std::string& wanted, std::optional<int> number, int id, const std::string& label) {
    if ((number && *number == id) || NamesText(wanted, label)) return true;
    for (std::string_view japanese : JapaneseFor(label))
        if (NamesText(wanted, std::string(japanese))) return true;
    return false;
}

const MenuItem* FindMenuItem(const std::vector<MenuItem>& items, const std::string& wanted, std::optional<int> number) {
    for (const MenuItem& item : items) {
        if (item.mSubmenu) {
            // A submenu is searched where it stands, before the items after it, and is not itself
            // a result.
            if (const MenuItem* found = FindMenuItem(item.mItems, wanted, number)) return found;
            continue;
        }
        if (item.mSeparator || item.mGreyed) continue;
        // What follows a tab is left out of the comparison: "Open\tCtrl+O" is named by "Open".
        std::string label = item.mLabel.substr(0, item.mLabel.find('\t'));
        if (NamesLabel(wanted, number, static_cast<int>(item.mId), label)) return &item;
    }
    return nullptr;
}

}  // namespace

int LoadAnswers(const std::string& path) {
    std::string text;
    // On an error nothing is queued and the error is returned.
    if (int error = os::ReadWholeFile(path, kLargestAnswersFile, text); error != 0) return error;
    QueueAnswersText(text);
    return 0;
}

void QueueAnswersText(std::string_view text) {
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack its newline; npos + 1 would be 0 and the loop would not end.
        // "a\n\nb\n" queues "a", an empty answer and "b": blank lines count, the final newline
        // adds none.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        g_Answers.emplace_back(line);
    }
}

void QueueAnswer(const std::string& answer) { g_Answers.push_back(answer); }

std::optional<std::string> TakeAnswer() {
    if (g_NextAnswer >= g_Answers.size()) return std::nullopt;
    return g_Answers[g_NextAnswer++];
}

std::optional<size_t> MatchAnswer(const ButtonBox& box, const std::string& answer) {
    std::string wanted = Trimmed(answer);
    if (wanted.empty()) return std::nullopt;
    std::optional<int> number = Number(wanted);
    for (size_t i = 0; i < box.mButtons.size(); ++i)
        if (!box.mButtons[i].mDisabled && NamesLabel(wanted, number, box.mButtons[i].mId, box.mButtons[i].mLabel))
            return i;
    return std::nullopt;
}

// The result points into `menu`, so it lasts no longer than the menu's items.
const MenuItem* MatchMenuAnswer(const Menu& menu, const std::string& answer) {
    std::string wanted = Trimmed(answer);
    if (wanted.empty()) return nullptr;
    return FindMenuItem(menu.mItems, wanted, Number(wanted));
}

}  // namespace ui
