/*
 * Turns the relay's JSON state into answers for the consoles. Reading fills a
 * TEtatPagesRelaisEssai; registration then builds a single service object on a reference to that
 * state and puts one proxy per interface in front of it. Calls read and change the state in place,
 * so a setting stored by one call is what a later call returns, and the holder of the state can
 * see what was asked. The state must be read before registration, which consults ServicesAbsents
 * once, whereas Echecs is consulted again at each call that checks it.
 */
#include "ServicesPagesRelaisEssai.h"

#include "LectureEtatRelaisEssai.h"

#include "application/sessions/Qui.h"
#include "objets/invocation/ProxyGeneriqueServiceInvocable.h"
#include "objets/serialisation/ExceptionSerialisable.h"
#include "plateforme/DateHeure.h"

#include <boost/json.hpp>

namespace {

// A missing key gives an empty string, but a value that is not a string raises in as_string.
String Texte(const boost::json::object& AObjet, const char* ACle) {
  const boost::json::value* const Valeur = AObjet.if_contains(ACle);
  if (!Valeur) return {};
  const boost::json::string& Chaine = Valeur->as_string();
  return QString::fromUtf8(Chaine.data(), qsizetype(Chaine.size()));
}

template <class T>
T NombreEtatPages(const boost::json::object& AObjet, const char* ACle) {
  const boost::json::value* const Valeur = AObjet.if_contains(ACle);
  return Valeur ? LectureEtatRelaisEssai::Nombre<T>(*Valeur, ACle) : T();
}

// ADefaut stands in for a missing key only; a value that is present always goes through the
// conversion.
template <class E>
E EnumerationEtatPages(const boost::json::object& AObjet, const char* ACle, E ADefaut) {
  const boost::json::value* const Valeur = AObjet.if_contains(ACle);
  return Valeur ? LectureEtatRelaisEssai::Enumeration<E>(*Valeur, ACle) : ADefaut;
}

// Missing counts as false. A present value must be a JSON boolean: 0 or "false" raises in as_bool.
bool Booleen(const boost::json::object& AObjet, const char* ACle) {
  const boost::json::value* const Valeur = AObjet.if_contains(ACle);
  return Valeur && Valeur->as_bool();
}

TypeVersion Version(const boost::json::object& AObjet, const char* ACle) {
  TypeVersion LVersion;
  TypeVersion::TryParse(Texte(AObjet, ACle), LVersion);
  return LVersion;
}

// Keeps the order and the duplicates of the array; a missing key gives an empty list and an
// element that is not a string raises.
QStringList Textes(const boost::json::object& AObjet, const char* ACle) {
  QStringList Liste;
  if (const boost::json::value* const Valeur = AObjet.if_contains(ACle))
    for (const boost::json::value& Element : Valeur->as_array()) {
      const boost::json::string& Chaine = Element.as_string();
      Liste << QString::fromUtf8(Chaine.data(), qsizetype(Chaine.size()));
    }
  return Liste;
}

// Empty text is caught before StringToGUID, so a session may leave out its identifiers and keep
// the default TGUID.
TGUID Guid(const boost::json::object& AObjet, const char* ACle) {
  const String LTexte = Texte(AObjet, ACle);
  return LTexte.isEmpty() ? TGUID() : StringToGUID(LTexte);
}

// "IlYaMinutes": the connection time, that long ago; absent, the time is unknown.
TypeAffUtilisateurConnecte LireSession(const boost::json::object& AObjet) {
  TypeAffUtilisateurConnecte Session;
  Session.ConnexionDirecte = Booleen(AObjet, "Directe");
  Session.IdentifiantPasserelle = Guid(AObjet, "Passerelle");
  Session.IdSession = Guid(AObjet, "IdSession");
  Session.IdentUtilisateur = NombreEtatPages<Cardinal>(AObjet, "IdentUtilisateur");
  Session.GenreClient = EnumerationEtatPages(AObjet, "Genre", TypeGenreApplicationNorvik::GAN_Client);
  Session.Statut = EnumerationEtatPages(AObjet, "Statut", TypeStatutConnexion::AutoriseModif);
  Session.Produit = EnumerationEtatPages(AObjet, "Produit", TypeProduitNorvik::PZV_NONASSIGNE);
  Session.Poste = Texte(AObjet, "Poste");
  Session.Espace = Texte(AObjet, "Espace");
  Session.StrVersion = Texte(AObjet, "Version");
  Session.StrIdentite = Texte(AObjet, "Identite");
  Session.StrBase = Texte(AObjet, "Base");
  Session.GenreBaseDemandee = EnumerationEtatPages(AObjet, "GenreBase", TypeGenreBaseDemandee::GBD_Nul);
  Session.GenreUtilisateur = NombreEtatPages<Byte>(AObjet, "GenreUtilisateur");
  // Times are counted in days and a day has 1440 minutes: 90 gives Now() - 0.0625. The test on the
  // key separates 0, connected just now, from an unknown time. The subtraction is done once, at
  // reading, so the session goes on ageing afterwards.
  if (AObjet.contains("IlYaMinutes"))
    Session.HeureConnexion = Now() - double(NombreEtatPages<std::int64_t>(AObjet, "IlYaMinutes")) / 1440.0;
  Session.ModeExclusif = Booleen(AObjet, "ModeExclusif");
  Session.ModeExclusifVerrouille = Booleen(AObjet, "ModeExclusifVerrouille");
  return Session;
}

// Serves both interfaces from one object, so that they share one state. The state is held by
// reference and not copied: changes made to it after registration show in the next answers.
class TServicesPagesRelaisEssai final
    : public TImplemente<TObjetInterfacable, IServiceASConfigMaj, IServiceInfosServeur> {
  NORVIK_CLASSE(TServicesPagesRelaisEssai, TObjetInterfacable);

  // AEtat outlives the services.
  explicit TServicesPagesRelaisEssai(TEtatPagesRelaisEssai& AEtat) : TImplemente(true), FEtat(AEtat) {}

  void GetInformations(TSortie<TypeParamClientSvcMaj> AParam, TSortie<bool> AConnecte,
                       TSortie<TypeVersion> AMeilleureVersion) override {
    // The check comes before the first assignment, so a call that raises has set none of its
    // results.
    FEtat.VerifierEchec(u"GetInformations"_s);
    AParam = FEtat.ParamMaj;
    AConnecte = FEtat.ConnecteMaj;
    AMeilleureVersion = FEtat.MeilleureVersion;
  }
  void SetParam(const TypeParamClientSvcMaj& AParam) override {
    FEtat.VerifierEchec(u"SetParam"_s);
    FEtat.ParamMaj = AParam;
  }
  void SetMeilleureVersion(const TypeVersion& AVersion) override {
    FEtat.VerifierEchec(u"SetMeilleureVersion"_s);
    FEtat.MeilleureVersion = AVersion;
  }
  void ChercherDerniereVersionEx(bool, TSortie<TypeVersion> AVersion) override {
    FEtat.VerifierEchec(u"ChercherDerniereVersionEx"_s);
    AVersion = FEtat.DerniereVersion;
  }
  // True only for a version that went through TelechargerVersion or was put in the list by the
  // state's holder: reading the state file does not fill it.
  bool VersionDisponible(const TypeVersion& AVersion) override { return FEtat.VersionsTelechargees.contains(AVersion); }
  void TelechargerVersion(const TypeVersion& AVersion) override {
    FEtat.VerifierEchec(u"TelechargerVersion"_s);
    // Downloading the same version again succeeds but adds no second entry.
    if (!FEtat.VersionsTelechargees.contains(AVersion)) FEtat.VersionsTelechargees << AVersion;
  }
  Integer NombreAutresClientsDeMemeExecutable() override { return 0; }
  void InstallerVersion(const TypeVersion& AVersion) override {
    FEtat.VerifierEchec(u"InstallerVersion"_s);
    FEtat.VersionInstallee = AVersion;
  }
  bool ServiceTelechargementAccessible() override { return FEtat.ConnecteMaj; }
  bool DroitDEcrireDans(const String&) override { return false; }
  // One empty journal page naming what was asked.
  String GetJournal(const String& ACategories, Integer AIndiceJournal) override {
    // Categories "HIST" with index 2 are recorded as "HIST|2".
    FEtat.JournauxDemandes << ACategories + u'|' + QString::number(AIndiceJournal);
    return u"<ROOT CATEGORIES=\"%1\" INDICE=\"%2\"/>"_s.arg(ACategories.toHtmlEscaped()).arg(AIndiceJournal);
  }
  bool ArretPossiblePourDemandeMaj(TSortie<String> ARaisonRefus) override {
    ARaisonRefus = String();
    return true;
  }
  void Demarrer() override {}
  void AttendreConnexionServiceMaj() override { FEtat.VerifierEchec(u"AttendreConnexionServiceMaj"_s); }
  // The false answer leaves the five results unassigned.
  bool MajProgrammee(TSortie<TypeProduitNorvik>, TSortie<TypeGenreApplicationNorvik>, TSortie<TypeVersion>,
                     TSortie<Integer>, TSortie<TypeNatureDelaiAvantMaj>) override {
    return false;
  }

  void GetInfosClientsConnectes(const TypeFiltresAffSession& AFiltres, TSortie<bool> AServeurModeExclusif,
                                TSortie<TAffUtilisateurConnecteDynArray> ATableau) override {
    FEtat.VerifierEchec(u"GetInfosClientsConnectes"_s);
    AServeurModeExclusif = FEtat.ModeExclusif;
    // Works on a copy: the rows added below for the relay's own sessions must not enter
    // FEtat.Sessions, or each call would add them again.
    TAffUtilisateurConnecteDynArray Lignes = FEtat.Sessions;
    for (const IRef<ISessionUtilisateur>& Session : SessionsPropres()) {
      TypeAffUtilisateurConnecte Ligne;
      Ligne.ConnexionDirecte = true;
      Ligne.IdSession = Session->GetIdSession();
      // Provisional kind, kept when the session gives no client information; otherwise the block
      // below replaces it and also fills in the product, the station and the version.
      Ligne.GenreClient = TypeGenreApplicationNorvik::GAN_AdminRelais;
      Ligne.Statut = Session->GetDescriptionUtilisateur().Statut;
      Ligne.StrIdentite = Session->GetQui()->GetLibelle(3);
      Ligne.HeureConnexion = Session->GetHeureCreation();
      TGUID Genre;
      IRef<IInterface> Informations;
      if (Session->GetInformationsSession(Genre, Informations))
        if (const auto Client = Interroger<IInformationsSessionClientExecutable>(Informations)) {
          Ligne.GenreClient = Client->GetGenreApplication();
          Ligne.Produit = Client->GetGenreProduit();
          Ligne.Poste = Client->GetNomPoste();
          Ligne.StrVersion = Client->GetVersion().VersChaine();
        }
      Lignes << Ligne;
    }
    // The filter is all or nothing. Without FAS_ClientExecutable the table comes back empty; with
    // it each row stays, whatever its GenreClient. The exclusive mode is answered in both cases.
    if (!AFiltres.Contient(TypeFiltreAffSession::FAS_ClientExecutable)) Lignes.clear();
    ATableau = Lignes;
  }
  void DeconnecterClientConnecte(const TGUID& AIdSession, TypeModeDeconnexionApplicatif) override {
    FEtat.VerifierEchec(u"DeconnecterClientConnecte"_s);
    // Removes each row with this identifier. Rows read without "IdSession" share the default TGUID
    // and would go together.
    FEtat.Sessions.removeIf(
        [&AIdSession](const TypeAffUtilisateurConnecte& ASession) { return ASession.IdSession == AIdSession; });
    // The identifier may belong to a row of the file or to one of the relay's own sessions, so
    // both places are tried. GestionSessions is null when the relay has no accounts.
    if (FEtat.GestionSessions) FEtat.GestionSessions->FermerSessionClient(AIdSession, nullptr);
  }
  void DemanderInfosClients(const TypeSessionsClients& AClients) override {
    FEtat.VerifierEchec(u"DemanderInfosClients"_s);
    FEtat.InfosDemandees << AClients;
  }
  // Splits the rows of FEtat.Sessions in two: five rows of which two are GAN_Relais give 3 clients
  // and 2 relays.
  void NombreClientsConnectes(TSortie<Integer> ANbClients, TSortie<Integer> ANbRelais) override {
    Integer Relais = 0;
    for (const TypeAffUtilisateurConnecte& Session : FEtat.Sessions)
      Relais += Session.GenreClient == TypeGenreApplicationNorvik::GAN_Relais ? 1 : 0;
    ANbClients = Integer(FEtat.Sessions.size()) - Relais;
    ANbRelais = Relais;
  }
  void GetModeExclusifServeur(TSortie<bool> AServeurModeExclusif) override {
    AServeurModeExclusif = FEtat.ModeExclusif;
  }
  void SetNotifInfosClients(IRef<INotifInfosClients>) override {}
  Cardinal GetIdentServeurDonnees() override { return 0; }

private:
  // Gives an empty list without a session manager, which lets GetInfosClientsConnectes loop over
  // the result without a test of its own.
  QList<IRef<ISessionUtilisateur>> SessionsPropres() const {
    if (!FEtat.GestionSessions) return {};
    QList<IRef<ISessionUtilisateur>> Sessions;
    for (const IRef<ISessionUtilisateur>& Session : FEtat.GestionSessions->GetSessions(
             {TypeGenreSessionUtilisateur::GSU_ClientExecutable, TypeGenreSessionUtilisateur::GSU_ClientHttp,
              TypeGenreSessionUtilisateur::GSU_ApiRest}))
      Sessions << Session;
    return Sessions;
  }

  TEtatPagesRelaisEssai& FEtat;
};

}  // namespace

// The comparison is exact, case included, against the literal each method passes. A name listed in
// Echecs has an effect only if its method makes this check: VersionDisponible and
// NombreClientsConnectes, for instance, do not.
void TEtatPagesRelaisEssai::VerifierEchec(const String& AMethode) const {
  if (Echecs.contains(AMethode)) throw EExceptionSerialisable(Format(RelaisEssai_RS_EchecDemande_S, {AMethode}));
}

// The state file names services by interface, so the identifier is first turned into the declared
// service name; the match is exact.
bool TEtatPagesRelaisEssai::EstAbsent(const TGUID& AService) const {
  return ServicesAbsents.contains(ServiceInvocable(AService).Description->GetNomService());
}

// Each entry is optional, and one that is missing leaves its fields as they were. Sessions are
// appended, so AEtat should start empty: reading twice into it would double the rows. A wrong
// shape raises midway, with the earlier entries already stored.
void LireEtatPagesRelaisEssai(const boost::json::object& ARacine, TEtatPagesRelaisEssai& AEtat) {
  if (const boost::json::value* const Maj = ARacine.if_contains("MiseAJour")) {
    const boost::json::object& Objet = Maj->as_object();
    // The number is taken as the one-byte form of the option set: 3 becomes the single byte 0x03,
    // which DepuisOctets turns into options.
    AEtat.ParamMaj.OptionsMaj =
        TypeOptionsSvcMaj::DepuisOctets(TBytes(1, char(NombreEtatPages<Byte>(Objet, "Options"))));
    AEtat.ParamMaj.HeureMaj = NombreEtatPages<Integer>(Objet, "HeureMaj");
    AEtat.ParamMaj.MajDemarrage = Booleen(Objet, "MajDemarrage");
    AEtat.ConnecteMaj = Booleen(Objet, "Connecte");
    AEtat.MeilleureVersion = Version(Objet, "MeilleureVersion");
    AEtat.DerniereVersion = Version(Objet, "DerniereVersion");
  }
  if (const boost::json::value* const Sessions = ARacine.if_contains("Sessions"))
    for (const boost::json::value& Session : Sessions->as_array())
      AEtat.Sessions << LireSession(Session.as_object());
  if (const boost::json::value* const Exclusif = ARacine.if_contains("ModeExclusif"))
    AEtat.ModeExclusif = Exclusif->as_bool();
  if (const boost::json::value* const Defaillances = ARacine.if_contains("Defaillances")) {
    AEtat.ServicesAbsents = Textes(Defaillances->as_object(), "ServicesAbsents");
    AEtat.Echecs = Textes(Defaillances->as_object(), "Echecs");
  }
}

// Both proxies lead to the same service object. Absence is settled here, since an absent service
// gets no proxy at all; changing ServicesAbsents later neither adds nor withdraws one.
void RecenserServicesPagesRelaisEssai(const IRef<TInterlocuteur>& AServeur, TEtatPagesRelaisEssai& AEtat,
                                      Cardinal ATypesDeClient) {
  const IRef<TServicesPagesRelaisEssai> Services = Creer<TServicesPagesRelaisEssai>(AEtat);
  for (const TGUID& Guid : {IServiceASConfigMaj::IID, IServiceInfosServeur::IID}) {
    if (AEtat.EstAbsent(Guid)) continue;
    const auto Proxy =
        Creer<TProxyGeneriqueServiceInvocable>(ServiceInvocable(Guid).Description, ATypesDeClient, false, nullptr);
    Proxy->SetService(Services->CommeInterface());
    AServeur->GetListeProxies().AjouterProxy(Proxy);
  }
}
