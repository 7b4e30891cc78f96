#pragma once
// Local copies of documents downloaded from URLs, each declared under a GUID: the hosting program keeps them
// up to date and tells its subscribers when it has examined one. Nothing in this program implements it.

#include "plateforme/Interface.h"
#include "plateforme/Types.h"

#include <QStringList>

struct INotifMiseAJourFichier : IInterface {
  static constexpr TGUID IID = TGUID::De("{8E642E84-F32A-4B35-A9CA-20B996D4CAE1}");

  // The document of AIdentifiant was examined; AAMettreAJour when its local copy changed.
  virtual void SurReponse(const TGUID& AIdentifiant, bool AAMettreAJour) = 0;
  // Its download failed.
  virtual void SurErreur(const TGUID& AIdentifiant, const String& AMessage) = 0;

protected:
  ~INotifMiseAJourFichier() = default;
};

struct IGestionnaireMiseAjourFichiers : IInterface {
  static constexpr TGUID IID = TGUID::De("{57045A97-981D-487A-9356-2CFF3AB54B24}");

  // The file ANomFichier in ADossier holds the document of AIdentifiant; the other values are the host's.
  virtual void DeclarerFichier(const TGUID& AIdentifiant, const String& ANomFichier, const String& ADossier,
                               Integer AValeur1, Integer AValeur2, bool AIndicateur1, bool AIndicateur2) = 0;
  virtual void RetirerFichier(const TGUID& AIdentifiant) = 0;
  virtual void SetUrlFichier(const TGUID& AIdentifiant, const String& AUrl) = 0;
  // An empty list removes the URLs.
  virtual void SetUrlsFichier(const TGUID& AIdentifiant, const QStringList& AUrls) = 0;
  // The path of a readable local copy; empty while none was fetched.
  virtual String GetCheminFichier(const TGUID& AIdentifiant) = 0;
  // The URLs the document is fetched from (none called in this program).
  virtual QStringList GetUrlsFichier(const TGUID& AIdentifiant) = 0;
  // Fetches the document again now.
  virtual void MettreAJourFichier(const TGUID& AIdentifiant) = 0;
  virtual void Abonner(const IRef<INotifMiseAJourFichier>& AAbonne) = 0;
  virtual void Desabonner(const IRef<INotifMiseAJourFichier>& AAbonne) = 0;

protected:
  ~IGestionnaireMiseAjourFichiers() = default;
};
