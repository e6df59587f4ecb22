#pragma once
// Registers the course material and cost screens (call once at start-up).
void RegisterCostScreens();
