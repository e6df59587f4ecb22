#pragma once
// Seams of the query layer (core/querylayer.h) for the test harness.
#include <functional>

// A call made before every statement runs (statements it runs itself excepted).
void SetStatementHook(std::function<void()> hook);
