#!/usr/bin/env python3
"""A loopback API server with fixed data, for rendering the app's screens.

Answers what the app asks of its server: the sign-in, the device, the feed
and news pages, partners, promo codes, the chat (history, sending, read
marks, unread count, manager, the event stream) and PNG pictures made on
the fly: partner logos and two-line text logos in the partners' accents,
bonus pictures, news scenes. Every answer is the same on every run, except
the promo codes' expiries, which lie fixed times after the request (so the
cards show both "N days" and a running hh:mm:ss).

  python3 scripts/screens/server.py [PORT]   # serves until Ctrl-C; 0 picks a free port

`render` starts it in its own process on a free port.
"""

import json
import math
import struct
import sys
import threading
import time
import zlib
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from datetime import datetime, timedelta, timezone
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

# The two words of each partner's text logo.
WORDMARKS = {
    "EndlessCasino": ("ENDLESS", "CASINO"),
    "ZentoCasino": ("ZENTO", "CASINO"),
    "LedgerChief": ("LEDGER", "CHIEF"),
    "BuzzloCasino": ("BUZZLO", "CASINO"),
    "AmberPurse": ("AMBER", "PURSE"),
}

# Promo codes: title, type, hours to expiry, description members (in order).
BONUSES = [
    ("50 free spins", "Spins", 12 * 24 + 5, {"Wager": "x30", "Min deposit": "10 EUR", "Games": "All slots"}),
    ("Free bet of 10 EUR", "Free bet", 5.25, {"Min odds": "1.8", "Valid for": "Live tables"}),
    ("Cashback 15 %", "Cashback", 24 + 3, {"Paid": "Every Monday", "Max": "200 EUR"}),
    ("100 % up to 300 EUR", "Deposit bonus", 30 * 24, {"Wager": "x35", "Min deposit": "20 EUR"}),
    ("25 free spins", "Spins", 2.5, {"Wager": "x20", "Games": "Book of the Lounge"}),
    ("VIP table pass", "Access", 7 * 24, {"Tables": "High limit", "Seats": "One a night"}),
]

NEWS_TEXT = (
    "From Friday evening the VR lounge hosts its first tournament weekend. Sixty-four players sit "
    "at the featured blackjack and roulette tables, each round streamed to the big screen in the "
    "lobby.\n\n"
    "Sign in with your headset, open the tournament table and take a seat: the first hands start at "
    "eight. Points from every table count towards the final on Sunday night.\n\n"
    "The best ten players get promo codes in their Bonuses tab on Monday. Questions? Ask in the chat, "
    "our managers are there all weekend.")

# A 5 x 7 pixel font for the text logos: one string of five bits a row.
FONT = {
    "A": "01110 10001 10001 11111 10001 10001 10001", "B": "11110 10001 10001 11110 10001 10001 11110",
    "C": "01111 10000 10000 10000 10000 10000 01111", "D": "11110 10001 10001 10001 10001 10001 11110",
    "E": "11111 10000 10000 11110 10000 10000 11111", "F": "11111 10000 10000 11110 10000 10000 10000",
    "G": "01111 10000 10000 10011 10001 10001 01111", "H": "10001 10001 10001 11111 10001 10001 10001",
    "I": "11111 00100 00100 00100 00100 00100 11111", "L": "10000 10000 10000 10000 10000 10000 11111",
    "M": "10001 11011 10101 10101 10001 10001 10001", "N": "10001 11001 10101 10011 10001 10001 10001",
    "O": "01110 10001 10001 10001 10001 10001 01110", "P": "11110 10001 10001 11110 10000 10000 10000",
    "R": "11110 10001 10001 11110 10100 10010 10001", "S": "01111 10000 10000 01110 00001 00001 11110",
    "T": "11111 00100 00100 00100 00100 00100 00100", "U": "10001 10001 10001 10001 10001 10001 01110",
    "Z": "11111 00001 00010 00100 01000 10000 11111",
}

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


def encode(width, height, rows, alpha):
    """PNG bytes of `rows` (one bytes object of RGB or RGBA pixels a row)."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + row for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6 if alpha else 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def png(width, height, top, bottom):
    """A vertical gradient from `top` to `bottom` (RGB tuples) as PNG bytes."""
    rows = []
    for y in range(height):
        mix = y / max(1, height - 1)
        rows.append(bytes(round(a + (b - a) * mix) for a, b in zip(top, bottom)) * width)
    return encode(width, height, rows, False)


def rgb(hex_colour):
    return tuple(int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))


def mix(a, b, amount):
    return tuple(x + (y - x) * amount for x, y in zip(a, b))


def coverage(distance):
    """How much of a pixel a shape covers whose edge lies `distance` pixels out (negative: inside)."""
    return min(1.0, max(0.0, 0.5 - distance))


def logo(size, accent):
    """A round partner logo: the accent disc, a light ring and a diamond in it, on transparency."""
    rows, centre, light = [], (size - 1) / 2, mix(accent, (255, 255, 255), 0.75)
    for y in range(size):
        row = bytearray()
        for x in range(size):
            dx, dy = x - centre, y - centre
            radius = math.hypot(dx, dy)
            disc = coverage(radius - size * 0.48)
            ring = coverage(abs(radius - size * 0.34) - size * 0.03)
            diamond = coverage((abs(dx) + abs(dy)) * 0.7071 - size * 0.13)
            colour = mix(mix(mix(accent, (11, 11, 30), 0.2 * y / size), light, ring), (255, 255, 255), diamond)
            row += bytes(round(c) for c in colour) + bytes([round(255 * disc)])
        rows.append(bytes(row))
    return encode(size, size, rows, True)


def coin(size, top, bottom):
    """A bonus picture: a gold coin with a star-like diamond over a gradient square."""
    rows, centre, gold = [], (size - 1) / 2, (212, 175, 55)
    for y in range(size):
        row = bytearray()
        for x in range(size):
            dx, dy = x - centre, y - centre
            radius = math.hypot(dx, dy)
            pixel = mix(top, bottom, y / size)
            pixel = mix(pixel, mix(gold, (255, 236, 170), max(0.0, -dy / size)), coverage(radius - size * 0.34))
            pixel = mix(pixel, (184, 150, 46), coverage(abs(radius - size * 0.27) - size * 0.015))
            pixel = mix(pixel, (255, 248, 220), coverage((abs(dx) + abs(dy)) * 0.7071 - size * 0.09))
            row += bytes(round(c) for c in pixel)
        rows.append(bytes(row))
    return encode(size, size, rows, False)


def wordmark(words, accent, cell=8):
    """The partner's two words in the pixel font, white over accent, on transparency."""
    lines = [(words[0], (255, 255, 255)), (words[1], accent)]
    columns = max(len(word) for word, _ in lines) * 6 - 1
    width, height = columns * cell, 15 * cell
    pixels = [[(0, 0, 0, 0)] * width for _ in range(height)]
    for index, (word, colour) in enumerate(lines):
        left = (columns - (len(word) * 6 - 1)) // 2
        for position, letter in enumerate(word):
            for row, bits in enumerate(FONT[letter].split()):
                for column, bit in enumerate(bits):
                    if bit != "1":
                        continue
                    x0, y0 = (left + position * 6 + column) * cell, (index * 8 + row) * cell
                    for y in range(y0, y0 + cell):
                        for x in range(x0, x0 + cell):
                            pixels[y][x] = (*colour, 255)
    rows = [b"".join(bytes(pixel) for pixel in row) for row in pixels]
    return encode(width, height, rows, True)


def scene(width, height, seed):
    """A news picture: an evening sky over a dark hall with a lit sign."""
    top, bottom = colour(seed)
    rows, sun = [], (width * (0.25 + (zlib.crc32(seed.encode()) % 50) / 100), height * 0.42)
    for y in range(height):
        row = bytearray()
        for x in range(width):
            pixel = mix(top, bottom, y / height)
            glow = max(0.0, 1 - math.hypot(x - sun[0], y - sun[1]) / (height * 0.5))
            pixel = mix(pixel, (255, 214, 140), glow * glow * 0.8)
            roof = height * 0.62 + 0.08 * height * math.sin(x / width * 6.3 + len(seed))
            if y > roof:
                pixel = mix((22, 20, 48), (11, 11, 30), (y - roof) / height)
                if x % (width // 12) < width // 40 and height * 0.72 < y < height * 0.8:
                    pixel = (212, 175, 55)
            row += bytes(round(c) for c in pixel)
        rows.append(bytes(row))
    return encode(width, height, rows, False)


def colour(name):
    """A fixed colour pair for a picture name."""
    seed = zlib.crc32(name.encode())
    top = ((seed >> 16) & 0x7F, (seed >> 8) & 0x7F, seed & 0x7F)
    return top, tuple(min(255, channel + 110) for channel in top)


def utc_text(moment):
    return moment.strftime("%Y-%m-%dT%H:%M:%SZ")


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
        item["text"] = NEWS_TEXT
        return item

    def bonus(self, index, now):
        name, _ = PARTNERS[index % len(PARTNERS)]
        title, kind, hours, description = BONUSES[index % len(BONUSES)]
        return {"id": index + 1, "title": title, "code": f"VR{index + 1:02d}PLAY",
                "description": json.dumps(description), "type": kind, "brand": name,
                "activation_url": f"https://{name.lower()}.example.invalid/activate",
                "rules_url": f"https://{name.lower()}.example.invalid/rules",
                "img_url": self.picture(f"bonus-{index + 1}"), "created_at": CREATED,
                "expired_at": utc_text(now + timedelta(hours=hours))}

    def message(self, index, sender, text):
        return {"created_at": CREATED, "device_id": 1, "id": index + 1, "manager_id": 9,
                "media_url": None, "msg_type": "text", "sender": sender, "text": text}

    def image(self, name):
        """The picture behind /images/<name>.png: partners' logos and text logos, bonus and news pictures."""
        kind, _, number = name.rpartition("-")
        if kind in ("logo", "text-logo", "bonus") and number.isdigit():
            partner, tint = PARTNERS[(int(number) - 1) % len(PARTNERS)]
            if kind == "logo":
                return logo(256, rgb(tint))
            if kind == "text-logo":
                return wordmark(WORDMARKS[partner], rgb(tint))
            return coin(256, *colour(name))
        if kind == "news":
            return scene(640, 360, name)
        top, bottom = colour(name)
        return png(256, 256, top, bottom)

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
            now = datetime.now(timezone.utc).replace(microsecond=0)
            return ok([self.bonus(index, now) for index in range(len(BONUSES))])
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
            return 200, "image/png", self.image(path[len("/images/"):-len(".png")])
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
