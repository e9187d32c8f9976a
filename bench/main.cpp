// The C++ program of a benchmark.
extern "C" void velbench_run(int fortran);

int main() {
  velbench_run(0);
  return 0;
}
