#pragma once
// Seams of the query layer (core/querylayer.h) for the test harness.
#include <functional>

// Connections made so far: a new one after a lost connection counts.
int ConnectionGeneration();
// A call made before every statement runs (statements it runs itself excepted).
void SetStatementHook(std::function<void()> hook);
