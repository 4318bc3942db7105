/*
 * Defines the configuration variables that the readers fill and other subsystems use, each with
 * the value it has before a file is read. ResetConfigState assigns the same values again, so a new
 * variable or a changed start value must be entered in both places. For the user settings these
 * values also stand whenever the file is missing or a checked word is out of range.
 */
#include "config/state.h"

int32_t g_GameWidth = 0;
int32_t g_GameHeight = 0;
bool g_GameSizeFromDesktop = false;
uint8_t g_ShowAtFirstFrame = 0;
std::string g_WindowTitle;
std::array<uint8_t, 8> g_ConfigImagePriority = {1, 2, 3, 4, 5, 0, 0, 0};
std::array<uint8_t, 4> g_ConfigSoundPriority = {1, 2, 0, 0};
bool g_ResizableWindow = false;
bool g_FramedWindow = true;
std::array<int32_t, 3> g_ConfigReserved{};
int32_t g_TextureWidth = 0;
int32_t g_TextureHeight = 0;

bool g_UserSettingsRead = false;
int32_t g_MoviePlayMethod = 0;
int32_t g_UserWord1 = 0;
// A missing file keeps this on, but a file too short to hold the word turns it off, since missing
// words read as 0. The same goes for g_AllowSse and g_SecondPresentOption.
bool g_AllowMmx = true;
bool g_AllowSse = true;
int32_t g_UserWord5 = 0;
bool g_ChangeResolution = true;
int32_t g_FitMode = 1;
// Lies outside the file's range 0..3, so "no choice made" stays distinct from method 0.
int32_t g_DrawingMethod = -1;
bool g_CaptionDoubleClickReport = false;
int32_t g_ScriptReadableFlag = 0;
bool g_SkipHardwareVertexProcessing = false;
bool g_Texture16Bit = false;
bool g_SecondPresentOption = true;
int32_t g_UserWord15 = 0;
bool g_DisableComposition = false;

int32_t g_SaveFolderMode = 0;
std::string g_SaveFolder;

// Does not touch g_WorkerMax, which user word 4 sets but which is defined elsewhere.
void ResetConfigState() {
    g_GameWidth = 0;
    g_GameHeight = 0;
    g_GameSizeFromDesktop = false;
    g_ShowAtFirstFrame = 0;
    g_WindowTitle.clear();
    g_ConfigImagePriority = {1, 2, 3, 4, 5, 0, 0, 0};
    g_ConfigSoundPriority = {1, 2, 0, 0};
    g_ResizableWindow = false;
    g_FramedWindow = true;
    g_ConfigReserved = {};
    g_TextureWidth = 0;
    g_TextureHeight = 0;
    g_UserSettingsRead = false;
    g_MoviePlayMethod = 0;
    g_UserWord1 = 0;
    g_AllowMmx = true;
    g_AllowSse = true;
    g_UserWord5 = 0;
    g_ChangeResolution = true;
    g_FitMode = 1;
    g_DrawingMethod = -1;
    g_CaptionDoubleClickReport = false;
    g_ScriptReadableFlag = 0;
    g_SkipHardwareVertexProcessing = false;
    g_Texture16Bit = false;
    g_SecondPresentOption = true;
    g_UserWord15 = 0;
    g_DisableComposition = false;
    g_SaveFolderMode = 0;
    g_SaveFolder.clear();
}
