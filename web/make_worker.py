#!/usr/bin/python3
"""Writes the site's offline worker: its list of files and a version made from their bytes,
so that a site that changed in any file is a new version that replaces the kept one. The
precompressed copies (NAME.gz) are how the server sends NAME, not files of their own."""
import hashlib
import json
import os
import sys

template, site = sys.argv[1], sys.argv[2]
files = sorted(f for f in os.listdir(site) if os.path.isfile(os.path.join(site, f)) and f != "sw.js"
               and not f.endswith(".gz"))
digest = hashlib.sha256()
for f in files:
    digest.update(f.encode())
    with open(os.path.join(site, f), "rb") as data:
        digest.update(data.read())
text = open(template).read()
text = text.replace("@VERSION@", digest.hexdigest()[:16])
text = text.replace("@FILES@", json.dumps(["./"] + files))
with open(os.path.join(site, "sw.js"), "w") as out:
    out.write(text)
