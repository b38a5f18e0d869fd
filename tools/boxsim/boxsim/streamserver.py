"""Port 8001, the Enigma2 receiver's stream server: raw HTTP/1.0, the request parsed as soon as
its first line has arrived, optional Basic authentication, then the service's packets in real time
(the transponder's whole PAT, the service's PMT and streams, EIT and TDT) from a tuner of its own,
or a file from the disk. With no tuner free it answers 200 and closes."""

import base64
import os
import time
import urllib.parse

from . import ts
from .enigma2 import hex_field
from .net import send_in_real_time

HEAD_200 = b"HTTP/1.0 200 OK\r\nConnection: Close\r\nContent-Type: video/mpeg\r\nServer: streamserver\r\n\r\n"
HEAD_400 = b"HTTP/1.0 400 Bad Request\r\n\r\n"
HEAD_401 = b'HTTP/1.0 401 Authorization Required\r\nWWW-Authenticate: Basic realm="streamserver"\r\n\r\n'
WITH_EVERY_SERVICE = (0x00, 0x12, 0x14)  # PAT, EIT, TDT
CREDENTIALS = "Authorization: Basic "


def valid_reference(parts):
    if len(parts) < 10 or not parts[0].isdigit() or not parts[1].isdigit():
        return False
    try:
        for field in parts[2:10]:
            int(field, 16)
    except ValueError:
        return False
    return True


class StreamServer:
    def __init__(self, receiver, data, stream_file, log):
        self.box = receiver
        self.log = log
        self.auth = bool(data.get("stream_auth", False))
        self.user = data.get("user", "root")
        self.password = data.get("password", "dreambox")
        self.seconds = data.get("stream_seconds", 10)
        self.transport = b""
        if os.path.isfile(stream_file):
            with open(stream_file, "rb") as f:
                self.transport = f.read()
        self.programmes = ts.programmes(self.transport)
        self.packets = {}  # programme number: its packets

    def serve(self, conn):
        with conn:
            try:
                conn.settimeout(10)
                received = b""
                while b"\n" not in received and len(received) < 65536:
                    chunk = conn.recv(4096)
                    if not chunk:
                        return
                    received += chunk
                if self.box.up():
                    self.answer(conn, received.decode("latin-1"))
            except OSError:
                pass

    def authorised(self, request):
        at = request.find(CREDENTIALS)
        if at < 0:
            return False
        encoded = request[at + len(CREDENTIALS):].split("\r", 1)[0].split("\n", 1)[0]
        try:
            user, _, password = base64.b64decode(encoded, validate=True).decode("utf-8").partition(":")
        except ValueError:
            return False
        return user == self.user and password == self.password

    def answer(self, conn, request):
        line = request.split("\n", 1)[0].rstrip("\r")
        self.log.write("8001 " + (line.rsplit(" ", 1)[0] if line.count(" ") >= 2 else line))
        if not request.startswith("GET /"):
            conn.sendall(HEAD_400)
            return
        if self.auth and not self.authorised(request):
            conn.sendall(HEAD_401)
            return
        target = urllib.parse.unquote(line[len("GET /"):].split(" ", 1)[0])
        ref, _, arguments = target.partition("?")
        options = dict(a.partition("=")[::2] for a in arguments.replace("?", "&").split("&") if a)
        try:
            duration = float(options.get("duration", "inf"))
        except ValueError:
            duration = float("inf")
        until = time.monotonic() + duration
        if ref == "file":
            ref = "1:0:1:0:0:0:0:0:0:0:" + options.get("file", "")
        parts = ref.split(":")
        if not valid_reference(parts):
            conn.sendall(HEAD_400)
        elif len(parts) > 10 and parts[10]:
            self.send_file(conn, parts[10])
        elif parts[0] != "1":
            conn.sendall(HEAD_400)
        else:
            self.send_service(conn, ref, until)

    def send_file(self, conn, path):
        local = self.box.local_path(path)
        if local is None or not os.path.isfile(local):
            conn.sendall(HEAD_400)
            return
        conn.sendall(HEAD_200)
        with open(local, "rb") as f:
            while chunk := f.read(65536):
                conn.sendall(chunk)

    def send_service(self, conn, ref, until):
        conn.sendall(HEAD_200)  # before tuning
        number = hex_field(ref, 3)
        if number not in self.programmes:
            return  # no signal: the tuning fails and the connection closes
        taken = self.box.open_stream(ref)
        if taken is None:
            return
        try:
            if number not in self.packets:
                pids = self.programmes[number] | set(WITH_EVERY_SERVICE)
                self.packets[number] = ts.only_pids(self.transport, pids)
            send_in_real_time(conn, self.packets[number], self.seconds, until=until)
        finally:
            self.box.close_stream(taken)
