/* A menu on a two-line character display: screens derive from an abstract screen class and
   from a small printable interface (two bases), a list screen holds items whose actions are
   objects with a virtual run, the navigator keeps a stack of screens and moves through them
   on key presses, derived screens call their base's handling, and the display is a frame of
   characters the screens draw into through a reference. */
#include <stdint.h>

class Frame {
public:
  enum { Columns = 16, Rows = 2 };
  Frame() { clear(); }
  void clear() {
    for (uint8_t r = 0; r < Rows; ++r)
      for (uint8_t c = 0; c < Columns; ++c)
        cells_[r][c] = ' ';
  }
  // Text past the last column is cut off, but row is not checked and must be below Rows. Cells
  // beyond the end of the string keep what they held, so a short text over a longer one needs
  // clear() first.
  void text(uint8_t row, uint8_t column, const char *s) {
    while (*s != '\0' && column < Columns)
      cells_[row][column++] = *s++;
  }
  char at(uint8_t row, uint8_t column) const { return cells_[row][column]; }

private:
  char cells_[Rows][Columns];
};

class Printable {
public:
  virtual const char *title() const = 0;
  virtual ~Printable() {}
};

enum Key { KeyUp, KeyDown, KeySelect, KeyBack };

class Navigator;

class Screen : public Printable {
public:
  Screen() : redraws_(0) {}
  virtual void draw(Frame &frame) const {
    frame.clear();
    frame.text(0, 0, title());
  }
  // Returns true when the display must be redrawn; Navigator::press draws nothing on false.
  virtual bool key(Key key, Navigator &navigator);
  void redrawn() { ++redraws_; }
  uint8_t redraws() const { return redraws_; }

protected:
  uint8_t redraws_;
};

class Action {
public:
  virtual void run() = 0;
  virtual ~Action() {}
};

// Either pointer may be null. An item with neither, such as Status, ignores KeySelect.
struct Item {
  const char *label;
  Action *action;
  Screen *submenu;
};

// Holds pointers to screens it does not own, so each must stay alive while it is on the stack.
// depth_ stays between 1 and Depth with the root at index 0, which keeps current() valid.
class Navigator {
public:
  enum { Depth = 4 };
  explicit Navigator(Screen &root) : depth_(1) { stack_[0] = &root; }
  Screen &current() const { return *stack_[depth_ - 1]; }
  bool push(Screen &screen) {
    if (depth_ == Depth)
      return false;
    stack_[depth_++] = &screen;
    return true;
  }
  bool pop() {
    if (depth_ == 1)
      return false;
    --depth_;
    return true;
  }
  void press(Key key, Frame &frame) {
    // The handler may push or pop, so current() is looked up again afterwards: when KeySelect on
    // Main opens Settings, it is Settings that is counted and drawn.
    if (current().key(key, *this)) {
      current().redrawn();
      current().draw(frame);
    }
  }
  uint8_t depth() const { return depth_; }

private:
  Screen *stack_[Depth];
  uint8_t depth_;
};

// Defined here because calling pop() needs the complete Navigator class. On the root pop() fails,
// so KeyBack there returns false.
bool Screen::key(Key key, Navigator &navigator) { return key == KeyBack && navigator.pop(); }

class ListScreen : public Screen {
public:
  ListScreen(const char *name, Item *items, uint8_t count) : name_(name), items_(items), count_(count), cursor_(0) {}
  virtual const char *title() const { return name_; }
  virtual void draw(Frame &frame) const {
    // The base version clears the whole frame, so it has to run before the second row is written.
    Screen::draw(frame);
    frame.text(1, 0, ">");
    // The list needs at least one item, since the entry is read without looking at count_. The
    // marker leaves 15 columns for the label.
    frame.text(1, 1, items_[cursor_].label);
  }
  virtual bool key(Key key, Navigator &navigator) {
    switch (key) {
    case KeyUp:
      if (cursor_ == 0)
        return false;
      --cursor_;
      return true;
    case KeyDown:
      // The cursor stops at the ends instead of wrapping: with count_ 2, cursor 0 moves to 1, and
      // from there 2 >= 2 refuses the key.
      if (cursor_ + 1 >= count_)
        return false;
      ++cursor_;
      return true;
    case KeySelect: {
      Item &item = items_[cursor_];
      if (item.action != 0)
        item.action->run();
      // The action has already run by now, yet an item without a submenu returns false and leaves
      // the frame as it is. A full stack gives false too.
      return item.submenu != 0 && navigator.push(*item.submenu);
    }
    default:
      return Screen::key(key, navigator);
    }
  }

private:
  const char *name_;
  Item *items_;
  uint8_t count_;
  uint8_t cursor_;
};

class Toggle : public Action {
public:
  Toggle(bool &flag) : flag_(flag) {}
  virtual void run() { flag_ = !flag_; }

private:
  bool &flag_;
};

class Counter : public Action {
public:
  Counter() : runs_(0) {}
  virtual void run() { ++runs_; }
  uint8_t runs() const { return runs_; }

private:
  uint8_t runs_;
};

int main() {
  bool backlight = false;
  Toggle toggle(backlight);
  Counter resets;
  Item settingsItems[] = {{"Backlight", &toggle, 0}, {"Reset", &resets, 0}};
  ListScreen settings("Settings", settingsItems, 2);
  Item rootItems[] = {{"Status", 0, 0}, {"Settings", 0, &settings}};
  ListScreen root("Main", rootItems, 2);

  Frame frame;
  Navigator navigator(root);
  root.draw(frame);
  if (frame.at(0, 0) != 'M' || frame.at(1, 1) != 'S')
    return 1;

  navigator.press(KeyUp, frame);
  navigator.press(KeyDown, frame);
  navigator.press(KeySelect, frame);
  if (navigator.depth() != 2 || frame.at(0, 0) != 'S' || frame.at(1, 1) != 'B')
    return 2;

  navigator.press(KeySelect, frame);
  navigator.press(KeyDown, frame);
  navigator.press(KeySelect, frame);
  navigator.press(KeySelect, frame);
  if (!backlight || resets.runs() != 2 || frame.at(1, 1) != 'R')
    return 3;

  navigator.press(KeyBack, frame);
  navigator.press(KeyBack, frame);
  const Printable &shown = navigator.current();
  // Main is counted for the first KeyDown and for the KeyBack that returns to it, Settings for
  // being opened and for its own KeyDown. The direct root.draw() and the refused keys add nothing.
  return navigator.depth() == 1 && shown.title()[0] == 'M' && root.redraws() == 2 && settings.redraws() == 2 ? 0 : 4;
}
