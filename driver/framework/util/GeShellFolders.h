// The user's shell folders (documents, application data) through the system's
// shell-folder library, loaded on first use. Where that library is missing,
// every query answers false with an empty path.
#pragma once

#include <memory>
#include <string>

class GeShellFolders {
public:
  static GeShellFolders& Instance();

  bool GetFolderPath(int folderId, std::string& path);
  bool GetPersonalFolder(std::string& path);
  bool GetCommonAppDataFolder(std::string& path);
  bool GetAppDataFolder(std::string& path);

  ~GeShellFolders();
  GeShellFolders(const GeShellFolders&) = delete;
  GeShellFolders& operator=(const GeShellFolders&) = delete;

private:
  GeShellFolders();
  struct State;
  std::unique_ptr<State> state_;
};
