#pragma once
// Registers the course scheduling screens (call once at start-up).
void RegisterSchedulingScreens();
