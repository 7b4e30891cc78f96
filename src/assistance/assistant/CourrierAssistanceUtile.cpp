/*
 * Carries one support request from the wizard's first window to the sending. Lancer builds the
 * request, shows one or two modal steps that write straight into it, has PreparerBaseJointe turn
 * the database into a zip when one is wanted, and then sends. What is known of the database comes
 * from FInfoBasePourAssistance, which may be null: the fields it would fill are then left alone
 * and no zip is made. The steps only refer to the request, so it must outlive them.
 */
#include "assistance/assistant/CourrierAssistanceUtile.h"

#include "assistance/assistant/FicheCourrierAssistance.h"
#include "assistance/assistant/FicheCourrierAssistance_Etape2.h"
#include "fenetres/fenetres/FabriqueMerePatience.h"
#include "noyau/texte/EncodageTexte.h"
#include "plateforme/ALaSortie.h"

#include <QFile>
#include <QFileInfo>

TCourrierAssistanceUtile::TCourrierAssistanceUtile(const IRef<IInformationApplication>& AInformationApplication,
                                                   const IRef<ISessionsClientsHttp>& ASessionsHttp,
                                                   const IRef<IAttente>& AAttente,
                                                   const IRef<IInfoBasePourEnvoiAssistance>& AInfoBasePourAssistance,
                                                   const TypePiecesJointesCourrierAssistance& APiecesJointes)
    : TCourrierAssistance(AInformationApplication, ASessionsHttp, AAttente,
                          TypeStrategieMethodeEnvoiCA::SME_Applicative),
      FInfoBasePourAssistance(AInfoBasePourAssistance) {
  PiecesJointes() = APiecesJointes;
}

void TCourrierAssistanceUtile::Initialiser() {
  TCourrierAssistance::Initialiser();
  if (FInfoBasePourAssistance) {
    IInfoBasePourEnvoiAssistance& Info = *FInfoBasePourAssistance;
    SetNumeroClient(Info.GetNumeroClient());
    SetTypeDeVersion(Info.GetTypeDeVersion());
    SetVersionHebergee(Info.GetVersionHebergee());
    String Extension;
    String Emplacement;
    String Filtre;
    Info.GetParametresRecherche(Extension, Emplacement, Filtre);
    SetExtensionBase(Extension);
    SetEmplacementBaseParDefaut(Emplacement);
    SetFiltreRecherche(Filtre);
  }
  // The name is emptied first because ActualiserVersionBase takes the application's database name
  // only when the request has none.
  SetNomBase({});
  ActualiserVersionBase();
  SetProgession(
      CreerFenetrePatience(TZvPatienceOptions{TZvPatienceOption::ZVPOInfinie}, CourrierAssistance_RS_EnvoiEnCours));
}

void TCourrierAssistanceUtile::ActualiserVersionBase() {
  // Reset before the early returns, so that an absent or unavailable database leaves no version
  // from an earlier call.
  FAvecVersionBase = false;
  FVersionBase = TypeVersion();
  if (!FInfoBasePourAssistance) return;
  IInfoBasePourEnvoiAssistance& Info = *FInfoBasePourAssistance;
  // A name already set is kept. It is filled in before the availability test, so the request can
  // name a database whose version cannot be read.
  if (GetNomBase().isEmpty()) SetNomBase(Info.GetNomBase());
  if (!Info.BaseDisponible()) return;
  FVersionBase = Info.GetVersionBase();
  SetNomEtablissement(Info.GetNomEtablissement());
  SetRneEtablissement(Info.GetRneEtablissement());
  // With an application in 2.1, a database in 2.0 gives true and a database in 2.1 gives false.
  FAvecVersionBase = FVersionBase != FInformationApplication->GetVersion();
}

void TCourrierAssistanceUtile::PreparerBaseJointe(bool AEnMemoire, Integer ANbJours) {
  const String Repertoire = GetRepertoireTempAssistance();
  TBytes Octets;
  bool AvecOctets = false;
  {
    if (FProgression) FProgression->Afficher();
    // Hides the wait window on a normal end and on an exception alike; the block closes before the
    // zip is written.
    const TALaSortie Fin([this] {
      if (FProgression) FProgression->Masquer();
    });
    if (FInfoBasePourAssistance) {
      // Only the file path needs the existence check; a database held in memory is asked for
      // directly.
      if (AEnMemoire)
        AvecOctets = FInfoBasePourAssistance->PreparerBaseEnMemoire(ANbJours, Repertoire, Octets);
      else if (VerificationExistenceBase(GetNomBase()))
        AvecOctets =
            FInfoBasePourAssistance->PreparerBaseDepuisFichier(ANbJours, GetNomBase(), Repertoire, true, Octets);
    }
  }
  if (!AvecOctets) return;
  // completeBaseName drops the last suffix only: "base.2.dat" gives "base.2.zip".
  const String NomZip = Repertoire + NomFichierValide(QFileInfo(GetNomBase()).completeBaseName() + u".zip"_s);
  QFile::remove(NomZip);
  TFileStream Zip(NomZip, fmCreate | fmShareDenyWrite);
  Zip.WriteBuffer(Octets);
  // Set after the writing: if the stream raises, the request keeps no name of a half-written zip.
  SetNomFichierZip(NomZip);
}

bool TCourrierAssistanceUtile::Lancer(const IRef<IInformationApplication>& AInformationApplication,
                                      const IRef<ISessionsClientsHttp>& ASessionsHttp, const IRef<IAttente>& AAttente,
                                      const IRef<IInfoBasePourEnvoiAssistance>& AInfoBasePourAssistance,
                                      const IRef<IGestionnaireListeTokenSAV>& AGestionnaireListeToken,
                                      const TypePiecesJointesCourrierAssistance& APiecesJointes,
                                      TypeOptionBaseJointe AOptionBaseJointe) {
  // Freed on every way out, also when the sending raises: its folder goes with it.
  const TPossede<TCourrierAssistanceUtile> Courrier = Construire<TCourrierAssistanceUtile>(
      AInformationApplication, ASessionsHttp, AAttente, AInfoBasePourAssistance, APiecesJointes);
  Courrier->SetEnvoiBaseMemoire(AOptionBaseJointe == TypeOptionBaseJointe::objBaseJointeEnMemoire);
  const bool AvecEtapeSuivante = Courrier->EtapeSuivante(AOptionBaseJointe);
  bool Continuer = false;
  {
    // The block frees the first window before the second one is created.
    const TPossede<TFicheEnvoiCourrierAssistance> Etape(new TFicheEnvoiCourrierAssistance(nullptr));
    Etape->Preparer(*Courrier, AvecEtapeSuivante);
    Continuer = Etape->ShowModal() == mrOk;
  }
  // Stays 0 when there is no database step.
  Integer NbJours = 0;
  if (Continuer && AvecEtapeSuivante) {
    const TPossede<TFicheEnvoiCourrierAssistance_Etape2> Etape(new TFicheEnvoiCourrierAssistance_Etape2(nullptr));
    Etape->Preparer(*Courrier, AOptionBaseJointe, AGestionnaireListeToken, AInformationApplication);
    Continuer = Etape->ShowModal() == mrOk;
    NbJours = Etape->GetNbJours();
  }
  if (!Continuer) return false;
  // Both choices are read back from the request, not from AOptionBaseJointe, because the steps
  // work on the request.
  if (Courrier->GetAvecBase()) Courrier->PreparerBaseJointe(Courrier->GetEnvoiBaseMemoire(), NbJours);
  return Courrier->EnvoyerMailAssistance(false, {});
}
