#!/usr/bin/env python3
"""Writes the makeup-room playthrough for one device class: each of the four ladies made up
with every category and colour kind, each cotton pad used once, a picture after each page.

    tests/playthroughs/gen/makeup_script.py iphone5 > tests/playthroughs/makeup.txt
    tests/playthroughs/gen/makeup_script.py ipad > /tmp/makeup_ipad.txt

Tools are moved by their working tip: the script works out where the tip of a held tool is
(its rest place, grown and turned about its centre as when held) and moves the finger so that
the tip runs along the face's features, taken from the shared geometry table's numbers."""
import math
import sys

DEVICE = sys.argv[1] if len(sys.argv) > 1 else "iphone5"
HOLDER = {"iphone4": ((60, 300), 1.0), "iphone5": ((-12, 300), 1.3), "ipad": ((56, 250), 1.2)}[DEVICE]
LADIES = {"iphone4": [(250, 288), (118, 304), (522, 304), (390, 314)],
          "iphone5": [(250, 357), (118, 377), (522, 377), (390, 389)],
          "ipad": [(300, 306), (150, 323), (620, 323), (462, 333)]}[DEVICE]
PAGE_WIDTH = {"iphone4": 640, "iphone5": 640, "ipad": 768}[DEVICE]

# Bench tools: lower-left corner in the page, picture size, tip, held scale and turn.
TOOLS = {
    "hair": ((130, 100), (130, 130), None, 1, 0),
    "pupils": ((370, 110), (140, 90), None, 1, 0),
    "eyebrow": ((30, 80), (40, 136), (3, 130), 1.1, 0),
    "eyeshadow-chooser": ((90, 60), (160, 110), None, 1, 0),
    "eyeshadow": ((270, 80), (34, 116), (12, 109), 1.1, 20),
    "star-eyeshadow": ((330, 70), (46, 134), (15, 121), 1.1, 20),
    "pad2": ((540, 70), (76, 64), None, 1, 0),
    "eyeliner-chooser": ((20, 70), (120, 120), None, 1, 0),
    "eyeliner": ((145, 60), (34, 184), (17, 178), 1.1, -30),
    "eyelash-chooser": ((190, 70), (120, 120), None, 1, 0),
    "eyelash": ((315, 60), (30, 180), (15, 175), 1.1, -60),
    "pad3": ((535, 70), (76, 64), None, 1, 0),
    "blusher-chooser": ((30, 60), (160, 110), None, 1, 0),
    "blusher": ((200, 70), (70, 132), (33, 123), 1.1, -30),
    "star-blusher": ((290, 70), (58, 132), (28, 124), 1.1, -40),
    "pad4": ((530, 70), (76, 64), None, 1, 0),
    "single-lipstick": ((40, 60), (46, 180), (23, 174), 1.1, -30),
    "multiple-lipstick": ((140, 60), (46, 180), (23, 173), 1.1, -30),
    "star-lipstick": ((240, 70), (50, 166), (25, 160), 1.1, -30),
    "pad5": ((510, 70), (76, 64), None, 1, 0),
    "earrings": ((60, 100), (140, 110), None, 1, 0),
    "headwear": ((250, 100), (150, 110), None, 1, 0),
}

out = []
# The room's choices so far (picks from the list, tools used) and the bench page on show.
room = {"choices": 0, "page": 1}


def emit(line):
    out.append(line)


def chosen():
    """One more choice. After the fourth the bench turns to its last page by itself to show the
    way on; the script waits for it and swipes back to the page it was making up."""
    room["choices"] += 1
    if room["choices"] != 4:
        return
    emit("# Four choices: the bench shows the way on; back to this page.")
    emit("wait 1.2")
    for _ in range(6 - room["page"]):
        emit(f"drag 40 200 {PAGE_WIDTH - 40} 200 0.4")
        emit("wait 1.6")


def face(p):
    (ox, oy), s = HOLDER
    return (ox + s * p[0], oy + s * p[1])


def centre(name):
    (x, y), (w, h), _, _, _ = TOOLS[name]
    return (x + w / 2, y + h / 2)


def held_tip(name):
    (x, y), (w, h), tip, s, r = TOOLS[name]
    cx, cy = centre(name)
    if tip is None:
        return (cx, cy)
    dx, dy = (tip[0] - w / 2) * s, (tip[1] - h / 2) * s
    a = math.radians(r)  # clockwise
    return (cx + dx * math.cos(a) + dy * math.sin(a), cy - dx * math.sin(a) + dy * math.cos(a))


def tap_tool(name):
    cx, cy = centre(name)
    emit(f"tap {cx:.0f} {max(cy, 118):.0f}")
    emit("wait 0.8")


def stroke(name, face_points, step=10):
    """Picks the tool up and runs its tip through the face points, in one path: the finger
    presses on the tool, lifts it 40 up, holds still while the pick-up turn finishes (at least
    14 frames), then leads the tip from point to point. Every leg of a path takes the same
    whole number of frames, enough for the longest leg over the face to go `step` a frame."""
    cx, cy = centre(name)
    start = (cx, max(cy, 118))
    picked = (start[0], start[1] + 40)
    tip = held_tip(name)
    tip = (tip[0], tip[1] + 40)
    pts = [face(p) for p in face_points]
    longest = max(math.dist(a, b) for a, b in zip(pts, pts[1:])) if len(pts) > 1 else step
    frames = max(1, math.ceil(longest / step))
    holds = math.ceil(14 / frames)
    points = [start, picked] + [picked] * holds
    points += [(picked[0] + x - tip[0], picked[1] + y - tip[1]) for x, y in pts]
    legs = len(points) - 1
    coords = " ".join(f"{x:.0f} {y:.0f}" for x, y in points)
    emit(f"path {frames * legs / 60:.4f} {coords}")
    emit("wait 0.5")
    chosen()


def band(x0, x1, ys):
    pts = []
    for i, y in enumerate(ys):
        pts += [(x0, y), (x1, y)] if i % 2 == 0 else [(x1, y), (x0, y)]
    return pts


SIDEBAR_X = {"iphone4": 528, "iphone5": 528, "ipad": 656}[DEVICE]
SIDEBAR_Y = {"iphone4": 640, "iphone5": 728, "ipad": 672}[DEVICE]


def pick(icon):
    # The list shows its top two entries whole; a drag up brings the next ones into view.
    number = int(icon.rsplit("/", 1)[1].split(".")[0])
    if number >= 2:
        emit(f"drag {SIDEBAR_X} {SIDEBAR_Y - 150} {SIDEBAR_X} {SIDEBAR_Y + 90} 0.4")
        emit("wait 0.8")
    emit(f"tapimage {icon}")
    emit("wait 0.5")
    chosen()


def next_page():
    emit(f"drag {PAGE_WIDTH - 40} 200 40 200 0.4")
    emit("wait 1.6")
    room["page"] += 1


BROWS = band(118, 214, [425, 430]) + band(266, 362, [430, 425])
SHADOW = band(120, 220, [372, 388, 404, 416]) + band(260, 360, [416, 404, 388, 372])
LINER = band(118, 222, [368, 380]) + band(258, 362, [380, 368])
LASHES = band(112, 226, [372, 390, 408]) + band(254, 368, [408, 390, 372])
CHEEKS = band(104, 200, [284, 300, 316]) + band(280, 376, [316, 300, 284])
LIPS = band(196, 284, [246, 256, 266, 276])

emit(f"# Made up by script for {DEVICE}: tests/playthroughs/gen/makeup_script.py writes this file.")
emit("# Each lady in turn: home, the map, the makeup room; every category and colour kind, one")
emit("# cotton pad per lady, a picture after each bench page; then home again.")
emit("wait 3")
for lady in range(1, 5):
    lx, ly = LADIES[lady - 1]
    emit(f"# Lady {lady}.")
    emit(f"tap {lx} {ly}")
    emit("wait 1")
    emit(f"tap {lx} {ly}")
    emit("wait 8")
    emit("tapimage map/button/makeup.png")
    emit("wait 8")
    room.update(choices=0, page=1)
    a, b = (1, 2) if lady % 2 else (2, 1)
    # Page 1: hair and pupils from the sidebar.
    tap_tool("hair")
    pick(f"makeup/hair/icon/{a}.png")
    tap_tool("pupils")
    pick(f"makeup/pupil/icon/{b}.png")
    emit(f"shot makeup-lady{lady}-1-hair-pupils")
    next_page()
    # Page 2: brows, eyeshadow, stars.
    tap_tool("eyebrow")
    pick(f"makeup/eyebrow/icon/{b}.png")
    stroke("eyebrow", BROWS)
    tap_tool("eyeshadow-chooser")
    pick(f"makeup/eyeshadow/icon/{a}.png")
    stroke("eyeshadow", SHADOW)
    stroke("star-eyeshadow", band(130, 350, [395]))
    if lady == 1:
        stroke("pad2", band(120, 220, [380, 410, 428]))
    emit(f"shot makeup-lady{lady}-2-eyes")
    next_page()
    # Page 3: eyeliner and eyelashes.
    tap_tool("eyeliner-chooser")
    pick(f"makeup/eyeline/icon/{a}.png")
    stroke("eyeliner", LINER)
    tap_tool("eyelash-chooser")
    pick(f"makeup/eyelash/icon/{b}.png")
    stroke("eyelash", LASHES)
    if lady == 2:
        stroke("pad3", band(258, 362, [372, 392]))
    emit(f"shot makeup-lady{lady}-3-liner-lashes")
    next_page()
    # Page 4: blusher and the star blusher.
    tap_tool("blusher-chooser")
    pick(f"makeup/blusher/normal/icon/{a}.png")
    stroke("blusher", CHEEKS)
    stroke("star-blusher", band(110, 190, [300]) + band(290, 370, [300]))
    if lady == 3:
        stroke("pad4", band(280, 376, [290, 310]))
    emit(f"shot makeup-lady{lady}-4-blusher")
    next_page()
    # Page 5: the two lipsticks over each other, the star lipstick on top.
    tap_tool("single-lipstick")
    pick(f"makeup/lipstick/normal/color/single/{a}.png")
    stroke("single-lipstick", LIPS)
    tap_tool("multiple-lipstick")
    pick(f"makeup/lipstick/normal/color/multiple/{b}.png")
    stroke("multiple-lipstick", band(196, 240, [250, 262, 274]))
    stroke("star-lipstick", band(205, 275, [262]))
    if lady == 4:
        stroke("pad5", band(240, 284, [250, 270]))
    emit(f"shot makeup-lady{lady}-5-lips")
    next_page()
    # Page 6: earrings and headwear.
    tap_tool("earrings")
    pick(f"makeup/earrings/icon/{a}.png")
    tap_tool("headwear")
    pick(f"makeup/headwear/icon/{b}.png")
    emit("wait 1")
    emit(f"shot makeup-lady{lady}-6-earrings-headwear")
    # Home again: the menu's home button, confirmed.
    emit("tapimage menu/11.png")
    emit("wait 1")
    emit("tapimage menu/8.png")
    emit("wait 0.5")
    emit("answer yes")
    emit("wait 8")
emit("quit")
print("\n".join(out))
