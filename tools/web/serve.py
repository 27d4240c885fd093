#!/usr/bin/python3
"""Serves the web build of the game from a folder, as a host for it must.

The game runs threads on SharedArrayBuffer, which browsers only allow in a
cross-origin isolated page: every response carries the isolation headers.
Next to a file X the build may write X.gz; a client that accepts gzip gets
that one, sent with Content-Encoding: gzip. Responses say no-cache with an
ETag, so a browser always checks but downloads only what changed.

Only files whose real path (every symbolic link followed) lies inside the
folder's own real path are served: a link that leads out of it is answered
404 like a missing file. A request for another build's file (?build=ID, as
the service worker asks for a file its cached build lacks, where ID is not
the build id in the folder's service-worker.js) is answered 404 too: this
folder holds only its own build, and must not hand out its files as another's.

    tools/web/serve.py [--dir build-web/site] [--host 127.0.0.1] [--port 8080]
                       [--tls CERT KEY] [--no-isolation] [--quiet]

--port 0 takes any free port; the address printed on the first line of
standard output is the one to open. --no-isolation leaves the isolation
headers out, as on a static host that cannot set headers (the page's service
worker then supplies them).
"""

import argparse
import email.utils
import errno
import http.server
import os
import posixpath
import re
import socket
import ssl
import sys
import threading
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".mjs": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".svg": "image/svg+xml",
    ".png": "image/png",
    ".ico": "image/x-icon",
    ".txt": "text/plain; charset=utf-8",
    ".gz": "application/gzip",
}

ISOLATION = (
    ("Cross-Origin-Opener-Policy", "same-origin"),
    ("Cross-Origin-Embedder-Policy", "require-corp"),
    ("Cross-Origin-Resource-Policy", "same-origin"),
)


class Handler(http.server.BaseHTTPRequestHandler):
    server_version = "VextrelServe/1"
    protocol_version = "HTTP/1.1"  # keep-alive: the page asks for a dozen files at once

    # Set on the class by main() (root: the folder's real path).
    root = "."
    isolation = True
    quiet = False

    def do_GET(self):
        self.send_file(with_body=True)

    def do_HEAD(self):
        self.send_file(with_body=False)

    def end_headers(self):
        if self.isolation:
            for name, value in ISOLATION:
                self.send_header(name, value)
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        if not self.quiet:
            super().log_message(format, *args)

    def local_path(self):
        """The file under the root that the URL names, or None if it would leave the root."""
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        parts = [p for p in posixpath.normpath(path).split("/") if p not in ("", ".")]
        if any(p == ".." or "\0" in p or os.sep in p for p in parts):
            return None
        return os.path.join(self.root, *parts)

    def inside(self, path):
        """Whether path, every link in it followed, lies inside the served folder."""
        real = os.path.realpath(path)
        return real == self.root or real.startswith(self.root.rstrip(os.sep) + os.sep)

    def asks_other_build(self):
        asked = urllib.parse.parse_qs(urllib.parse.urlsplit(self.path).query).get("build")
        if not asked:
            return False
        current = served_build(self.root)
        return current is not None and asked[-1] != current

    def send_file(self, with_body):
        path = self.local_path()
        if path is None:
            return self.send_plain(400)
        if not self.inside(path) or self.asks_other_build():
            return self.send_plain(404)
        if os.path.isdir(path):
            url_path = urllib.parse.urlsplit(self.path).path
            if not url_path.endswith("/"):
                # Relative addresses in the page only work under a trailing slash.
                self.send_response(301)
                self.send_header("Location", url_path + "/")
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path) or not self.inside(path):
            return self.send_plain(404)

        content_type = TYPES.get(os.path.splitext(path)[1].lower(), "application/octet-stream")
        gz = path + ".gz"
        encoded = self.accepts_gzip() and os.path.isfile(gz) and not path.endswith(".gz") and self.inside(gz)
        chosen = gz if encoded else path
        try:
            f = open(chosen, "rb")
        except OSError:
            return self.send_plain(403)
        with f:
            st = os.fstat(f.fileno())
            etag = '"%x-%x%s"' % (st.st_size, st.st_mtime_ns, "-gz" if encoded else "")
            if etag in self.headers.get("If-None-Match", ""):
                self.send_response(304)
                self.send_header("ETag", etag)
                self.send_header("Vary", "Accept-Encoding")
                self.end_headers()
                return
            self.send_response(200)
            self.send_header("Content-Type", content_type)
            self.send_header("Content-Length", str(st.st_size))
            self.send_header("Last-Modified", email.utils.formatdate(st.st_mtime, usegmt=True))
            self.send_header("ETag", etag)
            self.send_header("Vary", "Accept-Encoding")
            if encoded:
                self.send_header("Content-Encoding", "gzip")
            self.end_headers()
            if with_body:
                try:
                    while chunk := f.read(1 << 16):
                        self.wfile.write(chunk)
                except (BrokenPipeError, ConnectionResetError):
                    pass  # the browser gave up on it (a reload); nothing to tell

    def accepts_gzip(self):
        for item in self.headers.get("Accept-Encoding", "").split(","):
            name, _, params = item.strip().partition(";")
            if name.strip().lower() in ("gzip", "*") and params.replace(" ", "") not in ("q=0", "q=0.0"):
                return True
        return False

    def send_plain(self, code):
        body = ("%d\n" % code).encode()
        self.send_response(code)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)


BUILD_LINE = re.compile(r"""^const BUILD = '([^'@][^']*)';""", re.M)
_builds = {}
_builds_lock = threading.Lock()


def served_build(root):
    """The build id the folder's service-worker.js carries, or None (none there, or the
    placeholder of an unbuilt one); read again whenever the file changes."""
    path = os.path.join(root, "service-worker.js")
    try:
        st = os.stat(path)
    except OSError:
        return None
    stamp = (st.st_mtime_ns, st.st_size, st.st_ino)
    with _builds_lock:
        known = _builds.get(path)
        if known and known[0] == stamp:
            return known[1]
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            match = BUILD_LINE.search(f.read(1 << 20))
    except OSError:
        return None
    build = match.group(1) if match else None
    with _builds_lock:
        _builds[path] = (stamp, build)
    return build


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True
    tls = None  # an ssl.SSLContext for HTTPS

    def finish_request(self, request, client_address):
        # The TLS handshake happens here, on the request's own thread, so that a
        # client that connects and says nothing holds up no one else.
        if self.tls:
            request.settimeout(30)
            request = self.tls.wrap_socket(request, server_side=True)
        super().finish_request(request, client_address)

    def handle_error(self, request, client_address):
        # A client that hangs up mid-request is ordinary; anything else is worth the trace.
        if not isinstance(sys.exc_info()[1], (ConnectionError, ssl.SSLError, TimeoutError)):
            super().handle_error(request, client_address)


def main(argv=None):
    here = os.path.dirname(os.path.abspath(__file__))
    default_dir = os.path.join(os.path.dirname(os.path.dirname(here)), "build-web", "site")
    ap = argparse.ArgumentParser(description="Serve the web build with the headers it needs.")
    ap.add_argument("--dir", default=default_dir, help="folder to serve (default: build-web/site)")
    ap.add_argument("--host", default="127.0.0.1", help="address to listen on (default: 127.0.0.1)")
    ap.add_argument("--port", type=int, default=8080, help="port (default: 8080; 0 for any free one)")
    ap.add_argument("--tls", nargs=2, metavar=("CERT", "KEY"), help="serve HTTPS with this certificate and key (PEM)")
    ap.add_argument("--no-isolation", action="store_true", help="leave out the cross-origin isolation headers")
    ap.add_argument("--quiet", action="store_true", help="do not log each request")
    args = ap.parse_args(argv)

    if not os.path.isdir(args.dir):
        print("serve.py: no folder %s (build the web version first)" % args.dir, file=sys.stderr)
        return 2
    if not 0 <= args.port <= 65535:
        print("serve.py: port %d is not between 0 and 65535" % args.port, file=sys.stderr)
        return 2

    Handler.root = os.path.realpath(args.dir)
    Handler.isolation = not args.no_isolation
    Handler.quiet = args.quiet
    Server.address_family = socket.AF_INET6 if ":" in args.host else socket.AF_INET
    try:
        httpd = Server((args.host, args.port), Handler)
    except OSError as e:
        why = "the port is in use" if e.errno == errno.EADDRINUSE else e.strerror
        print("serve.py: cannot listen on %s port %d: %s" % (args.host, args.port, why), file=sys.stderr)
        return 2

    scheme = "http"
    if args.tls:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        try:
            context.load_cert_chain(args.tls[0], args.tls[1])
        except (OSError, ssl.SSLError) as e:
            print("serve.py: cannot use certificate %s with key %s: %s" % (args.tls[0], args.tls[1], e), file=sys.stderr)
            return 2
        httpd.tls = context
        scheme = "https"

    port = httpd.server_address[1]
    host = "[%s]" % args.host if ":" in args.host else args.host
    print("Serving %s at %s://%s:%d/" % (Handler.root, scheme, host, port), flush=True)
    try:
        httpd.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        httpd.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
