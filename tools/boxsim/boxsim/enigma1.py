"""The Enigma1 receiver: its web interface (Basic authentication, the receiver's own reply formats
and header order, one reply per connection) and the TV and radio stream ports.

  box.json        user, password, version, services, pmt, eit (by tuned service), pmt_errors
                  (programme-map polls after a zap that still answer ERROR), stream_seconds
                  (length of the stream files), resetcam
  disk/           the receiver's disk, for cgi-bin/ls and FTP
  streams/tv.ts   the TV port sends the packets of the PIDs asked for, in real time, in a loop
  streams/radio   the radio port sends this bare audio stream, in real time, in a loop
"""

import base64
import os
import threading
import time
import urllib.parse

from .net import read_request_line, send_in_real_time
from .ts import only_pids

REASONS = {200: "OK", 204: "No Content", 302: "Found", 400: "Bad Request", 401: "Unauthorized",
           403: "Forbidden", 404: "Not found", 405: "Method not allowed", 500: "Internal server error"}
CACHE = ("Cache-Control", "no-cache,no-store,must-revalidate,max-age=1")
PAGE_401 = b"<html><head><title>Error 401</title></head><body><h1>Error 401: Unauthorized</h1></body></html>\n"
PAGE_404 = b"<html><head><title>Error 404</title></head><body><h1>Error 404: Not found</h1></body></html>\n"


def error_page(status):
    return ("<html><head><title>Error %d</title></head><body><h1>Error %d: %s</h1></body></html>\n"
            % (status, status, REASONS[status])).encode("latin-1")
ADMIN = {"shutdown": "Shutdown initiated...", "reboot": "Reboot initiated...",
         "restart": "Restart initiated...", "standby": "Standby initiated...",
         "wakeup": "Enigma doesn't sleep."}


def filter_names(line):
    """The receiver's clean-up of names and providers in service lists."""
    ref, sep, rest = line.partition(";")
    rest = rest.replace("\u0086", "").replace("\u0087", "").replace("\u008a", " ").replace('"', "'")
    return ref + sep + rest


class Reply:
    def __init__(self, status, body=b"", headers=(), length=True):
        self.status, self.body, self.headers, self.length = status, body, list(headers), length

    def encode(self, version):
        headers = self.headers + [("Connection", "close")]
        if self.length:
            headers.append(("Content-Length", str(len(self.body))))
        head = "%s %d %s\r\n" % (version, self.status, REASONS[self.status])
        head += "".join("%s: %s\r\n" % h for h in sorted(headers, key=lambda h: h[0].encode()))
        return head.encode("latin-1") + b"\r\n" + self.body


def text(body, content_type="text/plain; charset=utf-8"):
    return Reply(200, body if isinstance(body, bytes) else body.encode("utf-8"),
                 [("Content-Type", content_type), CACHE])


class Box:
    """The receiver's state: what it holds and which service it is tuned to."""

    def __init__(self, data, scenario, stop_after, stop_mode, disk=None, password=None):
        self.folder = scenario
        self.disk = disk or os.path.join(scenario, "disk")
        self.data = data
        self.user = self.data.get("user", "root")
        self.password = password if password is not None else self.data.get("password", "dreambox")
        self.hang = set()       # paths accepted and never answered
        self.fail = {}          # path: HTTP status answered instead
        self.pages = {}         # path: file whose content is answered instead, as another server would
        self.redirects = {}     # path: address it is redirected to
        self.guide_bytes = 0    # the guide padded with further events to this size
        self.pmt_audio = 0      # further soundtracks in every programme map
        self.current = None  # service reference zapped to last
        self.polls_since_zap = 0
        self.requests = 0
        self.stop_after = stop_after
        self.stop_mode = stop_mode
        self.lock = threading.Lock()

    def answering(self):
        with self.lock:
            self.requests += 1
            return self.stop_after is None or self.requests <= self.stop_after

    def authorised(self, headers):
        for name, value in headers:
            if name == "Authorization" and value.startswith("Basic "):
                try:
                    user, _, password = base64.b64decode(value[6:]).decode("utf-8").partition(":")
                except ValueError:
                    return False
                return user == self.user and password == self.password
        return False

    def handle(self, method, target, headers):
        path, _, query = target.partition("?")
        routes = {"/version": self.version, "/cgi-bin/getServices": self.get_services,
                  "/cgi-bin/zapTo": self.zap_to, "/cgi-bin/getPMT": self.get_pmt,
                  "/cgi-bin/getEIT": self.get_eit, "/cgi-bin/ls": self.list_directory,
                  "/cgi-bin/admin": self.admin}
        if path in self.fail or target in self.fail:
            status = self.fail.get(target, self.fail.get(path))
            return Reply(status, error_page(status), [("Content-Type", "text/html")], length=False)
        if target in self.redirects or path in self.redirects:
            return Reply(302, b"", [("Location", self.redirects.get(target, self.redirects.get(path)))])
        if path in self.pages or target in self.pages:
            with open(self.pages.get(target, self.pages.get(path)), "rb") as page:
                return Reply(200, page.read(), [("Content-Type", "text/html")])
        route = routes.get(path)
        if route is None and path == "/cgi-bin/ResetCam" and self.data.get("resetcam"):
            route = self.reset_cam
        if route is None:
            return Reply(404, PAGE_404, [("Content-Type", "text/html")], length=False)
        if not self.authorised(headers):
            return Reply(401, PAGE_401, [("Content-Type", "text/html"),
                                         ("WWW-Authenticate", 'Basic realm="dreambox"')], length=False)
        if method != "GET":
            return Reply(405, b"", [("Content-Type", "text/html")], length=False)
        return route(query)

    @staticmethod
    def options(query):
        result = {}
        for part in query.split("&"):
            name, _, value = part.partition("=")
            result[name] = urllib.parse.unquote_plus(value, encoding="latin-1")
        return result

    def version(self, _query):
        return Reply(200, self.data.get("version", "unknown").encode("utf-8"), [("Content-Type", "text/plain")])

    def get_services(self, query):
        ref = self.options(query).get("ref", "")
        if not ref:
            return text("E: no ref given")
        lines = self.data.get("services", {}).get(ref)
        if lines is None:
            return text("E: error during list services")
        return text("".join(filter_names(line) + "\n" for line in lines))

    def zap_to(self, query):
        self.current = self.options(query).get("path", "")
        self.polls_since_zap = 0
        return Reply(204)

    def tuned(self, table):
        return self.data.get(table, {}).get(self.current) if self.current else None

    def get_pmt(self, _query):
        self.polls_since_zap += 1
        if self.polls_since_zap <= self.data.get("pmt_errors", 0):
            return text("result=ERROR\n", "text/html; charset=utf-8")
        pmt = self.tuned("pmt")
        if pmt and self.pmt_audio:
            pmt += "".join("PMTEntry\nstream_type=03\nelementary_PID=%04x\nES_info\n<ISO639LangugageDescriptor>"
                           "<language_code>x%02d</language_code>\n<audio_type>0</audio_type>"
                           "</ISO639LangugageDescriptor>\n" % (0x200 + i % 0x1000, i % 100)
                           for i in range(self.pmt_audio))
        return text(pmt or "result=ERROR\n", "text/html; charset=utf-8")

    def get_eit(self, _query):
        eit = self.tuned("eit")
        if eit and self.guide_bytes:
            event = ("EITEvent\nevent_id=3000\nstart_time=43a46030\nduration=0384\nrunning_status=1\n"
                     "free_CA_mode=0\ndescriptors\n<ShortEventDescriptor><event_name>Filler</event_name>"
                     "<text>%s</text></ShortEventDescriptor>\n" % ("x" * 400))
            eit += event * max(0, (self.guide_bytes - len(eit)) // len(event))
        return text(eit or "result=ERROR\n", "text/html; charset=utf-8")

    def list_directory(self, query):
        # The receiver opens the unescaped path but looks at each entry under the path as written,
        # so a path with escapes lists as empty.
        escaped = "%" in query or "+" in query
        disk = os.path.realpath(self.disk)
        folder = os.path.realpath(os.path.join(disk, urllib.parse.unquote(query).lstrip("/")))
        if not (folder == disk or folder.startswith(disk + os.sep)) or not os.path.isdir(folder):
            return text("E: couldn't read directory %s" % (query or "?"))
        entries = []
        for name in [] if escaped else [".", ".."] + os.listdir(folder):
            full = os.path.join(folder, name)
            if os.path.islink(full):
                entries.append('\t<object type="link" name="%s" dest="%s"/>' % (name, os.readlink(full)))
            elif os.path.isdir(full):
                entries.append('\t<object type="directory" name="%s"/>' % name)
            elif os.path.isfile(full):
                entries.append('\t<object type="file" name="%s" size="%d"/>' % (name, os.path.getsize(full)))
        count = lambda kind: sum('type="%s"' % kind in e for e in entries)
        body = ['<?xml version="1.0" encoding="UTF-8"?>',
                '<directory path="%s" dircount="%d" filecount="%d" linkcount="%d">'
                % (query, count("directory"), count("file"), count("link"))] + entries + ["</directory>"]
        return text("".join(line + "\n" for line in body))

    def admin(self, query):
        command = self.options(query).get("command", "")
        message = ADMIN.get(command, "Unknown admin command. (valid commands are: shutdown, reboot, "
                                     "restart, standby, wakeup)")
        body = ('<html><META http-equiv=Content-Type content="text/html; charset=UTF-8">\n'
                "<head><title>%s</title></head><body>%s</body></html>" % (command, message))
        return text(body, "text/html; charset=utf-8")

    def reset_cam(self, _query):
        return text("")


def read_head(conn):
    data = b""
    while b"\r\n\r\n" not in data and b"\n\n" not in data and len(data) < 65536:
        chunk = conn.recv(4096)
        if not chunk:
            break
        data += chunk
    return data.decode("latin-1")


def serve_http(conn, box):
    with conn:
        conn.settimeout(10)
        try:
            head = read_head(conn)
        except OSError:
            return
        if not box.answering():
            if box.stop_mode == "hang":
                time.sleep(3600)
            return
        lines = head.replace("\r\n", "\n").split("\n")
        parts = lines[0].split(" ")
        if len(parts) != 3 or len(parts[2]) != 8 or not parts[2].startswith("HTTP/1."):
            conn.sendall(Reply(400, b"", [], length=False).encode("HTTP/1.0"))
            return
        headers = [tuple(s.strip() for s in line.split(":", 1)) for line in lines[1:] if ":" in line]
        if box.log:
            with box.lock, open(box.log, "a", encoding="latin-1") as log:
                log.write("%s %s\n" % (parts[0], parts[1]))
        if parts[1].partition("?")[0] in box.hang:
            conn.settimeout(None)
            while conn.recv(4096):  # silent until the client gives up
                pass
            return
        reply = box.handle(parts[0], parts[1], headers)
        try:
            conn.sendall(reply.encode(parts[2]))
        except OSError:
            pass


def requested_pids(request_line):
    """The hexadecimal PIDs after "GET /", separated by commas, up to the first other character."""
    pids = []
    for part in request_line.split("/", 1)[-1].split(","):
        digits = ""
        for c in part:
            if c not in "0123456789abcdefABCDEF":
                break
            digits += c
        if not digits:
            break
        pids.append(int(digits, 16))
        if len(digits) != len(part):
            break
    return pids


def serve_tv(conn, path, seconds):
    with conn:
        try:
            conn.settimeout(10)
            line = read_request_line(conn)
            if line.startswith("GET /"):
                conn.sendall(b"HTTP/1.1 200 OK\r\nServer: streamts (ts)\r\n\r\n")
            if os.path.isfile(path):
                with open(path, "rb") as f:
                    send_in_real_time(conn, only_pids(f.read(), requested_pids(line)), seconds)
        except OSError:
            pass


def serve_radio(conn, path, seconds):
    with conn:
        try:
            conn.settimeout(10)
            read_request_line(conn)
            conn.sendall(b"HTTP/1.1 200 OK\r\nServer: d-Box network\r\n\r\n")
            if os.path.isfile(path):
                with open(path, "rb") as f:
                    send_in_real_time(conn, f.read(), seconds)
        except OSError:
            pass
