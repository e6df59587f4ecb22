#pragma once
// Positions: registers its screens for the menu.
void RegisterPositionScreens();
