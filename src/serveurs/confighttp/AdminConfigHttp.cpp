/*
 * Administers URL reservations and the certificate bindings of the HTTP server, and puts their
 * access rights into words. Reads go straight to FStock, whereas changes are encoded as a request
 * that FAide executes; additions are first checked against FStock. Failures reported by either one
 * become exceptions with a message for the user. The free functions turn an SDDL text into one
 * sentence per access entry, and give nothing rather than a partial account when an entry cannot
 * be read.
 */
#include "serveurs/confighttp/AdminConfigHttp.h"

#include "plateforme/DescripteurPossede.h"
#include "plateforme/Format.h"
#include "securite/certificats/Certificat.h"
#include "securite/droits/AnalyseurSddl.h"
#include "securite/tls/TestCertificatServeur.h"

#include <QFile>
#include <QFileInfo>

#include <sys/socket.h>

#include <algorithm>

namespace {

// Win32 values of the generic rights, the only ones that LireMasque accepts by letters.
constexpr Cardinal GENERIC_ALL = 0x10000000;
constexpr Cardinal GENERIC_EXECUTE = 0x20000000;
constexpr Cardinal GENERIC_WRITE = 0x40000000;
constexpr Cardinal GENERIC_READ = 0x80000000;

bool FamilleActive(int AFamille) {
  // Creating a socket is the whole test; the temporary owner closes it at once.
  return TDescripteurPossede(::socket(AFamille, SOCK_STREAM | SOCK_CLOEXEC, 0)) ? true : false;
}

// The accounts that the rights name, as the machine names them.
String NomCompte(const String& ASid) {
  struct TNom {
    const char16_t* Sid;
    const char16_t* Nom;
  };
  // Accounts appear under their SDDL alias and their numeric SID, except OW and CO, which have the
  // alias only. Spelling and case have to match exactly.
  static constexpr TNom Noms[] = {
      {u"WD", u"Tout le monde"},
      {u"S-1-1-0", u"Tout le monde"},
      {u"AU", u"AUTORITE NT\\Utilisateurs authentifiés"},
      {u"S-1-5-11", u"AUTORITE NT\\Utilisateurs authentifiés"},
      {u"BU", u"BUILTIN\\Utilisateurs"},
      {u"S-1-5-32-545", u"BUILTIN\\Utilisateurs"},
      {u"IU", u"AUTORITE NT\\INTERACTIF"},
      {u"S-1-5-4", u"AUTORITE NT\\INTERACTIF"},
      {u"OW", u"OWNER RIGHTS"},
      {u"CO", u"CREATEUR PROPRIETAIRE"},
      {u"SY", u"AUTORITE NT\\Système"},
      {u"S-1-5-18", u"AUTORITE NT\\Système"},
      {u"BA", u"BUILTIN\\Administrateurs"},
      {u"S-1-5-32-544", u"BUILTIN\\Administrateurs"},
      {u"NU", u"AUTORITE NT\\RESEAU"},
      {u"S-1-5-2", u"AUTORITE NT\\RESEAU"},
      {u"AN", u"AUTORITE NT\\ANONYMOUS LOGON"},
      {u"S-1-5-7", u"AUTORITE NT\\ANONYMOUS LOGON"},
  };
  for (const TNom& Nom : Noms)
    if (ASid == QStringView(Nom.Sid)) return String::fromUtf16(Nom.Nom);
  // An unlisted account is shown by the SID as written.
  return ASid;
}

// The access mask of an entry's rights field; false for a right other than the generic ones.
bool LireMasque(const String& ADroits, Cardinal& AMasque) {
  // Accepts a hexadecimal mask or a run of two-letter codes: "0x20000000" and "GX" give the same
  // value, and "GXGW" gives 0x60000000.
  AMasque = 0;
  if (ADroits.startsWith(u"0x"_s, Qt::CaseInsensitive)) {
    bool Lu = false;
    // The conversion also fails when no digit follows the prefix or the value exceeds 32 bits.
    AMasque = ADroits.mid(2).toUInt(&Lu, 16);
    return Lu;
  }
  // An odd length cannot be cut into pairs, and the last slice below would run past the end.
  if (ADroits.size() % 2 != 0) return false;
  for (qsizetype I = 0; I < ADroits.size(); I += 2) {
    const QStringView Droit = QStringView(ADroits).sliced(I, 2);
    if (Droit == u"GA")
      AMasque |= GENERIC_ALL;
    else if (Droit == u"GX")
      AMasque |= GENERIC_EXECUTE;
    else if (Droit == u"GW")
      AMasque |= GENERIC_WRITE;
    else if (Droit == u"GR")
      AMasque |= GENERIC_READ;
    else
      return false;
  }
  return true;
}

// One entry "(type;flags;rights;object;inherited object;account)" in words; empty when it does not read.
String EntreeEnClair(const QStringList& AChamps) {
  Cardinal Masque = 0;
  // The field count is tested first because the rights are read at index 2 and the account at
  // index 5.
  if (AChamps.size() != 6 || !LireMasque(AChamps[2], Masque)) return {};
  const bool Autorise = AChamps[0] == u"A"_s;
  if (!Autorise && AChamps[0] != u"D"_s) return {};
  const TChaineRessource* Modele = nullptr;
  // The mask has to equal one right exactly. A combination such as 0x60000000 has no sentence and
  // makes the entry unreadable.
  switch (Masque) {
  case GENERIC_EXECUTE:
    Modele = Autorise ? &AdminConfigHttp_RS_PeutEcouter_S : &AdminConfigHttp_RS_NePeutPasEcouter_S;
    break;
  case GENERIC_WRITE:
    Modele = Autorise ? &AdminConfigHttp_RS_PeutDeleguer_S : &AdminConfigHttp_RS_NePeutPasDeleguer_S;
    break;
  case GENERIC_ALL:
    Modele = Autorise ? &AdminConfigHttp_RS_PeutEcouterEtDeleguer_S : &AdminConfigHttp_RS_NiEcouterNiDeleguer_S;
    break;
  case GENERIC_READ: Modele = Autorise ? &AdminConfigHttp_RS_PeutLire_S : &AdminConfigHttp_RS_NePeutPasLire_S; break;
  default: return {};
  }
  // Only the type, rights and account reach the sentence; the flags and object fields are not
  // shown.
  return Format(*Modele, {NomCompte(AChamps[5])});
}

// The DACL's text (after "D:" and its flags), up to the next section.
String TexteDacl(const String& ASddl, bool& APresente) {
  const qsizetype Debut = ASddl.indexOf(u"D:"_s);
  APresente = Debut >= 0;
  if (!APresente) return {};
  qsizetype Fin = Debut + 2;
  int Profondeur = 0;
  // Stops at a character outside parentheses that is followed by a colon, which marks the next
  // section. In "D:(A;;GX;;;WD)S:" the scan starts at 2 and stops at 14, so the 12 characters of
  // the entry are returned. Counting depth keeps a colon inside an entry from ending the section.
  while (Fin < ASddl.size()) {
    const QChar C = ASddl[Fin];
    if (C == u'(') ++Profondeur;
    if (C == u')') --Profondeur;
    if (Profondeur == 0 && Fin + 1 < ASddl.size() && ASddl[Fin + 1] == u':' && C != u')' && C != u'(') break;
    ++Fin;
  }
  return ASddl.mid(Debut + 2, Fin - Debut - 2);
}

// An SDDL that does not parse gives an empty text. An absent DACL and a null one each have their
// own sentence, so both are settled before entries are read.
String Lignes(const String& ASddl) {
  TDescripteurSecurite Descripteur;
  String Erreur;
  if (!AnalyserSddl(ASddl, Descripteur, Erreur)) return {};
  bool AvecDacl = false;
  const String Dacl = TexteDacl(ASddl, AvecDacl);
  if (!AvecDacl) return AdminConfigHttp_RS_AucunDroit.Chaine();
  if (Descripteur.DaclNulle) return AdminConfigHttp_RS_DroitsIllimites.Chaine();
  QStringList Resultat;
  // Each entry is cut between its parentheses and split at semicolons: "A;;GX;;;WD" gives six
  // fields, the empty ones included.
  for (qsizetype Position = Dacl.indexOf(u'('); Position >= 0; Position = Dacl.indexOf(u'(', Position + 1)) {
    const qsizetype Fin = Dacl.indexOf(u')', Position);
    const String Ligne = EntreeEnClair(Dacl.mid(Position + 1, Fin - Position - 1).split(u';'));
    // One unreadable entry empties the whole result, since a shortened list would misrepresent the
    // rights.
    if (Ligne.isEmpty()) return {};
    Resultat.append(Ligne);
  }
  return Resultat.join(u"\r\n"_s);
}

String ObjetPourMessage(const TypeLiaisonCertificat& ALiaison) {
  // The hexadecimal thumbprint identifies the binding when no subject is known.
  return ALiaison.ObjetCertificat.isEmpty() ? EmpreinteEnHexa(ALiaison.EmpreinteCertificat) : ALiaison.ObjetCertificat;
}

}  // namespace

TAdminConfigHttp::TAdminConfigHttp() : TAdminConfigHttp(TStockConfigHttp(), TAppelAideAdmin()) {}

// FAccesRefuse reads the member FAide, not the parameter, which has been moved from by then. The
// address families and the helper's availability are sampled once, here.
TAdminConfigHttp::TAdminConfigHttp(TStockConfigHttp AStock, TAppelAideAdmin AAide)
    : FStock(std::move(AStock)),
      FAide(std::move(AAide)),
      FIpV4Actif(FamilleActive(AF_INET)),
      FIpV6Actif(FamilleActive(AF_INET6)),
      FAccesRefuse(!FAide.Disponible()) {}

// AModele has to take the object, the code and the message in that order, because every failed
// reply is formatted the same way.
void TAdminConfigHttp::Demander(const TypeDemandeConfigHttp& ADemande, const TChaineRessource& AModele,
                                const String& AObjet) const {
  const TReponseAideAdmin Reponse = FAide.Executer(EncoderDemandeConfigHttp(ADemande));
  if (!Reponse.Fait()) throw Exception(AModele.Chaine(), {AObjet, Reponse.Code, Reponse.Message});
}

// Never returns: it raises the most precise explanation found, trying the same prefix, then its
// counterpart under the other scheme, then the general failure.
void TAdminConfigHttp::ExpliquerReservationExistante(const TypeReservationUrl& AReservation,
                                                     const EConfigHttp& AErreur) const {
  String Prefixe = AReservation.PrefixeUrl;
  // Prefixes are compared exactly later on, so the final slash is added before searching.
  if (!Prefixe.endsWith(u'/')) Prefixe += u'/';
  if (PrefixeUrlDejaReserve(Prefixe)) throw Exception(AdminConfigHttp_RS_DejaReserve_S, {Prefixe});
  for (const auto& [De, Vers] : {std::pair{u"http:"_s, u"https:"_s}, std::pair{u"https:"_s, u"http:"_s}}) {
    if (!Prefixe.startsWith(De, Qt::CaseInsensitive)) continue;
    const String Autre = Vers + Prefixe.mid(De.size());
    if (PrefixeUrlDejaReserve(Autre)) throw Exception(AdminConfigHttp_RS_ConflitPrefixe_SS, {Prefixe, Autre});
  }
  throw Exception(AdminConfigHttp_RS_EchecReservation.Chaine(),
                  {AReservation.PrefixeUrl, AErreur.Code(), AErreur.Message()});
}

void TAdminConfigHttp::CreerReservation(const TypeReservationUrl& AReservation) {
  // Checking first lets a conflict be explained without calling on the helper.
  try {
    FStock.VerifierAjoutReservation(AReservation);
  } catch (const EConfigHttp& E) {
    // This call always raises, so the throw below serves the other codes.
    if (E.Code() == CONFIGHTTP_EXISTE_DEJA) ExpliquerReservationExistante(AReservation, E);
    throw Exception(AdminConfigHttp_RS_EchecReservation.Chaine(), {AReservation.PrefixeUrl, E.Code(), E.Message()});
  }
  TypeDemandeConfigHttp Demande;
  Demande.Genre = TypeGenreDemandeConfigHttp::dchReserver;
  Demande.Reservation = AReservation;
  Demander(Demande, AdminConfigHttp_RS_EchecReservation, AReservation.PrefixeUrl);
}

void TAdminConfigHttp::SupprimerReservation(const TypeReservationUrl& AReservation) {
  TypeDemandeConfigHttp Demande;
  Demande.Genre = TypeGenreDemandeConfigHttp::dchSupprimerReservation;
  Demande.Reservation = AReservation;
  // Nothing is checked beforehand: a reservation that cannot be removed is reported through the
  // helper's reply.
  Demander(Demande, AdminConfigHttp_RS_EchecSuppressionReservation, AReservation.PrefixeUrl);
}

QList<TypeReservationUrl> TAdminConfigHttp::ListerReservationsUrl() const {
  try {
    return FStock.Reservations();
  } catch (const EConfigHttp& E) {
    throw Exception(AdminConfigHttp_RS_EchecInterrogation.Chaine(), {E.Code(), E.Message()});
  }
}

void TAdminConfigHttp::TrierListeReservationsUrl(QList<TypeReservationUrl>& AReservations) {
  std::sort(AReservations.begin(), AReservations.end(), TComparateurReservationsUrl());
}

void TAdminConfigHttp::CreerLiaisonCertificat(const TypeLiaisonCertificat& ALiaison) {
  try {
    // As with reservations, a binding refused by this check never reaches the helper.
    FStock.VerifierAjoutLiaison(ALiaison);
  } catch (const EConfigHttp& E) {
    throw Exception(AdminConfigHttp_RS_EchecCreationLiaison.Chaine(),
                    {ObjetPourMessage(ALiaison), E.Code(), E.Message()});
  }
  TypeDemandeConfigHttp Demande;
  Demande.Genre = TypeGenreDemandeConfigHttp::dchCreerLiaison;
  Demande.Liaison = ALiaison;
  Demander(Demande, AdminConfigHttp_RS_EchecCreationLiaison, ObjetPourMessage(ALiaison));
}

void TAdminConfigHttp::SupprimerLiaisonCertificat(const TypeLiaisonCertificat& ALiaison) {
  TypeDemandeConfigHttp Demande;
  Demande.Genre = TypeGenreDemandeConfigHttp::dchSupprimerLiaison;
  Demande.Liaison = ALiaison;
  Demander(Demande, AdminConfigHttp_RS_EchecSuppressionLiaison, ObjetPourMessage(ALiaison));
}

QList<TypeLiaisonCertificat> TAdminConfigHttp::ListerLiaisonsCertificats() const {
  QList<TypeLiaisonCertificat> Resultat;
  try {
    Resultat = FStock.Liaisons();
  } catch (const EConfigHttp& E) {
    throw Exception(AdminConfigHttp_RS_EchecInterrogation.Chaine(), {E.Code(), E.Message()});
  }
  // Bindings with a host name come first, and each group keeps its order: address 1, host A,
  // address 2, host B becomes host A, host B, address 1, address 2.
  std::stable_partition(Resultat.begin(), Resultat.end(),
                        [](const TypeLiaisonCertificat& ALiaison) { return !ALiaison.Hote.isEmpty(); });
  return Resultat;
}

// Examines the bindings on the port in list order and raises at the first invalid one. A port
// without any binding is an error too.
void TAdminConfigHttp::VerifierLiaisonsCertificatsAveclePort(Word APortTcp) const {
  bool Trouvee = false;
  for (const TypeLiaisonCertificat& Liaison : ListerLiaisonsCertificats()) {
    // Ports are compared as text, so 443 matches only "443".
    if (Liaison.StrPortTcp != String::number(APortTcp)) continue;
    Trouvee = true;
    try {
      QFile Fichier(FStock.FichierCertificat(Liaison.EmpreinteCertificat));
      // A file that cannot be opened leaves a null certificate, which VerifierCertificatServeur
      // reports as not found.
      const IRef<ICertificat> Certificat = Fichier.open(QIODevice::ReadOnly) ? ChargerCertificat(Fichier.readAll())
                                                                             : IRef<ICertificat>();
      // The key is the relays' account's: only its file is seen from here.
      const QFileInfo Cle(FStock.FichierCle(Liaison.EmpreinteCertificat));
      // The key file is tested only when the certificate was loaded, so that a missing certificate
      // is not reported as a missing key.
      if (Certificat && !Cle.isFile()) throw Exception(TestCertificatServeur_RS_SansClePrivee);
      VerifierCertificatServeur(Certificat, true);
    } catch (const Exception& E) {
      // Adds the host and port to the reason, since several bindings can share the port.
      throw Exception(AdminConfigHttp_RS_LiaisonInvalide.Chaine(), {Liaison.StrHote, Liaison.StrPortTcp, E.Message()});
    }
  }
  if (!Trouvee) throw Exception(AdminConfigHttp_RS_AucuneLiaison_D, {static_cast<int>(APortTcp)});
}

void TAdminConfigHttp::ImporterCertificats(const TBytes& AOctets, const String& AMotDePasse) {
  TypeDemandeConfigHttp Demande;
  Demande.Genre = TypeGenreDemandeConfigHttp::dchImporterCertificats;
  Demande.Certificats = AOctets;
  Demande.MotDePasse = AMotDePasse;
  // Does not go through Demander because this message has no object to name, only the code and the
  // text.
  const TReponseAideAdmin Reponse = FAide.Executer(EncoderDemandeConfigHttp(Demande));
  if (!Reponse.Fait()) throw Exception(AdminConfigHttp_RS_EchecImport.Chaine(), {Reponse.Code, Reponse.Message});
}

String TAdminConfigHttp::SddlEnClair(const String& ASddl, bool AInclureSddl) {
  String Resultat = Lignes(ASddl);
  // The source text is appended even when the wording is empty, so an unreadable SDDL can still be
  // seen.
  if (AInclureSddl) Resultat += u"\r\n\r\n"_s + Format(AdminConfigHttp_RS_Sddl_S, {ASddl});
  return Resultat;
}

QStringList TAdminConfigHttp::DroitsEnClair(const QList<TypeReservationUrl>& AReservations, bool AInclureSddl) {
  QStringList Resultat;
  // One text per reservation, in the same order, so that both lists can be read by index.
  for (const TypeReservationUrl& Reservation : AReservations)
    Resultat.append(SddlEnClair(Reservation.Sddl, AInclureSddl));
  return Resultat;
}

// Compares the whole prefix exactly. On success the argument is overwritten with the stored
// reservation; otherwise it is left as it was.
bool TAdminConfigHttp::ChercherReservationParPrefixe(TypeReservationUrl& AReservation) const {
  try {
    for (const TypeReservationUrl& Reservation : FStock.Reservations())
      if (Reservation.PrefixeUrl == AReservation.PrefixeUrl) {
        AReservation = Reservation;
        return true;
      }
  } catch (const Exception&) {
  }
  return false;
}

bool TAdminConfigHttp::PrefixeUrlDejaReserve(const String& APrefixe) const {
  // A temporary receives the match, because only its existence matters here.
  TypeReservationUrl Reservation;
  Reservation.PrefixeUrl = APrefixe;
  return ChercherReservationParPrefixe(Reservation);
}
