#pragma once
// Registers the training needs screens for the menu (call once at start-up).
void RegisterNeedsScreens();
