#!/usr/bin/python3
"""The simulated Enigma2 receiver with OpenWebif: its pages against the reference's samples,
Twisted's way of reading arguments, standby, authentication; and the Enigma1 receiver's answer
to the Enigma2 detection request."""

import base64
import http.client
import os
import re
import tempfile
import time
import unittest
import urllib.parse

from boxsimtest import (ARTE, ENIGMA1_SAMPLES, ERSTE, PERVIY, SAMPLE_CLOCK, SCENARIOS, TEST_SCENARIOS, ZDF,
                        Simulator, bouquet, require_receiver, sample, scenario, without_prolog)

ADDRESS = "127.0.2.1"
FAVOURITES = bouquet("userbouquet.favourites.tv")
ALTERNATIVES = '1:134:1:0:0:0:0:0:0:0:FROM BOUQUET "alternatives.__arte___.tv" ORDER BY bouquet'
SAMPLE_MOVIE = "20240614 2015 - Das Erste HD - Tagesschau.ts"


def q(value):
    return urllib.parse.quote(value, safe="")


class Samples(unittest.TestCase):
    """With the reference's own values, the pages are the reference's samples byte for byte."""

    @classmethod
    def setUpClass(cls):
        cls.disk = tempfile.TemporaryDirectory()
        movies = os.path.join(cls.disk.name, "media", "hdd", "movie")
        for folder in ("Serien", "movie_trash"):
            os.makedirs(os.path.join(movies, folder))
        with open(os.path.join(movies, SAMPLE_MOVIE), "wb") as f:
            f.truncate(1524613120)  # sparse: the sample's size on no disk space
        cls.box = Simulator(ADDRESS, os.path.join(TEST_SCENARIOS, "samples"), "--clock", str(SAMPLE_CLOCK),
                            "--disk", cls.disk.name)

    @classmethod
    def tearDownClass(cls):
        cls.box.stop()
        cls.disk.cleanup()

    def test_pages_are_the_samples(self):
        pages = {
            "/web/bouquets?stype=tv": "bouquets-tv.xml", "/web/getservices": "bouquets-tv.xml",
            "/web/getservices?sRef=" + q(bouquet("bouquets.tv")): "bouquets-tv.xml",
            "/web/bouquets?stype=radio": "bouquets-radio.xml",
            "/web/getservices?sRef=" + q(bouquet("bouquets.radio")): "bouquets-radio.xml",
            "/web/getservices?sRef=" + q(FAVOURITES): "getservices-bouquet.xml",
            "/web/zap?sRef=" + ERSTE: "zap.xml", "/web/getcurrent": "getcurrent.xml",
            "/web/getaudiotracks": "getaudiotracks.xml", "/web/epgservicenow?sRef=" + ERSTE: "epgservicenow.xml",
            "/web/movielist": "movielist.xml", "/web/movielist?dirname=/media/hdd/movie/": "movielist.xml",
            "/web/deviceinfo": "deviceinfo-openwebif.xml", "/web/powerstate": "powerstate.xml",
            "/web/message?text=Hallo%20Welt&type=1": "message.xml"}
        connection = self.box.connection()  # one persistent connection for them all
        for path, name in pages.items():
            with self.subTest(path=path):
                self.assertEqual(self.box.page(path, connection=connection), sample(name))
        connection.close()
        self.assertEqual(without_prolog(self.box.page("/web/remotecontrol?command=105")), sample("remotecontrol.xml"))

    def test_guide_of_a_service_is_the_now_event_and_what_follows(self):
        now = sample("epgservicenow.xml").replace(
            "<e2eventcurrenttime>%d</e2eventcurrenttime>" % SAMPLE_CLOCK, "<e2eventcurrenttime>0</e2eventcurrenttime>")
        full = self.box.page("/web/epgservice?sRef=" + ERSTE)
        self.assertTrue(full.startswith(now[:now.index("\t</e2event>")]), full)
        self.assertEqual(full.count("<e2event>"), 2)  # Tagesschau and Wetter, not the one that ended
        only_first = self.box.page("/web/epgservice?sRef=%s&time=%d&endTime=5" % (ERSTE, SAMPLE_CLOCK))
        self.assertEqual(only_first.count("<e2event>"), 1)

    def test_headers_in_twisteds_order(self):
        status, headers, body = self.box.request("/web/deviceinfo")
        self.assertEqual(status, 200)
        names = [name for name, _ in headers]
        self.assertEqual(names, ["Server", "Date", "Content-Type", "Content-Length", "Set-Cookie"])
        values = dict(headers)
        self.assertEqual(values["Server"], "TwistedWeb/22.4.0")
        self.assertEqual(values["Date"], "Fri, 14 Jun 2024 20:08:08 GMT")
        self.assertEqual(values["Content-Type"], "text/xml")  # no charset: the prolog says UTF-8
        self.assertEqual(int(values["Content-Length"]), len(body))
        self.assertRegex(values["Set-Cookie"], r"^TWISTED_SESSION=[0-9a-f]{32}; Path=/$")
        status, headers, body = self.box.request("/web/nothing")
        self.assertEqual((status, body.decode()), (404, sample("http-404-openwebif.html")))

    def test_arguments_are_read_as_twisted_reads_them(self):
        # ";" ends an argument like "&"; "+" is a blank; escapes are UTF-8.
        self.assertIn("Active service is now '%s'" % PERVIY, self.box.page("/web/zap?sRef=%s;title=x" % PERVIY))
        with_pluses = FAVOURITES.replace(" ", "+").replace('"', "%22")
        self.assertEqual(self.box.page("/web/getservices?sRef=" + with_pluses), sample("getservices-bouquet.xml"))
        plus_escaped = FAVOURITES.replace(" ", "%2B").replace('"', "%22")
        self.assertNotIn("<e2service>", self.box.page("/web/getservices?sRef=" + plus_escaped))
        news = bouquet("userbouquet.dbe01.tv")
        self.assertIn("<e2servicename>Первый канал</e2servicename>",
                      self.box.page("/web/getservices", method="POST", body="sRef=" + q(news),
                                    headers={"Content-Type": "application/x-www-form-urlencoded"}))
        self.assertIn("<e2state>False</e2state>\n\t<e2statetext>Missing mandatory parameter 'sRef'</e2statetext>",
                      self.box.page("/web/zap"))
        self.assertIn("The parameter 'sRef' can't be empty", self.box.page("/web/zap?sRef="))
        self.assertIn("Missing mandatory parameter 'type'", self.box.page("/web/message?text=x"))
        self.box.page("/web/zap?sRef=" + ERSTE)


class Receiver(unittest.TestCase):
    """The example receiver: its lists, the running service, standby and the request log."""

    def setUp(self):
        self.box = Simulator(ADDRESS, os.path.join(SCENARIOS, "enigma2"))

    def tearDown(self):
        self.box.stop()

    def services(self, ref, extra=""):
        page = self.box.page("/web/getservices?sRef=" + q(ref) + extra)
        return re.findall(r"<e2servicereference>(.*)</e2servicereference>\n\t\t<e2servicename>(.*)</e2servicename>",
                          page)

    def test_lists_hold_markers_folders_groups_streams_and_hidden_entries(self):
        favourites = self.services(FAVOURITES)
        self.assertEqual([ref.split(":")[1] for ref, _ in favourites], ["64", "0", "0", "7", "134", "0"])
        self.assertEqual(favourites[-1][0], "4097:0:1:0:0:0:0:0:0:0:http%3a//" + ADDRESS +
                         "%3a8001/1%3a0%3a19%3a283D%3a3FB%3a1%3aC00000%3a0%3a0%3a0%3a:IPTV Test")
        self.assertEqual(self.services(favourites[3][0]),
                         [("1:0:19:6D66:437:1:C00000:0:0:0:", "WDR HD Köln"),
                          ("1:0:19:6D67:437:1:C00000:0:0:0:", "NDR FS HH HD")])
        self.assertEqual(favourites[4][0], ALTERNATIVES)
        self.assertEqual(self.services(ALTERNATIVES)[0], (ARTE, "arte HD"))
        news = bouquet("userbouquet.dbe01.tv")
        names = [name for _, name in self.services(news)]
        self.assertEqual(names, ["Новости", "Первый канал", "arte HD", "ΕΡΤ1 HD", "NHK ワールド・プレミアム",
                                 "\u0086Sport\u0087 &amp; \"Mehr\" &lt;live&gt;"])
        self.assertIn("Versteckt", [name for _, name in self.services(news, "&hidden=1")])

    def test_the_running_service_follows_the_zap_with_its_name_escaped_twice(self):
        self.box.page("/web/zap?sRef=" + PERVIY)
        current = self.box.page("/web/getcurrent")
        self.assertIn("<e2servicename>Первый канал</e2servicename>", current)
        self.assertIn("<e2pmtpid>5098</e2pmtpid>", current)
        self.assertIn("<e2eventtitle>Новости</e2eventtitle>", current)  # the running event, whatever the time
        self.assertIn("<e2eventtitle>Время покажет</e2eventtitle>", current)
        self.assertIn("<e2audiotrackdescription>MPEG (English)</e2audiotrackdescription>",
                      self.box.page("/web/getaudiotracks"))
        self.box.page("/web/zap?sRef=1:0:1:3E9:2D:1:C00000:0:0:0:")
        self.assertIn("<e2servicename>Sport &amp;amp; &amp;quot;Mehr&amp;quot; &amp;lt;live&amp;gt;</e2servicename>",
                      self.box.page("/web/getcurrent"))
        self.box.page("/web/zap?sRef=" + q(ALTERNATIVES))
        self.assertIn("<e2sid>10302</e2sid>", self.box.page("/web/getcurrent"))  # the group's first member
        self.assertIn("<e2eventid>None</e2eventid>", self.box.page("/web/epgservicenow?sRef=" + ZDF))  # no guide

    def test_standby_is_reported_late_and_a_zap_does_not_wake(self):
        self.assertIn("false", self.box.page("/web/powerstate?newstate=5"))  # the state before
        time.sleep(0.7)
        self.assertIn("\ntrue\t</e2instandby>", self.box.page("/web/powerstate"))
        self.assertIn("<e2pcrpid>524297</e2pcrpid>", self.box.page("/web/getcurrent"))  # the stale numbers
        self.assertIn("<e2state>True</e2state>", self.box.page("/web/zap?sRef=" + PERVIY))
        self.assertIn("true", self.box.page("/web/powerstate"))
        self.assertIn("true", self.box.page("/web/powerstate?newstate=4"))
        time.sleep(0.7)
        self.assertIn("false", self.box.page("/web/powerstate"))
        self.assertIn("<e2sid>10310</e2sid>", self.box.page("/web/getcurrent"))

    def test_a_restart_takes_the_receiver_away_for_a_moment(self):
        self.assertIn("false", self.box.page("/web/powerstate?newstate=3"))
        with self.assertRaises((ConnectionError, http.client.HTTPException)):
            self.box.request("/web/powerstate")
        time.sleep(1.2)
        self.assertIn("false", self.box.page("/web/powerstate"))

    def test_log_holds_each_request_and_a_posts_body(self):
        self.box.page("/web/zap?sRef=" + PERVIY)
        self.box.page("/web/zap", method="POST", body="sRef=" + q(ERSTE) + "&title=Das+Erste",
                      headers={"Content-Type": "application/x-www-form-urlencoded"})
        self.assertEqual(self.box.log(), ["GET /web/zap?sRef=" + PERVIY,
                                          "POST /web/zap sRef=" + q(ERSTE) + "&title=Das+Erste"])


class Authentication(unittest.TestCase):
    def test_basic_authentication_then_the_session_cookie(self):
        with tempfile.TemporaryDirectory() as folder, Simulator(ADDRESS, scenario(folder, auth=True)) as box:
            status, headers, body = box.request("/web/deviceinfo")
            self.assertEqual(status, 401)
            self.assertEqual([h for h in headers if h[0] not in ("Date", "Set-Cookie", "Content-Length")],
                             [("Server", "TwistedWeb/22.4.0"), ("WWW-Authenticate", 'Basic realm="OpenWebif"'),
                              ("Content-Type", "text/html; charset=utf-8")])
            self.assertEqual(body.decode(), sample("http-401-openwebif.html"))
            wrong = "Basic " + base64.b64encode(b"root:wrong").decode()
            self.assertEqual(box.request("/web/deviceinfo", headers={"Authorization": wrong})[0], 401)
            right = "Basic " + base64.b64encode(b"root:dreambox").decode()
            status, headers, _ = box.request("/web/deviceinfo", headers={"Authorization": right})
            self.assertEqual(status, 200)
            cookie = dict(headers)["Set-Cookie"].split(";")[0]
            self.assertEqual(box.request("/web/powerstate", headers={"Cookie": cookie})[0], 200)
            self.assertEqual(box.request("/web/nothing")[0], 401)  # before it knows the page


class Enigma1(unittest.TestCase):
    def test_an_enigma1_receiver_answers_the_detection_request_with_its_404(self):
        with Simulator(ADDRESS, os.path.join(SCENARIOS, "demo"), log=False) as box:
            with open(os.path.join(ENIGMA1_SAMPLES, "http-404.sample.http"), "rb") as f:
                expected = f.read()
            self.assertEqual(box.raw(b"GET /web/deviceinfo HTTP/1.1\r\nHost: x\r\n\r\n", port=80), expected)


class AboutInStandby(unittest.TestCase):
    def test_about_and_power_state_are_the_captured_replies(self):
        with Simulator(ADDRESS, os.path.join(TEST_SCENARIOS, "about-standby")) as box:
            self.assertEqual(without_prolog(box.page("/web/about")), sample("about-standby-captured.xml"))
            compact = re.sub(r">\s+", ">", re.sub(r"\s+<", "<", without_prolog(box.page("/web/powerstate"))))
            self.assertEqual(compact + "\n", sample("powerstate-standby-captured.xml"))


if __name__ == "__main__":
    require_receiver()
    unittest.main()
