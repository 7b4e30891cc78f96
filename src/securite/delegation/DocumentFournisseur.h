#pragma once
// A provider's document (metadata, discovery document, key set) that the hosting program's file-update
// manager downloads and keeps as a local file. Settings created without a manager (always, in the console)
// declare nothing and never get a local path.

#include "noyau/fichiers/I_DossierSpecial.h"
#include "noyau/interfaces/I_GestionnaireMiseAjourFichiers.h"
#include "noyau/modele/ObjetInterfacable.h"
#include "plateforme/RefFaible.h"

#include <functional>

// Hands the manager's answers on; the document that subscribes it unsubscribes it before it goes, and reaches
// itself through a weak reference, since the manager may still hold the subscriber then.
class TAbonneNotificationsMiseAJour final : public TImplemente<TObjetInterfacable, INotifMiseAJourFichier> {
  NORVIK_CLASSE(TAbonneNotificationsMiseAJour, TObjetInterfacable);

  using TSurReponse = std::function<void(const TGUID& AIdentifiant, bool AAMettreAJour)>;
  explicit TAbonneNotificationsMiseAJour(TSurReponse ASurReponse)
      : TImplemente(true), FSurReponse(std::move(ASurReponse)) {}

  void SurReponse(const TGUID& AIdentifiant, bool AAMettreAJour) override { FSurReponse(AIdentifiant, AAMettreAJour); }
  // A failed download changes nothing: the former copy stays in use.
  void SurErreur(const TGUID&, const String&) override {}

protected:
  ~TAbonneNotificationsMiseAJour() override = default;

private:
  TSurReponse FSurReponse;
};

class TDocumentFournisseur {
public:
  // AFormatNom names the file from the settings' Id ("%s": the GUID text with its braces). AIdentifiant
  // gives the GUID under which the document is known to the manager. Once the manager has examined it,
  // ASurReponse is told whether the local copy must be read again (a first copy, or a changed one).
  TDocumentFournisseur(const IRef<IGestionnaireMiseAjourFichiers>& AGestionnaire, const IRef<IDossierSpecial>& ADossier,
                       const char16_t* AFormatNom, std::function<TGUID()> AIdentifiant,
                       std::function<void(bool ALire)> ASurReponse);
  ~TDocumentFournisseur();
  TDocumentFournisseur(const TDocumentFournisseur&) = delete;
  TDocumentFournisseur& operator=(const TDocumentFournisseur&) = delete;

  bool AvecGestionnaire() const { return static_cast<bool>(FGestionnaire); }
  const String& Chemin() const { return FChemin; }
  void EffacerChemin() { FChemin.clear(); }

  // Only with a folder and a manager, for settings whose Id AIdParametres is not null.
  void Declarer(const TGUID& AIdParametres);
  // With a manager: a non-empty URL becomes the document's one URL and is fetched now (true), an empty one
  // removes the URLs.
  bool DemanderUrl(const String& AUrl);
  // With a manager and a non-empty URL: gives it to the manager and takes the local path; true when there
  // is one.
  bool AffecterUrl(const String& AUrl);
  // After a copy of settings: the path cleared, then, with a manager and a non-empty URL, the document
  // fetched and its path taken.
  void Recharger(const String& AUrl);
  // The manager's local path (kept without a manager).
  void ActualiserChemin();
  // With a manager, withdraws the document; then deletes the local file.
  void Retirer();

private:
  void SurReponse(const TGUID& AIdentifiant, bool AAMettreAJour);

  IRef<IGestionnaireMiseAjourFichiers> FGestionnaire;
  IRef<IDossierSpecial> FDossier;
  const char16_t* FFormatNom;
  std::function<TGUID()> FIdentifiant;
  std::function<void(bool ALire)> FSurReponse;
  TCibleRefsFaibles<TDocumentFournisseur> FCible{this};
  IRef<INotifMiseAJourFichier> FAbonne;
  String FChemin;
};
