#!/usr/bin/python3
"""tools/web/serve.py's rules for what it hands out, over real HTTP on a free port: files
whose real path lies inside the served folder only (no link out of it, however reached),
and no file for a build other than the folder's own (?build=ID).

    tests/web/serve_test.py
"""

import http.client
import importlib.util
import os
import shutil
import tempfile
import threading
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SERVE = os.path.join(os.path.dirname(os.path.dirname(HERE)), "tools", "web", "serve.py")

spec = importlib.util.spec_from_file_location("serve", SERVE)
serve = importlib.util.module_from_spec(spec)
spec.loader.exec_module(serve)


class Served(unittest.TestCase):
    """A folder with files, links in and out, and a build id, served by serve.py's handler."""

    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.mkdtemp(prefix="vextrel-serve-")
        site = os.path.join(cls.scratch, "site")
        outside = os.path.join(cls.scratch, "outside")
        os.makedirs(os.path.join(site, "sub"))
        os.makedirs(os.path.join(outside, "folder"))

        def write(path, text):
            with open(path, "w") as f:
                f.write(text)

        write(os.path.join(site, "index.html"), "index")
        write(os.path.join(site, "page.js"), "page")
        write(os.path.join(site, "sub", "inner.txt"), "inner")
        write(os.path.join(site, "service-worker.js"), "'use strict';\nconst BUILD = 'abc123';\n")
        write(os.path.join(outside, "secret.txt"), "secret")
        write(os.path.join(outside, "folder", "index.html"), "outside index")
        write(os.path.join(outside, "big.js.gz"), "outside gzip")
        os.symlink(os.path.join(site, "page.js"), os.path.join(site, "link-in.js"))
        os.symlink("sub", os.path.join(site, "linked-sub"))
        os.symlink(os.path.join(outside, "secret.txt"), os.path.join(site, "link-out.txt"))
        os.symlink("../outside/secret.txt", os.path.join(site, "relative-out.txt"))
        os.symlink(os.path.join(outside, "folder"), os.path.join(site, "folder-out"))
        # A link inside that leads to a link out.
        os.symlink("link-out.txt", os.path.join(site, "chain-out.txt"))
        write(os.path.join(site, "big.js"), "plain big")
        os.symlink(os.path.join(outside, "big.js.gz"), os.path.join(site, "big.js.gz"))
        os.link(os.path.join(outside, "secret.txt"), os.path.join(site, "hard-link.txt"))
        # The folder served through a link of its own: its real path is what counts.
        os.symlink(site, os.path.join(cls.scratch, "site-link"))

        serve.Handler.root = os.path.realpath(os.path.join(cls.scratch, "site-link"))
        serve.Handler.quiet = True
        cls.httpd = serve.Server(("127.0.0.1", 0), serve.Handler)
        cls.port = cls.httpd.server_address[1]
        threading.Thread(target=cls.httpd.serve_forever, daemon=True).start()

    @classmethod
    def tearDownClass(cls):
        cls.httpd.shutdown()
        cls.httpd.server_close()
        shutil.rmtree(cls.scratch, ignore_errors=True)

    def get(self, path, gzip=False):
        conn = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
        try:
            conn.request("GET", path, headers={"Accept-Encoding": "gzip"} if gzip else {})
            response = conn.getresponse()
            return response.status, response.read().decode(errors="replace")
        finally:
            conn.close()

    def test_what_is_served(self):
        cases = [
            # path, status, body (None: any)
            ("/", 200, "index"),
            ("/page.js", 200, "page"),
            ("/sub/inner.txt", 200, "inner"),
            ("/link-in.js", 200, "page"),              # a link to a file inside
            ("/linked-sub/inner.txt", 200, "inner"),   # through a linked folder inside
            ("/hard-link.txt", 200, "secret"),         # a hard link is a file of the folder
            ("/link-out.txt", 404, None),              # a link to a file outside
            ("/relative-out.txt", 404, None),
            ("/chain-out.txt", 404, None),             # a link to a link out
            ("/folder-out/", 404, None),               # a linked folder outside, and its index
            ("/folder-out", 404, None),
            ("/folder-out/index.html", 404, None),
            ("/../outside/secret.txt", 404, None),     # normalised back into the folder: not there
            ("/%2e%2e/outside/secret.txt", 404, None),
            ("/missing.txt", 404, None),
        ]
        for path, status, body in cases:
            with self.subTest(path=path):
                got_status, got_body = self.get(path)
                self.assertEqual(got_status, status, got_body)
                if body is not None:
                    self.assertEqual(got_body, body)
                self.assertNotIn("secret", got_body if status != 200 else "")

    def test_a_gzipped_twin_outside_is_not_sent(self):
        status, body = self.get("/big.js", gzip=True)
        self.assertEqual((status, body), (200, "plain big"))

    def test_another_builds_file_is_refused(self):
        for query, status in (("?build=abc123", 200), ("?build=old999", 404), ("?v=1", 200),
                              ("?build=", 200), ("?build=old999&build=abc123", 200)):
            with self.subTest(query=query):
                self.assertEqual(self.get("/page.js" + query)[0], status)

    def test_an_unbuilt_folder_answers_every_build(self):
        worker = os.path.join(self.httpd.RequestHandlerClass.root, "service-worker.js")
        with open(worker) as f:
            built = f.read()
        try:
            with open(worker, "w") as f:
                f.write("const BUILD = '@BUILD_ID@';\nconst MORE = 1;\n")  # another size: read afresh
            self.assertEqual(self.get("/page.js?build=old999")[0], 200)
        finally:
            with open(worker, "w") as f:
                f.write(built)
        self.assertEqual(self.get("/page.js?build=old999")[0], 404)


if __name__ == "__main__":
    unittest.main(verbosity=1)
