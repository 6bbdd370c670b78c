// The module-level facts the back-end entry puts into the debug container from the adapter's
// module pragmas: runtime models in key order, the debugger-support flag when the pragma was
// given, and the module name; and the library requirements of the unit's formatted calls.
#pragma once

class DiDebugStuff;

void Il2cvmRecordModuleDebugSupport(DiDebugStuff& debug);
