/* What the removal of unreferenced objects keeps. The front end hands over no function that
   nothing calls, but it does hand over the data such functions use: that goes, as does a static
   whose address only a dropped initializer held, while one whose address a kept initializer
   holds stays; a static function of no out-of-line body goes once main's call of it is expanded,
   and stays while main still calls it; whatever is visible outside the unit stays. */
static int only_dead_uses;
static int dead_leaf(int a) { return a + only_dead_uses; }
static int dead_root(int a) { return dead_leaf(a) * 2; }
static int ping(int n);
static int pong(int n) { return n ? ping(n - 1) : 0; }
static int ping(int n) { return n ? pong(n - 1) + 1 : 0; }
static int pointed_by_kept = 40;
int *kept_table[] = {&pointed_by_kept};
static int pointed_by_dead = 7;
static int *dead_table[] = {&pointed_by_dead};
static int called(int a) { return a + 1; }
#pragma inline=no_body
static int no_body(int a) { return a + 3; }
int unused_public(int a) { return a - 1; }
int public_data;
int main(void) { return *kept_table[0] + called(1) + no_body(0); }
