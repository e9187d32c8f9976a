#!/usr/bin/env python3
"""Turns the gallery programs into one Fortran module per program, so that the
demo draws every picture of the gallery from the very code of its example.

Each example is a program whose procedures follow its CONTAINS statement;
`picture` draws the whole page between VELINI and VELFIN. The module
gallery_NAME gets those procedures unchanged, and the module gallery lists
the pictures in the order given: `npages`, their `names` and `page(p)`,
which draws page p:

    make_pages.py OUT.f90 examples/curves.f90 examples/polar.f90 ...
"""
import os
import re
import sys


def procedures(path):
    """The lines between the program's CONTAINS and END PROGRAM."""
    with open(path, encoding="ascii") as f:
        lines = f.read().splitlines()
    start = end = None
    for i, line in enumerate(lines):
        code = line.split("!", 1)[0].strip().lower()
        if start is None and code == "contains":
            start = i + 1
        elif re.fullmatch(r"end\s+program(\s+\w+)?", code):
            end = i
    if start is None or end is None or end < start:
        raise SystemExit(f"{path}: no CONTAINS ... END PROGRAM to take the procedures from")
    body = lines[start:end]
    if not any(re.match(r"\s*subroutine\s+picture\s*\(", l, re.I) for l in body):
        raise SystemExit(f"{path}: no subroutine picture() after CONTAINS")
    return body


def main():
    if len(sys.argv) < 3:
        raise SystemExit(__doc__)
    out, sources = sys.argv[1], sys.argv[2:]
    text = ["! Made by examples/make_pages.py from the gallery programs: do not edit.", ""]
    names = [os.path.splitext(os.path.basename(path))[0] for path in sources]
    for name, path in zip(names, sources):
        text += [f"! From {os.path.basename(path)}.", f"module gallery_{name}", "  implicit none", "contains"]
        text += procedures(path)
        text += [f"end module gallery_{name}", ""]
    width = max(len(n) for n in names)
    text += ["! The pictures in the order of the gallery.", "module gallery"]
    text += [f"  use gallery_{n}, only: {n} => picture" for n in names]
    text += ["  implicit none",
             f"  integer, parameter :: npages = {len(names)}",
             f"  character(len={width}), parameter :: names(npages) = [character(len={width}) :: &"]
    quoted = [f"'{n}'" for n in names]
    for i in range(0, len(quoted), 6):
        last = i + 6 >= len(quoted)
        text.append("    " + ", ".join(quoted[i:i + 6]) + ("]" if last else ", &"))
    text += ["contains", "  subroutine page(p)", "    integer, intent(in) :: p", "    select case (p)"]
    text += [f"    case ({i}); call {n}()" for i, n in enumerate(names, 1)]
    text += ["    end select", "  end subroutine page", "end module gallery", ""]
    new = "\n".join(text)
    # Leave an unchanged file alone, so that the demo is not rebuilt for nothing.
    if os.path.exists(out):
        with open(out, encoding="ascii") as f:
            if f.read() == new:
                return
    with open(out, "w", encoding="ascii") as f:
        f.write(new)


if __name__ == "__main__":
    main()
