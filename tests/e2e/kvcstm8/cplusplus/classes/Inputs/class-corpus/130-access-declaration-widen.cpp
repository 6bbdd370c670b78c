// expect: accept
class B { protected: int x; }; class D : private B { public: B::x; };
