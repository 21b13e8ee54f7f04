#!/usr/bin/python3
"""Serves the site on the loopback address, by default with the headers that make the page
cross-origin isolated (the build with a worker thread then plays); --no-isolation serves it as
a plain static host would. A file with a precompressed copy beside it (NAME.gz, made by
scripts/web) goes as that copy with Content-Encoding: gzip to a browser that accepts gzip, as a
compressing static host sends it. Prints the address once it listens."""
import argparse
import functools
import http.server
import os
import sys


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    isolation = True
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map, **{
        ".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream",
        ".webmanifest": "application/manifest+json", ".json": "application/json"})

    def send_head(self):
        path = self.translate_path(self.path)
        accepts = self.headers.get("Accept-Encoding", "")
        gz = path + ".gz"
        # A copy older than its file is not that file's any more: the file goes as it is.
        if ("gzip" not in [e.split(";")[0].strip() for e in accepts.split(",")]
                or not os.path.isfile(path) or not os.path.isfile(gz)
                or os.path.getmtime(gz) < os.path.getmtime(path)):
            return super().send_head()
        try:
            f = open(gz, "rb")
        except OSError:
            return super().send_head()
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(os.fstat(f.fileno()).st_size))
        self.end_headers()
        return f

    def end_headers(self):
        if self.isolation:
            self.send_header("Cross-Origin-Opener-Policy", "same-origin")
            self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
            self.send_header("Cross-Origin-Resource-Policy", "same-origin")
        # A new version of the site is seen at once; the service worker keeps it for offline.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, fmt, *args):
        if os.environ.get("SUGARWHIRL_SERVE_LOG"):
            super().log_message(fmt, *args)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--root", required=True)
    ap.add_argument("--port", type=int, default=8035)
    ap.add_argument("--no-isolation", action="store_true")
    a = ap.parse_args()
    if not os.path.isfile(os.path.join(a.root, "index.html")):
        sys.exit("serve: no site in %s (build it with scripts/web)" % a.root)
    handler = type("Handler", (SiteHandler,), {"isolation": not a.no_isolation})
    server = http.server.ThreadingHTTPServer(("127.0.0.1", a.port),
                                             functools.partial(handler, directory=a.root))
    print("serving http://127.0.0.1:%d/ %s" % (server.server_address[1],
          "(not cross-origin isolated)" if a.no_isolation else "(cross-origin isolated)"),
          flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
