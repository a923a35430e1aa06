// The ferrule executable.
#include <cstdio>

int main() {
  std::puts("ferrule");
  return 0;
}
