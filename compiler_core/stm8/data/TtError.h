// The back end's "Tt" message handler, created on first use; its InstallMessages hands the
// "Tt" table to the target message core.
#pragma once

class TtMessageHandlerCore;

TtMessageHandlerCore& TtError();
