// The debugger's signals: ^C (SIGINT) ends the run in progress and the session goes on;
// SIGTERM ends the run and then the session, so that what it printed is flushed and the
// driver stopped.
#pragma once

#include <csignal>

extern volatile std::sig_atomic_t hostInterrupted;
extern volatile std::sig_atomic_t hostTerminated;

void CatchHostSignals();
