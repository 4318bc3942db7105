#pragma once
// The engine settings: what the compiled configuration "ksbin\kscfg.kbn", the user settings
// file "kscfg.dat" and the save-folder file "kssfs.dat" set. Defined together in state.cpp;
// ResetConfigState() gives a test a clean start. The subsystems that use a setting read it
// here (the main window its size and title, the renderer its drawing method, ...).

#include <array>
#include <cstdint>
#include <string>

// Compiled configuration.
extern int32_t g_GameWidth;
extern int32_t g_GameHeight;
extern bool g_GameSizeFromDesktop;  // the configuration gave 0 x 0
extern uint8_t g_ShowAtFirstFrame;
extern std::string g_WindowTitle;   // Shift-JIS, at most 128 bytes, never empty after reading
extern std::array<uint8_t, 8> g_ConfigImagePriority;  // bytes 0..4 used: 1 png, 2 bmp, 3 jpg, 4 gif, 5 psb
extern std::array<uint8_t, 4> g_ConfigSoundPriority;  // bytes 0..1 used: 1 ogg, 2 wav
extern bool g_ResizableWindow;
extern bool g_FramedWindow;
extern std::array<int32_t, 3> g_ConfigReserved;
// The texture size the renderer uses, from the game size once the configuration is read.
extern int32_t g_TextureWidth;
extern int32_t g_TextureHeight;

// User settings; each keeps its default unless the file holds one of its listed values.
extern bool g_UserSettingsRead;
extern int32_t g_MoviePlayMethod;        // word 0: 0 MCI-like player, 1 the other player
extern int32_t g_UserWord1;              // word 1: stored, not used
extern bool g_AllowMmx;                  // word 2
extern bool g_AllowSse;                  // word 3
// word 4 sets g_WorkerMax of the worker pool (shell/core/worker_pool.h)
extern int32_t g_UserWord5;              // word 5: stored, not used
extern bool g_ChangeResolution;          // word 6: 0 on, 1 off; on at start
extern int32_t g_FitMode;                // word 7 mapped: 0 -> 1, 1 -> 2, 2 -> 3, 3 -> 0
extern int32_t g_DrawingMethod;          // word 8: 0..3, -1 when the file gave none
extern bool g_CaptionDoubleClickReport;  // word 9
extern int32_t g_ScriptReadableFlag;     // word 10: read by system variable 121
extern bool g_SkipHardwareVertexProcessing;  // word 12
extern bool g_Texture16Bit;              // word 13
extern bool g_SecondPresentOption;       // word 14, default on
extern int32_t g_UserWord15;             // word 15: stored, not used
extern bool g_DisableComposition;        // word 22

// Save folder.
extern int32_t g_SaveFolderMode;  // 0..3
extern std::string g_SaveFolder;  // an engine path ending in a backslash

void ResetConfigState();
