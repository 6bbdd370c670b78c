// Saving and restoring a coverage session as a file that the user picks in a file dialog.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>

// `defaultName` is the file the dialog proposes. Both answer 0 when the user cancels and -1
// when the file cannot be opened; a save answers -1 too when the text could not be written,
// a restore what `read` answers.
int SaveCoverageSession(const char* defaultName, const std::string& title,
                        const std::function<void(std::ostream&)>& write);
int RestoreCoverageSession(const char* defaultName, const std::string& title,
                           const std::function<int(std::istream&)>& read);
