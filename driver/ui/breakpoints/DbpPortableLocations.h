// Location texts as they are saved: a source file under the project or the
// toolkit folder is written from "$PROJ_DIR$" or "$TOOLKIT_DIR$", so that saved
// breakpoints survive moving the project; reading expands the variable again.
#pragma once

#include <string>

namespace Dbp {

// path spelled from the first base, or from the second when that scores strictly
// lower (the framework's relative-path score).
void ShorterRelativePath(const std::string& path, const std::string& first, const std::string& second,
                         std::string& result);

// The text to save: a source location's file made relative; any other text (an
// address, an expression, a text that does not parse) unchanged.
std::string MakeLocationPortable(const std::string& location);
// As MakeLocationPortable, but a file under both folders takes the variable of the longer
// folder ("$PROJ_DIR$" when they are equally long).
std::string MakeLocationPortableByLongerBase(const std::string& location);
// The inverse of MakeLocationPortable: the file's variable expanded, when it has one
// the framework knows; every other text unchanged.
std::string ExpandPortableLocation(const std::string& stored);

}  // namespace Dbp
