// A holder of one dynamic library that answers a function table from a named
// entry, and the version check and reports of such libraries. DcDynamicLib<T>
// adds the typed table; DkKernel and DkPlugin say which entry and versions.
#pragma once

#include "platform/win32/Win32Types.h"

#include <memory>
#include <string>

class DcDynamicLibHelper {
public:
  explicit DcDynamicLibHelper(const char* defaultLibraryName);
  virtual ~DcDynamicLibHelper();
  DcDynamicLibHelper(const DcDynamicLibHelper&) = delete;
  DcDynamicLibHelper& operator=(const DcDynamicLibHelper&) = delete;

  virtual const char* GetEntryName() const = 0;
  virtual int32_t GetExpectedMajorVersion() const = 0;
  virtual int32_t GetExpectedMinorVersion() const = 0;
  virtual int32_t GetMajorVersion() const = 0;
  virtual int32_t GetMinorVersion() const = 0;

  // 0 loaded (or already loaded), -1 no path, -10 the library cannot be loaded or
  // its entry answers no table or one with a null entry, -11 the library has no
  // such entry.
  int Load(const char* path, const char* entryName);
  void UnloadLibrary();
  const void* FunctionTable() const;
  bool IsLoaded() const;
  const std::string& LoadedPath() const;

  // Modes: 0 strict; 1 also a lower major version; 2 also a higher one. 0 or -13.
  int CheckApiVersion(int mode) const;

protected:
  virtual void TableChanged() {}
  // The name of an entry of the table that is null, or null when every entry
  // the binding calls is there.
  virtual const char* NullEntry(const void* /*table*/) const { return nullptr; }

private:
  struct State;
  std::unique_ptr<State> state_;
};

// The version report: format 21573 under caption 21610, in a message box in GUI
// mode, else on standard error.
void ReportVersionMismatch(const std::string& detail, const std::string& libraryPath, int32_t expected,
                           int32_t actual, const std::string& entryName);
