#pragma once
// Registers the course catalogue's menu screens (call once at start-up).
void RegisterCourseScreens();
