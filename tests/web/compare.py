"""Two screenshots of the same moment: the share of their pixels that differ clearly (any
channel by more than 48 of 255), with a picture of where they differ."""
from PIL import Image, ImageChops


def moving_share(a_path, b_path, diff_path=None):
    a = Image.open(a_path).convert("RGB")
    b = Image.open(b_path).convert("RGB")
    if a.size != b.size:
        raise AssertionError("%s is %dx%d, %s is %dx%d" % (a_path, *a.size, b_path, *b.size))
    diff = ImageChops.difference(a, b)
    r, g, bl = diff.split()
    mask = ImageChops.lighter(ImageChops.lighter(r, g), bl).point(lambda v: 255 if v > 48 else 0)
    if diff_path:
        mask.save(diff_path)
    hist = mask.histogram()
    return hist[255] / float(a.size[0] * a.size[1])
