#pragma once
// Report criteria screens: registers them for the menu.
void RegisterReportScreens();
