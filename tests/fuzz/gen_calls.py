#!/usr/bin/env python3
"""Writes the call table of the fuzz driver from bindings/routines.txt.

usage: gen_calls.py TABLE OUTPUT

For every public routine the output holds one entry: its name, its argument
kinds as the table gives them, and a function that calls the routine through
velumo.h with the arguments the driver prepared. Routines of the Fortran-77
libraries only are inside #ifdef VELUMO_F77, so one file serves all four
drivers, and every routine added to the table is fuzzed without further work.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "bindings"))
from gen_bindings import parse  # noqa: E402

# How the driver passes an argument of each kind: the expression for slot k.
EXPR = {
    "i": "a.intp({k})", "i&": "a.intp({k})", "i[]": "a.intArray({k})",
    "r": "a.realp({k})", "r&": "a.realp({k})", "r[]": "a.realArray({k})",
    "h": "a.shortp({k})", "h&": "a.shortp({k})", "h[]": "a.shortArray({k})",
    "b[]": "a.byteArray({k})",
    "c": "a.chars({k})", "c&": "a.chars({k})",
}


def main():
    table, output = sys.argv[1], sys.argv[2]
    out = ["// Generated from bindings/routines.txt by tests/fuzz/gen_calls.py; do not edit.", ""]
    entries = []
    for name, result, args, f77only in parse(table):
        call = [EXPR[kind].format(k=k) for k, kind in enumerate(args)]
        call += [f"a.length({k})" for k, kind in enumerate(args) if kind in ("c", "c&")]
        body = f"{name}({', '.join(call)})"
        if result != "-":
            body = f"a.result({body})"
        fn = f"static void call_{name}(Args& a) {{ {body}; }}"
        entry = f'    {{"{name}", "{" ".join(args)}", call_{name}}},'
        if f77only:
            out += ["#ifdef VELUMO_F77", fn, "#endif"]
            entries += ["#ifdef VELUMO_F77", entry, "#endif"]
        else:
            out.append(fn)
            entries.append(entry)
    out += ["", "static const Routine kRoutines[] = {"] + entries + ["};", ""]
    with open(output, "w") as f:
        f.write("\n".join(out))


if __name__ == "__main__":
    main()
