// The front end's message catalogue as three console message tables: "Pe" for its general
// messages, "Pa" for the language extensions, "Pm" for the MISRA C checks.
#pragma once

// Registers the three tables and sets the default levels of a few of their messages.
void pa_register_message_tables();
