// The files one run reads (its source files, its command files and every file the front end
// opens) and the checks that keep every output off them: the setup refuses an output that
// names a source or command file at once; an output that reaches a file read later is
// refused when it is written, before its target changes.
#pragma once

#include <string>

class DiSourceRange;
class GePath;
class SuSetup;

// The name as given when it names an existing file or has an extension; else the name with
// ".c" when that names an existing file.
std::string SuResolveSourceFile(const std::string& name);

// Whether the two names reach one file: by device and inode where both exist, by the
// normalised absolute path where neither does.
bool SuSameFile(const std::string& a, const std::string& b);

// Reports the fatal error Su015 at `range` when `output` is a source file or a command file
// of the run; "-" (standard output) is never one.
void SuCheckOutputPath(const SuSetup& setup, const GePath& output, const DiSourceRange& range);

// Starts the run's record of input files afresh and makes an output that reaches one of them
// the error Su015 when it is written (outputs are written as the run ends: no stop).
void SuGuardOutputsAgainstInputs();
