#!/usr/bin/env python3
"""Local stand-in of the maker's support-contact web service and customer site, over HTTPS with the given
certificate and key (PEM files); the third argument is the access key that every request to the contact
service must carry, the fourth the byte string (hexadecimal) that the site mixes into X-Token.

Listens on a free loopback port and writes that port on its first line of output, then one JSON line per
request received: method, path, header names in order, access key checked, file name, range, cookie, body
size, what the checks found wrong, the SHA-256 of a file once whole, and the body of a "Mail" request.

The path is /assistance/v1/<case>/Upload or /assistance/v1/<case>/Mail; the case chooses the answers:
"sanscookie" (206 without Set-Cookie after a file's first chunk), "refus" (every chunk refused), "infecte", "sansid" (taken without an
identifier), "sansuploadstatus" (taken, without "UploadStatus"), "statutko" (an upload "Statut" other than 0),
"nonjson" (answers that are not JSON), "statut1" to "statut5" (the "Mail" request refused), "http<code>-<body>"
("Mail" answered with that HTTP status and the body "statut<n>" or "nonjson" would have), "coupure" (the reply
to the second chunk of a file cut, the first time only); any other case takes everything.

The product's assistance information answers under /tavu/<case>: "infos" (a list of items, some of them without
title or address), "nonxml", "statut<code>" (that HTTP status); it reports the body and its content type.

The site answers under /site/<case>, and as the forum under /token/ (as "login"): "login" and "loginhttp" (an address to open, https or not), "sansurl",
"erreur<code>", "autre" (another root), "nonxml", "statut<code>" (that HTTP status); it reports the body
and whether X-Token was right.
"""
import hashlib
import json
import re
import ssl
import sys
import threading
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

CLE = sys.argv[3]
SECRET = bytes.fromhex(sys.argv[4])
ORDRE_UPLOAD = ["content-type", "api-key", "x-upload-content-name", "content-range", "cookie"]
ORDRE_MAIL = ["content-type", "api-key", "cookie"]
verrou = threading.Lock()
fichiers = {}
coupes = set()
compteur = [0]


class Gestionnaire(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    disable_nagle_algorithm = True

    def log_message(self, *_):
        pass

    def repondre(self, statut, corps=b"", entetes=()):
        self.send_response(statut)
        for nom, valeur in entetes:
            self.send_header(nom, valeur)
        self.send_header("Content-Length", str(len(corps)))
        self.end_headers()
        self.wfile.write(corps)

    def repondre_json(self, objet):
        self.repondre(200, json.dumps(objet).encode(), [("Content-Type", "application/json")])

    def do_PUT(self):
        self.traiter()

    do_POST = do_PUT

    def traiter(self):
        if self.path.startswith("/site/"):
            return self.site(self.path[6:])
        if self.path == "/token/":
            return self.site("login")
        if self.path.startswith("/tavu/"):
            return self.infos(self.path[6:])
        morceaux = self.path.split("/")
        cas, requete = morceaux[-2], morceaux[-1]
        noms = [n.lower() for n in self.headers.keys()]
        rapport = {"m": self.command, "p": self.path, "entetes": noms, "erreurs": [],
                   "cle": self.headers.get("Api-Key") == CLE, "nom": self.headers.get("X-Upload-Content-Name"),
                   "plage": self.headers.get("Content-Range"), "cookie": self.headers.get("Cookie")}
        ordre = ORDRE_UPLOAD if requete == "Upload" else ORDRE_MAIL
        vus = [n for n in noms if n in ordre]
        if vus != sorted(vus, key=ordre.index):
            rapport["erreurs"].append("ordre des entetes")
        if not rapport["cle"]:
            rapport["erreurs"].append("cle")
        taille = int(self.headers.get("Content-Length", 0))
        if cas == "coupure" and requete == "Upload" and rapport["plage"] and not rapport["plage"].startswith("bytes 0-"):
            with verrou:
                premiere = rapport["nom"] not in coupes
                coupes.add(rapport["nom"])
            if premiere:
                # A reply begun then cut: the client may not send the chunk again on its own.
                self.rfile.read(taille // 2)
                print(json.dumps(dict(rapport, coupe=True)), flush=True)
                self.wfile.write(b"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n{\"Statut\"")
                self.wfile.flush()
                self.close_connection = True
                return
        corps = self.rfile.read(taille)
        rapport["taille"] = len(corps)
        if requete == "Upload":
            self.upload(cas, corps, rapport)
        else:
            rapport["corps"] = corps.decode("utf-8")
            print(json.dumps(rapport), flush=True)
            self.mail(cas)

    def upload(self, cas, corps, rapport):
        nom = rapport["nom"]
        complet = True
        with verrou:
            if rapport["plage"]:
                m = re.fullmatch(r"bytes (\d+)-(\d+)/(\d+)", rapport["plage"])
                debut, fin, total = (int(x) for x in m.groups())
                # The size received so far and the running digest: a large file is never kept whole.
                recu = fichiers.get(nom) if debut else None
                recu = recu or [0, hashlib.sha256()]
                if debut != recu[0] or fin - debut + 1 != len(corps) or fin >= total:
                    rapport["erreurs"].append("plage")
                recu[0] += len(corps)
                recu[1].update(corps)
                fichiers[nom] = recu
                complet = fin + 1 == total
                empreinte = recu[1]
            else:
                empreinte = hashlib.sha256(corps)
            if complet:
                fichiers.pop(nom, None)
                rapport["sha"] = empreinte.hexdigest()
            compteur[0] += 1
            numero = compteur[0]
        print(json.dumps(rapport), flush=True)
        if cas == "refus":
            return self.repondre_json({"Statut": 0, "UploadStatus": 2})
        if not complet:
            if cas == "sanscookie" and not rapport["plage"].startswith("bytes 0-"):
                return self.repondre(206)
            return self.repondre(206, b"", [("Set-Cookie", "jeton=%d" % numero)])
        if cas == "infecte":
            return self.repondre_json({"Statut": 0, "UploadStatus": 1, "NomInfection": "Eicar-Test"})
        if cas == "sansid":
            return self.repondre_json({"Statut": 0, "UploadStatus": 0, "NomFichier": nom, "IdentifiantFichier": ""})
        if cas == "sansuploadstatus":
            return self.repondre_json({"Statut": 0, "NomFichier": "srv-" + nom, "IdentifiantFichier": "id-" + nom})
        if cas == "statutko":
            return self.repondre_json({"Statut": 4})
        if cas == "nonjson":
            return self.repondre(500, b"<html>panne</html>", [("Content-Type", "text/html")])
        self.repondre_json({"Statut": 0, "UploadStatus": 0, "NomFichier": "srv-" + nom, "IdentifiantFichier": "id-" + nom})

    def mail(self, cas):
        code = 200
        m = re.fullmatch(r"http(\d+)-(.*)", cas)
        if m:
            code, cas = int(m.group(1)), m.group(2)
        if cas.startswith("statut") and cas[6:].isdigit():
            corps = {"Statut": int(cas[6:]), "Exception": "Demande refusée : quota atteint",
                     "Adresse": "support@exemple.fr"}
            return self.repondre(code, json.dumps(corps).encode(), [("Content-Type", "application/json")])
        if cas == "nonjson":
            return self.repondre(code, b"<html>merci</html>", [("Content-Type", "text/html")])
        self.repondre_json({"Statut": 0})


    def site(self, cas):
        corps = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        jeton = hashlib.sha256(corps + SECRET).hexdigest()
        print(json.dumps({"p": self.path, "jeton": self.headers.get("X-Token") == jeton,
                          "type": self.headers.get("Content-Type"), "corps": corps.decode("utf-8")}), flush=True)
        xml = [("Content-Type", "text/xml")]
        if cas == "login":
            return self.repondre(200, b"<login><url>https://site.exemple/compte?id=1&amp;p=2</url></login>", xml)
        if cas == "loginhttp":
            return self.repondre(200, b"<login><url>http://site.exemple/compte</url></login>", xml)
        if cas == "sansurl":
            return self.repondre(200, b"<login/>", xml)
        if cas.startswith("erreur"):
            reponse = "<erreur><code>%s</code><message>Compte inconnu</message></erreur>" % cas[6:]
            return self.repondre(200, reponse.encode(), xml)
        if cas == "autre":
            return self.repondre(200, b"<autre/>", xml)
        if cas == "nonxml":
            return self.repondre(200, b"pas du xml", xml)
        self.repondre(int(cas[6:]), b"indisponible", [("Content-Type", "text/plain")])

    def infos(self, cas):
        corps = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        print(json.dumps({"p": self.path, "type": self.headers.get("Content-Type"),
                          "corps": corps.decode("utf-8")}), flush=True)
        xml = [("Content-Type", "text/xml")]
        if cas == "infos":
            return self.repondre(200, INFOS, xml)
        if cas == "nonxml":
            return self.repondre(200, b"pas du xml", xml)
        self.repondre(int(cas[6:]), b"indisponible", [("Content-Type", "text/plain")])


INFOS = """<reponse><infosImportantes>
<infoImportante><pelmfont>C_icon_question</pelmfont><titre>Nouveau relais</titre>
<url>https://infos.exemple/relais</url><couleurTxt>#FF0000</couleurTxt><couleurPelmFont>x00FF00</couleurPelmFont></infoImportante>
<infoImportante><pelmfont>C_icon_inconnu</pelmfont><titre>Maintenance</titre><url>https://infos.exemple/maintenance</url>
<couleurTxt>pas une couleur</couleurTxt></infoImportante>
<infoImportante><titre>Sans adresse</titre></infoImportante>
<infoImportante><titre>Adresse en clair</titre><url>http://infos.exemple/clair</url></infoImportante>
<infoImportante><url>https://infos.exemple/sans-titre</url></infoImportante>
</infosImportantes></reponse>""".encode()


serveur = ThreadingHTTPServer(("127.0.0.1", 0), Gestionnaire)
contexte = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
contexte.load_cert_chain(sys.argv[1], sys.argv[2])
serveur.socket = contexte.wrap_socket(serveur.socket, server_side=True)
print(serveur.server_address[1], flush=True)
serveur.serve_forever()
