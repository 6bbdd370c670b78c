// Installs the adapter's answers in the front end's hook tables before the front end runs;
// a question whose answer is not built yet keeps stopping the run with its name.
#pragma once

void PaInstallFrontEndHooks();
