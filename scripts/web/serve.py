#!/usr/bin/env python3
"""Serves the web game's folder on localhost: python3 serve.py FOLDER [PORT] (0: any free port).

The standard library's server, with the types a browser needs to compile WebAssembly as it
downloads, and no caching, so a rebuilt game is what the next reload gets."""
import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
        ".webmanifest": "application/manifest+json",
    }

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()


def main():
    folder = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8000
    handler = functools.partial(Handler, directory=folder)
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        # Port 0 takes a free one: the line says which.
        port = server.server_address[1]
        print(f"web: serving {folder} at http://localhost:{port}/topple.html", flush=True)
        server.serve_forever()


if __name__ == "__main__":
    main()
