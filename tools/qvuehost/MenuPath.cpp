#include "tools/qvuehost/MenuPath.h"

#include "platform/orvikcore/IfText.h"

namespace qvuehost {

std::vector<std::string> ItemPath(const std::string& text) {
  std::vector<std::string> path;
  for (size_t from = 0;;) {
    const size_t step = text.find(">", from);
    std::string part = text.substr(from, step == std::string::npos ? std::string::npos : step - from);
    part.erase(0, part.find_first_not_of(' '));
    part.erase(part.find_last_not_of(' ') + 1);
    if (part.size() >= 2 && part.front() == '"' && part.back() == '"')
      part = part.substr(1, part.size() - 2);
    path.push_back(part);
    if (step == std::string::npos)
      return path;
    from = step + 1;
  }
}

// Each step searches its submenu up to its closing "<", skipping the submenus nested in it.
std::optional<IfListModel2::MenuItem> MenuItemNamed(const std::vector<IfListModel2::MenuItem>& items,
                                                    const std::vector<std::string>& path) {
  size_t from = 0;
  for (size_t step = 0; step < path.size(); ++step) {
    const bool last = step + 1 == path.size();
    const std::wstring wanted = IfM2U(last ? path[step] : ">" + path[step]);
    int depth = 0;
    size_t found = items.size();
    for (size_t i = from; i < items.size() && found == items.size(); ++i) {
      if (depth == 0 && items[i].text == wanted)
        found = i;
      else if (!items[i].text.empty() && items[i].text.front() == L'>')
        ++depth;
      else if (items[i].text == L"<" && --depth < 0)
        break;
    }
    if (found == items.size())
      return std::nullopt;
    if (last)
      return items[found];
    from = found + 1;
  }
  return std::nullopt;
}

}  // namespace qvuehost
