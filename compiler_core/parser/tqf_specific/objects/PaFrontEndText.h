// The front end's text writer set up to append to a string, in the language being compiled.
#pragma once

#include "compiler_core/parser/tqf/il_to_str/il_to_str.h"

#include <string>

output_control_block pa_text_into(std::string& text);
