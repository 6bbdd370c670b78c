// Opening a driver library: the shared library loaded with dlopen, its entry table asked
// for and checked, and a copy of the table the host calls through.
#pragma once

#include "platform/kernel/DkHostInterface.h"

#include <exception>
#include <optional>
#include <string>

struct DriverLibrary {
  void* handle = nullptr;
  // The library's file name, as the host names it in its output.
  std::string name;
  DkDriverEntries entries{};
};

// A name without a folder is one of the project's libraries beside this program
// (libNAME.so in its lib folder).
std::string DriverLibraryPath(const std::string& driver);
std::string BaseName(const std::string& path);
// ": " and the message of a standard exception, else nothing.
std::string Thrown(const std::exception_ptr& thrown);

// False and a one-line fault (naming the library) when the library cannot be loaded or
// answers no usable table; `loaded` tells whether dlopen succeeded (the handle is kept).
bool OpenDriverLibrary(const std::string& driver, DriverLibrary& library, std::string& fault, bool& loaded);

// The library's IfStartGuiModule or IfShutDownGuiModule, as the IDE calls it in a GUI
// mode: its answer (1 is success), none when the library does not export it.
std::optional<int> CallGuiModule(void* library, const char* name);
