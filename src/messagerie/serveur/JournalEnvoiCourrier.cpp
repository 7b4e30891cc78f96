#include "messagerie/serveur/JournalEnvoiCourrier.h"

#include "console/journaux/FrameJournalEvenements.h"
#include "gui/controles/ZvStdCtrls.h"
#include "gui/fenetres/ZvSkinForm.h"
#include "gui/fondation/AdaptationDPI.h"
#include "gui/fondation/TouchesDiagnostic.h"
#include "messagerie/serveur/ImplSourceJournalEvenementEnvoiCourrier.h"
#include "plateforme/Format.h"
#include "plateforme/Possession.h"

namespace {

constexpr Integer Largeur = 800;
constexpr Integer Hauteur = 500;

}  // namespace

QStringList CategoriesJournalEnvoiCourrier() {
  if (ShiftEtCtrlSeulsEnfonces()) return {};
  return {u"HIST"_s, u"SECURITE"_s};
}

void AfficherJournalEnvoiCourrier(TCustomForm* AProprietaire, IInformationApplication* AInformationApplication) {
  const QStringList Categories = CategoriesJournalEnvoiCourrier();
  // The server's mail events are re-created as such, to be worded by their own class.
  DeclarerClasseEvenementJournal(u"TResultatEnvoiCourrier"_s);
  const TPossede<TZvSkinForm> Fiche(new TZvSkinForm(
      AProprietaire, Format(JournalEnvoiCourrier_RS_Titre_S.Chaine(), {AInformationApplication->GetNomProduit()})));
  Fiche->SetBorderStyle(TFormBorderStyle::bsSizeable);
  Fiche->SetPosition(TPosition::poOwnerFormCenter);
  Fiche->TCustomForm::SetBounds(0, 0, AdapterDPIEcran(Largeur), AdapterDPIEcran(Hauteur));
  auto* const Journal = new TFrameJournalDesEvenements(Fiche.Get());
  Journal->SetParent(Fiche.Get());
  Journal->SetAlign(TAlign::alClient);
  Journal->Initialiser(Creer<TSourceJournalEvenementEnvoiCourrier>(), Categories);
  Fiche->ShowModal();
}
