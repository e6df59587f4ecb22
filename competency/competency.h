#pragma once
// Competency framework: registers its screens for the menu.
void RegisterCompetencyScreens();
