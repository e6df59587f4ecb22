#pragma once
// Registers the screens of every subsystem that the main window's menu opens (call once,
// before the main window exists).  The program and the application tests share this list.
void RegisterAllScreens();
