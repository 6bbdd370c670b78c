// The record that the platform stand-ins keep of the calls a person would see
// (message boxes, menus, resource modules), and the answers a test scripts for
// the calls that ask a person something. Shared by every stand-in of the process.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Appends one line to the journal and hands it to the sink, if one is set.
void JournalRecord(const std::string& line);
void JournalSetSink(std::function<void(const std::string&)> sink);
// The lines recorded since the last call, oldest first.
std::vector<std::string> JournalTake();
// A text as it appears in a journal line: line breaks and tabs as "\n", "\r", "\t".
std::string JournalText(const char* text);

// Answers for the next calls that ask a person, consumed oldest first.
void ScriptAnswer(int answer);
std::optional<int> NextScriptedAnswer();
void ClearScriptedAnswers();

// Ends the process with a message: a stand-in was asked something it cannot
// answer without a script, or an operation it does not provide.
[[noreturn]] void PlatformFatal(const std::string& message);

}  // namespace platform
