#!/usr/bin/env python3
"""A loopback API server with fixed data, for rendering the app's screens.

Answers what the app asks of its server: the sign-in, the device, the feed
and news pages, partners, promo codes, the chat (history, sending, read
marks, unread count, manager, the event stream) and PNG pictures made on
the fly. Every answer is the same on every run.

  python3 scripts/screens/server.py [PORT]   # serves until Ctrl-C; 0 picks a free port

`render` starts it in its own process on a free port.
"""

import json
import struct
import sys
import threading
import time
import zlib
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlsplit

CREATED = "2026-05-01T10:00:00Z"
EXPIRES = "2026-12-31T23:59:59Z"

PARTNERS = [
    ("EndlessCasino", "#7B61FF"),
    ("ZentoCasino", "#00B894"),
    ("LedgerChief", "#E17055"),
    ("BuzzloCasino", "#FDCB6E"),
    ("AmberPurse", "#E84393"),
]

NEWS_TITLES = [
    "Tournament weekend in the VR lounge",
    "New roulette tables are open",
    "Your headset got a fresh update",
    "Double points on every blackjack hand",
    "Meet the live dealers",
    "A calmer lobby at night",
    "Poker school: the first lesson",
    "Summer jackpot results",
    "How promo codes work",
    "Safer play: set your limits",
    "The slot hall gets ten new machines",
    "Refer a friend, both of you win",
]

CHAT = [
    ("web", "Hello! I am Maria from support. How can I help you today?"),
    ("mobile", "Hi, my promo code does not work in the lobby."),
    ("web", "Sorry about that. Which code did you try?"),
    ("mobile", "WELCOME50"),
    ("web", "It works with the first deposit only. I have added a fresh one to your bonuses."),
]


def png(width, height, top, bottom):
    """A vertical gradient from `top` to `bottom` (RGB tuples) as PNG bytes."""
    rows = bytearray()
    for y in range(height):
        mix = y / max(1, height - 1)
        pixel = bytes(round(a + (b - a) * mix) for a, b in zip(top, bottom))
        rows += b"\x00" + pixel * width

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9))
            + chunk(b"IEND", b""))


def colour(name):
    """A fixed colour pair for a picture name."""
    seed = zlib.crc32(name.encode())
    top = ((seed >> 16) & 0x7F, (seed >> 8) & 0x7F, seed & 0x7F)
    return top, tuple(min(255, channel + 110) for channel in top)


class Api:
    def __init__(self, base):
        self.base = base

    def picture(self, name):
        return f"{self.base}/images/{name}.png"

    def partner(self, index):
        name, tint = PARTNERS[index]
        return {"id": index + 1, "name": name, "url": f"https://{name.lower()}.example.invalid",
                "logo_url": self.picture(f"logo-{index + 1}"), "text_logo_url": self.picture(f"text-logo-{index + 1}"),
                "color": tint}

    def feed_item(self, index):
        bonus = index % 4 == 3
        return {"id": index + 1, "title": NEWS_TITLES[index % len(NEWS_TITLES)],
                "description": "Everything about it in two short lines, as the feed shows it.",
                "image_url": self.picture(f"news-{index + 1}"), "created_at": CREATED,
                "type": "bonus" if bonus else "app-news", "promo_code": "SPIN25" if bonus else None}

    def news_content(self, index):
        item = self.feed_item(index)
        item["text"] = ("The whole story, a few paragraphs long.\n\nSecond paragraph: the details, the dates "
                        "and who can take part.")
        return item

    def bonus(self, index):
        name, _ = PARTNERS[index % len(PARTNERS)]
        return {"id": index + 1, "title": ["50 free spins", "Free bet of 10", "Cashback 15 %"][index % 3],
                "code": f"VR{index + 1:02d}PLAY", "description": "Use the code in the casino's cashier.",
                "type": "Free bet" if index % 3 == 1 else "Spins", "brand": name,
                "activation_url": f"https://{name.lower()}.example.invalid/activate",
                "rules_url": f"https://{name.lower()}.example.invalid/rules",
                "img_url": self.picture(f"bonus-{index + 1}"), "created_at": CREATED, "expired_at": EXPIRES}

    def message(self, index, sender, text):
        return {"created_at": CREATED, "device_id": 1, "id": index + 1, "manager_id": 9,
                "media_url": None, "msg_type": "text", "sender": sender, "text": text}

    def answer(self, method, path, query, body):
        """(status, content type, bytes) for one request, or None when nothing is there."""
        def ok(value):
            return 200, "application/json", json.dumps(value).encode()

        if method == "POST" and path == "/mobile/sign-in":
            return ok({"access_token": "screens-access-token", "token_type": "Bearer", "expire_at": EXPIRES,
                       "player_name": "Alex", "partner": self.partner(0)})
        if method == "GET" and path == "/mobile/device/info":
            return ok({"id": 1, "serial_number": "VR-0001", "player_id": 7, "player_name": "Alex",
                       "is_activated": True})
        if method == "GET" and path == "/mobile/news":
            limit = int(query.get("limit", ["10"])[0])
            offset = int(query.get("offset", ["0"])[0])
            return ok([self.feed_item(index) for index in range(offset, min(offset + limit, 36))])
        if method == "GET" and path.startswith("/mobile/news/"):
            return ok(self.news_content(int(path.rsplit("/", 1)[1]) - 1))
        if method == "GET" and path == "/mobile/partners":
            return ok([self.partner(index) for index in range(len(PARTNERS))])
        if method == "GET" and path == "/mobile/promo-codes":
            return ok([self.bonus(index) for index in range(6)])
        if method == "GET" and path == "/mobile/chat/history":
            items = [self.message(index, sender, text) for index, (sender, text) in enumerate(CHAT)]
            return ok({"items": list(reversed(items)), "next_cursor": None})
        if method == "POST" and path == "/mobile/chat/send_message":
            text = json.loads(body or b"{}").get("message", "")
            return ok(self.message(len(CHAT), "mobile", text))
        if method == "POST" and path == "/mobile/chat/read":
            return ok({})
        if method == "GET" and path == "/mobile/chat/unread-count":
            return ok({"unread_count": 1})
        if method == "GET" and path == "/mobile/chat/manager/info":
            return ok({"id": 9, "username": "maria", "fullname": "Maria Support",
                       "thumbnail_url": self.picture("manager"), "online_time": CREATED, "is_online": True})
        if method == "GET" and path.startswith("/images/") and path.endswith(".png"):
            name = path[len("/images/"):-len(".png")]
            top, bottom = colour(name)
            size = (256, 256) if name.startswith(("logo", "manager")) else (640, 360)
            return 200, "image/png", png(*size, top, bottom)
        return None


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, format, *args):  # noqa: A002 - the base class's name
        if self.server.verbose:
            super().log_message(format, *args)

    def handle_any(self, method):
        parts = urlsplit(self.path)
        length = int(self.headers.get("Content-Length", "0") or "0")
        body = self.rfile.read(length) if length > 0 else b""
        if method == "GET" and parts.path == "/sse/chat/mobile":
            self.stream()
            return
        answer = self.server.api.answer(method, parts.path, parse_qs(parts.query), body)
        status, kind, content = answer if answer else (404, "application/json", b'{"detail":"not found"}')
        self.send_response(status)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(content)))
        self.end_headers()
        self.wfile.write(content)

    def stream(self):
        """One new message from the manager, then a comment a second until the app goes."""
        self.send_response(200)
        self.send_header("Content-Type", "text/event-stream")
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        event = self.server.api.message(len(CHAT), "web", "Anything else I can help with?")
        try:
            self.wfile.write(f"data: {json.dumps(event)}\n\n".encode())
            self.wfile.flush()
            while not self.server.stopping:
                time.sleep(1)
                self.wfile.write(b": keep-alive\n\n")
                self.wfile.flush()
        except (BrokenPipeError, ConnectionResetError):
            pass
        self.close_connection = True

    def do_GET(self):  # noqa: N802 - http.server's naming
        self.handle_any("GET")

    def do_POST(self):  # noqa: N802
        self.handle_any("POST")


def serve(port=0, verbose=False):
    """Starts the server on 127.0.0.1 in a background thread; returns it (`.base` is its URL)."""
    server = ThreadingHTTPServer(("127.0.0.1", port), Handler)
    server.daemon_threads = True
    server.stopping = False
    server.verbose = verbose
    server.base = f"http://127.0.0.1:{server.server_address[1]}"
    server.api = Api(server.base)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


if __name__ == "__main__":
    running = serve(int(sys.argv[1]) if len(sys.argv) > 1 else 0, verbose=True)
    print(running.base, flush=True)
    try:
        threading.Event().wait()
    except KeyboardInterrupt:
        running.stopping = True
        running.shutdown()
