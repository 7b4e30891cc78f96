/*
 * Turns a change of the HTTP settings into one string and back. Encoder and decoder share the tag,
 * the separator, the escape character and the table of kind names, and they must agree on the
 * order of the fields. A request carries all thirteen fields whatever its kind; those that the
 * kind does not use travel with the values they have in the record. Decoding checks the form only,
 * and the rules on prefixes, rights and bindings are applied later by TStockConfigHttp.
 */
#include "serveurs/confighttp/DemandeConfigHttp.h"

#include "noyau/texte/Chaine.h"
#include "plateforme/Exceptions.h"

#include <netinet/in.h>

#include <array>

namespace {

constexpr QChar Separateur = u';';
constexpr QChar Echappement = u'\\';
// Must equal the number of entries of Champs in the encoder, since the decoder refuses any other
// count before it indexes the fields.
constexpr qsizetype NombreChamps = 13;
constexpr char16_t Etiquette[] = u"CHS1";

// In the order of TypeGenreDemandeConfigHttp: the encoder indexes by the enum's value and the
// decoder casts the position back, so that "CreerLiaison", at 2, is dchCreerLiaison.
constexpr std::array<const char16_t*, 5> NomsGenres{u"Reserver", u"SupprimerReservation", u"CreerLiaison",
                                                    u"SupprimerLiaison", u"ImporterCertificats"};

[[noreturn]] void Incorrecte() { throw Exception(DemandeConfigHttp_RS_Incorrecte); }

// The maximum is checked before the callers narrow the result to Word, so 65536 is refused instead
// of becoming 0.
uint Nombre(const String& ATexte, uint AMaximum) {
  bool Lu = false;
  const uint Valeur = ATexte.toUInt(&Lu);
  if (!Lu || Valeur > AMaximum) Incorrecte();
  return Valeur;
}

}  // namespace

String EncoderDemandeConfigHttp(const TypeDemandeConfigHttp& ADemande) {
  const TypeLiaisonCertificat& Liaison = ADemande.Liaison;
  // A copy without its port: the address text then holds the address alone, the port having its
  // own field.
  TAdresseSocket SansPort = Liaison.MasqueReseau;
  // The family crosses as its Windows number, because the values differ between systems: AF_INET6
  // is 10 on Linux and 23 on Windows.
  const Word Famille = FamilleVersWindows(SansPort.ss_family);
  if (SansPort.ss_family == AF_INET) SetPortAdresseIPv4(SansPort, 0);
  if (SansPort.ss_family == AF_INET6) SetPortAdresseIPv6(SansPort, 0);
  const QStringList Champs{String::fromUtf16(Etiquette),
                           String::fromUtf16(NomsGenres[static_cast<std::size_t>(ADemande.Genre)]),
                           ADemande.Reservation.PrefixeUrl,
                           ADemande.Reservation.Sddl,
                           String::number(Famille),
                           Famille != 0 ? AdresseSocketEnChaine(SansPort) : String(),
                           String::number(Liaison.PortTcp()),
                           Liaison.Hote,
                           EmpreinteEnHexa(Liaison.EmpreinteCertificat),
                           Liaison.NomMagasin,
                           GUIDToString(Liaison.AppId),
                           QString::fromLatin1(ADemande.Certificats.toBase64()),
                           ADemande.MotDePasse};
  // Escaping lets a prefix, a host or a password contain ";" without shifting the fields after it.
  return JoindreChainesEchappees(Champs, Separateur, Echappement);
}

bool EstDemandeConfigHttp(const String& AChaine) {
  // The separator is part of the test, so a longer tag such as "CHS12" does not match.
  return AChaine.startsWith(String::fromUtf16(Etiquette) + Separateur);
}

TypeDemandeConfigHttp DecoderDemandeConfigHttp(const String& AChaine) {
  const QStringList Champs = DecouperChainesEchappees(AChaine, Separateur, Echappement);
  if (Champs.size() != NombreChamps || Champs[0] != QStringView(Etiquette)) Incorrecte();
  TypeDemandeConfigHttp Resultat;
  const auto Genre = std::find_if(NomsGenres.begin(), NomsGenres.end(),
                                  [&](const char16_t* ANom) { return Champs[1] == QStringView(ANom); });
  if (Genre == NomsGenres.end()) Incorrecte();
  Resultat.Genre = static_cast<TypeGenreDemandeConfigHttp>(Genre - NomsGenres.begin());
  // Only the text of the prefix crosses; De decomposes it again.
  Resultat.Reservation = TypeReservationUrl::De(Champs[2], Champs[3]);
  TypeLiaisonCertificat& Liaison = Resultat.Liaison;
  const int Famille = FamilleDepuisWindows(static_cast<Word>(Nombre(Champs[4], 0xFFFF)));
  const Word Port = static_cast<Word>(Nombre(Champs[6], 65535));
  // Without a family there is no address to read, and the port, although checked, is not kept.
  if (Famille != AF_UNSPEC) {
    try {
      Liaison.MasqueReseau = AdresseSocketDepuisChaine(Famille, Champs[5]);
    } catch (const Exception&) {
      Incorrecte();
    }
    // Set after the address, which was written with port 0.
    if (Famille == AF_INET) SetPortAdresseIPv4(Liaison.MasqueReseau, Port);
    if (Famille == AF_INET6) SetPortAdresseIPv6(Liaison.MasqueReseau, Port);
  }
  Liaison.Hote = Champs[7];
  Liaison.EmpreinteCertificat = TBytes::fromHex(Champs[8].toLatin1());
  Liaison.NomMagasin = Champs[9];
  if (!TryStringToGUID(Champs[10], Liaison.AppId)) Incorrecte();
  // Strict decoding: a damaged field is refused, while an empty one gives empty bytes, as in a
  // request that imports nothing.
  const auto Octets = TBytes::fromBase64Encoding(Champs[11].toLatin1(), TBytes::AbortOnBase64DecodingErrors);
  if (!Octets) Incorrecte();
  Resultat.Certificats = *Octets;
  Resultat.MotDePasse = Champs[12];
  return Resultat;
}
