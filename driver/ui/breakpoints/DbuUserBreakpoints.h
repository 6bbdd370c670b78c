// The user breakpoints as a driver's kernel-event handling keeps them: loaded from the
// settings when a session opens, saved when it closes, bound again after each download.
#pragma once

// Loads the user breakpoints from the settings ("Debug", "Breakpoints2").
void Breakpoints2Load();
// Saves the user breakpoints to the settings.
void Breakpoints2Save();
// Binds the user breakpoints to the freshly downloaded program and refreshes their windows.
void BreakpointsAfterLoad();
