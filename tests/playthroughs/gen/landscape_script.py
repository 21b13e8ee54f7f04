#!/usr/bin/env python3
"""Writes the landscape playthrough for a phone or the tablet: every scene and every popup in a
landscape frame, each on its portrait stage with its background going on to the frame's sides.

    tests/playthroughs/gen/landscape_script.py iphone5 > tests/playthroughs/landscape.txt
    tests/playthroughs/gen/landscape_script.py ipad > tests/playthroughs/landscape_tablet.txt

or on the desktop player with a frame of any shape (its device class follows from the frame):

    tests/playthroughs/gen/landscape_script.py frame 1440x900 > tests/playthroughs/frame_16x10.txt

Every control is found by its picture, so one script serves every device class."""
import sys

DEVICE = sys.argv[1] if len(sys.argv) > 1 else "iphone5"
if DEVICE == "frame":
    FRAME = sys.argv[2]
    HEAD = f"# device: desktop frame {FRAME}"
    WRITTEN = f"frame {FRAME}"
else:
    HEAD = f"# device: {DEVICE} landscape"
    WRITTEN = DEVICE
LINES = f"""{HEAD}
# Written by tests/playthroughs/gen/landscape_script.py {WRITTEN}.
# Every scene and popup in a landscape frame: home, the grown-ups' gate and the parents' panel,
# My pictures, a caption, the loading scene, the map, the spa with a treatment, its menu, the rate and save
# popups, the saved picture's message, the reset question, the more-games message, the makeup
# room and its sidebar, the dress-up room and its sidebar, the kitchen and its sidebar, the three
# show stages and the face's close-up, and home again through the home button's question.
wait 3
shot home
tapimage menu/facebook.png
wait 0.8
shot gate
gate close
wait 0.6
tapimage parents/corner.png
wait 0.6
gate right
wait 0.8
shot parents-panel
tapimage parents/about.png
wait 0.6
shot parents-about
tapimage parents/close.png
wait 0.5
tapimage parents/close.png
wait 0.5
tapimage menu/album.png
wait 0.8
shot album
tapimage parents/close.png
wait 0.6
tapimage home/1-1.png
wait 1
shot home-caption
tapimage home/1-1.png
wait 0.5
shot loading
wait 8
shot map
tapimage map/button/spa.png
wait 8
shot spa
dragimage spa/tools/2a.png 320 560 0.6
wait 0.5
shot spa-sponge
tapimage menu/11.png
wait 1
shot spa-menu
tapimage menu/12.png
wait 1
shot spa-popup-rate
tapimage menu/rateus/ZOR/close.png
wait 1
tapimage menu/11.png
wait 1
tapimage menu/7.png
wait 1
shot spa-popup-save-picture
tapimage menu/share/2.png
wait 1.5
shot spa-picture-saved
answer ok
wait 1
tapimage menu/11.png
wait 1
tapimage menu/9.png
wait 0.5
shot spa-reset-question
answer cancel
wait 0.5
tapimage moregames/mg.png
wait 0.5
shot spa-more-games-message
answer ok
wait 0.5
tapimage menu/4.png
wait 8
tapimage map/button/makeup.png
wait 8
shot makeup
tapimage makeup/hair/0.png
wait 1
shot makeup-sidebar
tapimage menu/4.png
wait 8
tapimage map/button/dressup.png
wait 8
shot dress
tapimage menu/dress/1.png
wait 1
shot dress-sidebar
tapimage menu/19.png
wait 1
tapimage menu/4.png
wait 8
tapimage map/button/competition.png
wait 8
shot chocolate
tapimage menu/chocolateMake/1.png
wait 1
shot chocolate-sidebar
tapimage menu/chocolateMake/29a.png
wait 1
tapimage menu/4.png
wait 8
tapimage map/button/chocolateroom.png
wait 8
shot show-1
tapimage menu/16.png
wait 1
shot show-2
tapimage menu/16.png
wait 1
shot show-3
tapimage menu/magnifier.png
wait 1
shot show-closeup
tap 320 200
wait 1
tapimage menu/11.png
wait 1
tapimage menu/8.png
wait 0.5
shot home-question
answer yes
wait 8
shot home-again
quit"""
print(LINES)
