#include "ServicesAdministrationRelaisEssai.h"

#include "LectureEtatRelaisEssai.h"

#include "application/ImplInformationApplication.h"
#include "communication/invocation/InvocateurInterlocuteur.h"
#include "noyau/interfaces/NotifAS_AdministrationApplicatifServeur.h"
#include "objets/invocation/ProxyGeneriqueServiceInvocable.h"
#include "objets/options/OptionsWrapperCommunProduits.h"
#include "objets/options/OptionsWrapperLibrairies.h"
#include "objets/options/ServiceASOptionsDynamiquesServeur.h"
#include "plateforme/Possession.h"
#include "plateforme/Exceptions.h"
#include "serveurs/serveur/GestionASMessages.h"

#include <QFile>

namespace {

// The data server reached, its base loaded.
TypeInfosEtatConnexionServeur EtatConnecteRelaisEssai(const String& ANomBase) {
  // The values are positional and must follow the field order of TypeInfosEtatConnexionServeur.
  // Only the base name varies; both the start-up reading and SeConnecterAuServeur pass the state's
  // NomBase.
  return {true, true, false, ANomBase, true, u"BASE-ESSAI"_s};
}

// One object implements all six interfaces, so a method that two of them declare, such as
// InitialiserParametres, has a single body that answers for both. It holds nothing of its own
// beyond references to the server and the state.
class TServicesAdministrationRelaisEssai final
    : public TImplemente<TObjetInterfacable, IServiceASConfCommunication, IServiceASConnexionServeurSecondaire,
                         IServiceASAdministrationDistance, IServiceAdministrationApplicatifServeur,
                         IServiceASOptionsDynamiquesServeur, IServiceEssaiNotificationsAdministration> {
  NORVIK_CLASSE(TServicesAdministrationRelaisEssai, TObjetInterfacable);

  // AServeur and AEtat outlive the services.
  TServicesAdministrationRelaisEssai(TInterlocuteur& AServeur, TEtatAdministrationRelaisEssai& AEtat)
      : TImplemente(true), FServeur(AServeur), FEtat(AEtat) {}

  // AEtat here is the activation output asked for by the console, not the relay's state, which is
  // FEtat.
  void GetInfos(TSortie<TypeParametresConfCommunication> AParametres,
                TSortie<TypeEtatActivationCommunication> AEtat) override {
    AParametres = FEtat.Communication;
    AEtat = FEtat.Activation;
  }
  void SetActiverUDP(bool AActiver) override {
    // VerifierEchec gets the method's own name, and its exception is how a requested failure
    // reaches the console. It comes before the assignment so that a refused call changes nothing;
    // the other setters that call it keep the same order.
    FEtat.Pages.VerifierEchec(u"SetActiverUDP"_s);
    FEtat.Communication.ActiverUDP = AActiver;
  }
  void SetPortUDP(Word APort) override {
    FEtat.Pages.VerifierEchec(u"SetPortUDP"_s);
    FEtat.Communication.PortUDP = APort;
  }
  void SetAdresseGroupeMulticast(const TBytes& AAdresse) override {
    FEtat.Pages.VerifierEchec(u"SetAdresseGroupeMulticast"_s);
    FEtat.Communication.AdresseGroupeMulticast = AAdresse;
  }
  void SetPortTCP(Word APort, const TypeContexteDepublication& AContexte) override {
    FEtat.Pages.VerifierEchec(u"SetPortTCP"_s);
    // Changing the port means publishing again, so connected clients can block it. With
    // ClientsConnectes at 2 and VerifierClients true this throws and PortTCP keeps its value; the
    // same call with VerifierClients false stores the new port.
    VerifierDepublication(AContexte);
    FEtat.Communication.PortTCP = APort;
  }
  void SetIPv6(bool AIPv6, const TypeContexteDepublication& AContexte) override {
    FEtat.Pages.VerifierEchec(u"SetIPv6"_s);
    VerifierDepublication(AContexte);
    FEtat.Communication.IPv6 = AIPv6;
  }
  void SetAdresseEcoute(const TBytes& AAdresse, const TypeContexteDepublication& AContexte) override {
    VerifierDepublication(AContexte);
    FEtat.Communication.AdresseEcoute = AAdresse;
  }

  TypeParametresConnexion GetParametresConnexion() override { return FEtat.ServeurDonnees; }
  TypeInfosEtatConnexionServeur GetInfosEtatConnexionServeur() override { return FEtat.EtatServeurDonnees; }
  // Both services have it: it puts back the data server's settings and the remote administration's.
  void InitialiserParametres() override {
    // Only the data server's settings, the remote administration's settings and the authorised
    // blocks are reset. The communication settings, the base name and the current connection state
    // keep their values.
    FEtat.ServeurDonnees = TypeParametresConnexion();
    FEtat.AdministrationDistance = TypeParametresAdministrationDistance();
    FEtat.BlocsIpAutorises.clear();
  }
  void SetAdresseIpServeur(const String& AAdresse) override {
    FEtat.Pages.VerifierEchec(u"SetAdresseIpServeur"_s);
    FEtat.ServeurDonnees.AdresseIp = AAdresse;
  }
  void SetPortTcpServeur(Word APort) override {
    FEtat.Pages.VerifierEchec(u"SetPortTcpServeur"_s);
    FEtat.ServeurDonnees.PortTcp = APort;
  }
  // The simulated data server takes any login: the relay's own accounts guard the console.
  void SeConnecterAuServeur(const TypeLoginOffusque&, const TypeMotDePasseOffusque&) override {
    // Both an address and a non-zero port are needed. The exception leaves before
    // EtatServeurDonnees is written, so a failed attempt keeps the previous connection state.
    if (FEtat.ServeurDonnees.AdresseIp.isEmpty() || FEtat.ServeurDonnees.PortTcp == 0)
      throw EExceptionSerialisable(RelaisEssai_RS_SansServeurDonnees.Chaine());
    FEtat.EtatServeurDonnees = EtatConnecteRelaisEssai(FEtat.NomBase);
  }
  // A default-constructed value stands for "not connected". The address and port stay in
  // ServeurDonnees, so the console can connect again without setting them.
  void SeDeconnecterDuServeur() override { FEtat.EtatServeurDonnees = TypeInfosEtatConnexionServeur(); }

  void GetParametresAdministration(TSortie<TypeParametresAdministrationDistance> AParametres,
                                   TSortie<TypeBlocsIp> ABlocs, TSortie<String> AMessage) override {
    AParametres = FEtat.AdministrationDistance;
    ABlocs = FEtat.BlocsIpAutorises;
    AMessage = FEtat.MessageAdministrationDistance;
  }
  void SetParametresAdministration(bool AActiver, Word APort) override {
    FEtat.Pages.VerifierEchec(u"SetParametresAdministration"_s);
    FEtat.AdministrationDistance = {AActiver, APort};
  }
  void AffecterBlocsIpAutorisees(const TypeBlocsIp& ABlocs) override {
    FEtat.Pages.VerifierEchec(u"AffecterBlocsIpAutorisees"_s);
    // The list received replaces the previous one as a whole; blocks are not merged.
    FEtat.BlocsIpAutorises = ABlocs;
  }

  void StopperApplication() override {
    // Calling an empty std::function would throw std::bad_function_call. Reading the state file
    // does not set Arreter, so a host that installs no handler gets a call with no effect.
    if (FEtat.Arreter) FEtat.Arreter();
  }
  // The state is updated before the consoles are notified, so one that reacts by reading the
  // labels finds the new ones. Calling EnvoyerLibelles alone, as the test service allows, sends
  // the notification without touching the state.
  void AffecterLibelles(const String& ANom, const String& ADescriptif) override {
    FEtat.Nom = ANom;
    FEtat.Descriptif = ADescriptif;
    EnvoyerLibelles(ANom, ADescriptif);
  }
  bool GetConfigRapportErreur() override { return FEtat.SecuriteJournal.RapportErreurAuto; }
  // The flag lives in the security and journal state, next to the events. An event is added on
  // each call, even when the value is the one already held.
  void SetConfigRapportErreur(bool AActiveAuto) override {
    FEtat.SecuriteJournal.RapportErreurAuto = AActiveAuto;
    FEtat.SecuriteJournal.Journaliser(u"HIST"_s, AActiveAuto ? u"Envoi automatique des rapports d'erreurs activé"_s
                                                             : u"Envoi automatique des rapports d'erreurs désactivé"_s);
  }
  void GenererException() override { throw EExceptionSerialisable(u"Exception générée à la demande."_s); }

  String GetFluxXML() override {
    FEtat.Pages.VerifierEchec(u"GetFluxXML"_s);
    return FEtat.OptionsDynamiques;
  }
  // Kept as it comes: the stand-in's own options stay as they are.
  void SetFluxXML(const String& AFluxXML, std::span<const String> AOptionsASauvegarder,
                  std::span<const String> AFichiersOptionsASupprimer) override {
    FEtat.Pages.VerifierEchec(u"SetFluxXML"_s);
    // The XML is stored without being parsed, and GetFluxXML returns it as it stands. The two
    // lists affect only the journal text: A and B to save with nothing to delete gives "à
    // sauvegarder : A, B" and an empty second part.
    FEtat.OptionsDynamiques = AFluxXML;
    const auto Noms = [](std::span<const String> ANoms) {
      return QStringList(ANoms.begin(), ANoms.end()).join(u", "_s);
    };
    // Both lists go into one arg call, which replaces the two markers in a single pass, so a "%2"
    // inside an option name is not taken for a marker.
    FEtat.SecuriteJournal.Journaliser(u"HIST"_s,
                                      u"Options dynamiques modifiées ; à sauvegarder : %1 ; à supprimer : %2"_s.arg(
                                          Noms(AOptionsASauvegarder), Noms(AFichiersOptionsASupprimer)));
  }

  // Broadcasts without storing or journalling anything. It relies on the invoker for this
  // interface that RecenserServicesAdministrationRelaisEssai declares on the same server.
  void EnvoyerMessage(const String& AMessage, const String& ATitre, bool AFormatHTML) override {
    Invocateurs().GetInvocateur<INotificationMessagesServeur>().Diffuseur()->SurAjoutMessage(AMessage, ATitre,
                                                                                             AFormatHTML);
  }
  void EnvoyerLibelles(const String& ANom, const String& ADescriptif) override {
    Invocateurs().GetInvocateur<INotifieurCSAdministrationApplicatifServeur>().Diffuseur()->SurChangementsLibelles(
        ANom, ADescriptif);
  }

private:
  TGestionnaireInvocateursMultiplesCS& Invocateurs() { return FServeur.GetGestionnaireInvocateursMultiples(); }

  // Guards the settings that need a new publication. It returns quietly when no client is counted
  // or when the console asked not to check, and otherwise throws, so callers must run it before
  // they write.
  void VerifierDepublication(const TypeContexteDepublication& AContexte) {
    if (FEtat.ClientsConnectes == 0 || !AContexte.VerifierClients) return;
    TypeDecompteSessions Decompte;
    Decompte.NbClientsLourd = FEtat.ClientsConnectes;
    // The exception names the application that refuses, so a description of the relay is built
    // just for it. With ClientsConnectes at 3, the console receives the base name and a count of 3
    // heavy clients.
    const IRef<IInformationApplication> Relais = Creer<TInformationApplication>(
        u"KIV"_s, TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_Relais, TypeVersion::Create({1}),
        TypePlateforme::win64, TypePaysDistribution::FRANCE, TypeOrigineEnvironnementDeploiement::OED_Aucune);
    throw EErreurArretMiseEnServiceClientsConnectesOrx(*Relais, FEtat.NomBase, Decompte);
  }

  TInterlocuteur& FServeur;
  TEtatAdministrationRelaisEssai& FEtat;
};

}  // namespace

// Returns the state by value. The caller must store it in its lasting place before registering the
// services, since they keep a reference to it.
TEtatAdministrationRelaisEssai LireEtatAdministrationRelaisEssai(const String& AFichier) {
  using namespace LectureEtatRelaisEssai;
  QFile Fichier(AFichier);
  if (!Fichier.open(QIODevice::ReadOnly))
    throw EConvertError(RelaisEssai_RS_EtatIllisible_SS, {AFichier, Fichier.errorString()});
  const QByteArray Texte = Fichier.readAll();
  TEtatAdministrationRelaisEssai Etat;
  const TPossede<TOptionsWrapper> Librairies(new TOptionsWrapperLibrairies);
  const TPossede<TOptionsWrapper> CommunProduits(new TOptionsWrapperCommunProduits);
  // The default options are built before the JSON is read, so that an "OptionsDynamiques" key,
  // read last, can replace them.
  Etat.OptionsDynamiques = ConstruireFluxOptionsDynamiques({Librairies.Get(), CommunProduits.Get()}, true);
  try {
    // The parser reads through a view of Texte with an explicit size, without copying the bytes
    // first. A root that is not a JSON object makes as_object throw, which the catch below turns
    // into the unreadable-file error.
    const boost::json::value Racine = boost::json::parse(std::string_view(Texte.constData(), size_t(Texte.size())));
    const boost::json::object& Tout = Racine.as_object();
    const boost::json::object* const Communication = Objet(Tout, "Communication");
    Lire(Communication, "IPv6", Etat.Communication.IPv6);
    Lire(Communication, "NomMachineAvecDomaine", Etat.Communication.NomMachineAvecDomaine);
    Lire(Communication, "PortTCP", Etat.Communication.PortTCP);
    Lire(Communication, "ActiverUDP", Etat.Communication.ActiverUDP);
    Lire(Communication, "PortUDP", Etat.Communication.PortUDP);
    Lire(Communication, "ActifTcp", Etat.Activation.ActifTcp);
    const boost::json::object* const ServeurDonnees = Objet(Tout, "ServeurDonnees");
    Lire(ServeurDonnees, "AdresseIp", Etat.ServeurDonnees.AdresseIp);
    Lire(ServeurDonnees, "PortTcp", Etat.ServeurDonnees.PortTcp);
    Lire(ServeurDonnees, "NomBase", Etat.NomBase);
    // A relay that found its data server at start is connected to it, as in service.
    bool Connecte = false;
    Lire(ServeurDonnees, "Connecte", Connecte);
    // NomBase has to be read before this point, because it is copied into the connection state
    // here.
    if (Connecte) Etat.EtatServeurDonnees = EtatConnecteRelaisEssai(Etat.NomBase);
    Lire(&Tout, "ClientsConnectes", Etat.ClientsConnectes);
    Lire(&Tout, "Nom", Etat.Nom);
    Lire(&Tout, "Descriptif", Etat.Descriptif);
    const boost::json::object* const Distance = Objet(Tout, "AdministrationDistance");
    Lire(Distance, "Activer", Etat.AdministrationDistance.Activer);
    Lire(Distance, "PortTCP", Etat.AdministrationDistance.PortTCP);
    Lire(Distance, "Message", Etat.MessageAdministrationDistance);
    QStringList Blocs;
    // The blocks are read as text first and converted one by one, so a failure in any conversion
    // rejects the whole file.
    Lire(Distance, "BlocsIpAutorises", Blocs);
    for (const String& Bloc : Blocs)
      Etat.BlocsIpAutorises.append(LireBlocIp(Bloc));
    LireEtatPagesRelaisEssai(Tout, Etat.Pages);
    LireEtatSecuriteJournalRelaisEssai(Tout, Etat.SecuriteJournal);
    Lire(&Tout, "OptionsDynamiques", Etat.OptionsDynamiques);
  } catch (const std::exception& E) {
    // Parsing and conversion errors take the same form as a failure to open, with the file name
    // and the cause. No partly filled state is returned.
    throw EConvertError(RelaisEssai_RS_EtatIllisible_SS, {AFichier, QString::fromUtf8(E.what())});
  }
  return Etat;
}

void DeclarerServicesAdministrationRelaisEssai() {
  // The registration looks up this interface's description by its GUID, so this declaration has to
  // come before it.
  DeclarerServiceInvocable<IServiceEssaiNotificationsAdministration>();
}

void RecenserServicesAdministrationRelaisEssai(const IRef<TInterlocuteur>& AServeur,
                                               TEtatAdministrationRelaisEssai& AEtat, Cardinal ATypeClient,
                                               Cardinal ATypesDeClient) {
  // The same object is handed to each proxy below. It keeps plain references to the server and to
  // AEtat, and so extends the life of neither.
  const IRef<TServicesAdministrationRelaisEssai> Services = Creer<TServicesAdministrationRelaisEssai>(*AServeur, AEtat);
  for (const TGUID& Guid : {IServiceASConfCommunication::IID, IServiceASConnexionServeurSecondaire::IID,
                            IServiceASAdministrationDistance::IID, IServiceAdministrationApplicatifServeur::IID,
                            IServiceASOptionsDynamiquesServeur::IID, IServiceEssaiNotificationsAdministration::IID}) {
    // A service listed as absent gets no proxy at all, while the others are still served.
    // AEtat.Pages must therefore be filled before this call; later changes to it do not add or
    // remove proxies here.
    if (AEtat.Pages.EstAbsent(Guid)) continue;
    const auto Proxy =
        Creer<TProxyGeneriqueServiceInvocable>(ServiceInvocable(Guid).Description, ATypesDeClient, false, nullptr);
    Proxy->SetService(Services->CommeInterface());
    AServeur->GetListeProxies().AjouterProxy(Proxy);
  }
  RecenserServicesSecuriteJournalRelaisEssai(AServeur, AEtat.SecuriteJournal, ATypesDeClient);
  TGestionnaireInvocateursMultiplesCS& Invocateurs = AServeur->GetGestionnaireInvocateursMultiples();
  // Each notification interface gets its own invoker and proxy pair. EnvoyerMessage uses the first
  // and EnvoyerLibelles the second, and both are declared whatever services are left out above.
  DeclarerProxyNotification(Invocateurs, CreerInvocateurNotification(AServeur, ATypeClient),
                            CreerProxyGenerique<INotificationMessagesServeur>(ATypesDeClient, true));
  DeclarerProxyNotification(Invocateurs, CreerInvocateurNotification(AServeur, ATypeClient),
                            CreerProxyGenerique<INotifieurCSAdministrationApplicatifServeur>(ATypesDeClient, true));
}
