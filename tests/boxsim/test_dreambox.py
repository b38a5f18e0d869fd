#!/usr/bin/python3
"""The simulated Enigma2 receiver with the Dreambox web interface: session ids, calls that change
the receiver only by POST, its power states and its variant of the pages."""

import base64
import os
import re
import tempfile
import unittest
import urllib.parse

from boxsimtest import ERSTE, PERVIY, SCENARIOS, Simulator, require_receiver, scenario

ADDRESS = "127.0.2.2"
FORM = {"Content-Type": "application/x-www-form-urlencoded", "User-Agent": "orvane-test"}


class Dreambox(unittest.TestCase):
    def setUp(self):
        self.box = Simulator(ADDRESS, os.path.join(SCENARIOS, "enigma2-dreambox"))

    def tearDown(self):
        self.box.stop()

    def session(self, agent="orvane-test"):
        page = self.box.page("/web/session", headers={"User-Agent": agent})
        found = re.fullmatch(r'<\?xml version="1.0" encoding="UTF-8"\?>\n<e2sessionid>([0-9a-f-]{36})</e2sessionid>',
                             page)
        self.assertIsNotNone(found, page)
        return found.group(1)

    def post(self, path, **arguments):
        return self.box.request(path, method="POST", body=urllib.parse.urlencode(arguments), headers=FORM)

    def test_pages_need_the_session_id_of_the_same_client_program(self):
        status, _, body = self.box.request("/web/deviceinfo")
        self.assertEqual(status, 412)
        self.assertIn(b"<h1>Precondition failed!</h1>", body)
        self.assertIn(b"sessionid is missing, invalid or expired!", body)
        sid = self.session()
        self.assertEqual(sid, self.session())  # the same client keeps its id
        info = self.box.page("/web/deviceinfo?sessionid=" + sid, headers={"User-Agent": "orvane-test"})
        self.assertIn("<e2webifversion>1.9.1</e2webifversion>", info)
        for absent in ("e2oeversion", "e2distroversion", "e2driverdate"):
            self.assertNotIn(absent, info)
        self.assertEqual(info.count("<e2frontend>"), 1)
        other_program = self.box.request("/web/deviceinfo?sessionid=" + sid, headers={"User-Agent": "other"})
        self.assertEqual(other_program[0], 412)
        self.assertEqual(self.box.request("/web/bouquets?stype=tv&sessionid=" + sid, headers=FORM)[0], 404)

    def test_calls_that_change_the_receiver_only_by_post(self):
        sid = self.session()
        status, headers, body = self.box.request("/web/zap?sRef=%s&sessionid=%s" % (PERVIY, sid), headers=FORM)
        self.assertEqual(status, 405)
        self.assertIn(("Allow", "POST"), headers)
        self.assertIn(b"GET is not allowed here, please use POST", body)
        self.assertEqual(self.box.request("/web/powerstate?sessionid=" + sid, headers=FORM)[0], 405)
        self.assertEqual(self.post("/web/zap", sRef=PERVIY)[0], 412)
        status, _, body = self.post("/web/zap", sRef=PERVIY, sessionid=sid)
        self.assertEqual(status, 200)
        self.assertIn(b"<e2state>True</e2state>", body)
        self.assertIn("<e2sid>10310</e2sid>", self.box.page("/web/getcurrent?sessionid=" + sid, headers=FORM))
        self.assertIn("POST /web/zap sRef=%s&sessionid=%s" % (urllib.parse.quote(PERVIY), sid), self.box.log())

    def test_standby_at_once_and_no_zap_in_standby(self):
        sid = self.session()
        self.assertIn(b"\ntrue\t</e2instandby>", self.post("/web/powerstate", newstate=5, sessionid=sid)[2])
        refused = self.post("/web/zap", sRef=ERSTE, sessionid=sid)[2]
        self.assertIn(b"<e2state>False</e2state>", refused)
        self.assertIn(b"Cannot zap while device is in Standby", refused)
        self.assertIn(b"\nfalse\t</e2instandby>", self.post("/web/powerstate", newstate=4, sessionid=sid)[2])
        self.assertIn(b"<e2state>True</e2state>", self.post("/web/zap", sRef=ERSTE, sessionid=sid)[2])


class Authentication(unittest.TestCase):
    def test_its_own_realm(self):
        with tempfile.TemporaryDirectory() as folder, Simulator(
                ADDRESS, scenario(folder, base="enigma2-dreambox", auth=True)) as box:
            status, headers, _ = box.request("/web/session")
            self.assertEqual(status, 401)
            self.assertIn(("WWW-Authenticate", 'Basic realm="Enigma2 WebInterface"'), headers)
            self.assertNotIn("Set-Cookie", dict(headers))
            right = {"Authorization": "Basic " + base64.b64encode(b"root:dreambox").decode()}
            self.assertEqual(box.request("/web/session", headers=right)[0], 200)


if __name__ == "__main__":
    require_receiver()
    unittest.main()
