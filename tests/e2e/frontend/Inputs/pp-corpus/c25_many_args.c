/* Many parameters, used in another order. */
#define R(a,b,c,d,e,f,g,h,i,j) j i h g f e d c b a
#define SUM(a,b,c,d,e,f,g,h,i,j) a+b+c+d+e+f+g+h+i+j
R(1,2,3,4,5,6,7,8,9,10) SUM(R(1,2,3,4,5,6,7,8,9,10),,,,,,,,,)
