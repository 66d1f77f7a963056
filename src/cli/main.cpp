#include <cstdio>

int main() {
  std::puts("dravina");
  return 0;
}
