// The files one run reads (its source files and its command files) and the check that keeps
// every output path off them: outputs are removed or truncated during the setup, before any
// input is read, so an output that is an input would destroy it.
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
