"""Serves a web build on 127.0.0.1, sending the .br or .gz copy of a file when the browser
accepts it (Content-Encoding set, the type of the original), so a phone downloads the smallest.
Usage: web_serve.py DIR PORT"""
import http.server
import os
import sys

TYPES = {".wasm": "application/wasm", ".js": "text/javascript", ".html": "text/html; charset=utf-8",
         ".data": "application/octet-stream", ".webmanifest": "application/manifest+json", ".png": "image/png"}


class Handler(http.server.SimpleHTTPRequestHandler):
    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        accepted = self.headers.get("Accept-Encoding", "")
        for encoding, suffix in (("br", ".br"), ("gzip", ".gz")):
            if encoding in accepted and os.path.isfile(path + suffix):
                return self.send_file(path + suffix, path, encoding)
        if os.path.isfile(path):
            return self.send_file(path, path, None)
        self.send_error(404, "File not found")
        return None

    def send_file(self, real, original, encoding):
        f = open(real, "rb")
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(original)[1], "application/octet-stream"))
        self.send_header("Content-Length", str(os.fstat(f.fileno()).st_size))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Vary", "Accept-Encoding")
        # The service worker decides what is fresh; the browser's own cache must not.
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        return f

    def log_message(self, *args):
        pass


def main():
    directory, port = sys.argv[1], int(sys.argv[2])
    handler = lambda *a, **k: Handler(*a, directory=directory, **k)
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        server.serve_forever()


main()
