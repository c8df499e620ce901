#pragma once
// Ends the event loops cleanly on SIGTERM, SIGINT and SIGHUP (session
// logout, a terminal's Ctrl+C), so the configuration file is written back
// and the database closed. The Firebird client catches these signals for
// its own shutdown and would otherwise leave the program running.

namespace QuitOnSignal {
// Safe to call again after the database client has been loaded.
void install();
} // namespace QuitOnSignal
