// A program that does nothing: whether the build can run one at all where
// it is tried (cmake/linux_cross.cmake).
int main() {
  return 0;
}
