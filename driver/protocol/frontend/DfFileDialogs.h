// File open and save dialogs in either front end: the IDE framework's dialog in
// the IDE mode, the front end's dialog service in the Eclipse mode, none (false)
// otherwise. Filters are description and pattern pairs separated by "|".
#pragma once

#include "driver/framework/util/GePath.h"

#include <string>

namespace DfFileDialog {
// What the front end opens; the IDE's dialog opens an existing file either way.
enum OpenOperation { kOpenFile = 0, kOpenFolder = 1 };
enum Flags { kNoFlags = 0, kAllowMultiple = 1 };
}  // namespace DfFileDialog

// True, with the chosen path in result, when the user chose one.
bool ShowFileOpenDialog(const std::string& title, DfFileDialog::OpenOperation operation, DfFileDialog::Flags flags,
                        const GePath& initial, const std::string& filter, GePath* result);
// Proposes the last component of file inside directory.
bool ShowFileSaveDialog(const std::string& title, const GePath& file, const std::string& defaultExtension,
                        const GePath& directory, const std::string& filter, GePath* result);
// The front end's dialogs without asking the mode.
bool FrontendFileOpenDialog(const std::string& title, DfFileDialog::OpenOperation operation, DfFileDialog::Flags flags,
                            const GePath& initial, const std::string& filter, GePath* result);
bool FrontendFileSaveDialog(const std::string& title, const GePath& file, const std::string& defaultExtension,
                            const GePath& directory, const std::string& filter, GePath* result);
