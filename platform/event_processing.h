#pragma once
// Lets the window (or any Qt event loop in the process) handle pending events while a
// cooperative wait runs on the one GUI thread. Without an application object it does nothing.
void ProcessPendingEvents();
