#!/usr/bin/env python3
# Draws the commissioning wizard's pictures into resources/wizard/ as SVG, in
# the subset our picture reader draws (shapes and paths, no text): one simple
# schematic per place, under the names the pages load (an SVG stands in for
# the .gif or .jpg a page names). The cable and plug pictures of "Anschluß an
# Maschine" are transparent and meet the sockets of the machine's picture at
# the places the page gives them. Run from anywhere; it rewrites every one.
import math, os, sys
OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "wizard")
INK = "#1f2933"; BLUE = "#3b7fd4"; DBLUE = "#1f4f8f"; GREY = "#9aa5b1"; DGREY = "#52606d"
LIGHT = "#dfe6ee"; BEIGE = "#e9e4d8"; RED = "#c0392b"; GREEN = "#2f9e44"; YEL = "#f2c94c"; WHITE = "#ffffff"
CABLE = "#3e4c59"

def svg(w, h, body, bg=True):
    head = f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}" fill="none" stroke="{INK}" stroke-width="1.5">\n'
    back = f'<rect x="0.75" y="0.75" width="{w-1.5}" height="{h-1.5}" rx="6" fill="#f4f7fa" stroke="#c5d0db"/>\n' if bg else ''
    return head + back + "".join(body) + "</svg>\n"

def rect(x, y, w, h, fill="none", stroke=INK, sw=1.5, rx=0):
    r = f' rx="{rx}"' if rx else ''
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}"{r} fill="{fill}" stroke="{stroke}" stroke-width="{sw}"/>\n'
def circle(cx, cy, r, fill="none", stroke=INK, sw=1.5):
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}" stroke="{stroke}" stroke-width="{sw}"/>\n'
def line(x1, y1, x2, y2, stroke=INK, sw=1.5, dash=None):
    d = f' stroke-dasharray="{dash}"' if dash else ''
    return f'<line x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}" stroke="{stroke}" stroke-width="{sw}"{d}/>\n'
def path(d, fill="none", stroke=INK, sw=1.5, dash=None):
    da = f' stroke-dasharray="{dash}"' if dash else ''
    return f'<path d="{d}" fill="{fill}" stroke="{stroke}" stroke-width="{sw}"{da}/>\n'
def poly(pts, fill="none", stroke=INK, sw=1.5):
    p = " ".join(f"{a},{b}" for a, b in pts)
    return f'<polygon points="{p}" fill="{fill}" stroke="{stroke}" stroke-width="{sw}"/>\n'
def ellipse(cx, cy, rx, ry, fill="none", stroke=INK, sw=1.5):
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{fill}" stroke="{stroke}" stroke-width="{sw}"/>\n'

def arrow(x1, y1, x2, y2, color=RED, sw=2.5):
    a = math.atan2(y2 - y1, x2 - x1); L = 3 * sw + 4
    p1 = (x2 - L * math.cos(a - 0.45), y2 - L * math.sin(a - 0.45))
    p2 = (x2 - L * math.cos(a + 0.45), y2 - L * math.sin(a + 0.45))
    bx, by = x2 - 0.8 * L * math.cos(a), y2 - 0.8 * L * math.sin(a)
    return line(x1, y1, bx, by, color, sw) + poly([(x2, y2), (round(p1[0],1), round(p1[1],1)), (round(p2[0],1), round(p2[1],1))], color, color, 1)

# Seven-segment digits, for model numbers (the picture reader draws no text).
SEG = {"0": "abcdef", "1": "bc", "2": "abged", "3": "abgcd", "4": "fgbc", "5": "afgcd", "6": "afgedc",
       "7": "abc", "8": "abcdefg", "9": "abcdfg"}
def digits(text, x, y, h, color=DBLUE, sw=3):
    w = h * 0.5; out = []
    for ch in text:
        s = SEG[ch]
        P = {"a": (x, y, x + w, y), "b": (x + w, y, x + w, y + h / 2), "c": (x + w, y + h / 2, x + w, y + h),
             "d": (x, y + h, x + w, y + h), "e": (x, y + h / 2, x, y + h), "f": (x, y, x, y + h / 2),
             "g": (x, y + h / 2, x + w, y + h / 2)}
        for k in s: out.append(line(*P[k], stroke=color, sw=sw))
        x += w + h * 0.35
    return "".join(out)

def pc(x, y, s=1.0):
    """A PC: monitor on the left, tower on the right; its serial port at the tower's back."""
    o = []
    o.append(rect(x, y, 70 * s, 50 * s, LIGHT, rx=3))
    o.append(rect(x + 5 * s, y + 5 * s, 60 * s, 38 * s, "#bcd4ee", DGREY, 1))
    o.append(path(f"M {x+28*s},{y+50*s} L {x+24*s},{y+62*s} L {x+46*s},{y+62*s} L {x+42*s},{y+50*s}", LIGHT))
    o.append(rect(x + 80 * s, y - 10 * s, 34 * s, 72 * s, BEIGE, rx=3))
    o.append(rect(x + 85 * s, y - 3 * s, 24 * s, 6 * s, GREY, DGREY, 1))
    o.append(rect(x + 85 * s, y + 7 * s, 24 * s, 6 * s, GREY, DGREY, 1))
    o.append(circle(x + 97 * s, y + 48 * s, 4 * s, GREEN, INK, 1))
    return "".join(o)

def com_socket(x, y, w=22, h=10, fill=BLUE):
    return poly([(x, y), (x + w, y), (x + w - 3, y + h), (x + 3, y + h)], fill, INK, 1.2) + \
        "".join(circle(x + 5 + i * (w - 10) / 4, y + h / 2, 1, INK, INK, 0.5) for i in range(5))
def usb_socket(x, y):
    return rect(x, y, 16, 7, WHITE, INK, 1.2) + rect(x + 3, y + 2, 10, 2.5, DGREY, DGREY, 0.5)

def machine(x, y, w, h, kind="standard"):
    """A coordinate table from the front: base, table, side columns, bridge, Z slide and spindle."""
    o = []
    k = min(1.0, h / 120.0)  # small pictures keep the proportions
    thick = (1.0 if kind != "massiv" else 1.6) * k
    o.append(ellipse(x + w / 2, y + h + 3 * k, w / 2, 4 * k, "#c5d0db", "none", 0))
    o.append(rect(x, y + h - 16 * thick, w, 16 * thick, DGREY, INK, 1.5, 2))
    o.append(rect(x + 8 * k, y + h - 16 * thick - 6 * k, w - 16 * k, 6 * k, GREY, INK, 1.2))
    col = 10 * thick if kind != "portal" else 8 * k
    top = y + (10 if kind != "portal" else 4) * k
    o.append(rect(x + 4 * k, top, col, h - 16 * thick - (top - y), BLUE, DBLUE))
    o.append(rect(x + w - 4 * k - col, top, col, h - 16 * thick - (top - y), BLUE, DBLUE))
    bh = 12 * thick
    o.append(rect(x, top - 4 * k, w, bh, BLUE, DBLUE, 1.5, 2))
    zx = x + w / 2 - 10 * k
    o.append(rect(zx, top - 8 * k, 20 * k, bh + 22 * k, LIGHT, INK, 1.2, 2))
    o.append(rect(zx + 4 * k, top + bh + 14 * k, 12 * k, 16 * k, GREY, INK, 1.2, 1))
    o.append(poly([(zx + 7 * k, top + bh + 30 * k), (zx + 13 * k, top + bh + 30 * k), (zx + 10 * k, top + bh + 38 * k)], DGREY, INK, 1))
    if kind == "a5":
        o.append(rect(x + 8 * k, y + h - 16 * thick - 14 * k, w - 16 * k, 8 * k, GREY, INK, 1))
    return "".join(o)

def lathe(x, y, w, h):
    o = [ellipse(x + w / 2, y + h + 3, w / 2, 4, "#c5d0db", "none", 0)]
    o.append(rect(x, y + h - 18, w, 18, DGREY, INK, 1.5, 2))
    o.append(rect(x, y + h * 0.25, w * 0.28, h * 0.75 - 18, BLUE, DBLUE, 1.5, 3))
    cy = y + h * 0.5
    o.append(rect(x + w * 0.28, cy - h * 0.18, w * 0.06, h * 0.36, GREY, INK, 1.2))
    o.append(rect(x + w * 0.34, cy - h * 0.06, w * 0.36, h * 0.12, "#e3c58f", "#8a6d3b", 1.2))
    o.append(rect(x + w * 0.78, cy - h * 0.14, w * 0.2, h * 0.5 - 18 + h * 0.14, BLUE, DBLUE, 1.5, 2))
    o.append(poly([(x + w * 0.78, cy), (x + w * 0.72, cy - 3), (x + w * 0.72, cy + 3)], GREY, INK, 1))
    o.append(rect(x + w * 0.45, y + h - 30, w * 0.16, 12, LIGHT, INK, 1.2))
    o.append(poly([(x + w * 0.5, y + h - 30), (x + w * 0.56, y + h - 30), (x + w * 0.53, cy + h * 0.06 + 1)], GREY, INK, 1))
    return "".join(o)

def cable(d, sw=5):
    return path(d, "none", CABLE, sw) + path(d, "none", "#7b8794", 1.2)

def dsub_plug_down(x, y):
    # The plug's body above, its pins facing down into a socket at (x, y + 24).
    return rect(x + 4, y, 32, 14, "#d9e2ec", INK, 1.2, 2) + poly([(x + 2, y + 14), (x + 38, y + 14), (x + 34, y + 24), (x + 6, y + 24)], BLUE, INK, 1.2)
def power_plug_down(x, y):
    return rect(x + 6, y, 28, 18, "#323f4b", INK, 1.2, 5) + rect(x + 12, y + 18, 3, 6, "#c9a66b", INK, 0.6) + rect(x + 25, y + 18, 3, 6, "#c9a66b", INK, 0.6)

def power_socket(x, y):
    return rect(x, y, 40, 14, "#323f4b", INK, 1.2, 2) + rect(x + 10, y + 4, 3, 6, WHITE, "none", 0) + rect(x + 27, y + 4, 3, 6, WHITE, "none", 0)
def serial_socket(x, y):
    return poly([(x + 2, y), (x + 38, y), (x + 34, y + 14), (x + 6, y + 14)], BLUE, INK, 1.2) + \
        "".join(circle(x + 10 + i * 5, y + 7, 1.2, INK, INK, 0.5) for i in range(5))

def rear(w, h, kind, sockets, ty):
    """The machine seen from behind with its serial and power sockets at the places given (picture coordinates)."""
    o = []
    o.append(machine(20, 30, w - 40, ty - 40, kind))
    # The electronics box at the back, where both sockets are.
    o.append(rect(10, ty - 10, w - 20, 46, "#cbd2d9", INK, 1.5, 4))
    for kind_, sx, sy in sockets:
        o.append(serial_socket(sx, sy) if kind_ == "serial" else power_socket(sx, sy))
    return "".join(o)

def tidy(text):
    # Coordinates to two decimals at most: 12.0 is 12, 30.400000000000002 is 30.4.
    import re
    def one(m):
        v = round(float(m.group(0)), 2)
        return str(int(v)) if v == int(v) else f"{v:g}"
    return re.sub(r"-?\d+\.\d+", one, text)

def write(name, w, h, body, bg=True):
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(tidy(svg(w, h, body, bg)))

# ---- Page 101: use the machine with this PC, or the PC alone.
write("0101_Zarn_und_PC", 100, 50, [machine(4, 8, 44, 34), pc(56, 16, 0.34), cable("M 48,40 C 52,46 60,44 62,38", 2)])
write("0101_PC", 100, 50, [pc(24, 14, 0.45)])
# ---- Page 102: coordinate table or lathe.
write("0102_Zarn", 78, 50, [machine(16, 6, 44, 36)])
write("0102_DrehMaschine", 100, 50, [lathe(18, 8, 64, 34)])
write("0103_DrehMaschine", 250, 120, [lathe(30, 10, 190, 95)])
# ---- Page 104: the ten models, each with its number.
kinds = {1: "standard", 4: "standard", 2: "a5", 3: "massiv", 5: "massiv", 6: "massiv", 7: "portal", 8: "portal", 9: "portal", 10: "portal"}
widths = {"standard": 130, "a5": 150, "massiv": 140, "portal": 170}
for n in range(1, 11):
    k = kinds[n]; mw = widths[k]
    write(f"0104_Modell{n}", 250, 180, [machine(12, 34, mw, 120, k), rect(196, 60, 44, 52, WHITE, "#9fb3c8", 1.2, 4), digits(str(n), 206 if n < 10 else 200, 70, 32)])
# ---- Page 105: the rear with its sockets; the cable and the plug pictures lie over it at their places.
# Socket places in the main picture's coordinates: where each overlay's connector ends.
write("0105_AnschlussStandard", 250, 250, [rear(250, 250, "standard", [("serial", 30, 206), ("power", 190, 206)], 204)], bg=False)
write("0105_AnschlussMassiv", 250, 250, [rear(250, 250, "massiv", [("serial", 160, 212), ("power", 26, 212)], 210)], bg=False)
write("0105_AnschlussPortal", 250, 250, [rear(250, 250, "portal", [("serial", 182, 178), ("power", 48, 178)], 176)], bg=False)
# A5: the sockets on the side box, one above the other; the horizontal cable and plug come in from the right.
a5 = [machine(10, 20, 150, 130, "a5"), rect(30, 150, 80, 220, "#cbd2d9", INK, 1.5, 4),
      poly([(78, 163), (92, 165), (92, 199), (78, 201)], BLUE, INK, 1.2),
      rect(78, 318, 16, 40, "#323f4b", INK, 1.2, 2)]
write("0105_AnschlussStandardA5", 250, 410, a5, bg=False)
# Overlays: transparent; the plug at the top covers its socket in the machine's
# picture, the cable leads away from it.
def dsub_plug(x):
    return rect(x + 2, 0, 36, 16, BLUE, INK, 1.2, 2) + rect(x + 8, 16, 24, 8, "#d9e2ec", INK, 1.2, 2)
def power_plug(x):
    return rect(x + 4, 0, 32, 20, "#323f4b", INK, 1.2, 5) + line(x + 12, 6, x + 28, 6, "#7b8794", 1.5)
write("0105_Seriell_vertikal_rechts", 210, 200, [cable("M 30,22 L 30,120 C 30,160 50,170 80,190"), dsub_plug(10)], bg=False)
write("0105_Seriell_vertikal_links", 120, 200, [cable("M 80,22 L 80,120 C 80,160 60,170 30,190"), dsub_plug(60)], bg=False)
write("0105_Stecker_vertikal_links", 120, 200, [cable("M 80,22 L 80,120 C 80,160 60,170 30,190"), power_plug(60)], bg=False)
write("0105_Stecker_vertikal_rechts", 210, 200, [cable("M 30,22 L 30,120 C 30,160 50,170 80,190"), power_plug(10)], bg=False)
write("0105_Seriell_horizontal", 170, 60, [cable("M 16,24 L 60,24 C 100,24 120,44 165,44"), rect(0, 4, 18, 40, BLUE, INK, 1.2, 2), rect(18, 10, 8, 28, "#d9e2ec", INK, 1.2, 2)], bg=False)
write("0105_Stecker_horizontal", 170, 60, [cable("M 20,20 L 60,20 C 100,20 120,40 165,40"), rect(0, 2, 22, 38, "#323f4b", INK, 1.2, 5)], bg=False)
# ---- Page 106: the serial number plate at the back of the machine.
plate = [rect(150, 150, 80, 40, WHITE, INK, 1.2, 3)] + [line(158 + i * 4, 158, 158 + i * 4, 172, INK, 1.5 if i % 3 else 2.5) for i in range(15)] + [digits("1995", 160, 176, 9, INK, 1.5)]
write("0106_Standard", 250, 250, [machine(20, 20, 170, 150, "standard")] + plate + [arrow(110, 215, 148, 185)])
write("0106_SN_gefunden", 100, 50, [rect(20, 10, 60, 30, WHITE, INK, 1.2, 3)] + [line(26 + i * 4, 16, 26 + i * 4, 34, INK, 1.5) for i in range(9)] + [path("M 70,26 L 76,32 L 88,16", "none", GREEN, 3)])
write("0106_SN_keine", 100, 50, [rect(20, 10, 60, 30, WHITE, "#9aa5b1", 1.2, 3, ), line(30, 15, 70, 35, RED, 3), line(70, 15, 30, 35, RED, 3)])
# ---- Page 107: the mains switch, the green LED on and off.
write("0107_Netzschalter", 250, 100, [rect(20, 10, 210, 80, "#cbd2d9", INK, 1.5, 4), rect(100, 25, 50, 50, "#323f4b", INK, 1.5, 4),
      poly([(106, 31), (144, 31), (144, 50), (106, 56)], RED, INK, 1.2), line(118, 62, 132, 62, WHITE, 2), circle(125, 42, 4, "none", WHITE, 1.5),
      circle(190, 50, 8, GREEN, INK, 1.2), arrow(60, 50, 95, 50)])
def led(on):
    o = [rect(30, 8, 40, 34, "#cbd2d9", INK, 1.2, 3), circle(50, 25, 8, GREEN if on else "#7b8794", INK, 1.2)]
    if on:
        for a in range(0, 360, 45):
            r = math.radians(a); o.append(line(50 + 11 * math.cos(r), 25 + 11 * math.sin(r), 50 + 16 * math.cos(r), 25 + 16 * math.sin(r), GREEN, 1.5))
    return o
write("0107_gruene_LED_an", 100, 50, led(True))
write("0107_gruene_LED_aus", 100, 50, led(False))
# ---- Emergency stop: the mushroom button on its yellow housing, released (FREI: pulled up).
def estop(cx, cy, s, arrowUp=True):
    o = [rect(cx - 30 * s, cy - 10 * s, 60 * s, 40 * s, YEL, INK, 1.5, 4 * s), rect(cx - 8 * s, cy - 22 * s, 16 * s, 14 * s, GREY, INK, 1.2),
         path(f"M {cx-24*s},{cy-20*s} C {cx-24*s},{cy-44*s} {cx+24*s},{cy-44*s} {cx+24*s},{cy-20*s} Z", RED, INK, 1.5)]
    if arrowUp: o.append(arrow(cx + 42 * s, cy + 10 * s, cx + 42 * s, cy - 34 * s, GREEN, 2.5))
    return "".join(o)
write("0108_NotHaltSchalter", 250, 100, [estop(125, 62, 1.1)])
write("0110_NotHaltSchalter", 250, 100, [estop(125, 62, 1.1)])
write("0110_Fragezeichen", 100, 50, [path("M 42,17 C 42,8 58,8 58,17 C 58,24 50,24 50,31", "none", DBLUE, 4), circle(50, 40, 2.5, DBLUE, DBLUE, 1)])
write("0115_NotAusSchalter", 250, 250, [rect(40, 26, 170, 206, "#eef1f4", "#9fb3c8", 1.5, 6), estop(125, 165, 2.0, False), line(125, 36, 125, 52, INK, 2),
      path("M 115,43 C 104,51 110,66 125,66 C 140,66 146,51 135,43", "none", INK, 2)])
# ---- Page 109: the PC's serial port, where the cable goes; page 111: the same with the USB adapter.
write("0109_PC_und_Com", 250, 180, [pc(20, 40, 1.3), rect(124, 28, 44, 94, BEIGE, INK, 1.5, 3), com_socket(134, 96), usb_socket(138, 80),
      cable("M 145,118 L 145,150 C 145,170 200,160 235,150"), arrow(200, 100, 162, 100)])
write("0111_PC_und_Com_und_USBAdapter", 250, 330, [
    pc(20, 40, 1.3), rect(124, 28, 44, 94, BEIGE, INK, 1.5, 3), com_socket(134, 96), cable("M 145,118 L 145,150 C 145,170 200,160 235,150"),
    line(10, 180, 240, 180, "#c5d0db", 1.5, "4 3"),
    pc(20, 230, 1.3), rect(124, 218, 44, 94, BEIGE, INK, 1.5, 3), usb_socket(138, 290),
    cable("M 146,297 L 146,318 L 185,318", 4), rect(185, 308, 22, 18, WHITE, INK, 1.2, 3), com_socket(207, 312, 18, 10), cable("M 225,317 L 242,317")])
# ---- Page 113/122/131: the hotline.
write("_Telefon", 250, 140, [rect(70, 50, 110, 70, "#323f4b", INK, 1.5, 10), rect(95, 70, 60, 36, "#cbd2d9", INK, 1, 3),
      path("M 70,40 C 70,20 180,20 180,40 L 170,52 L 150,46 L 150,36 C 130,32 120,32 100,36 L 100,46 L 80,52 Z", "#323f4b", INK, 1.5)] +
      [circle(105 + 15 * (i % 3), 78 + 10 * (i // 3), 3, WHITE, INK, 0.8) for i in range(9)])
# ---- Pages 116, 117, 118, 120, 123, 128, 129: the spindle.
def motor(x, y, w, h, fins=False, grip=False):
    o = [rect(x, y, w, h, GREY if not grip else "#2f6d3a", INK, 1.5, 4)]
    if fins:
        o += [line(x + 4 + i * (w - 8) / 5, y + 4, x + 4 + i * (w - 8) / 5, y + h - 4, DGREY, 1) for i in range(6)]
    o.append(rect(x + w * 0.35, y + h, w * 0.3, h * 0.18, DGREY, INK, 1.2))
    o.append(rect(x + w * 0.45, y + h * 1.18, w * 0.1, h * 0.25, "#d9e2ec", INK, 1))
    return "".join(o)
write("0118_MetaboSpindel", 100, 50, [motor(38, 4, 24, 32, grip=True), rect(62, 10, 6, 10, RED, INK, 0.8)])
write("0118_SchnellFrequenzSpindel", 100, 50, [motor(42, 2, 16, 36)])
write("0118_DrehStromSpindel", 100, 50, [motor(34, 4, 32, 32, fins=True), rect(66, 10, 8, 10, DGREY, INK, 0.8)])
write("0118_FrageZeichenSpindel", 100, 50, [motor(20, 4, 24, 32), path("M 62,17 C 62,8 78,8 78,17 C 78,24 70,24 70,31", "none", DBLUE, 4), circle(70, 40, 2.5, DBLUE, DBLUE, 1)])
def spin(ok):
    o = [motor(16, 6, 22, 28)]
    o.append(path("M 50,40 C 58,47 26,47 34,40", "none", DBLUE, 2))
    o.append(path("M 56,26 L 64,34 L 78,14", "none", GREEN, 4) if ok else line(58, 14, 78, 36, RED, 4) + line(78, 14, 58, 36, RED, 4))
    return o
write("0120_Spindel_drehte", 88, 50, spin(True))
write("0120_Spindel_drehte_nicht", 88, 50, spin(False))
write("0116_AbsaugSet", 250, 250, [motor(100, 30, 50, 90), ellipse(125, 170, 45, 10, "#d9e2ec", INK, 1.5), rect(80, 170, 90, 14, "#7b8794", INK, 1, 2),
      cable("M 170,150 C 210,150 220,110 230,60", 10), arrow(40, 200, 80, 178, DBLUE)])
write("0117_SchutzSchild", 250, 250, [machine(20, 20, 160, 170, "standard"), rect(60, 110, 80, 70, "#bcd4ee", DBLUE, 2, 4),
      line(70, 120, 90, 170, WHITE, 2), arrow(220, 145, 146, 145, DBLUE)])
write("0129_MetaboSchalter", 250, 250, [motor(80, 30, 90, 150, grip=True), rect(178, 70, 20, 70, "#cbd2d9", INK, 1.2, 4),
      rect(180, 112, 16, 24, RED, INK, 1.2, 3), arrow(225, 80, 225, 130, GREEN)])
write("0123_SpindelDrehzahlSteuerungen", 250, 250, [motor(40, 40, 70, 130, grip=True), circle(180, 110, 40, "#cbd2d9", INK, 1.5)] +
      [line(180 + 46 * math.cos(math.radians(a)), 110 + 46 * math.sin(math.radians(a)), 180 + 54 * math.cos(math.radians(a)), 110 + 54 * math.sin(math.radians(a)), INK, 1.5) for a in range(135, 406, 30)] +
      [circle(180, 110, 14, DGREY, INK, 1.2), line(180, 110, 180 + 34 * math.cos(math.radians(135)), 110 + 34 * math.sin(math.radians(135)), RED, 4), arrow(120, 210, 150, 160, RED)])
write("0128_SpindelEinWarnung", 250, 240, [motor(50, 40, 60, 120), path("M 62,198 C 48,214 112,214 98,198", "none", DBLUE, 3),
      poly([(185, 60), (235, 150), (135, 150)], YEL, INK, 2), line(185, 88, 185, 122, INK, 6), circle(185, 136, 4, INK, INK, 1)])
# ---- Pages 124, 126: the homing run, each axis to its limit switch.
def homing(w, h, portal):
    o = [rect(20, 20, w - 40, h - 40, "#eef1f4", DGREY, 1.5, 4)]
    if portal: o.append(rect(20, 60, w - 40, 16, BLUE, DBLUE, 1.2, 2))
    o.append(rect(w / 2 - 12, h / 2 - 12, 24, 24, LIGHT, INK, 1.2, 3))
    o.append(arrow(w / 2 - 14, h / 2, 34, h / 2, RED))
    o.append(arrow(w / 2, h / 2 + 14, w / 2, h - 34, RED))
    o.append(rect(22, h / 2 - 6, 8, 12, YEL, INK, 1))
    o.append(rect(w / 2 - 6, h - 30, 12, 8, YEL, INK, 1))
    return o
write("_HomeLaufNeutral", 250, 180, homing(250, 180, False))
write("_HomeLaufPortal", 250, 180, homing(250, 180, True))
write("0124_HomeLaufWeiter", 100, 50, [rect(20, 8, 60, 34, "#eef1f4", DGREY, 1.2, 3), arrow(50, 25, 26, 25, RED, 2), arrow(50, 25, 50, 38, RED, 2)])
# ---- Page 125: the status panel with its LEDs on the machine.
def panel(w, h, kind, mh):
    o = [machine(14, 14, 150, mh, kind), rect(170, 40, 66, 110, "#cbd2d9", INK, 1.5, 4)]
    for i, c in enumerate([GREEN, YEL, RED, GREEN]):
        o.append(circle(190, 60 + i * 24, 6, c, INK, 1)); o.append(line(202, 60 + i * 24, 226, 60 + i * 24, DGREY, 2))
    o.append(arrow(120, h - 20, 168, 130, DBLUE))
    return o
write("0125_StatusPanelStandard", 250, 250, panel(250, 250, "standard", 150))
write("0125_StatusPanelMassiv", 250, 250, panel(250, 250, "massiv", 150))
write("0125_StatusPanelPortal", 250, 250, panel(250, 250, "portal", 150))
write("0125_StatusPanelA5", 250, 310, panel(250, 310, "a5", 200))
# ---- Pages 110, 121, 124, 130: save, discard, leave.
def floppy(crossed):
    o = [rect(34, 6, 32, 38, DBLUE, INK, 1.2, 2), rect(40, 6, 20, 12, "#cbd2d9", INK, 1), rect(40, 26, 20, 16, WHITE, INK, 1)]
    if crossed: o += [line(28, 4, 72, 46, RED, 3), line(72, 4, 28, 46, RED, 3)]
    return o
write("_Diskette", 100, 50, floppy(False))
write("_Diskette_gestrichen", 100, 50, floppy(True))
write("_Wizard_Ausstieg", 100, 50, [rect(30, 6, 26, 38, "#cbd2d9", INK, 1.5, 2), circle(50, 26, 1.8, INK, INK, 1), arrow(48, 25, 82, 25, RED, 3)])
