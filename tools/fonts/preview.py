"""Sheets of glyphs for looking at them: PostScript, rendered to PNG by
Ghostscript."""
import subprocess


def sheet(cells, path, cell=60, cols=12, unit=2.0, base=None, lw=0.5, fill=False):
    """cells: list of (label, strokes, advance or None); y up in the strokes.
    Writes path.ps and path.png."""
    rows = (len(cells) + cols - 1) // cols
    w = cols * cell + 20
    h = rows * cell * 1.35 + 20
    ps = ["%!PS-Adobe-2.0", f"%%BoundingBox: 0 0 {int(w)} {int(h)}",
          f"<< /PageSize [{int(w)} {int(h)}] >> setpagedevice",
          "/Helvetica findfont 6 scalefont setfont", f"{lw} setlinewidth 1 setlinejoin 1 setlinecap"]
    for i, (label, strokes, adv) in enumerate(cells):
        cx = 10 + (i % cols) * cell + 4
        cy = h - 10 - (i // cols + 1) * cell * 1.35 + cell * 0.45
        ps.append(f"0 setgray {cx} {cy + cell * 0.85} moveto ({_esc(label)}) show")
        ps.append(f"0.7 setgray 0.2 setlinewidth {cx} {cy} moveto {cell - 8} 0 rlineto stroke")
        if adv is not None:
            ps.append(f"1 0 0 setrgbcolor {cx + adv * unit} {cy - 3} moveto 0 6 rlineto stroke")
        ps.append(f"0 setgray {lw} setlinewidth")
        for s in strokes:
            if len(s) < 2:
                continue
            pts = " ".join(f"{cx + x * unit:.2f} {cy + y * unit:.2f} lineto" for x, y in s[1:])
            op = "gsave fill grestore stroke" if fill else "stroke"
            ps.append(f"newpath {cx + s[0][0] * unit:.2f} {cy + s[0][1] * unit:.2f} moveto {pts} {op}")
    ps.append("showpage")
    with open(path + ".ps", "w") as f:
        f.write("\n".join(ps) + "\n")
    subprocess.run(["gs", "-q", "-dSAFER", "-dNOPAUSE", "-dBATCH", "-sDEVICE=pnggray", "-r100",
                    "-o", path + ".png", path + ".ps"], check=True)


def _esc(s):
    return "".join(c if 32 <= ord(c) < 127 and c not in "()\\" else "?" for c in s)
