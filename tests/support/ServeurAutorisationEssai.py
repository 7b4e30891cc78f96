#!/usr/bin/env python3
"""Local OAuth2 authorisation server of the grant tests, over HTTPS (certificate and key PEM files given as the
first two arguments), with the browser gateway of the console:

  /passerelle/init      JSON {"urlredirect", "paramcallback", "control"}: the control is checked with the suffix
                        (third argument), the answer is the request code in plain text
  /passerelle?code=C    the browser's entry: redirected to the authorisation address of the request
  /passerelle/callback  the provider's redirection: its query is kept for the request whose state it carries
  /passerelle/pull      JSON {"code", "control"}: 428 while nothing came back, then 200 with the query kept
  /passerelle/cancel    the console gave up
  /autoriser            authorisation endpoint: checks the client and the redirection, approves at once
  /jeton                token endpoint: authorisation code (PKCE verifier, redirection and client checked, client
                        credentials in the form or as Basic), device code, refresh token
  /peripherique         device-authorisation endpoint

Further arguments change the behaviour: "etat-modifie" gives back another state than the one asked,
"jeton-sans-expiration" answers the code grant without "expires_in", "peripherique-lent" answers the device
polls "slow_down" once before the tokens, "peripherique-jamais" never approves the device, "duree-courte" gives
tokens that live 300 seconds and a new refresh token with each refresh.

Writes its port on its first line, then one JSON line per request received: path, method, headers and body.
"""
import base64
import hashlib
import json
import secrets
import ssl
import sys
import threading
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlencode, urlsplit

CLIENT = "client-id"
SECRET = "s&cret é"
SUFFIXE = sys.argv[3]
OPTIONS = set(sys.argv[4:])
VERROU = threading.Lock()
DEMANDES = {}  # request code -> {"url", "param", "control", "retour"}
CODES = {}  # authorisation code -> (redirect_uri, challenge)
PERIPHERIQUE = {"polls": 0}


def controle(premier, second):
    return hashlib.sha256((premier + "|" + second + SUFFIXE).encode()).hexdigest().upper()


class Gestionnaire(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    disable_nagle_algorithm = True

    def log_message(self, *_):
        pass

    def repondre(self, statut, corps=b"", type_contenu="text/plain", entetes=()):
        if isinstance(corps, str):
            corps = corps.encode()
        self.send_response(statut)
        self.send_header("Content-Type", type_contenu)
        for nom, valeur in entetes:
            self.send_header(nom, valeur)
        self.send_header("Content-Length", str(len(corps)))
        self.end_headers()
        self.wfile.write(corps)

    def json(self, statut, objet):
        self.repondre(statut, json.dumps(objet), "application/json; charset=utf-8")

    def rediriger(self, adresse):
        self.repondre(302, b"", entetes=[("Location", adresse)])

    def do_GET(self):
        self.traiter(b"")

    def do_POST(self):
        self.traiter(self.rfile.read(int(self.headers.get("Content-Length", 0))))

    def traiter(self, corps):
        url = urlsplit(self.path)
        requete = {k: v[0] for k, v in parse_qs(url.query).items()}
        print(json.dumps({"chemin": url.path, "requete": requete, "methode": self.command,
                          "entetes": dict(self.headers.items()), "corps": corps.decode("utf-8", "replace")}),
              flush=True)
        getattr(self, "route_" + url.path.strip("/").replace("/", "_"), self.inconnu)(requete, corps)

    def inconnu(self, _requete, _corps):
        self.repondre(404, "inconnu")

    def route_passerelle_init(self, _requete, corps):
        demande = json.loads(corps)
        if list(demande) != ["urlredirect", "paramcallback", "control"] or \
                demande["control"] != controle(demande["urlredirect"], demande["paramcallback"]):
            return self.repondre(403, "controle incorrect")
        code = secrets.token_hex(8)
        with VERROU:
            DEMANDES[code] = {"url": demande["urlredirect"], "param": demande["paramcallback"],
                              "control": demande["control"], "retour": None}
        self.repondre(200, code)

    def route_passerelle(self, requete, _corps):
        with VERROU:
            demande = DEMANDES.get(requete.get("code"))
        if demande is None:
            return self.repondre(404, "demande inconnue")
        self.rediriger(demande["url"])

    def route_passerelle_callback(self, requete, _corps):
        etat = "state=" + requete.get("state", "")
        with VERROU:
            for demande in DEMANDES.values():
                if demande["param"] == etat:
                    retour = dict(requete)
                    if "etat-modifie" in OPTIONS:
                        retour["state"] = "autre"
                    demande["retour"] = urlencode(retour)
                    return self.repondre(200, "Vous pouvez fermer cette page.")
        self.repondre(404, "etat inconnu")

    def demande_passerelle(self, corps):
        objet = json.loads(corps)
        with VERROU:
            demande = DEMANDES.get(objet.get("code"))
        if demande is None or objet.get("control") != demande["control"] or list(objet) != ["code", "control"]:
            return None
        return demande

    def route_passerelle_pull(self, _requete, corps):
        demande = self.demande_passerelle(corps)
        if demande is None:
            return self.repondre(403, "demande inconnue")
        if demande["retour"] is None:
            return self.repondre(428, "en attente")
        self.repondre(200, demande["retour"])

    def route_passerelle_cancel(self, _requete, corps):
        self.repondre(200 if self.demande_passerelle(corps) is not None else 403, "")

    def route_autoriser(self, requete, _corps):
        if requete.get("client_id") != CLIENT or requete.get("response_type") != "code":
            return self.repondre(400, "client inconnu")
        code = secrets.token_hex(8)
        with VERROU:
            CODES[code] = (requete.get("redirect_uri"), requete.get("code_challenge"))
        self.rediriger(requete["redirect_uri"] + "?" + urlencode({"code": code, "state": requete.get("state", "")}))

    def client_authentifie(self, formulaire):
        basique = self.headers.get("Authorization", "")
        if basique.startswith("Basic "):
            identifiant, _, secret = base64.b64decode(basique[6:]).decode("latin-1").partition(":")
            # The console sends the pair in the ANSI code page.
            return identifiant == CLIENT and secret == SECRET and "client_secret" not in formulaire
        return formulaire.get("client_id") == CLIENT and formulaire.get("client_secret", SECRET) == SECRET

    def jetons(self, actualisation=True):
        duree = 300 if "duree-courte" in OPTIONS else 3600
        reponse = {"access_token": "acces-" + secrets.token_hex(4), "expires_in": duree, "token_type": "Bearer"}
        if actualisation:
            reponse["refresh_token"] = "actualisation-" + secrets.token_hex(4)
        self.json(200, reponse)

    def route_jeton(self, _requete, corps):
        formulaire = {k: v[0] for k, v in parse_qs(corps.decode()).items()}
        if self.headers.get("Content-Type") != "application/x-www-form-urlencoded":
            return self.json(400, {"error": "invalid_request"})
        if not self.client_authentifie(formulaire):
            return self.json(401, {"error": "invalid_client"})
        genre = formulaire.get("grant_type")
        if genre == "authorization_code":
            with VERROU:
                redirection, defi = CODES.pop(formulaire.get("code"), (None, None))
            verificateur = formulaire.get("code_verifier")
            attendu = None if verificateur is None else base64.urlsafe_b64encode(
                hashlib.sha256(verificateur.encode()).digest()).rstrip(b"=").decode()
            if redirection is None or redirection != formulaire.get("redirect_uri") or defi != attendu:
                return self.json(400, {"error": "invalid_grant"})
            if "jeton-sans-expiration" in OPTIONS:
                return self.json(200, {"access_token": "acces-sans-expiration", "refresh_token": "r"})
            return self.jetons()
        if genre == "urn:ietf:params:oauth:grant-type:device_code":
            if formulaire.get("device_code") != "appareil-1":
                return self.json(400, {"error": "invalid_grant"})
            with VERROU:
                PERIPHERIQUE["polls"] += 1
                polls = PERIPHERIQUE["polls"]
            if "peripherique-jamais" in OPTIONS or polls == 1:
                return self.json(400, {"error": "authorization_pending"})
            if "peripherique-lent" in OPTIONS and polls == 2:
                return self.json(400, {"error": "slow_down"})
            return self.jetons()
        if genre == "refresh_token":
            return self.jetons(actualisation="duree-courte" in OPTIONS) if formulaire.get("refresh_token") else \
                self.json(400, {"error": "invalid_grant"})
        self.json(400, {"error": "unsupported_grant_type"})

    def route_peripherique(self, _requete, corps):
        formulaire = {k: v[0] for k, v in parse_qs(corps.decode()).items()}
        if formulaire.get("client_id") != CLIENT or "client_secret" in formulaire:
            return self.json(400, {"error": "invalid_client"})
        port = self.server.server_address[1]
        self.json(200, {"device_code": "appareil-1", "user_code": "ABCD-EFGH",
                        "verification_uri": "https://localhost:%d/verifier" % port,
                        "verification_uri_complete": "https://localhost:%d/verifier?user_code=ABCD-EFGH" % port,
                        "expires_in": "900", "interval": 1})

    def route_verifier(self, _requete, _corps):
        self.repondre(200, "Appareil autorisé.")


def main():
    serveur = ThreadingHTTPServer(("127.0.0.1", 0), Gestionnaire)
    contexte = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    contexte.load_cert_chain(sys.argv[1], sys.argv[2])
    serveur.socket = contexte.wrap_socket(serveur.socket, server_side=True)
    print(serveur.server_address[1], flush=True)
    serveur.serve_forever()


if __name__ == "__main__":
    main()
