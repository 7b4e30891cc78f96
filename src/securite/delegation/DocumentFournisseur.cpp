/*
 * Follows one provider document through a file update manager: the file is declared, given an
 * address, and its local path is kept in FChemin. Answers come through the subscription made in
 * the constructor, which refreshes the path and calls FSurReponse. Without a manager, nothing is
 * subscribed or requested.
 */
#include "securite/delegation/DocumentFournisseur.h"

#include "plateforme/Format.h"
#include "plateforme/Guid.h"

#include <QFile>

TDocumentFournisseur::TDocumentFournisseur(const IRef<IGestionnaireMiseAjourFichiers>& AGestionnaire,
                                           const IRef<IDossierSpecial>& ADossier, const char16_t* AFormatNom,
                                           std::function<TGUID()> AIdentifiant,
                                           std::function<void(bool ALire)> ASurReponse)
    : FGestionnaire(AGestionnaire),
      FDossier(ADossier),
      FFormatNom(AFormatNom),
      FIdentifiant(std::move(AIdentifiant)),
      FSurReponse(std::move(ASurReponse)) {
  if (!FGestionnaire) return;
  // The callback holds a reference to FCible rather than this, so a notification that no longer
  // finds the document is dropped.
  FAbonne = Creer<TAbonneNotificationsMiseAJour>([Cible = FCible.Ref()](const TGUID& AIdentifiant, bool AAMettreAJour) {
    if (TDocumentFournisseur* const Document = Cible.Get()) Document->SurReponse(AIdentifiant, AAMettreAJour);
  });
  FGestionnaire->Abonner(FAbonne);
}

TDocumentFournisseur::~TDocumentFournisseur() {
  if (FAbonne) FGestionnaire->Desabonner(FAbonne);
}

void TDocumentFournisseur::SurReponse(const TGUID& AIdentifiant, bool AAMettreAJour) {
  // Answers about other files are ignored; the identifier is asked for again each time.
  if (AIdentifiant != FIdentifiant()) return;
  // Read before FChemin is replaced: a first answer passes true even when AAMettreAJour is false,
  // a later one passes AAMettreAJour when a path was already known.
  const bool SansCheminAvant = FChemin.isEmpty();
  FChemin = FGestionnaire->GetCheminFichier(AIdentifiant);
  FSurReponse(SansCheminAvant || AAMettreAJour);
}

void TDocumentFournisseur::Declarer(const TGUID& AIdParametres) {
  if (!FGestionnaire || !FDossier || AIdParametres == TGUID{}) return;
  FGestionnaire->DeclarerFichier(FIdentifiant(), Format(QString::fromUtf16(FFormatNom), {GUIDToString(AIdParametres)}),
                                 FDossier->GetDossierDonnees(), 0, 0, false, true);
}

bool TDocumentFournisseur::DemanderUrl(const String& AUrl) {
  if (!FGestionnaire) return false;
  // An empty address clears the manager's list and starts no update.
  if (AUrl.isEmpty()) {
    FGestionnaire->SetUrlsFichier(FIdentifiant(), {});
    return false;
  }
  FGestionnaire->SetUrlsFichier(FIdentifiant(), {AUrl});
  FGestionnaire->MettreAJourFichier(FIdentifiant());
  return true;
}

// Unlike DemanderUrl, it makes no explicit update request, and success means that a path is known.
bool TDocumentFournisseur::AffecterUrl(const String& AUrl) {
  if (!FGestionnaire || AUrl.isEmpty()) return false;
  FGestionnaire->SetUrlFichier(FIdentifiant(), AUrl);
  FChemin = FGestionnaire->GetCheminFichier(FIdentifiant());
  return !FChemin.isEmpty();
}

void TDocumentFournisseur::Recharger(const String& AUrl) {
  // Forgotten first, so that no earlier path remains when no request can be made.
  FChemin.clear();
  if (!AUrl.isEmpty() && DemanderUrl(AUrl)) ActualiserChemin();
}

void TDocumentFournisseur::ActualiserChemin() {
  if (FGestionnaire) FChemin = FGestionnaire->GetCheminFichier(FIdentifiant());
}

void TDocumentFournisseur::Retirer() {
  if (FGestionnaire) FGestionnaire->RetirerFichier(FIdentifiant());
  if (!FChemin.isEmpty()) QFile::remove(FChemin);
}
