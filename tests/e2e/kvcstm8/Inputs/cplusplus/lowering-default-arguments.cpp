// Default arguments copied into calls: a default-constructed object and a direct initializer
// that leaves parameters out call the constructor with the declared defaults; a call of a
// routine whose second default binds a reference to const passes the temporary holding it.
struct Window {
  Window(int width = 1, int height = 2);
  int area;
};

int construct() {
  Window whole;
  Window part(5);
  return whole.area + part.area;
}

void draw(int x = 1, const int &y = 3);
void paint() { draw(); }
