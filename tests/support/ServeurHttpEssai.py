#!/usr/bin/env python3
"""Local HTTP server of the request tests, HTTPS when given a certificate and its key (PEM files), then
"tls1_3" to refuse the versions before TLS 1.3, or "certificatclient" to ask the client for a certificate
(optional) in each handshake.

Listens on a free loopback port and writes that port on its first line of output; then one line per error
report or token request received: its Content-Type header and its body, both in hexadecimal, separated by a
blank; the line "lent" when a request for /lent arrives, which is then held until the client leaves, and
the line "tard" if a minute passes first (a client that never leaves), before it is answered. /goutte
announces a large body and sends it a byte every fifth of a second, for a minute at most or until the client
leaves. /fichiers/ followed by an absolute path serves that file.
"""
import select
import ssl
import sys
from urllib.parse import unquote_to_bytes
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer


COMPLET = '{"access_token":"jeton-neuf","expires_in":3600,"refresh_token":"actualisation-neuve"}'
JETONS = {
    "complet": (200, "application/json; charset=utf-8", COMPLET),
    "sansactualisation": (200, "application/json", '{"access_token":"jeton-neuf","expires_in":3600}'),
    "textejson": (200, "text/json", COMPLET),
    "refus": (400, "application/json", '{"error":"invalid_grant"}'),
}


class Gestionnaire(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    # Headers and body leave in two writes: without this, each answer waits for the delayed ACK.
    disable_nagle_algorithm = True

    def log_message(self, *_):
        pass

    def repondre(self, statut, corps=b"", entetes=()):
        self.send_response(statut)
        for nom, valeur in entetes:
            self.send_header(nom, valeur)
        self.send_header("Content-Length", str(len(corps)))
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(corps)

    def do_GET(self):
        self.traiter(b"")

    do_HEAD = do_GET

    def do_POST(self):
        self.traiter(self.rfile.read(int(self.headers.get("Content-Length", 0))))

    do_PUT = do_POST

    def do_CONNECT(self):
        # Asked for a tunnel: answers as an old proxy (see /squid).
        self.traiter(b"")

    def traiter(self, corps):
        chemin = self.path
        if chemin.startswith("http://"):
            # Asked as a proxy: refuses every credential.
            self.repondre(407, b"refus", [("Proxy-Authenticate", 'Basic realm="essai"')])
        elif chemin.startswith("/taille/"):
            self.repondre(200, b"x" * int(chemin[8:]), [("Content-Type", "text/plain")])
        elif chemin == "/echo":
            self.repondre(200, self.command.encode() + b" " + corps)
        elif chemin == "/entetes":
            self.repondre(200, str(self.headers).encode())
        elif chemin == "/rapport-erreur.php" and self.command == "POST":
            type_contenu = self.headers.get("Content-Type", "").encode()
            print(type_contenu.hex(), corps.hex(), flush=True)
            self.repondre(200)
        elif chemin.startswith("/jeton/") and self.command == "POST":
            # An OAuth2 token endpoint; the rest of the path chooses the answer.
            print(self.headers.get("Content-Type", "").encode().hex(), corps.hex(), flush=True)
            statut, type_contenu, reponse = JETONS.get(chemin[7:], (404, "text/plain", "{}"))
            self.repondre(statut, reponse.encode(), [("Content-Type", type_contenu)])
        elif chemin == "/redirection":
            self.repondre(302, b"page deplacee", [("Location", "/taille/3")])
        elif chemin == "/cookie":
            self.repondre(200, b"", [("Set-Cookie", "essai=biscuit; Path=/")])
        elif chemin == "/long":
            self.repondre(200, b"", [("X-Long", "a" * 600), ("Set-Cookie", "c=1")])
        elif chemin == "/lent":
            print("lent", flush=True)
            # The client's end (or its interruption) makes the socket readable.
            if select.select([self.connection], [], [], 60)[0]:
                self.close_connection = True
                return
            print("tard", flush=True)
            self.repondre(200, b"tard")
        elif chemin == "/goutte":
            self.send_response(200)
            self.send_header("Content-Length", "1000000")
            self.end_headers()
            self.wfile.flush()
            for _ in range(300):
                # The client's end makes the socket readable.
                if select.select([self.connection], [], [], 0.2)[0]:
                    break
                self.wfile.write(b"x")
                self.wfile.flush()
            self.close_connection = True
        elif chemin.startswith("/contenu/"):
            # The body is the rest of the path, percent-decoded: proxy scripts.
            self.repondre(200, unquote_to_bytes(chemin[9:]), [("Content-Type", "application/x-ns-proxy-autoconfig")])
        elif chemin.startswith("/fichiers/"):
            # A file of the machine, by its absolute path after the prefix: a web folder of the tests.
            try:
                with open(unquote_to_bytes(chemin[9:]), "rb") as fichier:
                    self.repondre(200, fichier.read(), [("Content-Type", "application/octet-stream")])
            except OSError:
                self.repondre(404, b"introuvable")
        elif chemin == "/authentification":
            # A script behind authentication: served only to a client that sends credentials.
            if self.headers.get("Authorization"):
                self.repondre(200, b'function FindProxyForURL(u, h) { return "PROXY fuite:1"; }')
            else:
                self.repondre(401, b"", [("WWW-Authenticate", 'Basic realm="script"')])
        elif chemin == "/squid" or self.command == "CONNECT":
            # A proxy of the old kind: HTTP/1.0 and Windows authentication only.
            self.protocol_version = "HTTP/1.0"
            self.repondre(407, b"", [("Proxy-Authenticate", "NTLM"), ("Via", "1.0 proxy (squid/2.7.STABLE9)")])
        elif chemin == "/proxy10":
            # Another proxy of that kind, which does not name itself.
            self.protocol_version = "HTTP/1.0"
            self.repondre(407, b"", [("Proxy-Authenticate", "NTLM")])
        else:
            self.repondre(404, b"introuvable")


def main():
    serveur = ThreadingHTTPServer(("127.0.0.1", 0), Gestionnaire)
    serveur.daemon_threads = True
    if len(sys.argv) >= 3:
        contexte = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        contexte.load_cert_chain(sys.argv[1], sys.argv[2])
        if sys.argv[3:] == ["tls1_3"]:
            contexte.minimum_version = ssl.TLSVersion.TLSv1_3
        elif sys.argv[3:] == ["certificatclient"]:
            contexte.verify_mode = ssl.CERT_OPTIONAL
            contexte.load_verify_locations(sys.argv[1])
        serveur.socket = contexte.wrap_socket(serveur.socket, server_side=True)
    print(serveur.server_address[1], flush=True)
    serveur.serve_forever()


main()
