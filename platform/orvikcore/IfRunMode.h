// The run modes of the IDE framework, asked anew at every use: the maker's IDE
// (OW), the Eclipse front end, a GUI, an interactive session, or none (batch).
#pragma once

#include <optional>
#include <string>

bool IfUsingModeIsOW();
bool IfUsingModeIsEclipse();
bool IfUsingModeIsGUI();
bool IfUsingModeIsInteractive();

namespace platform::orvikcore {

enum class UsingMode { Batch, Interactive, Gui, Ide, Eclipse };

// Ide answers OW, GUI and interactive; Eclipse answers Eclipse, GUI and interactive;
// Gui answers GUI and interactive; Interactive only interactive.
void SetUsingMode(UsingMode mode);
UsingMode GetUsingMode();
// "batch", "interactive", "gui", "ide", "eclipse".
std::optional<UsingMode> ParseUsingMode(const std::string& name);

}  // namespace platform::orvikcore
