#pragma once
// Seams of the query layer (core/querylayer.h) for the test harness.
#include <functional>

// A call made before every statement runs (statements it runs itself excepted).
void SetStatementHook(std::function<void()> hook);

struct Statement;
// A call made as each statement of the user's actions goes to the server (not those of the
// statement hook or of the set-up of a new connection, nor one the query layer refuses before
// sending): the statement, and whether it may store something (anything but a read).
void SetStatementSentHook(std::function<void(const Statement& stmt, bool mayWrite)> hook);
