#!/usr/bin/env python3
"""Writes two playthroughs for one device class, each going through every lady in turn:

    visit_script.py dress DEVICE   each lady in three outfits in the dress-up room (a dress; a
                                   top with a bottom; every accessory kind), a picture of each
    visit_script.py visit DEVICE   each lady's whole visit by the rooms' next buttons: spa,
                                   makeup (hair, lipstick, earrings), dress-up (a dress),
                                   kitchen (a shape and a colour), show, and the saved picture

DEVICE is iphone4, iphone5, ipad or android (the 4-inch layout). Every control is found by its
picture (tapimage); only the ladies' places on the home screen and the strokes depend on the
device."""
import sys

KIND = sys.argv[1] if len(sys.argv) > 1 else "visit"
DEVICE = sys.argv[2] if len(sys.argv) > 2 else "iphone5"
LAYOUT = "iphone5" if DEVICE == "android" else DEVICE
LADIES = {"iphone4": [(250, 288), (118, 304), (522, 304), (390, 314)],
          "iphone5": [(250, 357), (118, 377), (522, 377), (390, 389)],
          "ipad": [(300, 306), (150, 323), (620, 323), (462, 333)]}[LAYOUT]
WIDTH = 768 if LAYOUT == "ipad" else 640
# Where the lipstick's finger goes for its tip to cross the lips (makeup holder by device).
HOLDER = {"iphone4": ((60, 300), 1.0), "iphone5": ((-12, 300), 1.3), "ipad": ((56, 250), 1.2)}[LAYOUT]
STEP = 170  # icon rows: one icon or button every 170 units

out = []
emit = out.append


def wait(s):
    emit(f"wait {s}")


def tap_image(path, after=0.8):
    emit(f"tapimage {path}")
    wait(after)


def row_to(k):
    """Brings icon k of a bench row into view: back to the start, then one slow drag."""
    for _ in range(4):
        emit(f"drag 60 130 {WIDTH - 80} 130 0.3")
        wait(0.6)
    view = WIDTH - (55 if LAYOUT == "ipad" else 40)
    shift = STEP * (k - 0.5) - view / 2
    # Even drags of at most 300: a short one would be taken for a tap on an icon.
    chunks = int(-(-shift // 300)) if shift > 0 else 0
    for _ in range(chunks):
        step = shift / chunks
        emit(f"drag {WIDTH - 80:.0f} 130 {WIDTH - 80 - step:.0f} 130 0.8")
        wait(0.8)


def dress_category(icon, item):
    row_to(icon)
    tap_image(f"menu/dress/{icon}.png")
    folder = {1: "top", 2: "bottom", 3: "dress", 4: "coat", 5: "shoes", 6: "earring", 7: "headwear", 8: "cap",
              9: "necklace", 10: "bracelet", 11: "bag"}[icon]
    tap_image(f"dress/icons/{folder}/{item}.png", 0.6)
    tap_image("menu/19.png")  # close: the bench comes back


def choose_lady(n):
    x, y = LADIES[n - 1]
    emit(f"tap {x} {y}")
    wait(1)
    emit(f"tap {x} {y}")
    wait(8)


def go_home():
    tap_image("menu/11.png", 1)
    tap_image("menu/8.png", 0.5)
    emit("answer yes")
    wait(8)


def swipe_pages(n):
    for _ in range(n):
        emit(f"drag {WIDTH - 40} 200 40 200 0.4")
        wait(1.6)


def lipstick():
    # The single lipstick held: its tip is 46 left of and 80 above the finger.
    (ox, oy), s = HOLDER
    lips_y = oy + s * 262
    emit("touch began 63 150")
    emit("touch moved 63 190")
    for _ in range(14):
        emit("touch moved 63 190")
    x0, x1 = ox + s * 200 + 46, ox + s * 280 + 46
    y = lips_y - 80
    pts = [(63 + (x0 - 63) * i / 20, 190 + (y - 190) * i / 20) for i in range(1, 21)]
    for row in (-6, 0, 6):
        pts += [(x0 + (x1 - x0) * i / 12, y + row) for i in range(13)]
    for px, py in pts:
        emit(f"touch moved {px:.0f} {py:.0f}")
    emit(f"touch ended {pts[-1][0]:.0f} {pts[-1][1]:.0f}")
    wait(0.5)


emit(f"# Written by tests/playthroughs/gen/visit_script.py {KIND} {DEVICE}.")
wait(3)
for lady in range(1, 5):
    emit(f"# Lady {lady}.")
    choose_lady(lady)
    if KIND == "dress":
        tap_image("map/button/dressup.png", 8)
        emit(f"shot dress-lady{lady}-0-own")
        dress_category(3, 1 + lady % 3)
        emit(f"shot dress-lady{lady}-1-dress")
        dress_category(1, 1 + lady % 3)
        dress_category(2, 2 + lady % 2)
        emit(f"shot dress-lady{lady}-2-top-bottom")
        for icon in (4, 5, 6, 9, 10, 11, 7):
            dress_category(icon, 1 + (lady + icon) % 3)
        emit(f"shot dress-lady{lady}-3-accessories")
        dress_category(8, 1 + lady % 3)
        emit(f"shot dress-lady{lady}-4-cap")
    else:
        tap_image("map/button/spa.png", 8)
        emit(f"shot visit-lady{lady}-1-spa")
        swipe_pages(4)
        tap_image("menu/29a.png", 8)
        tap_image("makeup/hair/0.png", 1)
        tap_image(f"makeup/hair/icon/{1 + lady % 2}.png", 0.5)
        swipe_pages(4)
        lipstick()
        swipe_pages(1)
        tap_image("makeup/earrings/0.png", 1)
        tap_image("makeup/earrings/icon/1.png", 0.5)
        emit(f"shot visit-lady{lady}-2-makeup")
        tap_image("menu/29a.png", 8)
        dress_category(3, 1 + lady % 3)
        emit(f"shot visit-lady{lady}-3-dress")
        row_to(12)
        tap_image("menu/29a.png", 8)
        tap_image("chocolate/button/1-3.png", 0.5)
        tap_image("menu/chocolateMake/1.png", 0.8)
        tap_image(f"chocolate/icons/foodshape/{lady}.png", 0.5)
        tap_image("menu/chocolateMake/29a.png", 0.8)
        emit(f"shot visit-lady{lady}-4-kitchen")
        row_to(5)
        tap_image("menu/29a.png", 8)
        emit(f"shot visit-lady{lady}-5-show")
        tap_image("menu/11.png", 1)
        tap_image("menu/7.png", 1)
        emit(f"shot visit-lady{lady}-6-save")
        tap_image("menu/share/2.png", 1)
        emit("answer ok")
        wait(1)
    go_home()
emit("quit")
print("\n".join(out))
