"""What the simulated receiver's own tests share: starting it, asking it, the reference's samples.

A test file exits with 77 (CTest's skip) and the reason when the machine cannot run it."""

import contextlib
import http.client
import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))
BOXSIM = os.path.join(SOURCE, "tools", "boxsim", "orvane-boxsim")
SCENARIOS = os.path.join(SOURCE, "tools", "boxsim", "scenarios")
SAMPLES = os.path.join(SOURCE, "tests", "data", "enigma2")
ENIGMA1_SAMPLES = os.path.join(SOURCE, "tests", "data", "box")
TEST_SCENARIOS = os.path.join(HERE, "scenarios")

ERSTE = "1:0:19:283D:3FB:1:C00000:0:0:0:"
ARTE = "1:0:19:283E:3FB:1:C00000:0:0:0:"
PERVIY = "1:0:19:2846:3FB:1:C00000:0:0:0:"
ZDF = "1:0:19:2B66:3F3:1:C00000:0:0:0:"
ERT = "1:0:19:4E21:1B1:3:EB0000:0:0:0:"
SAMPLE_CLOCK = 1718395688


def bouquet(name, kind=1):
    return '1:7:%d:0:0:0:0:0:0:0:FROM BOUQUET "%s" ORDER BY bouquet' % (kind, name)


def skip_unless(condition, reason):
    if not condition:
        print("SKIPPED: " + reason)
        sys.exit(77)


def require_receiver():
    skip_unless(os.geteuid() == 0, "needs root: the simulated receiver listens on the receiver's ports (80, 8001)")


def sample(name, mode="r"):
    with open(os.path.join(SAMPLES, name), mode, **({} if "b" in mode else {"encoding": "utf-8"})) as f:
        return f.read()


def scenario(folder, **values):
    """Writes a scenario into folder: the example Enigma2 receiver with these values on top."""
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "box.json"), "w", encoding="utf-8") as f:
        json.dump(dict({"base": "enigma2"}, **values), f)
    return folder


class Simulator:
    """orvane-boxsim on one address for the time of a with block."""

    def __init__(self, address, scenario_folder, *extra, log=True):
        self.address = address
        self.work = tempfile.mkdtemp(prefix="boxsim-test-")
        self.log_path = os.path.join(self.work, "requests.log")
        arguments = [BOXSIM, "--address", address, "--scenario", scenario_folder, "--ftp-port", "0"]
        arguments += ["--log", self.log_path] if log else []
        self.process = subprocess.Popen(arguments + list(extra), stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        line = self.process.stdout.readline()
        if line != b"ready\n":
            self.stop()
            raise RuntimeError("the simulated receiver did not start: %r" % (line + self.process.stdout.read()))

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.stop()

    def stop(self):
        self.process.kill()
        self.process.wait()
        self.process.stdout.close()
        shutil.rmtree(self.work, ignore_errors=True)

    def log(self):
        with contextlib.suppress(FileNotFoundError), open(self.log_path, encoding="latin-1") as f:
            return f.read().splitlines()
        return []

    def connection(self, port=80):
        return http.client.HTTPConnection(self.address, port, timeout=10)

    def request(self, path, method="GET", body=None, headers=None, connection=None):
        """(status, headers as (name, value) in order, body) of one request."""
        own = connection is None
        conn = connection or self.connection()
        try:
            conn.request(method, path, body=body, headers=headers or {})
            reply = conn.getresponse()
            return reply.status, reply.getheaders(), reply.read()
        finally:
            if own:
                conn.close()

    def page(self, path, **options):
        status, _, body = self.request(path, **options)
        assert status == 200, (path, status, body)
        return body.decode("utf-8")

    def raw(self, data, port=8001, wait=3.0, limit=1 << 22, pause_after_first_line=0.0):
        """Everything the port sends back for the raw request within wait seconds (up to limit
        bytes); with a pause, the request's first line goes out alone before the rest."""
        with socket.create_connection((self.address, port), timeout=10) as s:
            if pause_after_first_line:
                first, _, rest = data.partition(b"\n")
                s.sendall(first + b"\n")
                time.sleep(pause_after_first_line)
                s.sendall(rest)
            else:
                s.sendall(data)
            received = b""
            end = time.monotonic() + wait
            while len(received) < limit and time.monotonic() < end:
                s.settimeout(max(0.01, end - time.monotonic()))
                try:
                    chunk = s.recv(65536)
                except socket.timeout:
                    break
                if not chunk:
                    break
                received += chunk
            return received


def without_prolog(text):
    prolog = '<?xml version="1.0" encoding="UTF-8"?>\n'
    return text[len(prolog):] if text.startswith(prolog) else text
