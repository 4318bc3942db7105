#pragma once
// The start-up steps that hand over to the settings, the resource sources and the script
// machine, in the order InitEngine takes them.

#include <cstdint>
#include <string>

#include "platform/video/video.h"

void ReadUserSettingsStep();
void SelectSaveFolderStep();
int RegisterPackArchivesStep();
void BuildScriptTables();
int ReadCompiledConfigStep();

// The main window's settings from the compiled configuration.
struct GameScreen {
    int32_t mWidth = 0, mHeight = 0;
    std::string mTitle;
    bool mShowAtFirstFrame = true;
};
GameScreen GameScreenFromConfig(const video::DesktopInfo& desktop);

void CreateObjectRootsStep();
void RecordStartTimeStep();
int LoadCompiledDataStep();
void ResetScriptTimeBasesStep();

// One script pass over the thread tree; non-zero when the engine must stop.
int RunOneScriptPass();
