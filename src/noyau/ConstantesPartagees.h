#pragma once
// Constants that the console and its peers must agree on. A change here breaks the exchanges with every
// peer built with the old values: change them only together with the peers.

#include "plateforme/Guid.h"
#include "plateforme/Types.h"

// Starting state and pool size of GenererOctetsPseudoAleatoires. The obfuscation of logins and passwords
// that travel in remote calls XORs them with the generator's output, so the console, the relay servers and
// any other peer that reads them must use the same values.
inline constexpr Word GenerateurEtatInitialA = 0x6A3C;
inline constexpr Word GenerateurEtatInitialB = 0x91E5;
inline constexpr Word GenerateurEtatInitialC = 0x2D47;
inline constexpr Word GenerateurEtatInitialD = 0xC8B1;
inline constexpr Word GenerateurCompteurInitialK1 = 0x1357;
inline constexpr Word GenerateurCompteurInitialK2 = 0x8ACE;
inline constexpr Integer GenerateurTaillePool = 61;

// Two bytes that begin the de-obfuscated registry value opening the internal-use menu: the tool that writes
// that value on a developer's machine and the program that checks it must agree on them.
inline constexpr char MarqueurMenuNorvik[] = {'\x4E', '\x56'};

// Character framing the normalised login in the login fingerprint that the console sends before logging
// in: the server computes the same fingerprint to find the account.
inline constexpr char16_t MarqueurEmpreinteLogin = u'\x1E';

// Characters framing the login and the password in the text from which the console and the server both
// derive the cipher of their channel: marker, login, separator, password, marker. Control characters, so
// that no typed login or password holds them and two different pairs never give the same text.
inline constexpr char16_t MarqueurChiffreurIdentifiants = u'\x1E';
inline constexpr char16_t SeparateurChiffreurIdentifiants = u'\x1F';

// Default of the setting reseau.CleCanalInitiale, the key of the initial channel cipher (routing messages and
// calls flagged for it), which the console and the servers share. Kept in its obfuscated form, a fixed
// salt then the masked 32 key bytes and their padding, so that the clear key never sits in the program
// nor in a trace; unmask it only for the time of creating the cipher.
inline constexpr Byte CleCanalInitialeOffusqueeParDefaut[52] = {
    0x4E, 0x56, 0x4B, 0x31, 0x77, 0x01, 0x47, 0x26, 0xBC, 0x88, 0x0D, 0xAC, 0xD6, 0x42, 0x32, 0x9D, 0xA8, 0x2D,
    0xA0, 0x17, 0x1E, 0xAE, 0x3F, 0x26, 0x00, 0x6A, 0x47, 0x4E, 0x6C, 0xB6, 0xE2, 0x01, 0x25, 0xD4, 0x74, 0x77,
    0x1B, 0x0A, 0xCA, 0x0E, 0x45, 0xB5, 0x36, 0x27, 0x20, 0x26, 0xC3, 0xC6, 0x35, 0x5E, 0x32, 0x28,
};

// Default of the setting that holds the suffix of the control value sent to the authorisation gateway of
// the mail settings (ControlePasserelle): the gateway appends the same suffix to check the value. Kept in
// its obfuscated form (a fixed salt, then the masked UTF-8 text and its padding), so that the clear text
// never sits in the program; unmask it only for the time of computing the value.
inline constexpr Byte ControlePasserelleSuffixeOffusqueParDefaut[36] = {
    0xCD, 0xAD, 0x29, 0xCE, 0xA3, 0xB8, 0x14, 0x24, 0x65, 0x9C, 0x5A, 0x23, 0x01, 0xAF, 0x31, 0x2C, 0x5D, 0xD5,
    0x0F, 0x5C, 0x9D, 0x6A, 0x0C, 0xE6, 0x75, 0x02, 0x24, 0x64, 0x17, 0xF9, 0x13, 0xFF, 0x83, 0x76, 0x63, 0xDD,
};

// Envelope of the UDP discovery of servers: the 8 bytes (a little-endian 64-bit word) that open every
// discovery request and every answer, and the constant XORed with the CRC of an answer's payload to form
// its check. Every server that answers the console's search must use the same two values.
inline constexpr UInt64 SignatureDecouverte = 0x314456524F4E5A4BULL;  // "KZNORVD1" in memory order
inline constexpr Cardinal ConstanteControleDecouverte = 0x5AD1C0DE;

// Namespace of the CAS attributes: the CAS settings name an attribute of the CAS answer by this prefix
// followed directly by the attribute's name, as the server that reads the answer names it.
inline constexpr char16_t EspaceNomsAttributsCas[] = u"http://www.norvik.fr/products/cas/";

// Stream header that opens every body on the byte-stream channels of the remote invocation: the version
// byte, then the seven marker letters, then the check word, body length × MultiplicateurControleEntete.
// Bytes 0 to 7 read as one little-endian word give the version in the low byte and the marker above it. A
// peer that sends another marker is another program; another version, another generation of the protocol.
inline constexpr Byte VersionProtocoleFlux = 0xA0;
inline constexpr UInt64 MarqueurEnteteFlux = 0x6B73656D726F5600ULL;  // "Vormesk" after the version byte
inline constexpr UInt64 MultiplicateurControleEntete = 0x2F6E8B3D;   // positive, below 2^31

// TCP port of the relay servers unless their settings say otherwise: the port that the console proposes for
// a new remote server, and the one the stand-in relay server listens on by default.
inline constexpr Word PortTcpRelaisParDefaut = 8193;
// Local pipe on which the stand-in relay server accepts the consoles of its machine by default.
inline constexpr char16_t NomTubeRelaisEssai[] = u"\\\\.\\pipe\\Norvik\\KIV\\RelaisEssai";

// Destination of the declarations and withdrawals of routes: the interlocutor at the other end of the
// channel, whoever it is.
inline constexpr TGUID CanalPairGuid = TGUID::De("{9610F1A5-4631-47BF-9BE7-4295802E5F43}");
// Marker of the frames of the single-message compatibility protocol, and the 16 bytes put in front of a
// request payload in such a frame.
inline constexpr TGUID MarqueurTrameCompatibilite = TGUID::De("{7ADC2E09-730C-4963-8A5E-92A1C1D75FB8}");
inline constexpr TGUID PrefixeRequeteCompatibilite = TGUID::De("{1776CAEA-EAFE-41E1-B08C-067413C03608}");

// The end-point description of an interlocutor, a JSON object that travels in the declarations of routes:
// what the interlocutor adds to the description it is given (its kind, its GUID as braced upper-case text,
// its role bits as a number), and the keys of the application information that an application puts in it
// so that its peer knows which program it talks to.
inline constexpr char CleJsonTypeExtremite[] = "type";
inline constexpr char ValeurJsonTypeExtremite[] = "endpoint";
inline constexpr char CleJsonIdExtremite[] = "id";
inline constexpr char CleJsonRolesExtremite[] = "roles";
inline constexpr char CleJsonCodeProduit[] = "codeproduit";
inline constexpr char CleJsonProduit[] = "produit";
inline constexpr char CleJsonGenreApplication[] = "genre";
inline constexpr char CleJsonVersion[] = "version";
inline constexpr char CleJsonPlateforme[] = "plateforme";
inline constexpr char CleJsonPaysDistribution[] = "paysdistribution";
