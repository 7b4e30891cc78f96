#!/usr/bin/python3
"""Local SMTP server of the mail tests (aiosmtpd), on a free loopback port written alone on the first line
of output. Then one JSON line per event: {"auth": mechanism, "login": ...} for each authentication tried,
{"de": ..., "a": [...], "objet": ..., "html": ..., "pieces": [[name, base64 of the bytes]...],
"entetes": [[name, value] of the "X-" headers...], "longueurMax": ...}
for each mail accepted, read back with Python's email package (subject decoded, parts decoded, longest
line of the received text in bytes).

Options: --tls aucun|starttls|implicite with --certificat and --cle (PEM files); --auth asks for an
authentication, PLAIN or LOGIN with alice / secret, or XOAUTH2 with alice and the --jeton given; --exclure
leaves a mechanism out of those announced; --port listens on that port instead of a free one.
Recipients whose address begins with "refuse" get 550. --muet: a server that sends the first line of a
greeting of several lines and then nothing more for a minute, when it closes the connection.
"""
import argparse
import asyncio
import base64
import email
import email.policy
import json
import logging
import ssl
import sys
import warnings

from aiosmtpd.smtp import SMTP, AuthResult


def ecrire(objet):
    print(json.dumps(objet), flush=True)


class Gestionnaire:
    def __init__(self, jeton, retard_rcpt):
        self.jeton = jeton
        self.retard_rcpt = retard_rcpt

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        await asyncio.sleep(self.retard_rcpt)
        if address.startswith("refuse"):
            return "550 5.1.1 Destinataire refuse"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        message = email.message_from_bytes(envelope.original_content, policy=email.policy.default)
        corps = message.get_body(preferencelist=("html",))
        ecrire({"de": envelope.mail_from, "a": envelope.rcpt_tos, "objet": str(message["Subject"]),
                "html": corps.get_content() if corps else "",
                "pieces": [[p.get_filename(), base64.b64encode(p.get_content()).decode()]
                           for p in message.iter_attachments()],
                "entetes": [[nom, str(valeur)] for nom, valeur in message.items() if nom.lower().startswith("x-")],
                "longueurMax": max(len(l) for l in envelope.original_content.split(b"\r\n"))})
        return "250 Message accepte"

    async def auth_XOAUTH2(self, server, args):
        texte = base64.b64decode(args[1]).decode() if len(args) > 1 else ""
        champs = dict(c.split("=", 1) for c in texte.split("\x01") if "=" in c)
        ecrire({"auth": "XOAUTH2", "login": champs.get("user", "")})
        return AuthResult(success=champs.get("auth") == "Bearer " + self.jeton, handled=False)


def authentifier(server, session, envelope, mechanism, auth_data):
    ecrire({"auth": mechanism, "login": auth_data.login.decode()})
    return AuthResult(success=(auth_data.login, auth_data.password) == (b"alice", b"secret"))


async def muet(lecteur, redacteur):
    redacteur.write(b"220-essai en cours\r\n")
    await redacteur.drain()
    # Far beyond the client's time-out: a client that had none would see the connection closed instead.
    await asyncio.sleep(60)
    redacteur.close()


async def principal(options):
    boucle = asyncio.get_running_loop()
    contexte = None
    if options.tls != "aucun":
        contexte = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        contexte.load_cert_chain(options.certificat, options.cle)
    if options.muet:
        serveur = await asyncio.start_server(muet, "127.0.0.1", 0)
    else:
        def fabrique():
            return SMTP(Gestionnaire(options.jeton, options.retard_rcpt), hostname="essai.local", decode_data=False,
                        tls_context=contexte if options.tls == "starttls" else None,
                        # An implicit TLS connection is not one that aiosmtpd knows as such.
                        auth_required=options.auth, auth_require_tls=options.tls == "starttls",
                        authenticator=authentifier, auth_exclude_mechanism=options.exclure,
                        enable_SMTPUTF8=True)
        serveur = await boucle.create_server(fabrique, "127.0.0.1", options.port,
                                             ssl=contexte if options.tls == "implicite" else None)
    print(serveur.sockets[0].getsockname()[1], flush=True)
    await asyncio.Event().wait()


warnings.simplefilter("ignore")
logging.disable(logging.CRITICAL)
analyseur = argparse.ArgumentParser()
analyseur.add_argument("--tls", default="aucun", choices=["aucun", "starttls", "implicite"])
analyseur.add_argument("--certificat")
analyseur.add_argument("--cle")
analyseur.add_argument("--auth", action="store_true")
analyseur.add_argument("--jeton", default="")
analyseur.add_argument("--exclure", action="append", default=[])
analyseur.add_argument("--muet", action="store_true")
# A fixed port (465 needs a network namespace of the test's own), else a free one.
analyseur.add_argument("--port", type=int, default=0)
# Seconds before each recipient is answered: room for a test to stop the client before any mail is whole.
analyseur.add_argument("--retard-rcpt", type=float, default=0)
asyncio.run(principal(analyseur.parse_args(sys.argv[1:])))
