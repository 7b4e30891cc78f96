/*
 * Presents certificates to the user and imports them from a file into a store. The helpers turn a
 * certificate into texts, which one form shows in two modes: a field-by-field view of a single
 * certificate, or a choice among several that can open the first mode for the selected row. The
 * import form stays open until an import succeeds or the user cancels. The functions at the end
 * create a form and run it modally, and two of them return what came of it.
 */
#include "gui/securite/DialoguesCertificats.h"

#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvStdCtrls.h"
#include "controles/controles/editions/ZvCustomEdit.h"
#include "controles/controles/editions/ZvEditPassword.h"
#include "fenetres/fenetres/ConstructionFenetres.h"
#include "fenetres/fenetres/UtilDisposition.h"
#include "fenetres/fenetres/ZvBoiteDeDialogue.h"
#include "fenetres/fenetres/ZvDialogueFichiers.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "listes/listes/composant/ZvSkinListe.h"
#include "gui/securite/ListeTextes.h"

#include "plateforme/DateHeure.h"
#include "plateforme/Exceptions.h"
#include "plateforme/Format.h"
#include "plateforme/Possession.h"
#include "securite/certificats/ImportCertificats.h"
#include "securite/chiffrement/HandlesAlgorithmes.h"
#include "application/I_MessageSimple.h"

#include <QDir>

namespace {

// Sizes before scaling: each use passes through AdapterDPIEcran.
constexpr Integer HauteurBarreBoutons = 28;
constexpr Integer LargeurBouton = 110;
constexpr Integer Marge = 3;
// 134774 days of 86400 s separate 1 January 1601 from 1 January 1970.
constexpr Int64 Secondes1601A1970 = 11644473600;

// Local date and time of milliseconds since 1601 UTC.
String Date1601(Int64 AMillisecondes) {
  // The division drops the milliseconds and the subtraction moves to the Unix epoch:
  // 11644473600000 gives 11644473600, then 0, which is 01/01/1970 00:00 UTC, shown in local time.
  // In this format nn stands for the minutes, since mm is the month.
  return FormatDateTime(u"dd/mm/yyyy hh:nn"_s, UnixToDateTime(AMillisecondes / 1000 - Secondes1601A1970, false));
}

String Empreinte(ICertificat& ACertificat, TPseudoHandle AAlgorithme) {
  // Two upper-case digits per byte, separated by spaces: the bytes 10 and 255 give "0A FF".
  return String::fromLatin1(ACertificat.GetEmpreinte(AAlgorithme).toHex(' ').toUpper());
}

String Roles(ICertificat& ACertificat) {
  const TypeUsagesEtendus Usages = ACertificat.GetUsagesEtendus();
  // No listed usage means no restriction, hence the text for all roles rather than an empty one.
  if (Usages.EstVide()) return DialoguesCertificats_RS_TousRoles.Chaine();
  QStringList Textes;
  if (Usages.Contient(TypeUsageEtendu::ueAuthentificationServeur))
    Textes << DialoguesCertificats_RS_AuthentificationServeur.Chaine();
  if (Usages.Contient(TypeUsageEtendu::ueAuthentificationClient))
    Textes << DialoguesCertificats_RS_AuthentificationClient.Chaine();
  if (Usages.Contient(TypeUsageEtendu::ueConnexionCarteAPuce)) Textes << DialoguesCertificats_RS_CarteAPuce.Chaine();
  return Textes.join(u", "_s);
}

}  // namespace

// Each entry is a label and its value, matching the two columns of the single-certificate view;
// the order here is the order of its rows.
QList<QStringList> ChampsCertificat(ICertificat& ACertificat) {
  return {
      {DialoguesCertificats_RS_DelivreA.Chaine(), ACertificat.GetNomSujet(TypeChaineNom::X500Name)},
      {DialoguesCertificats_RS_DelivrePar.Chaine(), ACertificat.GetNomEmetteur(TypeChaineNom::X500Name)},
      {DialoguesCertificats_RS_ValideDu.Chaine(), Date1601(ACertificat.GetDebutValidite())},
      {DialoguesCertificats_RS_Expiration.Chaine(), Date1601(ACertificat.GetFinValidite())},
      {DialoguesCertificats_RS_Roles.Chaine(), Roles(ACertificat)},
      {DialoguesCertificats_RS_NomsDns.Chaine(), ACertificat.GetNomsDns().join(u", "_s)},
      {DialoguesCertificats_RS_NomConvivial.Chaine(), ACertificat.GetNomConvivial()},
      {DialoguesCertificats_RS_ClePrivee.Chaine(), ACertificat.PossedeClePrivee()
                                                       ? DialoguesCertificats_RS_AvecClePrivee.Chaine()
                                                       : DialoguesCertificats_RS_SansClePrivee.Chaine()},
      {DialoguesCertificats_RS_EmpreinteSha1.Chaine(), Empreinte(ACertificat, PH_SHA1)},
      {DialoguesCertificats_RS_EmpreinteSha256.Chaine(), Empreinte(ACertificat, PH_SHA256)},
  };
}

// One row of the choice list: the five values follow the order of the columns declared in
// TFicheListeCertificats, so both must change together. left(10) keeps the date alone: 31/12/2030
// 14:05 becomes 31/12/2030.
QStringList ResumeCertificat(ICertificat& ACertificat) {
  return {ACertificat.GetNomSujet(TypeChaineNom::SimpleName), ACertificat.GetNomEmetteur(TypeChaineNom::SimpleName),
          Date1601(ACertificat.GetFinValidite()).left(10), Roles(ACertificat), ACertificat.GetNomConvivial()};
}

TFicheImportCertificats::TFicheImportCertificats(TComponent* AOwner, const String& ATitre,
                                                 IMagasinCertificats& AMagasin)
    : TZvSkinForm(AOwner, ATitre), FTitre(ATitre), FMagasin(AMagasin) {
  SetPosition(TPosition::poMainFormCenter);
  auto* const PanelFichier = new TZvSkinPanel(this);
  PanelFichier->SetHeight(AdapterDPIEcran(HauteurBarreBoutons));
  FEditFichier = new TZvEdit(PanelFichier);
  FEditFichier->SetParent(PanelFichier);
  FEditFichier->SetAlign(TAlign::alClient);
  NouveauBoutonAligne(PanelFichier, DialoguesCertificats_RS_Parcourir, TAlign::alRight, AdapterDPIEcran(LargeurBouton),
                      [this](TObject*) { Parcourir(); });
  FEditMotDePasse = new TZvEditPassword(this);
  auto* const PanelBoutons = new TZvSkinPanel(this);
  PanelBoutons->SetHeight(AdapterDPIEcran(HauteurBarreBoutons));
  EmpilerEnHaut(
      {NouveauLibelle(nullptr, DialoguesCertificats_RS_Fichier, this), PanelFichier,
       NouveauLibelle(nullptr, DialoguesCertificats_RS_MotDePasse, this), FEditMotDePasse,
       NouveauLibelle(
           nullptr, Format(DialoguesCertificats_RS_Destination.Chaine(), {QDir(AMagasin.GetHandle()).dirName()}), this),
       PanelBoutons},
      this, AdapterDPIEcran(Marge));
  // Right-aligned: the first one placed is the rightmost.
  FBoutonImporter = NouveauBoutonAligne(PanelBoutons, DialoguesCertificats_RS_Importer, TAlign::alRight,
                                        AdapterDPIEcran(LargeurBouton), [this](TObject*) { Importer(); });
  FBoutonImporter->SetDefault(true);
  FBoutonAnnuler =
      NouveauBoutonAligne(PanelBoutons, BoiteDialogue_RS_Annuler, TAlign::alRight, AdapterDPIEcran(LargeurBouton));
  // This button has no handler: its modal result alone closes the form. The import button is given
  // no modal result, so that a failed import leaves the form open for another try.
  FBoutonAnnuler->SetModalResult(mrCancel);
  FBoutonAnnuler->SetCancel(true);
  AjusterFicheAuContenu(*this, AdapterDPIEcran(460));
}

void TFicheImportCertificats::Parcourir() {
  // The list goes in with the current path and comes out with the chosen files. Only the first is
  // kept, and a cancelled dialog leaves the field as it was.
  QStringList Fichiers{FEditFichier->GetText()};
  if (TZvDialogueFichiers::ChoisirFichiers(Fichiers, DialoguesCertificats_RS_Filtre, String(), String(), FTitre,
                                           String(), TOpenOptions{}, this) &&
      !Fichiers.isEmpty())
    FEditFichier->SetText(Fichiers.first());
}

bool TFicheImportCertificats::Importer() {
  // The path is trimmed but the password is passed as typed, since spaces may belong to it. On an
  // error FNombreImportes keeps its former value.
  try {
    FNombreImportes = Integer(
        ImporterFichierCertificats(FEditFichier->GetText().trimmed(), FEditMotDePasse->GetText(), FMagasin).size());
  } catch (const Exception& E) {
    AfficherErreur(E.Message(), FTitre);
    return false;
  }
  // Ends ShowModal with mrOk, which AssistantImportCertificats turns into true.
  SetModalResult(mrOk);
  return true;
}

// With AChoix the form lists the certificates one per row and lets one be picked; without it only
// the first is used, one field per row.
TFicheListeCertificats::TFicheListeCertificats(TComponent* AOwner, const QList<IRef<ICertificat>>& ACertificats,
                                               bool AChoix)
    : TZvSkinForm(AOwner, AChoix ? DialoguesCertificats_RS_TitreChoix.Chaine()
                                 : DialoguesCertificats_RS_TitreCertificat.Chaine()),
      FCertificats(ACertificats) {
  SetPosition(TPosition::poMainFormCenter);
  FListe = new TZvSkinListe(this);
  FListe->SetHeight(AdapterDPIEcran(AChoix ? 220 : 260));
  auto* const PanelBoutons = new TZvSkinPanel(this);
  PanelBoutons->SetHeight(AdapterDPIEcran(HauteurBarreBoutons));
  EmpilerEnHaut({FListe, PanelBoutons}, this, AdapterDPIEcran(Marge));
  if (AChoix) {
    FLignes = std::make_unique<TListeTextes>(
        *FListe, QList<std::pair<String, Integer>>{{DialoguesCertificats_RS_DelivreA.Chaine(), 160},
                                                   {DialoguesCertificats_RS_DelivrePar.Chaine(), 160},
                                                   {DialoguesCertificats_RS_Expiration.Chaine(), 90},
                                                   {DialoguesCertificats_RS_Roles.Chaine(), 160},
                                                   {DialoguesCertificats_RS_NomConvivial.Chaine(), 120}});
    QList<QStringList> Lignes;
    for (const IRef<ICertificat>& Certificat : FCertificats)
      Lignes.append(ResumeCertificat(*Certificat));
    // Row 0 is selected from the start, or none (-1) when there is no certificate.
    FLignes->SetLignes(Lignes, FCertificats.isEmpty() ? -1 : 0);
    FBoutonValider =
        NouveauBoutonAligne(PanelBoutons, BoiteDialogue_RS_Valider, TAlign::alRight, AdapterDPIEcran(LargeurBouton));
    FBoutonValider->SetModalResult(mrOk);
    FBoutonValider->SetDefault(true);
    FBoutonFermer =
        NouveauBoutonAligne(PanelBoutons, BoiteDialogue_RS_Annuler, TAlign::alRight, AdapterDPIEcran(LargeurBouton));
    FBoutonFermer->SetModalResult(mrCancel);
    FBoutonAfficher = NouveauBoutonAligne(PanelBoutons, DialoguesCertificats_RS_Afficher, TAlign::alRight,
                                          AdapterDPIEcran(LargeurBouton), [this](TObject*) { AfficherChoisi(); });
    // Assigned once both buttons exist, because it uses them. It disables them while no
    // certificate is selected.
    FListe->SurSelectionChangee = [this](TObject*) {
      FBoutonValider->SetEnabled(GetCertificatChoisi() != nullptr);
      FBoutonAfficher->SetEnabled(GetCertificatChoisi() != nullptr);
    };
    // Called by hand to set the buttons' first state: SetLignes made its selection before this
    // handler was in place.
    FListe->SurSelectionChangee(FListe);
    AjusterFicheAuContenu(*this, AdapterDPIEcran(720));
  } else {
    FLignes = std::make_unique<TListeTextes>(
        *FListe, QList<std::pair<String, Integer>>{{DialoguesCertificats_RS_Champ.Chaine(), 140},
                                                   {DialoguesCertificats_RS_Valeur.Chaine(), 420}});
    // first() needs a non-empty list, so an empty one gives no rows.
    FLignes->SetLignes(FCertificats.isEmpty() ? QList<QStringList>() : ChampsCertificat(*FCertificats.first()));
    FBoutonFermer =
        NouveauBoutonAligne(PanelBoutons, BoiteDialogue_RS_Fermer, TAlign::alRight, AdapterDPIEcran(LargeurBouton));
    FBoutonFermer->SetModalResult(mrCancel);
    AjusterFicheAuContenu(*this, AdapterDPIEcran(600));
  }
  // FBoutonFermer is the cancel button in one mode and the close button in the other; Escape
  // presses it in both.
  FBoutonFermer->SetCancel(true);
}

// Defined here, where TListeTextes is a complete type, as std::unique_ptr needs in order to delete
// it.
TFicheListeCertificats::~TFicheListeCertificats() = default;

// Rows were added in the order of FCertificats, so the row number serves as its index. The range
// test turns -1, no selection, into a null reference.
IRef<ICertificat> TFicheListeCertificats::GetCertificatChoisi() const {
  const Integer Ligne = FLignes->GetLigneSelectionnee();
  return Ligne >= 0 && Ligne < FCertificats.size() ? FCertificats[Ligne] : IRef<ICertificat>();
}

void TFicheListeCertificats::AfficherChoisi() {
  if (const IRef<ICertificat> Certificat = GetCertificatChoisi()) AfficherCertificat(*Certificat);
}

bool AssistantImportCertificats(const String& ATitre, IMagasinCertificats& AMagasin) {
  const TPossede<TFicheImportCertificats> Fiche(new TFicheImportCertificats(nullptr, ATitre, AMagasin));
  return Fiche->ShowModal() == mrOk;
}

void AfficherCertificat(ICertificat& ACertificat) {
  const TPossede<TFicheListeCertificats> Fiche(new TFicheListeCertificats(nullptr, {Dupliquer(ACertificat)}, false));
  Fiche->ShowModal();
}

IRef<ICertificat> ChoisirCertificatDansMagasin(IMagasinCertificats& AMagasin) {
  const TPossede<TFicheListeCertificats> Fiche(new TFicheListeCertificats(nullptr, AMagasin.GetCertificats(), true));
  // A null reference tells the caller that the choice was cancelled. Otherwise the selection is
  // read while Fiche still holds the form, since it lives in the form's list.
  if (Fiche->ShowModal() != mrOk) return {};
  return Fiche->GetCertificatChoisi();
}
