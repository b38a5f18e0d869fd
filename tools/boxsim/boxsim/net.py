"""Sockets shared by both receiver families: listening, reading a request line, pacing a stream,
and the request log."""

import socket
import threading
import time


def listen(address, port, handler):
    server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    server.bind((address, port))
    server.listen(16)

    def accept_loop():
        while True:
            conn, _ = server.accept()
            threading.Thread(target=handler, args=(conn,), daemon=True).start()

    threading.Thread(target=accept_loop, daemon=True).start()


def read_request_line(conn):
    line = b""
    while not line.endswith(b"\n") and len(line) < 4096:
        byte = conn.recv(1)
        if not byte:
            break
        line += byte
    return line.decode("latin-1")


def send_in_real_time(conn, data, seconds, loop=True, until=None):
    """Sends the data (again and again while loop) at the rate that plays it in the given time,
    up to the monotonic time until."""
    if not data:
        return
    chunk = 1448
    interval = seconds * chunk / len(data)
    start = time.monotonic()
    sent = 0
    while True:
        for i in range(0, len(data), chunk):
            if until is not None and time.monotonic() >= until:
                return
            conn.sendall(data[i:i + chunk])
            sent += 1
            delay = start + sent * interval - time.monotonic()
            if delay > 0:
                time.sleep(delay)
        if not loop:
            return


class RequestLog:
    """Appends one line per request to a file (nothing without a file name)."""

    def __init__(self, path):
        self.path = path
        self.lock = threading.Lock()

    def write(self, line):
        if self.path:
            with self.lock, open(self.path, "a", encoding="latin-1") as log:
                log.write(line + "\n")
