; A jump to a label the second function places.
function b
  JRT L:there
end
function a
  label there
  DEC A
  RET
end
