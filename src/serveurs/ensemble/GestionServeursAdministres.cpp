#include "serveurs/ensemble/GestionServeursAdministres.h"

#include "communication/pointsattache/NomsTubes.h"
#include "noyau/dates/HorlogeApplication.h"
#include "noyau/fichiers/SurchargeRepertoires.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "noyau/modele/ZvFactoryGUID.h"
#include "noyau/threads/ZvPatience.h"
#include "serveurs/dialogues/I_DialoguesServeur.h"
#include "serveurs/servicesnt/DemandesServiceWindows.h"

#include <QFileInfo>
#include <QSet>

#include <netdb.h>

namespace {

class TAbonneListeServeursAdministresADistance final
    : public TImplemente<TObjetInterfacable, IAbonneListeServeursAdministresADistance> {
  NORVIK_CLASSE(TAbonneListeServeursAdministresADistance, TObjetInterfacable);

  explicit TAbonneListeServeursAdministresADistance(TRefFaible<TGestionServeursAdministres> AGestion)
      : TImplemente(true), FGestion(std::move(AGestion)) {}

  void SurAjoutServeurAdministreADistance(const String& AIdentifiant) override {
    if (TGestionServeursAdministres* const Gestion = FGestion.Get())
      Gestion->AjouterServeurListeADistance(AIdentifiant, true);
  }
  void SurModificationServeurAdministreADistance(const String& AIdentifiant) override {
    if (TGestionServeursAdministres* const Gestion = FGestion.Get())
      Gestion->ModifierServeurListeADistance(AIdentifiant);
  }
  void SurSuppressionServeurAdministreADistance(const String& AIdentifiant) override {
    if (TGestionServeursAdministres* const Gestion = FGestion.Get())
      Gestion->SupprimerServeurListeADistance(AIdentifiant);
  }

private:
  const TRefFaible<TGestionServeursAdministres> FGestion;
};

// Adds the remote list's entry outside the list's notification; dropped when the set has gone.
class TTraitementDiffereAjoutServeurADistance final : public TTraitementDiffere {
  NORVIK_CLASSE(TTraitementDiffereAjoutServeurADistance, TTraitementDiffere);

  TTraitementDiffereAjoutServeurADistance(TRefFaible<TGestionServeursAdministres> AGestion, const String& AIdentifiant)
      : FGestion(std::move(AGestion)), FIdentifiant(AIdentifiant) {}

  TypeEtatTraitementDiffere GetEtat(bool ATerminee) override {
    return FGestion ? TTraitementDiffere::GetEtat(ATerminee) : TypeEtatTraitementDiffere::etdAbandonner;
  }
  bool Executer() override {
    if (TGestionServeursAdministres* const Gestion = FGestion.Get())
      Gestion->AjouterServeurListeADistance(FIdentifiant, false);
    return true;
  }

private:
  const TRefFaible<TGestionServeursAdministres> FGestion;
  const String FIdentifiant;
};

IRef<IDialoguesServeur> Dialogues() { return TSingletonDictionnaireExtensions::Get<IDialoguesServeur>(true); }

// A question without the windows' dialogues answers no.
bool Confirmer(const String& AQuestion) {
  const IRef<IDialoguesServeur> Dialogue = Dialogues();
  return Dialogue && Dialogue->PoserQuestion(AQuestion, String());
}

// The socket connector's factory on the first IPv4 address of AAdresse, else its first; on failure, an
// all-zero address and the resolution's message.
IRef<IFabriqueConnecteursServicesCommunication> CreerFabriqueConnecteursSockets(const String& AAdresse, Word APort,
                                                                                String& AErreur) {
  TAdresseSocket Adresse{};
  AErreur.clear();
  try {
    Adresse =
        GetPremiereAdresseIPv4(ResoudreNomDns(AAdresse, String::number(APort), AI_PASSIVE, AF_UNSPEC, SOCK_STREAM, 0));
  } catch (const Exception& E) {
    AErreur = E.Message();
    Adresse = TAdresseSocket{};
  }
  return Creer<TFabriqueConnecteursClientsSockets>(Adresse);
}

// The folder of a path, up to and including its last separator.
String Dossier(const String& AChemin) { return AChemin.left(AChemin.lastIndexOf(u'/') + 1); }

// The common folder of two folders, compared without case, cut back to its last separator.
qsizetype LongueurDossierCommun(const String& A, const String& B) {
  qsizetype Commun = 0;
  while (Commun < A.size() && Commun < B.size() && A[Commun].toCaseFolded() == B[Commun].toCaseFolded())
    ++Commun;
  return A.left(Commun).lastIndexOf(u'/') + 1;
}

}  // namespace

TGestionServeursAdministres::TGestionServeursAdministres(
    const IRef<IInstanciateurGestionServeurAdministre>& AInstanciateur, const String& ABaseTubes,
    Integer ANombreMaximumServeurs, const TypeTextesGestionServeurs& ATextes,
    const TypeInfosAdministrationADistance& AAdministrationADistance,
    const IRef<IListeServeursAdministresADistance>& AListeDistante,
    const IRef<IGestionTraitementDiffere>& ATraitementDiffere, const IRef<IInformationApplication>& AInformation,
    const IRef<IAttente>& AAttente, const IRef<IDossierSpecial>& ADossiers, const IRef<IGestionServicesNT>& AServices)
    : TImplemente(true),
      FInformation(AInformation),
      FAttente(AAttente),
      FDossiers(ADossiers),
      FInstanciateur(AInstanciateur),
      FListeDistante(AListeDistante),
      FTraitementDiffere(ATraitementDiffere),
      FServices(AServices),
      FAdministrationADistance(AAdministrationADistance),
      FNombreMaximumServeurs(ANombreMaximumServeurs),
      FTextes(ATextes),
      FAbonnes(CreerInvocateurMultiple<IAbonneGestionServeursAdministres>(
          TypeGestionExceptionInvocationMultiple::geiPoursuivre)) {
  if (!FAdministrationADistance.Active_MonoServeur && !ListeDistanteActive()) {
    FListeLocale =
        TPersistanceInfosServeursAdministres::Create(FDossiers.Get(), FInformation->GetCodeGenreApplication());
    FSignalement = Creer<TGestionSignalementServeursAdministrables>(
        [Gestion = FCible.Ref()] {
          if (TGestionServeursAdministres* const LGestion = Gestion.Get()) LGestion->ChargerServeursLocaux(false);
        },
        FTraitementDiffere, ABaseTubes, FAttente);
  }
  if (FListeDistante) {
    FAbonneListeDistante = Creer<TAbonneListeServeursAdministresADistance>(FCible.Ref());
    FListeDistante->GetAbonnes().Abonner(FAbonneListeDistante);
  }
}

TGestionServeursAdministres::~TGestionServeursAdministres() {
  FCible.Couper();
  Vider();
}

bool TGestionServeursAdministres::ListeDistanteActive() const { return FListeDistante && FListeDistante->GetActive(); }

std::vector<TGestionServeurAdministreSignale*> TGestionServeursAdministres::GetServeurs() {
  std::vector<TGestionServeurAdministreSignale*> Serveurs;
  Serveurs.reserve(FServeurs.size());
  for (const TEntree& Entree : FServeurs)
    Serveurs.push_back(Entree.Serveur.Get());
  return Serveurs;
}

TGestionServeurAdministreSignale* TGestionServeursAdministres::GetServeur(const String& AIdentifiant) {
  for (const TEntree& Entree : FServeurs)
    if (Entree.Identifiant == AIdentifiant) return Entree.Serveur.Get();
  return nullptr;
}

void TGestionServeursAdministres::Ajouter(const String& AIdentifiant,
                                          TPossede<TGestionServeurAdministreSignale> AServeur, bool ANotifier,
                                          const String& ATube) {
  TGestionServeurAdministreSignale* const Serveur = AServeur.Get();
  FServeurs.push_back({AIdentifiant, std::move(AServeur), ATube});
  if (ANotifier) FAbonnes.Diffuseur()->SurAjoutServeur(Serveur);
  Serveur->ActiverConnecteur();
}

void TGestionServeursAdministres::Retirer(const String& AIdentifiant, bool ANotifier) {
  const auto Position = std::find_if(FServeurs.begin(), FServeurs.end(),
                                     [&](const TEntree& AEntree) { return AEntree.Identifiant == AIdentifiant; });
  if (Position == FServeurs.end()) return;
  if (ANotifier) FAbonnes.Diffuseur()->SurSuppressionServeur(Position->Serveur.Get());
  // A subscriber may have changed the set meanwhile: the entry is looked for again.
  const auto Encore = std::find_if(FServeurs.begin(), FServeurs.end(),
                                   [&](const TEntree& AEntree) { return AEntree.Identifiant == AIdentifiant; });
  if (Encore == FServeurs.end()) return;
  TPossede<TGestionServeurAdministreSignale> Serveur = std::move(Encore->Serveur);
  FServeurs.erase(Encore);
}

bool TGestionServeursAdministres::Charger(TPossede<TEntiteAdministrable> AEntite) {
  FEntiteListeDistante = std::move(AEntite);
  if (FAdministrationADistance.Active_MonoServeur)
    return AjouterServeurADistance(FAdministrationADistance.AdresseServeur, FAdministrationADistance.PortServeur,
                                   IdentifiantServeurLigneDeCommande, String(), String(), true);
  if (ListeDistanteActive()) {
    const QStringList Refusees = FListeDistante->GetEntreesRefusees();
    if (!Refusees.isEmpty())
      if (const IRef<IDialoguesServeur> Dialogue = Dialogues()) Dialogue->AfficherErreur(Refusees.join(u"\r\n"_s));
    for (const TypeServeurAdministreADistance& Serveur : FListeDistante->GetServeurs())
      AjouterServeurADistance(Serveur.AdresseServeur, Serveur.PortServeur, Serveur.Identifiant, Serveur.Nom,
                              Serveur.Description, false);
  } else {
    ChargerServeursLocaux(true);
  }
  return true;
}

bool TGestionServeursAdministres::AjouterServeurADistance(const String& AAdresse, Word APort,
                                                          const String& AIdentifiant, const String& ANom,
                                                          const String& ADescription, bool AAfficherErreurs) {
  String Erreur;
  const IRef<IFabriqueConnecteursServicesCommunication> Fabrique =
      CreerFabriqueConnecteursSockets(AAdresse, APort, Erreur);
  if (AAfficherErreurs && !Erreur.isEmpty()) {
    if (const IRef<IDialoguesServeur> Dialogue = Dialogues()) Dialogue->AfficherErreur(Erreur);
    return false;
  }
  TPossede<TGestionServeurAdministreSignale> Serveur = FInstanciateur->CreerGestionServeur(Fabrique, String());
  Serveur->SetAdresse(AAdresse);
  Serveur->SetIdentifiantUnique(AIdentifiant);
  Serveur->ChangerLibelles(ANom, ADescription);
  Ajouter(AIdentifiant, std::move(Serveur), true);
  return true;
}

void TGestionServeursAdministres::ChargerServeursLocaux(bool AChargementInitial) {
  if (!FListeLocale) return;
  const TypeVersion Version = FInformation->GetVersion();
  // One server listens on a pipe: another entry naming a pipe already taken is left out.
  QSet<String> Tubes;
  for (const TEntree& Entree : FServeurs)
    if (!Entree.Tube.isEmpty()) Tubes.insert(Entree.Tube);
  for (const TypeInfosServeurAdministre& Infos : FListeLocale->GetInfosServeursAdministres().InfosServeursSignales) {
    const bool MemeVersion = Infos.Version == Version;
    if (TGestionServeurAdministreSignale* const Serveur = GetServeur(Infos.IdentifiantServiceWindows)) {
      if (!MemeVersion) {
        Retirer(Infos.IdentifiantServiceWindows, !AChargementInitial);
        continue;
      }
      Serveur->ChangerLibelles(Infos.Nom, Infos.Descriptif);
      Serveur->SetCheminCompletExe(Infos.CheminCompletExe);
      Serveur->DefinirInformationServeur(Infos.Version, Infos.Plateforme, Infos.PaysDistribution);
      if (!AChargementInitial)
        Serveur->GetInvocateurAbonnes().Diffuseur()->SurSignalement(IRef<IGestionServeurAdministre>(Serveur));
      if (!Serveur->EstCanalConnecte()) Serveur->ActiverConnecteur();
    } else if (MemeVersion && !Tubes.contains(Infos.NomTubeNomme)) {
      Tubes.insert(Infos.NomTubeNomme);
      // The local servers listen on machine pipes, which every user of the machine reaches.
      DeclarerTubeMachine(Infos.NomTubeNomme);
      TPossede<TGestionServeurAdministreSignale> Nouveau = FInstanciateur->CreerGestionServeur(
          Creer<TFabriqueConnecteursClientsTubesNommes>(Infos.NomTubeNomme), Infos.GUID);
      Nouveau->SetIdentifiantUnique(Infos.IdentifiantServiceWindows);
      Nouveau->ChangerLibelles(Infos.Nom, Infos.Descriptif);
      Nouveau->SetNomServiceWindows(Infos.IdentifiantServiceWindows);
      Nouveau->SetCheminCompletExe(Infos.CheminCompletExe);
      Nouveau->DefinirInformationServeur(Infos.Version, Infos.Plateforme, Infos.PaysDistribution);
      Ajouter(Infos.IdentifiantServiceWindows, std::move(Nouveau), !AChargementInitial, Infos.NomTubeNomme);
    }
  }
}

void TGestionServeursAdministres::AjouterServeurListeADistance(const String& AIdentifiant, bool ADiffere) {
  if (ADiffere) {
    FTraitementDiffere->AjouterTraitement(Creer<TTraitementDiffereAjoutServeurADistance>(FCible.Ref(), AIdentifiant),
                                          true);
    return;
  }
  const TypeServeurAdministreADistance Serveur = FListeDistante->GetServeur(AIdentifiant);
  AjouterServeurADistance(Serveur.AdresseServeur, Serveur.PortServeur, AIdentifiant, Serveur.Nom, Serveur.Description,
                          false);
}

void TGestionServeursAdministres::ModifierServeurListeADistance(const String& AIdentifiant) {
  TGestionServeurAdministreSignale* const Serveur = GetServeur(AIdentifiant);
  if (!Serveur) return;
  const TypeServeurAdministreADistance Entree = FListeDistante->GetServeur(AIdentifiant);
  Serveur->ChangerLibelles(Entree.Nom, Entree.Description);
}

void TGestionServeursAdministres::SupprimerServeurListeADistance(const String& AIdentifiant) {
  Retirer(AIdentifiant, true);
}

void TGestionServeursAdministres::SupprimerServeur(TGestionServeurAdministreSignale* AServeur, bool AConfirmer) {
  if (!AServeur) return;
  if (ListeDistanteActive())
    SupprimerServeurADistance(*AServeur, AConfirmer);
  else
    SupprimerServeurLocal(*AServeur, AConfirmer);
}

void TGestionServeursAdministres::SupprimerServeurADistance(TGestionServeurAdministreSignale& AServeur,
                                                            bool AConfirmer) {
  if (AConfirmer && !Confirmer(GestionServeurs_RS_ConfirmerSuppressionDistance.Chaine())) return;
  // The server leaves the set through the list's notification.
  FListeDistante->SupprimerServeur(AServeur.GetIdentifiantUnique());
}

void TGestionServeursAdministres::SupprimerServeurLocal(TGestionServeurAdministreSignale& AServeur, bool AConfirmer) {
  const String NomService = AServeur.GetNomServiceWindows();
  const bool Installe = FServices && !NomService.isEmpty() && FServices->ServiceNTEstInstalle(NomService);
  if (AConfirmer && !Confirmer(Installe ? FTextes.MessageConfirmationSuppressionServeurAvecSWin
                                        : FTextes.MessageConfirmationSuppressionServeurSansSWin))
    return;
  if (Installe) {
    DemanderSuppressionServiceWindows(NomService, true, false);
  }
  if (FListeLocale) FListeLocale->SupprimerServeur(NomService);
  Retirer(AServeur.GetIdentifiantUnique(), true);
}

bool TGestionServeursAdministres::PeutAjouterServeur() {
  if (FAdministrationADistance.Active_MonoServeur || ListeDistanteActive() || FNombreMaximumServeurs == 0) return false;
  return Integer(FServeurs.size()) < FNombreMaximumServeurs;
}

String TGestionServeursAdministres::GetExecutableServeurCompatible() {
  QStringList Candidats;
  for (const TEntree& Entree : FServeurs)
    Candidats << Entree.Serveur->GetCheminCompletExe();
  if (FListeLocale)
    for (const TypeInfosExecutable& Executable : FListeLocale->GetInfosServeursAdministres().InfosExecutables)
      Candidats << Executable.CheminCompletExe;
  const String DossierConsole = Dossier(CheminExecutableCourant());
  String Meilleur;
  qsizetype LongueurMeilleure = -1;
  for (const String& Candidat : Candidats) {
    if (Candidat.isEmpty() || !QFileInfo(Candidat).isFile()) continue;
    // Every executable of this system is built for the platform of the running one.
    if (GetPlateformeExecutable() != FInformation->GetPlateforme()) continue;
    try {
      if (!(TypeVersion::DepuisFichier(Candidat) == FInformation->GetVersion())) continue;
    } catch (const Exception&) {
      continue;
    }
    const qsizetype Longueur = LongueurDossierCommun(Dossier(Candidat), DossierConsole);
    if (Longueur > LongueurMeilleure) {
      Meilleur = Candidat;
      LongueurMeilleure = Longueur;
    }
  }
  return Meilleur;
}

TGestionServeurAdministreSignale* TGestionServeursAdministres::GetServeurDemarre(const String& AGuid) {
  for (const TEntree& Entree : FServeurs)
    if (Entree.Serveur->GetIdentifiant() == AGuid && Entree.Serveur->GetEtat().Connecte) return Entree.Serveur.Get();
  return nullptr;
}

void TGestionServeursAdministres::LancerServeurLocal(const String& AGuid) {
  if (!FTextes.MessageConfirmationAjoutServeur.isEmpty() && !Confirmer(FTextes.MessageConfirmationAjoutServeur)) return;
  const String Executable = GetExecutableServeurCompatible();
  if (Executable.isEmpty()) {
    if (const IRef<IDialoguesServeur> Dialogue = Dialogues())
      Dialogue->AfficherInformation(GestionServeurs_RS_ExecutableIntrouvable.Chaine(), String());
    return;
  }
  IRef<IProgression> Patience;
  if (const IRef<IFabriqueProgression> Fabrique = TSingletonDictionnaireExtensions::Get<IFabriqueProgression>(true))
    Patience =
        Fabrique->CreerProgression({TZvPatienceOption::ZVPOInfinie}, GestionServeurs_RS_DemarrageApplication.Chaine());
  const String Guid = AGuid.isEmpty() ? TZvFactoryGUID::CreateGUID() : AGuid;
  // The new server enters the set through its own announcement, never through this object.
  TPossede<TGestionServeurAdministreSignale> Temporaire =
      FInstanciateur->CreerGestionServeur(Creer<TFabriqueConnecteursClientsTubesNommes>(String()), Guid);
  Temporaire->SetCheminCompletExe(Executable);
  if (FServices) Temporaire->LancerServeur(1, false, true);
  const Int64 Fin = THorlogeApplication::Maintenant() + DelaiDemarrageServeurLocal;
  while (THorlogeApplication::Maintenant() < Fin) {
    const IRef<IConditionFinDAttente> Pas(
        Creer<TConditionAttenteDelai>(PasAttenteDemarrageServeurLocal, &THorlogeApplication::Maintenant));
    FAttente->Attendre(Pas.Get(), 0);
    // The set may have changed during the wait: it is read afresh.
    if (TGestionServeurAdministreSignale* const Serveur = GetServeurDemarre(Guid)) {
      Patience = nullptr;
      Serveur->ModifierLibelles();
      return;
    }
  }
}

TypeEtatServeurAdministre TGestionServeursAdministres::GetEtatServeur(const String& AIdentifiant) {
  TGestionServeurAdministreSignale* const Serveur = GetServeur(AIdentifiant);
  return Serveur ? Serveur->GetEtat() : TypeEtatServeurAdministre{};
}

void TGestionServeursAdministres::Vider() {
  FEntiteListeDistante = nullptr;
  FServeurs.clear();
  if (FListeDistante && FAbonneListeDistante) FListeDistante->GetAbonnes().Desabonner(FAbonneListeDistante);
  FAbonneListeDistante = nullptr;
  FSignalement = nullptr;
}

void DeclarerMetaInfosGestionServeursAdministres() {
  DeclarerServicesSignalement();
  DeclarerServiceInvocable<IAbonneGestionServeursAdministres>();
}
