// The line script of elfscript: each line calls the module-level ELF output directly, so
// tests can build real object files without the code generator. The grammar is in
// ElfScript.cpp; a malformed line is an ElfScriptError naming the line.
#pragma once

#include <istream>
#include <stdexcept>
#include <string>

class ElfScriptError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Runs the script; stops of the output itself end as the console's stops do. With a sink,
// 'write' writes the object there and makes no file.
void RunElfScript(std::istream& script, const std::string& scriptName, std::ostream* sink = nullptr);
