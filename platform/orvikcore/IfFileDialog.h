// The IDE framework's file dialog stand-in. Nobody answers it on its own: the owner
// scripts the answers (a path, or a cancel), and every dialog shown is recorded with its
// settings. An unscripted dialog is cancelled.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

constexpr uint32_t OFN_OVERWRITEPROMPT = 0x00000002;
constexpr uint32_t OFN_HIDEREADONLY = 0x00000004;
constexpr uint32_t OFN_PATHMUSTEXIST = 0x00000800;
constexpr uint32_t OFN_FILEMUSTEXIST = 0x00001000;
constexpr uint32_t OFN_NOREADONLYRETURN = 0x00008000;

class IfFileDialog {
public:
  struct Shown {
    bool open;
    std::string defaultExtension;
    std::string defaultName;
    uint32_t flags;
    std::string filter;
    std::string title;
  };

  IfFileDialog(bool open, std::string defaultExtension, std::string defaultName, uint32_t flags, std::string filter);
  void SetTitle(std::string title) { title_ = std::move(title); }
  // IDOK with the scripted path, IDCANCEL otherwise.
  int DoModal();
  std::string GetPathName() const { return path_; }

  // The next dialog's answer; no value cancels it.
  static void ScriptAnswer(std::optional<std::string> path);
  // Takes back the latest answer while no dialog has taken it.
  static void WithdrawAnswer();
  static const std::vector<Shown>& History();
  static void ClearHistory();

private:
  Shown settings_;
  std::string title_;
  std::string path_;
};
