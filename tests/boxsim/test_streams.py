#!/usr/bin/python3
"""The simulated Enigma2 receiver's streams: port 8001 with one programme of a multi-programme
transport stream in real time (checked with ffprobe), its authentication, its failures and tuners;
and the recordings over the web port with byte ranges.

  test_streams.py STREAMS ENIGMA2_DISK    the folders make-streams filled"""

import base64
import json
import os
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.parse

from boxsimtest import (ERSTE, ERT, PERVIY, SCENARIOS, SOURCE, ZDF, Simulator, require_receiver, sample,
                        scenario, skip_unless)

sys.path.insert(0, os.path.join(SOURCE, "tools", "boxsim"))
from boxsim import ts  # noqa: E402

ADDRESS = "127.0.2.3"
STREAMS = DISK = ""
RECORDING = "/media/hdd/movie/20240615 2100 - Первый канал - Новости.ts"
CREDENTIALS = b"Authorization: Basic " + base64.b64encode(b"root:dreambox") + b"\r\n"


def stream_request(ref, extra=b""):
    return b"GET /" + ref.encode() + b" HTTP/1.0\r\nHost: x\r\n" + extra + b"\r\n"


def probe(url):
    run = subprocess.run(["ffprobe", "-v", "error", "-show_entries", "stream=id,codec_type:stream_tags=language",
                          "-of", "json", url], capture_output=True, timeout=60, check=True)
    return [(s["codec_type"], int(s["id"], 16), s.get("tags", {}).get("language"))
            for s in json.loads(run.stdout)["streams"]]


class LiveStreams(unittest.TestCase):
    def setUp(self):
        self.box = Simulator(ADDRESS, os.path.join(SCENARIOS, "enigma2"), "--streams", STREAMS, "--disk", DISK)

    def tearDown(self):
        self.box.stop()

    def test_a_service_is_its_programme_of_the_transponder_in_real_time(self):
        self.assertEqual(probe("http://%s:8001/%s" % (ADDRESS, PERVIY)),
                         [("video", 5301, None), ("audio", 5302, "rus"), ("audio", 5303, "eng")])
        received = self.box.raw(stream_request(PERVIY), wait=1.0)
        head = sample("stream-200.http", "rb")
        self.assertTrue(received.startswith(head))
        data = received[len(head):]
        pids = {ts.pid_of(p) for p in ts.packets(data[:len(data) // 188 * 188])}
        self.assertEqual(pids - {0}, {5098, 5301, 5302, 5303})
        self.assertEqual(ts.programme_maps(data), {10301: 5100, 10302: 5099, 10310: 5098})  # the whole PAT
        with open(os.path.join(STREAMS, "enigma2.ts"), "rb") as f:
            programme = ts.only_pids(f.read(), {0, 5098, 5301, 5302, 5303})
        self.assertLess(len(data), len(programme) / 10 * 3)  # a second's worth, not the whole file
        self.assertIn("8001 GET /" + PERVIY, self.box.log())

    def test_the_stream_ends_after_its_duration_and_bad_requests_get_400(self):
        start = time.monotonic()
        self.assertGreater(len(self.box.raw(stream_request(ERSTE + "?duration=1"), wait=5.0)), 100000)
        self.assertLess(time.monotonic() - start, 3.0)
        for request in (b"HEAD /" + ERSTE.encode() + b" HTTP/1.0\r\n\r\n", stream_request("1:0:19:XYZ"),
                        stream_request("")):
            with self.subTest(request=request):
                self.assertEqual(self.box.raw(request), sample("stream-400.http", "rb"))

    def test_a_service_the_receiver_cannot_tune_gets_200_and_nothing(self):
        self.assertEqual(self.box.raw(stream_request(ZDF)), sample("stream-200.http", "rb"))

    def test_recordings_over_the_web_port_with_ranges(self):
        with open(os.path.join(DISK, RECORDING.lstrip("/")), "rb") as f:
            content = f.read()
        path = "/file?file=" + urllib.parse.quote(RECORDING)
        status, headers, body = self.box.request(path)
        values = dict(headers)
        self.assertEqual((status, body), (200, content))
        self.assertEqual(values["Accept-Ranges"], "bytes")
        self.assertTrue(values["Content-Disposition"].startswith("attachment"))
        cases = {"bytes=1000-1999": (206, "bytes 1000-1999/%d" % len(content), content[1000:2000]),
                 "bytes=3000000-": (206, "bytes 3000000-%d/%d" % (len(content) - 1, len(content)),
                                    content[3000000:]),
                 "bytes=-188": (206, "bytes %d-%d/%d" % (len(content) - 188, len(content) - 1, len(content)),
                                content[-188:]),
                 "bytes=%d-" % len(content): (416, "bytes */%d" % len(content), b"")}
        for wanted, (code, answered, part) in cases.items():
            with self.subTest(range=wanted):
                status, headers, body = self.box.request(path, headers={"Range": wanted})
                self.assertEqual((status, dict(headers)["Content-Range"], body), (code, answered, part))
        self.assertEqual(self.box.request("/file?file=/media/../../etc/passwd")[0], 404)
        listing = json.loads(self.box.page("/file?dir=/media/hdd/movie/&pattern=*.ts"))
        self.assertEqual(listing["dirs"], ["/media/hdd/movie/Serien/", "/media/hdd/movie/movie_trash/"])
        self.assertIn(RECORDING, listing["files"])
        by_stream_port = b"GET /file?file=" + urllib.parse.quote(RECORDING).encode() + b" HTTP/1.0\r\n\r\n"
        self.assertEqual(self.box.raw(by_stream_port), sample("stream-200.http", "rb") + content)


class StreamAuthentication(unittest.TestCase):
    def test_basic_authentication_read_from_the_first_segment_only(self):
        with tempfile.TemporaryDirectory() as folder, Simulator(
                ADDRESS, scenario(folder, stream_auth=True), "--streams", STREAMS, "--disk", DISK) as box:
            self.assertEqual(box.raw(stream_request(ERSTE)), sample("stream-401.http", "rb"))
            wrong = b"Authorization: Basic " + base64.b64encode(b"root:wrong") + b"\r\n"
            self.assertEqual(box.raw(stream_request(ERSTE, wrong)), sample("stream-401.http", "rb"))
            self.assertGreater(len(box.raw(stream_request(ERSTE, CREDENTIALS), wait=0.5)), 10000)
            late = box.raw(stream_request(ERSTE, CREDENTIALS), pause_after_first_line=0.3)
            self.assertEqual(late, sample("stream-401.http", "rb"))


class Tuners(unittest.TestCase):
    def test_one_tuner_is_busy_with_live_tv_until_standby(self):
        with tempfile.TemporaryDirectory() as folder, Simulator(
                ADDRESS, scenario(folder, frontends=[["Tuner A", "BCM7325"]]), "--streams", STREAMS,
                "--disk", DISK) as box:
            box.page("/web/zap?sRef=" + ERT)
            self.assertEqual(box.raw(stream_request(PERVIY)), sample("stream-200.http", "rb"))
            box.page("/web/powerstate?newstate=5")  # live TV stops
            time.sleep(0.7)
            self.assertGreater(len(box.raw(stream_request(PERVIY), wait=0.5)), 10000)
            box.page("/web/zap?sRef=" + PERVIY)  # in standby too, live TV takes the tuner again
            self.assertGreater(len(box.raw(stream_request(ERSTE), wait=0.5)), 10000)  # on its transponder


if __name__ == "__main__":
    require_receiver()
    skip_unless(len(sys.argv) >= 3, "needs the folders of the streams and the Enigma2 disk")
    STREAMS, DISK = sys.argv.pop(1), sys.argv.pop(1)
    skip_unless(os.path.isfile(os.path.join(STREAMS, "enigma2.ts")),
                "needs the receiver's test streams, which ffmpeg makes (make_test_streams)")
    skip_unless(subprocess.run(["which", "ffprobe"], capture_output=True).returncode == 0,
                "needs ffprobe, which is not installed")
    unittest.main()
