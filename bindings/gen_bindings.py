#!/usr/bin/env python3
"""Writes the entry points of one library flavour from bindings/routines.txt.

usage: gen_bindings.py TABLE OUTPUT f90|f77|header

f90, f77: the output declares the routines of namespace vel as the table
describes them and defines one extern "C" entry point per routine, named in
upper case (f90) or lower case (f77), that passes the Fortran arguments on.
header: the C header velumo.h with the prototypes of both conventions.
"""
import sys

KINDS = {
    # kind: (C parameter type, core parameter type, expression passed to the core)
    "i": ("int*", "int", "*{a}"),
    "i&": ("int*", "int&", "*{a}"),
    "i[]": ("int*", "int*", "{a}"),
    "r": ("vel::real*", "real", "*{a}"),
    "r&": ("vel::real*", "real&", "*{a}"),
    "r[]": ("vel::real*", "real*", "{a}"),
    "h": ("int16_t*", "int16_t", "*{a}"),
    "h&": ("int16_t*", "int16_t&", "*{a}"),
    "h[]": ("int16_t*", "int16_t*", "{a}"),
    "b[]": ("const char*", "const char*", "{a}"),
    "b&[]": ("char*", "char*", "{a}"),
    "c": ("const char*", "FStr", "vel::FStr({a}, {n})"),
    "c&": ("char*", "FBuf", "vel::FBuf({a}, {n})"),
    "p": ("vel::Routine", "Routine", "{a}"),
}
RESULTS = {"-": "void", "int": "int", "real": "vel::real", "char": "void"}
CORE_RESULTS = {"-": "void", "int": "int", "real": "real", "char": "void"}
# A character function gets its result as Fortran passes it: the caller's
# buffer and its length before the visible arguments; the core routine
# receives the buffer as its first argument (FBuf).
CHAR_RESULT = ("char* r", "int nr", "vel::FBuf(r, nr)")


# Names of the routines marked "hook" in the table last parsed.
HOOKS = set()


def parse(path):
    routines = []
    for lineno, raw in enumerate(open(path), 1):
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        words = line.split()
        name, result, rest = words[0], words[1], words[2:]
        f77only = "f77" in rest
        hook = "hook" in rest
        args = [w for w in rest if w not in ("f77", "hook")]
        if result not in RESULTS or any(a not in KINDS for a in args):
            sys.exit(f"{path}:{lineno}: cannot read '{line}'")
        routines.append((name, result, args, f77only))
        if hook:
            HOOKS.add(name)
    names = [r[0] for r in routines]
    dup = {n for n in names if names.count(n) > 1}
    if dup:
        sys.exit(f"{path}: routines listed twice: {sorted(dup)}")
    return routines


def header(routines):
    out = [
        "/* velumo.h: the public routines of VELUMO for C and C++ programs.",
        " * Generated from bindings/routines.txt.",
        " *",
        " * Define VELUMO_F77 before including it when linking a lower-case library",
        " * (libvelaf77, libvelaf77_d) and VELUMO_DOUBLE for a double-precision one",
        " * (libvelaf90_d, libvelaf77_d). Every argument is passed by address; each",
        " * character argument is followed, after all other arguments, by its length. */",
        "#ifndef VELUMO_H",
        "#define VELUMO_H",
        "#include <stdint.h>",
        "#ifdef VELUMO_DOUBLE",
        "typedef double vel_real;",
        "#else",
        "typedef float vel_real;",
        "#endif",
        "typedef void (*vel_routine)();",
        "#ifdef VELUMO_F77",
    ]
    out += [f"#define {n} {n.lower()}" for n, _, _, _ in routines]
    out += ["#endif", "#ifdef __cplusplus", 'extern "C" {', "#endif"]
    for name, result, args, f77only in routines:
        params = [KINDS[a][0].replace("vel::real", "vel_real").replace("vel::Routine", "vel_routine") for a in args]
        if result == "char":
            params = ["char*", "int"] + params
        params += ["int" for a in args if a in ("c", "c&")]
        proto = f"{RESULTS[result].replace('vel::real', 'vel_real')} {name}({', '.join(params) or 'void'});"
        out += ["#ifdef VELUMO_F77", proto, "#endif"] if f77only else [proto]
    out += ["#ifdef __cplusplus", "}", "#endif", "#endif", ""]
    return out


def main():
    table, output, flavour = sys.argv[1], sys.argv[2], sys.argv[3]
    if flavour == "header":
        with open(output, "w") as f:
            f.write("\n".join(header(parse(table))))
        return
    f77 = flavour == "f77"
    out = [
        "// Generated from bindings/routines.txt; do not edit.",
        "#include <cstdint>",
        '#include "control/types.h"',
        "",
        "namespace vel {",
        f"extern const bool kFortran77 = {'true' if f77 else 'false'};",
    ]
    routines = [r for r in parse(table) if f77 or not r[3]]
    for name, result, args, _ in routines:
        params = ", ".join((["FBuf"] if result == "char" else []) + [KINDS[a][1] for a in args])
        out.append(f"{CORE_RESULTS[result]} {name}({params});")
    out += ["}  // namespace vel", "", '#define VEL_API __attribute__((visibility("default")))', 'extern "C" {']
    for name, result, args, _ in routines:
        params, lengths, call = [], [], []
        if result == "char":
            params += CHAR_RESULT[:2]
            call.append(CHAR_RESULT[2])
        for k, a in enumerate(args, 1):
            ctype, _, expr = KINDS[a]
            params.append(f"{ctype} a{k}")
            if a in ("c", "c&"):
                lengths.append(f"int n{k}")
            call.append(expr.format(a=f"a{k}", n=f"n{k}"))
        signature = ", ".join(params + lengths) or "void"
        entry = name.lower() if f77 else name.upper()
        ret = "" if result in ("-", "char") else "return "
        out.append(f"VEL_API {RESULTS[result]} {entry}({signature}) {{ {ret}vel::{name}({', '.join(call)}); }}")
    out += ["}", ""]
    # A hook is a routine the library itself calls and an application may
    # replace by one of the same name: the core calls it through the address
    # of the exported entry point, which the dynamic linker binds to the
    # application's routine when there is one.
    hooks = [r[0] for r in routines if r[0] in HOOKS]
    if hooks:
        out.append("namespace vel {")
        for name in hooks:
            entry = name.lower() if f77 else name.upper()
            out.append(f"extern const Routine hookEntry{name};")
            out.append(f"const Routine hookEntry{name} = reinterpret_cast<Routine>(&::{entry});")
        out += ["}  // namespace vel", ""]
    with open(output, "w") as f:
        f.write("\n".join(out))


if __name__ == "__main__":
    main()
