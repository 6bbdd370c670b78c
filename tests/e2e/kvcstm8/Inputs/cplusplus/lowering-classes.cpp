struct point { int x; int y; };
class account {
public:
  long balance;
  char owner[8];
};
point origin;
account main_account;
