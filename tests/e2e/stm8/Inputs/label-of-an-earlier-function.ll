; A jump to a label the first function places.
function a
  label there
  DEC A
  RET
end
function b
  JRT L:there
end
