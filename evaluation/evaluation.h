#pragma once
// Registers the training evaluation screens (call once at start-up).
void RegisterEvaluationScreens();
