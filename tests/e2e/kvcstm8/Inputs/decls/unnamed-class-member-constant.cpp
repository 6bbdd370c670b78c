class  {
   setField(     )  {
}
const  base = ;
  prescaler(base
