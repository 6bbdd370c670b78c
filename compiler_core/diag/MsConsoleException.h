// The exception that ends a compile run after the console delivered a stopping message
// (fatal error, internal error, error limit, stop request). With the drop request set it
// asks the console to drop the message handler that was being called instead.
#pragma once

struct MsConsoleException {
  bool dropRequest = false;
};
