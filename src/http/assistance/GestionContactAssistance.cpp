/*
 * Sends a support message over HTTPS: attachments go up first, in ranges by PUT, then the message
 * follows as JSON by POST. EnvoyerAttente drives the sequence and turns an Exception into a failed
 * result, whereas an attachment the service refuses is only noted in FResultat and does not stop
 * the mail. The requests share the key, the service's cookie and one HTTP client. Uploads must
 * precede the mail, because the name and identifier the service returns are stored on the
 * attachment before the message's JSON is built.
 */
#include "http/assistance/GestionContactAssistance.h"

#include "http/url/Type_UrlDecomposee.h"
#include "objets/json/JSONUtilitaire.h"
#include "objets/options/OptionsCommunProduits.h"
#include "plateforme/ALaSortie.h"
#include "plateforme/Exceptions.h"
#include "plateforme/Format.h"
#include "plateforme/Registre.h"
#include "securite/chiffrement/Effacement.h"
#include "securite/identifiants/OffuscationMemoire.h"

#include <algorithm>
#include <limits>

namespace {

// The request names are appended to FUrl as they are, so the configured address has to end with
// its own separator.
const String RequeteUpload = u"Upload"_s;
const String RequeteMail = u"Mail"_s;
const String EnteteCleApi = u"Api-Key: "_s;
const String EnteteNomFichier = u"X-Upload-Content-Name: "_s;
const String EnteteCookie = u"Cookie: %0:s"_s;
const String EntetePlage = u"Content-Range: bytes %0:d-%1:d/%2:d"_s;
const String Fin = u"\r\n"_s;

// The built-in access key, 116 upper-case hexadecimal characters, in the obfuscated form of OffusquerChaine.
constexpr Byte CleApiOffusqueeParDefaut[] = {
    0xA5, 0xA6, 0xEB, 0x76, 0x25, 0xB2, 0x72, 0x44, 0x6F, 0xFA, 0x06, 0xC8, 0xB8, 0x74, 0x98, 0x06, 0xA3, 0x65, 0x3B,
    0xFE, 0x3C, 0xE4, 0x25, 0xF9, 0xEC, 0x35, 0x31, 0xF0, 0x46, 0x0E, 0xC8, 0x86, 0xA2, 0xD8, 0x9B, 0x06, 0x85, 0xCC,
    0x5F, 0xB8, 0x4C, 0x36, 0x17, 0xD2, 0xDF, 0x91, 0xB2, 0x07, 0x78, 0xAA, 0xC5, 0xD8, 0xA5, 0x4C, 0xFB, 0x23, 0xB3,
    0xCE, 0xC5, 0x0F, 0xC7, 0x7B, 0x44, 0x75, 0x12, 0xD1, 0x6F, 0xC3, 0x4C, 0xD6, 0x57, 0x93, 0x54, 0xF2, 0x44, 0xE1,
    0x11, 0x82, 0xF9, 0x29, 0xD3, 0x63, 0x24, 0x9C, 0x06, 0x5F, 0xC6, 0xC7, 0x7D, 0x52, 0x8C, 0x22, 0x6E, 0x49, 0xD1,
    0x88, 0x71, 0x8D, 0x58, 0x18, 0xAE, 0x0F, 0xCF, 0x4C, 0xCC, 0x80, 0xB6, 0xF4, 0x6B, 0x72, 0x49, 0x0D, 0xAC, 0xD4,
    0xBD, 0xDD, 0xA2, 0x10, 0x0C, 0xBF, 0x15, 0x6A, 0xE9, 0xB8, 0x8A, 0xEE, 0x70, 0x3F, 0x44, 0xAC, 0x0B, 0x65,
};

// A value of the service's configuration key; empty when absent or of another kind.
TBytes ValeurConfiguration(const String& ANom, TypeValeurRegistre AType) {
  TCleRegistre Cle;
  TValeurRegistre Valeur;
  // The kind must match exactly: an address stored as REG_EXPAND_SZ is ignored when REG_SZ is
  // asked for.
  if (Cle.Ouvrir(TypeRucheRegistre::MachineLocale, CleParametresContactAssistance, false, false) == 0 &&
      Cle.LireValeur(ANom, Valeur) == 0 && Valeur.Type == AType)
    return Valeur.Donnees;
  return {};
}

String CleApi() {
  const TBytes Configuree = ValeurConfiguration(ValeurCleApiContactAssistance, TypeValeurRegistre::REG_BINARY);
  // A configured key goes through DesoffusquerChaine like the built-in one, so the registry must
  // hold it in that same form and not as plain text.
  if (!Configuree.isEmpty()) return DesoffusquerChaine(Configuree);
  return DesoffusquerChaine(
      TBytes(reinterpret_cast<const char*>(CleApiOffusqueeParDefaut), sizeof CleApiOffusqueeParDefaut));
}

// The test address wins over everything when its option is active, then the caller's, then the
// registry's. If none is set the result is empty, which Requete reports when the first request is
// made.
String UrlEffective(const String& AUrl) {
  const TypeOptionsCPCourrierAssistance& Options = OptionsCommunProduits().CourrierAssistance;
  if (Options.urltestactive) return Options.urltest;
  if (!AUrl.isEmpty()) return AUrl;
  const TBytes Configuree = ValeurConfiguration(ValeurUrlContactAssistance, TypeValeurRegistre::REG_SZ);
  // Registry strings are UTF-16, two bytes per character: 40 bytes give 20 characters, and an
  // absent value gives an empty string.
  return String(reinterpret_cast<const QChar*>(Configuree.constData()), Configuree.size() / 2);
}

// A header value taken from a file name or from the service's reply stays on its line.
String SurUneLigne(const String& AValeur) {
  String Resultat = AValeur;
  // A line break inside a value would end the header and start another one. Each character is
  // replaced singly, so "a\r\nb" becomes "a", two spaces, "b".
  std::replace_if(
      Resultat.begin(), Resultat.end(), [](QChar C) { return C == u'\r' || C == u'\n'; }, u' ');
  return Resultat;
}

Integer PourProgression(Int64 AValeur) {
  // A size too large for Integer is capped instead of wrapping to a negative value.
  return static_cast<Integer>(std::min<Int64>(AValeur, std::numeric_limits<Integer>::max()));
}

}  // namespace

TypeReponseUpload LireReponseUpload(const TBytes& ACorps) {
  TypeReponseUpload Reponse;
  const std::unique_ptr<boost::json::object> Json = TJSONUtilitaire::Parse(String::fromUtf8(ACorps));
  Integer Statut = 0;
  // An unreadable body, or one without "Statut", counts as a refusal, with no infection name to
  // report.
  if (!Json || !TJSONUtilitaire::GetInteger(Json.get(), u"Statut"_s, Statut) || Statut != 0) {
    Reponse.Refusee = true;
    return Reponse;
  }
  Integer StatutUpload = 0;
  TJSONUtilitaire::GetInteger(Json.get(), u"UploadStatus"_s, StatutUpload);
  Reponse.Refusee = StatutUpload != 0;
  // Status 0 accepts the file, 1 refuses it and names an infection, any other value refuses it
  // without a name.
  if (StatutUpload == 0) {
    TJSONUtilitaire::GetStringNative(Json.get(), u"NomFichier"_s, Reponse.NomFichier);
    TJSONUtilitaire::GetStringNative(Json.get(), u"IdentifiantFichier"_s, Reponse.Identifiant);
  } else if (StatutUpload == 1) {
    TJSONUtilitaire::GetStringNative(Json.get(), u"NomInfection"_s, Reponse.NomInfection);
  }
  return Reponse;
}

void VerifierReponseMail(const TBytes& ACorps) {
  const std::unique_ptr<boost::json::object> Json = TJSONUtilitaire::Parse(String::fromUtf8(ACorps));
  // Unlike in LireReponseUpload, a body that is not JSON raises nothing here; neither does a
  // "Statut" outside 1 to 5.
  if (!Json) return;
  Integer Statut = 0;
  TJSONUtilitaire::GetInteger(Json.get(), u"Statut"_s, Statut);
  String Texte;
  switch (Statut) {
  case 1: TJSONUtilitaire::GetStringNative(Json.get(), u"Exception"_s, Texte); throw Exception(Texte);
  case 2: throw Exception(GestionContactAssistance_RS_ConnexionBddAssistanceImpossible);
  case 3:
  case 4:
  case 5:
    TJSONUtilitaire::GetStringNative(Json.get(), u"Adresse"_s, Texte);
    throw Exception(Format(GestionContactAssistance_RS_EnvoiMailImpossible_S, {Texte}));
  default: break;
  }
}

// The address is settled once here; a later change of the options or the registry does not reach
// this object.
TGestionContactAssistance::TGestionContactAssistance(const IRef<ISessionsClientsHttp>& ASessionsHttp,
                                                     const IRef<IAttente>& AAttente, const String& AUrl)
    : FSessionsHttp(ASessionsHttp), FAttente(AAttente), FUrl(UrlEffective(AUrl)) {}

IRef<IResultat> TGestionContactAssistance::EnvoyerAttente(TMailAssistance& AMail) {
  if (FProgression && AMail.GetTailleTotale() > 0) {
    FProgression->SetOptions(FProgression->GetOptions() - TZvPatienceOptions{TZvPatienceOption::ZVPOInfinie});
    FProgression->SetValeurMin(0);
    FProgression->SetValeurMax(PourProgression(AMail.GetTailleTotale()));
    FProgression->SetChangeTitre(GestionContactAssistance_RS_EnvoiEnCours);
  }
  FResultat = Creer<TResultatContactAssistance>();
  // The local reference keeps the result alive for the caller once FResultat is reset at the end.
  // FResultat itself serves InterpreterReponseUpload during the sending.
  const IRef<TResultatContactAssistance> Resultat = FResultat;
  // Placed before the key is read and outside the try, so that the key is erased on leaving
  // whether the sending succeeds or throws.
  const TChaineEffacee EffacementCle(FCleApi);
  try {
    // Read once for all the requests of the sending: reading the registry for each range of an attachment cost
    // more than building the rest of its request.
    FCleApi = CleApi();
    for (const TPossede<TPieceJointeAssistance>& PieceJointe : AMail.GetListePJ()) {
      // Releases the stream after each attachment, also when its sending throws.
      const TALaSortie Liberation([&] { PieceJointe->LibererFlux(); });
      EnvoyerPieceJointe(*PieceJointe);
    }
    EnvoyerMail(AMail);
    Resultat->SetSucces(GestionContactAssistance_RS_CourrierSeulEnvoye);
  } catch (const Exception& E) {
    Resultat->SetEchec(
        Format(u"%0:s%1:s%2:s"_s, {GestionContactAssistance_RS_CourrierSeulRejete.Chaine(), Fin, E.Message()}));
  }
  FResultat = nullptr;
  return Resultat;
}

void TGestionContactAssistance::EnvoyerPieceJointe(TPieceJointeAssistance& APieceJointe) {
  // An identifier of an earlier sending names an upload that this one replaces.
  APieceJointe.SetIdentifiant({});
  TStream& Flux = APieceJointe.GetFluxFichier();
  const Int64 Taille = Flux.GetSize();
  const String Nom = SurUneLigne(APieceJointe.GetNomFichier());
  TBytes Morceau;
  // An empty file makes no request at all and keeps the empty identifier set above.
  for (Int64 Position = 0; Position < Taille;) {
    if (FProgression) {
      FProgression->SetTexteInfo(APieceJointe.GetNomFichier());
      FProgression->SetValeur(PourProgression(Position));
      // The bar is rescaled to the current file, replacing the total set by EnvoyerAttente.
      FProgression->SetValeurMax(PourProgression(Taille));
    }
    Morceau.resize(std::min(TailleMorceauContactAssistance, Taille - Position));
    const Int64 Lus = Flux.Read(Morceau.data(), Morceau.size());
    // A file shortened while it is sent would otherwise be asked for its missing bytes forever.
    if (Lus <= 0)
      throw Exception(Format(GestionContactAssistance_RS_FichierRaccourci_S, {APieceJointe.GetNomFichier()}));
    // Read may return less than asked. The body, the range header and the advance of Position all
    // follow the count really read, so no byte is skipped.
    Morceau.truncate(Lus);
    String Entetes = u"Content-Type: application/octet-stream"_s + Fin + EnteteCleApi + FCleApi + Fin +
                     EnteteNomFichier + Nom + Fin;
    const TChaineEffacee Effacement(Entetes);
    // The end of the range is inclusive. A file of 2500 bytes read by 1000 gives "0-999/2500",
    // "1000-1999/2500" and "2000-2499/2500"; a file read in one go is sent without this header.
    if (Lus != Taille) Entetes += Format(EntetePlage, {Position, Position + Lus - 1, Taille}) + Fin;
    if (!FCookie.isEmpty()) Entetes += Format(EnteteCookie, {FCookie}) + Fin;
    const TypeReponse Reponse = Requete(u"PUT"_s, RequeteUpload, Morceau, Entetes);
    // 206 acknowledges a partial range, and its cookie goes back with the following requests. Any
    // other status is taken as the answer on the file, whose verdict is in the body.
    if (Reponse.Statut == u"206")
      FCookie = SurUneLigne(Reponse.SetCookie);
    else
      InterpreterReponseUpload(Reponse, APieceJointe);
    Position += Lus;
  }
}

void TGestionContactAssistance::InterpreterReponseUpload(const TypeReponse& AReponse,
                                                         TPieceJointeAssistance& APieceJointe) {
  const TypeReponseUpload Reponse = LireReponseUpload(AReponse.Corps);
  if (Reponse.Refusee) {
    // No exception here: the remaining attachments and the mail still go out, and the result lists
    // this file.
    FResultat->AjouterPieceJointeEnErreur(APieceJointe.GetNomFichier(), Reponse.NomInfection);
    return;
  }
  // Both values are needed together; with only one, the attachment keeps its own name and an empty
  // identifier.
  if (!Reponse.NomFichier.isEmpty() && !Reponse.Identifiant.isEmpty()) {
    APieceJointe.SetNomFichier(Reponse.NomFichier);
    APieceJointe.SetIdentifiant(Reponse.Identifiant);
  }
}

void TGestionContactAssistance::EnvoyerMail(const TMailAssistance& AMail) {
  // Built only now, so that it carries the names and identifiers received during the uploads.
  const boost::json::object Document = AMail.GetJSONValue();
  String Entetes = u"Content-Type: application/json; charset=utf-8"_s + Fin + EnteteCleApi + FCleApi + Fin;
  const TChaineEffacee Effacement(Entetes);
  if (!FCookie.isEmpty()) Entetes += Format(EnteteCookie, {FCookie}) + Fin;
  // Whatever the HTTP status, only the body's "Statut" refuses the request.
  VerifierReponseMail(Requete(u"POST"_s, RequeteMail, TJSONUtilitaire::ToStr(&Document).toUtf8(), Entetes).Corps);
}

TGestionContactAssistance::TypeReponse TGestionContactAssistance::Requete(const String& AMethode,
                                                                          const String& ANomRequete,
                                                                          const TBytes& ACorps,
                                                                          const String& AEntetes) {
  if (FUrl.isEmpty()) throw Exception(GestionContactAssistance_RS_AucuneAdresse);
  const TypeUrlDecomposee Url = TypeUrlDecomposee::Create(FUrl + ANomRequete);
  // The headers carry the access key, so a plain HTTP address, the test one included, is rejected
  // before any client is created.
  if (!Url.Https) throw Exception(Format(GestionContactAssistance_RS_AdresseNonHttps_S, {FUrl}));
  // The client is created at the first request and reused for the ranges and the mail, all of
  // which go to the server and port of FUrl.
  if (!FClientHttp)
    FClientHttp =
        TPossede<TClientHttp>(new TClientHttp(FSessionsHttp->GetSessionClientsHttp(), Url.NomServeur, Url.PortTcp));
  const TPossede<TRequeteHttp> LRequete(new TRequeteHttp(
      FClientHttp.Get(), FAttente.Get(), AMethode, Url.ParamUrl + Url.ExtraInfo, Url.Https, false, u"HTTP/1.1"_s));
  LRequete->AffecterTimeOuts(0, 60000, 30000, 30000);
  // The service's cookie is the one this object keeps.
  LRequete->DesactiverCookies();
  LRequete->Executer(ACorps, AEntetes, true);
  return {LRequete->GetStatutReponse(), LRequete->GetSetCookie(), LRequete->GetReponse()};
}
