// The files a run has read, known by identity (device and inode) so that no output can reach
// one of them under another name, through a link or as a hard link; and the outputs it means
// to write.
#pragma once

#include <optional>
#include <string>

// Records the file `path` reaches; true the first time that file is seen. A name that
// reaches no file is not recorded.
bool GeNoteInputFile(const std::string& path);

// The name under which the file `path` reaches was first recorded, if it was.
std::optional<std::string> GeInputFileAt(const std::string& path);

// Forgets every recorded input and output (a new run).
void GeForgetRunFiles();

// The outputs a run means to write. A run that fails removes the old files of those it did
// not write, so that no stale output outlives it; only a plain file (no link, no device, no
// second name, no input of the run, none the user may not write) is ever removed.
void GeNoteOutputFile(const std::string& path);
void GeNoteOutputWritten(const std::string& path);
// Ends the run's record of outputs; a failed run first removes the ones it did not write. A
// process that exits before its run settles them (an internal error) counts as failed.
void GeSettleOutputs(bool failed);
