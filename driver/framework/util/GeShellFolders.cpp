// The shell-folder reader: "SHGetFolderPathA" of "shfolder.dll", looked up once.
#include "driver/framework/util/GeShellFolders.h"

#include <mutex>

#include "platform/win32/Win32Library.h"

namespace {

constexpr int kPersonal = 5;
constexpr int kAppData = 26;
constexpr int kCommonAppData = 35;

using GetFolderPathFunction = LONG (*)(HWND owner, int folder, void* token, DWORD flags, LPSTR path);

}  // namespace

struct GeShellFolders::State {
  GetFolderPathFunction getFolderPath = nullptr;
  HMODULE library = nullptr;
  std::once_flag tried;
};

GeShellFolders::GeShellFolders() : state_(std::make_unique<State>()) {}

GeShellFolders::~GeShellFolders() {
  if (state_->library) FreeLibrary(state_->library);
}

GeShellFolders& GeShellFolders::Instance() {
  static GeShellFolders folders;
  return folders;
}

bool GeShellFolders::GetFolderPath(int folderId, std::string& path) {
  path.clear();
  std::call_once(state_->tried, [this] {
    state_->library = LoadLibraryA("shfolder.dll");
    if (!state_->library) return;
    state_->getFolderPath =
        reinterpret_cast<GetFolderPathFunction>(GetProcAddress(state_->library, "SHGetFolderPathA"));
  });
  if (!state_->getFolderPath) return false;
  char buffer[MAX_PATH] = {};
  if (state_->getFolderPath(nullptr, folderId, nullptr, 0, buffer) < 0) return false;
  path = buffer;
  return true;
}

bool GeShellFolders::GetPersonalFolder(std::string& path) { return GetFolderPath(kPersonal, path); }
bool GeShellFolders::GetCommonAppDataFolder(std::string& path) { return GetFolderPath(kCommonAppData, path); }
bool GeShellFolders::GetAppDataFolder(std::string& path) { return GetFolderPath(kAppData, path); }
