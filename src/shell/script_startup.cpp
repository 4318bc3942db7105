/*
 * Sizes the game screen to the desktop, leaving the title empty and the window shown at the first
 * frame, and loads the error table as the compiled-data step, whose result is passed on unchanged.
 */
#include "shell/script_startup.h"

#include "resource/error_table_loader.h"

void ReadUserSettingsStep() {}
void SelectSaveFolderStep() {}
int RegisterPackArchivesStep() { return 0; }
void BuildScriptTables() {}
int ReadCompiledConfigStep() { return 0; }

GameScreen GameScreenFromConfig(const video::DesktopInfo& desktop) {
    GameScreen screen;
    screen.mWidth = desktop.mWidth;
    screen.mHeight = desktop.mHeight;
    return screen;
}

void CreateObjectRootsStep() {}
void RecordStartTimeStep() {}
int LoadCompiledDataStep() { return LoadErrorTable(); }
void ResetScriptTimeBasesStep() {}
int RunOneScriptPass() { return 0; }
