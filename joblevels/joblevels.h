#pragma once
// Registers the job level and training policy screens for the menu (call once at start-up).
void RegisterJobLevelScreens();
