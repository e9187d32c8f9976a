// What the core expects of a binding library, for the libFuzzer programs.
namespace vel {
extern const bool kFortran77 = false;
}
