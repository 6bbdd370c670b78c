// What the front end's texts of types and entities ask of the adapter: keywords of memory and
// type attributes, names of the target's integer kinds, the attributes shown before a
// routine's name, and where a variable is placed.
#pragma once

void PaInstallTextHooks();
