#include "SecuriteJournalRelaisEssai.h"

#include "LectureEtatRelaisEssai.h"

#include "noyau/dates/HorlogeApplication.h"
#include "noyau/dates/ZvTickCount.h"
#include "objets/invocation/ProxyGeneriqueServiceInvocable.h"
#include "objets/serialisation/ExceptionSerialisable.h"
#include "objets/xml/DomXml.h"
#include "objets/xml/XMLUtils.h"

#include <algorithm>

namespace {

using TypeListe = TypeParametreSecuriteClientServeur;

// The keys of the nine lists in the state file, in the order of the kinds.
const std::array<const char*, NombreListesBlocsIpBlacklistage> CClesListes{
    "Controlees", "Privilegiees", "Interdites", "Serveur",          "ServeurHttp",
    "Relais",     "ServiceWeb",   "Client",     "ClientEchangeData"};

// The enumerator's value is the index, so the order of the enumeration, of the blocks and of
// CClesListes must stay the same.
const TypeBlocsIp& Liste(const TypeBlocsIpBlacklistage& ABlocs, TypeListe AListe) { return ABlocs[size_t(AListe)]; }

bool CouvreTout(const TypeBlocsIp& ABlocs) {
  return std::any_of(ABlocs.begin(), ABlocs.end(), [](const TypeBlocIp& ABloc) { return ABloc.NombreBits == 0; });
}

class TServicesSecuriteJournalRelaisEssai final
    : public TImplemente<TObjetInterfacable, IServiceSecuriteServeurTCP, IServiceFournisseurJournalEvenements> {
  NORVIK_CLASSE(TServicesSecuriteJournalRelaisEssai, TObjetInterfacable);

  // AEtat outlives the services.
  explicit TServicesSecuriteJournalRelaisEssai(TEtatSecuriteJournalRelaisEssai& AEtat)
      : TImplemente(true), FEtat(AEtat) {}

  // Derived from the level rather than stored: levels 0 and 1 give true, 2 and above give false.
  bool GetModePasDeBlackListage() override { return FEtat.NiveauSecurite <= 1; }
  bool GetModeBlackListageMachine() override { return false; }
  QList<TypeIPPosteConnecte> GetListePostesConnectes() override { return FEtat.Postes; }
  QList<double> GetDatesSaturation() override { return FEtat.DatesSaturation; }
  Integer GetNiveauSecurite() override { return FEtat.NiveauSecurite; }
  void GetParametres(TSortie<Integer> ANiveauSecurite, TSortie<bool> AFiltrageDesApplications,
                     TSortie<bool> AGererParInterdiction,
                     TSortie<TypeParametreInterdictionApplication> AInterdictionApplication,
                     TSortie<TypeBlocsIpBlacklistage> ABlocsIpBlacklistage, TSortie<bool> AConsistant) override {
    ANiveauSecurite = FEtat.NiveauSecurite;
    AFiltrageDesApplications = FEtat.FiltrageDesApplications;
    AGererParInterdiction = FEtat.GererParInterdiction;
    AInterdictionApplication = FEtat.InterdictionApplication;
    ABlocsIpBlacklistage = FEtat.Blocs;
    // Worked out again at each read, so it follows the last blocks and the last rule set.
    AConsistant = Consistant();
  }
  void SetModePasDeBlackListage(bool AValeur) override {
    Regler(Format(u"Mode sans suspension : %s"_s, {AValeur ? u"oui"_s : u"non"_s}));
  }
  void SetModeBlackListageMachine(bool AValeur) override {
    Regler(Format(u"Suspension par machine : %s"_s, {AValeur ? u"oui"_s : u"non"_s}));
  }
  void SetNiveauSecurite(Integer ANiveauSecurite) override {
    // Regler comes first because it may throw: the level then keeps its old value. The other
    // setters that store a value keep the same order.
    Regler(Format(u"Niveau de sécurité : %d"_s, {ANiveauSecurite}));
    FEtat.NiveauSecurite = ANiveauSecurite;
  }
  void SetOptionsSecurite(bool AFiltrageDesApplications, bool AGererParInterdiction) override {
    Regler(Format(u"Filtrage des applications : %s, contrôle de toutes les adresses : %s"_s,
                  {AFiltrageDesApplications ? u"oui"_s : u"non"_s, AGererParInterdiction ? u"oui"_s : u"non"_s}));
    FEtat.FiltrageDesApplications = AFiltrageDesApplications;
    FEtat.GererParInterdiction = AGererParInterdiction;
  }
  void SetInterdictionApplication(const TypeParametreInterdictionApplication& AInterdiction) override {
    Regler(Format(u"Interdictions des applications : %d"_s, {Integer(AInterdiction.FValeur)}));
    FEtat.InterdictionApplication = AInterdiction;
  }
  void SetBlocsIpBlacklistage(const TypeBlocsIpBlacklistage& ABlocs) override {
    // The event gives the total over all the lists: 2 controlled blocks and 3 forbidden ones are
    // journalled as 5. The new set then replaces the old one whole, without merging.
    Integer Nombre = 0;
    for (const TypeBlocsIp& Blocs : ABlocs)
      Nombre += Integer(Blocs.size());
    Regler(Format(u"Blocs d'adresses IP enregistrés : %d"_s, {Nombre}));
    FEtat.Blocs = ABlocs;
  }
  void EffacerBlackList() override {
    Regler(u"Adresses suspendues débloquées"_s);
    // The stations stay in the list and keep their count of suspensions; only the flag and the
    // points are reset.
    for (TypeIPPosteConnecte& Poste : FEtat.Postes) {
      Poste.EnBlackListe = false;
      Poste.PointBlackList = 0;
    }
  }

  String GetJournal(std::span<const String> ACategories, Integer AIndiceJournal) override {
    // The elements are left unclosed on purpose, so that an XML parser rejects the page.
    if (FEtat.PagesIllisibles) return u"<ROOT><EVENTS><EVENT>"_s;
    // Filtering comes before paging, so pages count only the events of the categories asked for;
    // no category means all of them. The pointers aim into the state's own list, which must not
    // change before the page is built.
    QList<const TEvenementRelaisEssai*> Retenus;
    for (const TEvenementRelaisEssai& Evenement : FEtat.Evenements)
      if (ACategories.empty() ||
          std::find(ACategories.begin(), ACategories.end(), Evenement.Categorie) != ACategories.end())
        Retenus << &Evenement;
    // Page 0 holds the newest events, oldest of them first.
    const qsizetype Taille = std::max<qsizetype>(FEtat.EvenementsParPage, 1);
    // Pages are counted back from the end. With 25 events kept and 10 a page, index 0 covers
    // positions 15 to 24, index 2 covers 0 to 4, and index 3 gives an empty page because both
    // bounds are held at 0. A negative index reads as 0.
    const qsizetype Fin = std::max<qsizetype>(Retenus.size() - qsizetype(std::max(AIndiceJournal, 0)) * Taille, 0);
    const qsizetype Debut = std::max<qsizetype>(Fin - Taille, 0);
    const IDOMDocument Document = IDOMDocument::Nouveau();
    const IDOMElement Racine = Document.createElement(u"ROOT"_s);
    Document.appendChild(Racine);
    const IDOMNode Evenements = TXMLUtils::AjouterNoeudTexte(Racine, u"EVENTS"_s, String());
    for (qsizetype I = Debut; I < Fin; ++I) {
      const IDOMNode Element = TXMLUtils::AjouterNoeudTexte(Evenements, u"EVENT"_s, String());
      TXMLUtils::AjouterNoeudTexte(Element, u"DATE"_s, DateTimeEnXsd(Retenus[I]->Date, true));
      TXMLUtils::AjouterNoeudTexte(Element, u"STATUT"_s, String::number(Retenus[I]->Statut));
      TXMLUtils::AjouterNoeudTexte(Element, u"MESSAGE"_s, Retenus[I]->Message);
      TXMLUtils::AjouterNoeudTexte(Element, u"CATEGORIE"_s, Retenus[I]->Categorie);
    }
    // Tells whether older events remain before this page: in a journal of 25 by pages of 10, true
    // for index 1, which starts at 5, and false for index 2, which starts at 0.
    TXMLUtils::AjouterNoeudTexte(Racine, u"JOURNALSUIVANT"_s, Debut > 0 ? u"true"_s : u"false"_s);
    return TXMLUtils::DocumentEnChaine(Document, false);
  }
  // No article of the relay is described: the extraction is empty.
  String GetExtractionJournal(const TypeDescripteurArticle&) override { return u"<ROOT><EVENTS/></ROOT>"_s; }
  String GetJournalServeurAnnexe(TypeGenreApplicationNorvik, std::span<const String>, Integer) override {
    return u"<ROOT><EVENTS/></ROOT>"_s;
  }

private:
  // Refuses when asked to, else journals the change.
  void Regler(const String& AMessage) {
    // Thrown before the event is added, so a refused setting leaves no trace in the journal
    // either.
    if (!FEtat.EchecReglages.isEmpty()) throw EExceptionSerialisable(FEtat.EchecReglages);
    FEtat.Journaliser(u"SECURITE"_s, AMessage);
  }

  // Under the rule forbid-all, only the listed addresses come in; under control-all, a forbidden block
  // covering everything keeps out all but the privileged ones.
  bool Consistant() const {
    const TypeBlocsIp& Privilegiees = Liste(FEtat.Blocs, TypeListe::ParametreSecurite_AdressePrivilegiee);
    // One privileged block is enough under both rules; the other lists count only when there is
    // none.
    if (!Privilegiees.isEmpty()) return true;
    if (!FEtat.GererParInterdiction)
      return !Liste(FEtat.Blocs, TypeListe::ParametreSecurite_AdresseControlee).isEmpty();
    // An empty forbidden list is consistant here, while a single block of 0 bits is not.
    return !CouvreTout(Liste(FEtat.Blocs, TypeListe::ParametreSecurite_AdresseInterdite));
  }

  // A reference, not a copy: services registered on the same state see each other's changes.
  TEtatSecuriteJournalRelaisEssai& FEtat;
};

}  // namespace

void TEtatSecuriteJournalRelaisEssai::Journaliser(const String& ACategorie, const String& AMessage) {
  // Added at the end with status 0, since GetJournal takes the end of the list as the newest.
  Evenements.append({THorlogeApplication::Now(), 0, ACategorie, AMessage});
}

// Lists, stations and events are appended to what AResultat already holds, so reading twice into
// the same state would double them.
void LireEtatSecuriteJournalRelaisEssai(const boost::json::object& AEtat, TEtatSecuriteJournalRelaisEssai& AResultat) {
  using namespace LectureEtatRelaisEssai;
  const boost::json::object* const Securite = Objet(AEtat, "Securite");
  Lire(Securite, "Niveau", AResultat.NiveauSecurite);
  Lire(Securite, "FiltrageDesApplications", AResultat.FiltrageDesApplications);
  Lire(Securite, "GererParInterdiction", AResultat.GererParInterdiction);
  Lire(Securite, "InterdictionApplication", AResultat.InterdictionApplication.FValeur);
  Lire(Securite, "RapportErreurAuto", AResultat.RapportErreurAuto);
  if (const boost::json::object* const Listes = Securite ? Objet(*Securite, "Listes") : nullptr)
    for (size_t I = 0; I < CClesListes.size(); ++I) {
      // The index ties key and list together: key 2, "Interdites", fills Blocs[2].
      QStringList Blocs;
      Lire(Listes, CClesListes[I], Blocs);
      for (const String& Bloc : Blocs)
        AResultat.Blocs[I].append(LireBlocIp(Bloc));
    }
  // Each station: "IP", "Machine", "Suspendu", "Suspensions", "Points" and "AgeMs", how long ago its last
  // event was.
  if (const boost::json::value* const Postes = Securite ? Securite->if_contains("Postes") : nullptr)
    for (const boost::json::value& Element : Postes->as_array()) {
      // Inside the loop this variable hides the function Objet used above. An element that is not
      // a JSON object makes as_object throw, which ends the reading.
      const boost::json::object& Objet = Element.as_object();
      TypeIPPosteConnecte Poste;
      String Ip;
      // Starts at 0, so a negative age can only come from the file; the refusal below relies on
      // this when it dereferences the key.
      Int64 Age = 0;
      Lire(&Objet, "IP", Ip);
      Poste.IP = ChaineEnAdresseIp(Ip);
      Lire(&Objet, "Machine", Poste.IdentifiantMachine);
      Lire(&Objet, "Suspendu", Poste.EnBlackListe);
      Lire(&Objet, "Suspensions", Poste.NombreSuspension);
      Lire(&Objet, "Points", Poste.PointBlackList);
      Lire(&Objet, "AgeMs", Age);
      // An event still to come would not be a last event.
      if (Age < 0) RefuserValeur("AgeMs", *Objet.if_contains("AgeMs"));
      // The file gives an age because a tick count means nothing from one run to another: 60000
      // places the event one minute before the reading.
      Poste.TickcountDernierEvenement = TickCountCourant() - Age;
      AResultat.Postes << Poste;
    }
  // Each event: "Date" (xs:dateTime), "Statut", "Categorie", "Message"; oldest first.
  const boost::json::object* const Journal = Objet(AEtat, "Journal");
  // A size of 0 or less is accepted here; GetJournal raises it to 1.
  Lire(Journal, "EvenementsParPage", AResultat.EvenementsParPage);
  if (const boost::json::value* const Evenements = Journal ? Journal->if_contains("Evenements") : nullptr)
    for (const boost::json::value& Element : Evenements->as_array()) {
      const boost::json::object& Objet = Element.as_object();
      TEvenementRelaisEssai Evenement;
      String Date;
      Lire(&Objet, "Date", Date);
      Evenement.Date = XsdEnDateTime(Date, false);
      Lire(&Objet, "Statut", Evenement.Statut);
      Lire(&Objet, "Categorie", Evenement.Categorie);
      Lire(&Objet, "Message", Evenement.Message);
      // File order is kept, and GetJournal pages by position without comparing dates, so a
      // misplaced event stays misplaced.
      AResultat.Evenements << Evenement;
    }
  const boost::json::object* const Defaillances = Objet(AEtat, "Defaillances");
  // Consulted once, at registration, whereas the two settings below act on each call.
  Lire(Defaillances, "ServicesAbsents", AResultat.ServicesAbsents);
  Lire(Defaillances, "PagesIllisibles", AResultat.PagesIllisibles);
  Lire(Defaillances, "EchecReglages", AResultat.EchecReglages);
}

void RecenserServicesSecuriteJournalRelaisEssai(const IRef<TInterlocuteur>& AServeur,
                                                TEtatSecuriteJournalRelaisEssai& AEtat, Cardinal ATypesDeClient) {
  const IRef<TServicesSecuriteJournalRelaisEssai> Services = Creer<TServicesSecuriteJournalRelaisEssai>(AEtat);
  for (const TGUID& Guid : {IServiceSecuriteServeurTCP::IID, IServiceFournisseurJournalEvenements::IID}) {
    // Compared with the service's name, not its GUID. A service named there gets no proxy on this
    // interlocutor; the other is still registered.
    if (AEtat.ServicesAbsents.contains(ServiceInvocable(Guid).Description->GetNomService())) continue;
    const auto Proxy =
        Creer<TProxyGeneriqueServiceInvocable>(ServiceInvocable(Guid).Description, ATypesDeClient, false, nullptr);
    // Both proxies are given the same object, so the two services work on one state.
    Proxy->SetService(Services->CommeInterface());
    AServeur->GetListeProxies().AjouterProxy(Proxy);
  }
}
