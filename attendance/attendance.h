#pragma once
// The screens of attendance and training records that the menu opens.
void RegisterAttendanceScreens();
