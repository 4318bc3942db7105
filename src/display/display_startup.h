#pragma once
// The display's part of start-up: the scaling jobs of the worker pool and the scaling switch
// from the user settings.

void StartDisplay();
