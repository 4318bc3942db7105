/*
 * Shows the settings of both files in one dialog and writes back what the player changed.
 * RunSettingsWindow reads the files into a working copy, then loops: SettingsTemplate builds the
 * dialog from the copy, and TakeChoices puts the answer back into it. The defaults button changes
 * only the copy and goes round again, OK hands each file to Write, and cancelling leaves the files
 * alone. The template and TakeChoices are tied together by the order of SettingFields() alone, so
 * both must walk it in the same way, with one Choice control for each field.
 */
#include "config/settings_window.h"

#include <cstring>
#include <string>
#include <vector>

#include "common/cp932.h"
#include "config/settings_file.h"
#include "core/error_report.h"
#include "core/state.h"
#include "platform/ui/dialog_kit.h"
#include "platform/ui/input_dialogs.h"
#include "platform/ui/language.h"

using namespace settings;

namespace {

constexpr int kOk = 1, kCancel = 2, kDefaults = 3;
// Dialog units: the label column, the value column, a row.
constexpr int32_t kMargin = 7, kLabelWidth = 150, kValueX = 160, kValueWidth = 150, kRow = 16, kFieldHeight = 13;
constexpr int32_t kTop = 24;

ui::DialogControl Control(ui::ControlKind kind, int id, int32_t x, int32_t y, int32_t width, int32_t height,
                          std::string text) {
    ui::DialogControl c;
    c.mKind = kind;
    c.mId = id;
    c.mX = x, c.mY = y, c.mWidth = width, c.mHeight = height;
    c.mText = std::move(text);
    return c;
}

// The words of both files while they are edited. Of() picks the set a field belongs to, so that
// loops over the fields need not tell the files apart; it returns a reference, and writing through
// it changes the copy.
struct EditedFiles {
    Words mUser, mSaveFolder;
    Words& Of(SettingsFile file) { return file == SettingsFile::kUser ? mUser : mSaveFolder; }
};

std::string FileOf(SettingsFile file) {
    return GameFolderFile(file == SettingsFile::kUser ? kUserFileName : kSaveFolderFileName);
}

// The value a word shows: its choice, or the field's default when the word holds another.
size_t ChoiceIndex(const SettingField& field, int32_t value) {
    // The result is an index into mChoices, got from the distance between the found choice and the
    // first one. It is 0 when not even the default is listed.
    const SettingChoice* choice = FindChoice(field, value);
    if (choice == nullptr) choice = FindChoice(field, field.mDefault);
    return choice != nullptr ? static_cast<size_t>(choice - field.mChoices.data()) : 0;
}

ui::DialogTemplate SettingsTemplate(EditedFiles& files) {
    ui::DialogTemplate d;
    d.mKind = "settings window";
    d.mCaption = std::string(ui::InPlayersLanguage("エンジン設定", "Engine settings"));
    d.mFace = "ＭＳ Ｐゴシック";
    d.mPoints = 9;
    d.mControls.push_back(Control(ui::ControlKind::Static, -1, kMargin, kMargin, kValueX + kValueWidth - kMargin, 10,
                                  std::string(ui::InPlayersLanguage("ゲームフォルダ: ", "Game folder: ")) + g_ExeDirNative));
    int32_t y = kTop;
    bool anyWithoutEffect = false;
    for (const SettingField& field : SettingFields()) {
        std::string label(ui::InPlayersLanguage(field.mJapanese, field.mEnglish));
        if (!field.mLinuxEffect) label += " *";
        anyWithoutEffect |= !field.mLinuxEffect;
        d.mControls.push_back(Control(ui::ControlKind::Static, -1, kMargin, y + 2, kLabelWidth, 10, label));
        // Ids of value controls start at 100, clear of the button ids 1 to 3.
        ui::DialogControl value = Control(ui::ControlKind::Choice, 100 + field.mWord, kValueX, y, kValueWidth,
                                          kFieldHeight, label);
        value.mName = std::string(field.mName);
        for (const SettingChoice& choice : field.mChoices) {
            value.mChoices.emplace_back(ui::InPlayersLanguage(choice.mJapanese, choice.mEnglish));
            value.mChoiceNames.emplace_back(choice.mName);
        }
        value.mChosen = ChoiceIndex(field, files.Of(field.mFile)[field.mWord]);
        // True for the first field only: the folder line and the first label are in the list by
        // then, so the size is 2, which is also the index the value control is about to get. At
        // the later fields the size is 4, 6 and so on.
        if (d.mControls.size() == 2) d.mFirstFocus = d.mControls.size();
        d.mControls.push_back(std::move(value));
        y += kRow;
    }
    // The footnote takes a row only when some label carries the star; otherwise the buttons move
    // up.
    if (anyWithoutEffect) {
        d.mControls.push_back(Control(ui::ControlKind::Static, -1, kMargin, y + 2, kValueX + kValueWidth - kMargin, 10,
                                      std::string(ui::InPlayersLanguage("* Linux では効果がありません(ファイルには保存されます)",
                                                        "* no effect on Linux (kept in the file)"))));
        y += kRow;
    }
    int32_t buttonsY = y + 6, right = kValueX + kValueWidth;
    const std::pair<int, std::string_view> buttons[] = {{kDefaults, ui::InPlayersLanguage("初期値(&D)", "&Defaults")},
                                                        {kOk, "OK"},
                                                        {kCancel, ui::InPlayersLanguage("キャンセル", "Cancel")}};
    // Places three buttons 50 wide at steps of 54 so that the last ends at the right edge: 310 -
    // 162 + 4 = 152, then 206 and 260, and 260 + 50 = 310. The 4 takes back the gap after the last
    // button, and a fourth button would need the 3 changed.
    int32_t x = right - 3 * 54 + 4;
    for (const auto& [id, label] : buttons) {
        ui::DialogControl button = Control(ui::ControlKind::Button, id, x, buttonsY, 50, 14, std::string(label));
        button.mDefault = id == kOk;
        d.mControls.push_back(std::move(button));
        x += 54;
    }
    // Escape and the window's close button answer like the cancel button, so neither writes
    // anything.
    d.mEscapeId = d.mCloseId = kCancel;
    d.mWidth = right + kMargin;
    d.mHeight = buttonsY + 14 + kMargin;
    return d;
}

// The chosen values back into the words, field by field in the order the template lists them.
void TakeChoices(const ui::DialogTemplate& d, const ui::DialogAnswer& answer, EditedFiles& files) {
    // Counts through all controls, labels included, because mChosen is indexed by the control's
    // place in the template and not by the field's.
    size_t control = 0;
    for (const SettingField& field : SettingFields()) {
        while (control < d.mControls.size() && d.mControls[control].mKind != ui::ControlKind::Choice) ++control;
        // An answer shorter than the template ends the transfer, and the remaining fields keep
        // their words.
        if (control >= d.mControls.size() || control >= answer.mChosen.size()) return;
        size_t chosen = answer.mChosen[control];
        int32_t& word = files.Of(field.mFile)[field.mWord];
        // A word holding a value the field does not list keeps it unless another is chosen.
        if (chosen < field.mChoices.size() && chosen != ChoiceIndex(field, word)) word = field.mChoices[chosen].mValue;
        ++control;
    }
}

// True means that the file needs nothing more, whether it was written or had no need to be.
bool Write(SettingsFile file, const Words& before, const Words& after, bool existed) {
    if (after == before && existed) return true;
    // Without a file the copy began as the defaults, so unchanged defaults do not create one.
    if (!existed && after == DefaultWords(file)) return true;
    std::string path = FileOf(file);
    int failure = WriteSettingsFile(path, after);
    if (failure == 0) return true;
    // The box takes Shift-JIS, so the caption, the format and the path are converted first; the
    // second "%s" is the system's text for the errno.
    ShowMessageBox(Utf8ToCp932(ui::InPlayersLanguage("エンジン設定", "Engine settings")),
                   Utf8ToCp932(ui::InPlayersLanguage("設定を保存できませんでした。\n\n%s\n%s", "The settings could not be saved.\n\n%s\n%s")),
                   {Utf8ToCp932(path), std::strerror(failure)});
    return false;
}

}  // namespace

int RunSettingsWindow() {
    EditedFiles files;
    Words readUser{}, readSaveFolder{};
    bool userExisted = ReadSettingsFile(FileOf(SettingsFile::kUser), readUser);
    bool saveFolderExisted = ReadSettingsFile(FileOf(SettingsFile::kSaveFolder), readSaveFolder);
    // A failed read leaves all words 0, which would be shown as if a file had chosen them, so the
    // defaults take their place.
    files.mUser = userExisted ? readUser : DefaultWords(SettingsFile::kUser);
    files.mSaveFolder = saveFolderExisted ? readSaveFolder : DefaultWords(SettingsFile::kSaveFolder);
    // Stays as it was read through every round of the loop, so that OK compares with the files and
    // not with the previous round.
    const EditedFiles before = files;
    for (;;) {
        ui::DialogTemplate d = SettingsTemplate(files);
        std::optional<ui::DialogAnswer> answer = ui::RunDialog(d);
        if (!answer || answer->mId == kCancel) return 0;
        // Has to come before the next template is built, as that one shows the copy and not the
        // old dialog's state.
        TakeChoices(d, *answer, files);
        if (answer->mId == kDefaults) {
            // Words no field reads keep what the file holds.
            for (const SettingField& field : SettingFields())
                files.Of(field.mFile)[field.mWord] = field.mDefault;
            // The dialog opens again with the defaults showing; they reach the files only if OK
            // follows.
            continue;
        }
        // The save-folder file is tried only once the user file has succeeded, so at most one
        // failure box appears.
        bool written = Write(SettingsFile::kUser, before.mUser, files.mUser, userExisted) &&
                       Write(SettingsFile::kSaveFolder, before.mSaveFolder, files.mSaveFolder, saveFolderExisted);
        return written ? 0 : -1;
    }
}
