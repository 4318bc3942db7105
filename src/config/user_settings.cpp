/*
 * Carries the words of the user settings file into the configuration variables. ReadUserSettings
 * fetches them through ReadSettingsWords and passes them to ApplyUserSettings only when the read
 * succeeded. Each word is judged by itself, so one bad value does not stop the others.
 */
#include "config/user_settings.h"

#include "config/settings_file.h"
#include "config/state.h"
#include "core/worker_pool.h"

bool ReadSettingsWords(const char* fileName, std::array<int32_t, 32>& words) {
    return ReadSettingsFile(GameFolderFile(fileName), words);
}

void ApplyUserSettings(const std::array<int32_t, 32>& w) {
    auto flag = [](int32_t v) { return v == 0 || v == 1; };
    if (flag(w[0])) g_MoviePlayMethod = w[0];
    if (flag(w[1])) g_UserWord1 = w[1];
    if (flag(w[2])) g_AllowMmx = w[2] == 1;
    if (flag(w[3])) g_AllowSse = w[3] == 1;
    // The one word taken without a range check: 0 gives one worker, and any other value, even a
    // negative one, gives four.
    g_WorkerMax = w[4] == 0 ? 1 : 4;
    if (flag(w[5])) g_UserWord5 = w[5];
    if (flag(w[6])) g_ChangeResolution = w[6] == 0;
    static constexpr int32_t kFitModes[4] = {1, 2, 3, 0};
    if (w[7] >= 0 && w[7] <= 3) g_FitMode = kFitModes[w[7]];
    if (w[8] >= 0 && w[8] <= 3) g_DrawingMethod = w[8];
    if (flag(w[9])) g_CaptionDoubleClickReport = w[9] == 1;
    if (flag(w[10])) g_ScriptReadableFlag = w[10];
    if (flag(w[12])) g_SkipHardwareVertexProcessing = w[12] == 1;
    if (flag(w[13])) g_Texture16Bit = w[13] == 1;
    if (flag(w[14])) g_SecondPresentOption = w[14] == 1;
    if (w[15] >= 0 && w[15] <= 2) g_UserWord15 = w[15];
    if (flag(w[22])) g_DisableComposition = w[22] == 1;
}

int ReadUserSettings() {
    std::array<int32_t, 32> words{};
    // Must return before applying: the words are all 0 after a failed read, and 0 is a listed
    // value that would, for one, switch MMX and SSE off.
    if (!ReadSettingsWords("kscfg.dat", words)) return 0;
    g_UserSettingsRead = true;
    ApplyUserSettings(words);
    return 0;
}
