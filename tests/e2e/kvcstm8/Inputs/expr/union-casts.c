/* Casts constants to a union, some matching a member's type exactly. */
union U { int i; char *p; long l; };
union U a = (union U)5;
union U b = (union U)(char *)0;
union U c = (union U)5L;
union U d = (union U)2.5;
int x;
union U e = (union U)&x;
